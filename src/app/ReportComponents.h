// The program's two report components, made at start: `rep` prints the lists and reports,
// `BillRep` prints a payment onto a bank's form. Both know the engine's functions and the seven
// bill functions, and see the organization profile as "单位信息" once a user has signed in.
// Windows reach them through AppContext.
#pragma once

#include "report/FunctionTable.h"
#include "report/ReportComponent.h"
#include "report/ui/WidgetReportSeams.h"

#include <memory>

class Dataset;
class Platform;
class Prompt;
class TJdm;

class ReportComponents {
public:
    // The display names under which templates see the datasets.
    static inline const QString Corp = QStringLiteral("单位信息");

    ReportComponents(Prompt& prompt, Platform& platform);
    ~ReportComponents();

    ReportComponent& rep() { return m_rep; }
    ReportComponent& billRep() { return m_billRep; }
    // Opens the organization profile for both components; call after sign-in.
    void signedIn(TJdm& jdm);

private:
    // Messages and the printer check go through the program's own seams.
    class Seams : public WidgetReportSeams {
    public:
        Seams(Prompt& prompt, Platform& platform);
        bool printerInstalled() override;
        void warning(const QString& caption, const QString& text) override;
        void message(const QString& caption, const QString& text) override;

    private:
        Prompt& m_prompt;
        Platform& m_platform;
    };

    FunctionTable m_functions;
    Seams m_seams;
    ReportComponent m_rep;
    ReportComponent m_billRep;
    std::unique_ptr<Dataset> m_corp;
    DatasetRegistration m_repCorp;
    DatasetRegistration m_billRepCorp;
};
