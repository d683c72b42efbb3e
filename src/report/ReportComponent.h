// A report component (`rep`, `BillRep`): one template at a time, the datasets registered under
// the names templates use, and the operations Clear, Load template, Prepare, Preview, Print
// and Design.
#pragma once

#include "report/DatasetRegistration.h"
#include "report/Evaluator.h"
#include "report/PageRenderer.h"
#include "report/PreparedReport.h"
#include "report/ReportSettings.h"

#include <functional>

class DatasetRegistry;
class ReportSeams;

class ReportComponent {
public:
    ReportComponent(const FunctionTable& functions, ReportSeams& seams, ReportSettings settings);
    ~ReportComponent();
    ReportComponent(const ReportComponent&) = delete;
    ReportComponent& operator=(const ReportComponent&) = delete;

    // Templates see the source under the name (replacing an earlier one) while the returned
    // registration lives; after that the name stays with the source's fields and no rows.
    [[nodiscard]] DatasetRegistration registerDataset(const QString& name, ReportDataSource* source);
    // In the order of registration.
    QList<std::pair<QString, ReportDataSource*>> datasets() const;
    const ReportSettings& settings() const { return m_settings; }
    const FunctionTable& functions() const { return m_functions; }
    ReportSeams& seams() { return m_seams; }
    void setClock(std::function<QDate()> today) { m_today = std::move(today); }
    QDate today() const { return m_today(); }

    // Drops the template and its pages and forgets the file name.
    void clear();
    // Throws ReportError when the file cannot be read; the component is unchanged then.
    void loadTemplate(const QString& path);
    // Runs the template over the datasets as they stand; throws ReportError for a faulty
    // expression. Returns false when no page results.
    bool prepare();
    // Shows the prepared pages in the modal preview; a component with progress on prepares
    // itself first. Nothing shows when there is no page.
    void preview();
    // Without a printer the warning "未安装打印机"; otherwise prepares and prints through the
    // print dialog.
    void print();
    // Opens the modal designer on the template, loading the remembered file first when no
    // template is loaded.
    void design();

    // The preview prints a range (0-based, inclusive) of the prepared pages through the print dialog.
    void printPages(int first, int last, RenderTarget target = RenderTarget::Paper);
    // The designer saves to the remembered file, or asks for one; false when the user cancels.
    // Throws ReportError when the file cannot be written.
    bool saveTemplate();
    bool saveTemplateAs();

    ReportTemplate& reportTemplate() { return m_template; }
    const ReportTemplate& reportTemplate() const { return m_template; }
    const QString& fileName() const { return m_fileName; }
    // Remembers a template file without loading it; Design loads it when it exists.
    void setFileName(const QString& path) { m_fileName = path; }
    const PreparedReport& pages() const { return m_pages; }
    DataSources sources() const;

private:
    bool saveTo(const QString& path);

    const FunctionTable& m_functions;
    ReportSeams& m_seams;
    ReportSettings m_settings;
    // Shared with the registrations, which outlive the component harmlessly.
    std::shared_ptr<DatasetRegistry> m_datasets;
    ReportTemplate m_template;
    QString m_fileName;
    PreparedReport m_pages;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};
