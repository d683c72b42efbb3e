// The modal preview "Anycell Report 打印预览" of a report component's prepared pages, with the
// buttons of the component's settings and "导出PDF".
#pragma once

#include "report/ReportSettings.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QAction;
class QLabel;
class QScrollArea;
class PageView;
class ReportComponent;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(ReportComponent& component, QWidget* parent = nullptr);

    // The action of a button, or nullptr when the component's settings do not offer it.
    QAction* action(PreviewButton button) const { return m_actions.value(button); }
    QAction* exportAction() const { return m_actions.value(PreviewButton::ExportPdf); }
    PageView* pageView() const { return m_view; }

    void showPage(int page);
    void setZoom(double zoom);

private:
    // Runs a toolbar command; a report fault becomes a warning instead of escaping the slot.
    void run(const std::function<void()>& command);
    void fitPage();
    void pageSetup();
    void exportPdf();
    void updateState();

    ReportComponent& m_component;
    QHash<PreviewButton, QAction*> m_actions;
    QScrollArea* m_scroll;
    PageView* m_view;
    QLabel* m_status;
};
