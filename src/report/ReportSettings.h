// The preview, print and design settings of a report component: which buttons the preview
// offers, whether progress shows, the zoom and the window titles.
#pragma once

#include <QList>
#include <QString>

enum class PreviewButton {
    PrintAll,
    PrintCurrentPage,
    PageSetup,
    Close,
    PageSize,
    ZoomIn,
    ZoomOut,
    First,
    Previous,
    Next,
    Last,
    ExportPdf,
};

struct ReportSettings {
    QList<PreviewButton> previewButtons;
    bool showProgress = false;
    int zoomPercent = 100;
    QString previewTitle = QStringLiteral("Anycell Report 打印预览");
    QString designerTitle = QStringLiteral("Anycell Report 报表编辑器");

    // `rep`: prints the lists and reports.
    static ReportSettings listReports() {
        ReportSettings s;
        s.previewButtons = {PreviewButton::PrintAll, PreviewButton::PrintCurrentPage,
                            PreviewButton::PageSize, PreviewButton::ZoomIn,
                            PreviewButton::ZoomOut,  PreviewButton::First,
                            PreviewButton::Previous, PreviewButton::Next,
                            PreviewButton::Last,     PreviewButton::ExportPdf};
        return s;
    }
    // `BillRep`: a bank form is printed from the payment list, so its preview has no print button.
    static ReportSettings bankForms() {
        ReportSettings s;
        s.previewButtons = {PreviewButton::PageSetup, PreviewButton::Close,   PreviewButton::PageSize,
                            PreviewButton::ZoomIn,    PreviewButton::ZoomOut, PreviewButton::First,
                            PreviewButton::Previous,  PreviewButton::Next,    PreviewButton::Last,
                            PreviewButton::ExportPdf};
        s.showProgress = true;
        return s;
    }
};
