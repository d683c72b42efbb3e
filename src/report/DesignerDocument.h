// The template a designer edits: the selection and every editing step (add, delete, copy and
// paste, move, resize, align, snap to the grid, band and page changes), each one undoable.
#pragma once

#include "report/ReportTemplate.h"

#include <QObject>
#include <QUndoStack>

struct ItemRef {
    BandKind band = BandKind::Title;
    int index = 0;
    friend bool operator==(const ItemRef&, const ItemRef&) = default;
};

enum class Alignment { Left, Right, Top, Bottom, SameWidth, SameHeight };

class DesignerDocument : public QObject {
    Q_OBJECT
public:
    explicit DesignerDocument(ReportTemplate& report, QObject* parent = nullptr);

    ReportTemplate& report() { return m_report; }
    const ReportTemplate& report() const { return m_report; }
    QUndoStack& undoStack() { return m_undo; }
    bool isModified() const { return !m_undo.isClean(); }
    void markSaved() { m_undo.setClean(); }

    // The band new items go to: the band of the last selection or click.
    BandKind currentBand() const { return m_currentBand; }
    void setCurrentBand(BandKind band);
    const QList<ItemRef>& selection() const { return m_selection; }
    void select(const QList<ItemRef>& items);
    ReportItem* item(const ItemRef& ref);

    double gridMm() const { return m_gridMm; }
    void setGridMm(double mm) { m_gridMm = mm; }
    bool snapToGrid() const { return m_snap; }
    void setSnapToGrid(bool on) { m_snap = on; }
    double snap(double mm) const;

    // One undoable step around direct changes: a drag calls begin on press and end on release.
    void beginChange();
    void endChange(const QString& text);

    ItemRef addItem(ItemKind kind, const QString& text = {});
    void deleteSelection();
    void copySelection();
    void paste();
    bool canPaste() const { return !m_clipboard.isEmpty(); }
    // Moves (dx, dy) or resizes (dw, dh) the selection by exact millimetres, no snapping.
    void nudge(double dx, double dy, double dw, double dh);
    void align(Alignment how);
    void setItem(const ItemRef& ref, const ReportItem& item);
    void setBand(const ReportBand& band);
    // A detail band needs the dataset whose rows it repeats.
    void addBand(BandKind kind, const QString& dataset = {});
    void removeBand(BandKind kind);
    void setPage(const PageSetup& page);

signals:
    void changed();
    void selectionChanged();

private:
    void validateSelection();

    ReportTemplate& m_report;
    QUndoStack m_undo;
    QList<ItemRef> m_selection;
    BandKind m_currentBand = BandKind::Title;
    QList<ReportItem> m_clipboard;
    double m_gridMm = 1.0;
    bool m_snap = true;
    ReportTemplate m_before;
    int m_openChanges = 0;
};
