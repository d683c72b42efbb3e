// The modal designer "Anycell Report 报表编辑器": edits a report component's template on a canvas
// with rulers in mm, a property panel, the registered datasets' fields and the function list,
// and saves it as the component's template file.
#pragma once

#include "report/DesignerDocument.h"
#include "report/ui/DesignCanvas.h"

#include <QDialog>

class QAction;
class QLabel;
class QTreeWidget;
class PropertyPanel;
class ReportComponent;

class DesignerWindow : public QDialog {
    Q_OBJECT
public:
    explicit DesignerWindow(ReportComponent& component, QWidget* parent = nullptr);

    DesignerDocument& document() { return m_document; }
    DesignCanvas* canvas() const { return m_canvas; }
    PropertyPanel* properties() const { return m_properties; }
    QTreeWidget* datasetTree() const { return m_datasets; }
    QTreeWidget* functionTree() const { return m_functions; }
    // The toolbar action with this text ("保存", "撤销", "左对齐", …).
    QAction* action(const QString& text) const;

    // Adds the text to the selected text item, or as a new text item of the current band.
    void insertText(const QString& text);
    bool save();
    // The text item's value over the registered datasets' current rows, for "显示数据"; an
    // expression whose datasets have no rows shows its placeholder.
    ShownText sampleText(const ReportItem& item, BandKind band) const;

public slots:
    void reject() override;

private:
    void buildToolbars(class QToolBar* editing, class QToolBar* layout);
    void buildDatasetTree();
    void buildFunctionTree();
    // Both ways of showing a text; a text that does not parse shows as written, to be corrected.
    ShownText shownText(const ReportItem& item, BandKind band, bool withData) const;
    QString fieldCaption(const QString& dataset, const QString& field) const;
    void pageSetup();
    void chooseBackground();
    void preview();
    void testPrint();
    void updateActions();
    void saved();

    ReportComponent& m_component;
    ReportTemplate m_original;
    DesignerDocument m_document;
    DesignCanvas* m_canvas;
    PropertyPanel* m_properties;
    QTreeWidget* m_datasets;
    QTreeWidget* m_functions;
    QLabel* m_functionHelp;
    QList<QAction*> m_actions;
};
