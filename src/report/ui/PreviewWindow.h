// The modal preview "Anycell Report 打印预览" of a report component's prepared pages, with the
// buttons of the component's settings and "导出PDF".
#pragma once

#include "report/ReportSettings.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class PageView;
class ReportComponent;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(ReportComponent& component, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The action of a button, or nullptr when the component's settings do not offer it.
    QAction* action(PreviewButton button) const { return m_actions.value(button); }
    QAction* exportAction() const { return m_actions.value(PreviewButton::ExportPdf); }
    PageView* pageView() const { return m_view; }
    // Presets, "页宽", "整页", or a typed percentage.
    QComboBox* zoomBox() const { return m_zoomBox; }

    void showPage(int page);
    void setZoom(double zoom);

private:
    // Runs a toolbar command; a report fault becomes a warning instead of escaping the slot.
    void run(const std::function<void()>& command);
    void fitPage();
    void fitWidth();
    // Applies what the zoom box says; a text that is no zoom puts the current zoom back.
    void zoomChosen(const QString& text);
    // Opens large enough to show the page whole at the opening zoom, as far as the screen allows.
    void fitWindowToPage(const QWidget* toolbar, const QWidget* statusBar);
    QSizeF paperPx() const;
    void pageSetup();
    void exportPdf();
    void updateState();

    ReportComponent& m_component;
    QHash<PreviewButton, QAction*> m_actions;
    QScrollArea* m_scroll;
    QComboBox* m_zoomBox;
    PageView* m_view;
    QLabel* m_status;
};
