#include "records/ui/ListPickDialog.h"

#include "data/Dataset.h"
#include "widgets/DataGrid.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

ListPickDialog::ListPickDialog(const ListPickSpec& spec, Dataset& listed, QWidget* parent)
    : QDialog(parent)
    , m_spec(spec)
    , m_listed(listed) {
    setWindowTitle(spec.caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setModel(&listed);
    QStringList fields;
    int width = 40;
    for (const ColumnSpec& c : spec.columns) {
        fields << c.field;
        width += c.width > 0 ? c.width : 100;
    }
    if (!fields.isEmpty())
        m_grid->setColumns(fields);
    for (const ColumnSpec& c : spec.columns)
        if (c.width > 0)
            m_grid->setColumnWidth(c.field, c.width);
    m_grid->setAllowed(GridFeature::Grouping, spec.grouping);
    m_grid->setRowIndicatorVisible(spec.rowIndicator);
    layout->addWidget(m_grid, 1);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(spec.sizeable);
    status->addWidget(new QLabel(QStringLiteral("提示："), status));
    status->addWidget(new QLabel(QStringLiteral("选择后双击或者回车！"), status), 1);
    layout->addWidget(status);

    connect(m_grid, &DataGrid::currentSourceRowChanged, &listed, [&listed](int row) {
        if (row >= 0)
            listed.setCurrentRow(row);
    });
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &ListPickDialog::pick);
    connect(m_grid, &DataGrid::enterPressed, this, &ListPickDialog::pick);
    resize(qMax(width, 320), 420);
    if (!spec.sizeable)
        setFixedSize(size());
    setFocusProxy(m_grid);
}

void ListPickDialog::pick() {
    if (m_listed.isEmpty()) {
        if (m_spec.closesWhenEmpty)
            reject();
        return;
    }
    take(m_listed);
    accept();
}

int ListPickDialog::exec() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_grid->setFocus(Qt::ActiveWindowFocusReason);
    return QDialog::exec();
}
