/*
 * Lets the cashier describe an unrecognised bank statement by hand: the first ShownRows rows of
 * the file in a grid, a header row, an amount style, flag words, a date format and a role for each
 * column, with a preview of the rows as that mapping reads them. Choosing a header row, in the
 * grid or the spin box, goes through pickHeaderRow, which fills the controls from
 * MappingPreview::guess with their signals held back and then refreshes the preview once.
 * profile() builds the mapping from the controls; save() checks it, asks before replacing a
 * same-named format, stores it and accepts.
 */
#include "reconcile/ui/StatementMappingDialog.h"

#include "data/Jdm.h"
#include "reconcile/MappingPreview.h"
#include "reconcile/StatementError.h"
#include "widgets/AppContext.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// First entry of every column box; it carries no data, which profile() reads as a column with no
// role.
const QString NoField = QStringLiteral("（不用）");
// Cap in pixels on each grid column after sizing to contents.
constexpr int MaxColumnWidth = 180;

// Spreadsheet column letters, as the cashier sees them in the bank's file.
QString columnLetters(int column) {
    // Bijective base 26 on column + 1: column 0 gives A, 25 gives Z, 26 gives AA (27 → A as last
    // letter, then 26 / 26 = 1 → A).
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QLabel* buddyLabel(const QString& text, QWidget* box, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(box);
    return label;
}
} // namespace

StatementMappingDialog::StatementMappingDialog(AppContext& context, const QList<QStringList>& rows,
                                               QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_rows(rows.mid(0, ShownRows)) {
    setObjectName(QStringLiteral("TStatementMapping"));
    setWindowTitle(QStringLiteral("指定对账单各列"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("程序认不出这份对账单的格式。请在下面选中表头所在的行，"
                                                "再为各列指定内容，看预览无误后起名保存。"),
                                 this));

    // The grid is as wide as the longest kept row; shorter rows leave their trailing cells empty.
    int columns = 0;
    for (const QStringList& row : m_rows)
        columns = qMax(columns, int(row.size()));
    m_grid = new QTableWidget(int(m_rows.size()), columns, this);
    m_grid->setObjectName(QStringLiteral("rowsgrid"));
    m_grid->setAccessibleName(QStringLiteral("对账单的前 %1 行").arg(ShownRows));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList letters;
    for (int c = 0; c < columns; ++c)
        letters << columnLetters(c);
    m_grid->setHorizontalHeaderLabels(letters);
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < m_rows[r].size(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(m_rows[r][c]));
    m_grid->resizeColumnsToContents();
    // A long title in the preamble would widen its column past the others.
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnWidth(c, qMin(m_grid->columnWidth(c), MaxColumnWidth));
    layout->addWidget(m_grid, 3);

    auto* settings = new QHBoxLayout;
    auto* left = new QFormLayout;
    m_headerRow = new QSpinBox(this);
    m_headerRow->setObjectName(QStringLiteral("headrow"));
    // The header row is shown one-based; the range stays 1..1 even when the file gave no rows.
    m_headerRow->setRange(1, qMax(1, int(m_rows.size())));
    left->addRow(buddyLabel(QStringLiteral("表头所在行(&H)"), m_headerRow, this), m_headerRow);
    m_style = new QComboBox(this);
    m_style->setObjectName(QStringLiteral("amountstyle"));
    m_style->addItem(QStringLiteral("收支两列"), int(AmountStyle::TwoColumns));
    m_style->addItem(QStringLiteral("正负金额（负数为支出）"), int(AmountStyle::Signed));
    m_style->addItem(QStringLiteral("金额加借贷标志"), int(AmountStyle::Flagged));
    left->addRow(buddyLabel(QStringLiteral("金额方式(&A)"), m_style, this), m_style);
    m_outWord = new QLineEdit(this);
    m_outWord->setObjectName(QStringLiteral("outword"));
    m_outWord->setMaxLength(10);
    left->addRow(buddyLabel(QStringLiteral("支出的标志(&O)"), m_outWord, this), m_outWord);
    m_inWord = new QLineEdit(this);
    m_inWord->setObjectName(QStringLiteral("inword"));
    m_inWord->setMaxLength(10);
    left->addRow(buddyLabel(QStringLiteral("收入的标志(&I)"), m_inWord, this), m_inWord);
    m_dateFormat = new QLineEdit(this);
    m_dateFormat->setObjectName(QStringLiteral("datefmt"));
    m_dateFormat->setMaxLength(30);
    m_dateFormat->setPlaceholderText(QStringLiteral("空着为自动识别，如 dd/MM/yyyy"));
    left->addRow(buddyLabel(QStringLiteral("日期格式(&D)"), m_dateFormat, this), m_dateFormat);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("profname"));
    m_name->setMaxLength(StatementProfiles::MaxNameLength);
    left->addRow(buddyLabel(QStringLiteral("格式名称(&N)"), m_name, this), m_name);
    settings->addLayout(left, 2);

    auto* columnsBox = new QGroupBox(QStringLiteral("各列的内容"), this);
    auto* scroll = new QScrollArea(columnsBox);
    scroll->setWidgetResizable(true);
    auto* columnsPage = new QWidget(scroll);
    m_columnsForm = new QFormLayout(columnsPage);
    scroll->setWidget(columnsPage);
    (new QVBoxLayout(columnsBox))->addWidget(scroll);
    settings->addWidget(columnsBox, 3);
    // One role box per grid column, in column order, so m_fields[c] belongs to column c.
    for (int c = 0; c < columns; ++c) {
        auto* box = new QComboBox(columnsPage);
        box->setObjectName(QStringLiteral("field%1").arg(c + 1));
        box->addItem(NoField);
        for (const auto& [name, role] : StatementProfiles::fields())
            box->addItem(name, int(role));
        m_columnsForm->addRow(buddyLabel(QStringLiteral("%1 列").arg(columnLetters(c)), box, columnsPage),
                              box);
        m_fields << box;
        connect(box, &QComboBox::currentIndexChanged, this, &StatementMappingDialog::refreshPreview);
    }

    auto* previewBox = new QGroupBox(QStringLiteral("预览"), this);
    m_preview = new QListWidget(previewBox);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAccessibleName(QStringLiteral("预览"));
    m_preview->setWordWrap(true);
    (new QVBoxLayout(previewBox))->addWidget(m_preview);
    settings->addWidget(previewBox, 4);
    layout->addLayout(settings, 2);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* saveButton = buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("savbtn"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("canbtn"));
    connect(saveButton, &QPushButton::clicked, this, &StatementMappingDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Clicking a grid row sets the spin box, whose change then calls pickHeaderRow; pickHeaderRow
    // blocks both while setting them, so this does not loop.
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_headerRow->setValue(row + 1); });
    connect(m_headerRow, &QSpinBox::valueChanged, this, [this](int row) { pickHeaderRow(row - 1); });
    connect(m_style, &QComboBox::currentIndexChanged, this, &StatementMappingDialog::refreshPreview);
    for (QLineEdit* edit : {m_outWord, m_inWord, m_dateFormat})
        connect(edit, &QLineEdit::textChanged, this, &StatementMappingDialog::refreshPreview);

    // The first row that names a known field is the likeliest header.
    int first = 0;
    for (int r = 0; r < m_rows.size(); ++r)
        if (!MappingPreview::guess(m_rows, r).columns.isEmpty()) {
            first = r;
            break;
        }
    // Falls back to row 0 when no row yields a guessed column.
    pickHeaderRow(first);
    resize(1000, 680);
}

void StatementMappingDialog::pickHeaderRow(int row) {
    const StatementProfile guess = MappingPreview::guess(m_rows, row);
    {
        const QSignalBlocker quiet(m_headerRow);
        m_headerRow->setValue(row + 1);
    }
    {
        const QSignalBlocker quiet(m_grid);
        m_grid->selectRow(row);
    }
    const QStringList header = m_rows.value(row);
    for (int c = 0; c < m_fields.size(); ++c) {
        QComboBox* box = m_fields[c];
        // Each box is set quietly so the preview is rebuilt once at the end rather than once per
        // column.
        const QSignalBlocker quiet(box);
        int index = 0;
        // Looks for the guessed role mapped to column c; if several are, the last found wins, and
        // when none is or findData gives -1 the box falls back to index 0, the unused entry.
        for (auto it = guess.columns.cbegin(); it != guess.columns.cend(); ++it)
            if (it.value() == c)
                index = box->findData(int(it.key()));
        box->setCurrentIndex(qMax(0, index));
        // The label gains this row's header text, so column B under a cell 金额 reads “B 列 金额”.
        if (auto* label = qobject_cast<QLabel*>(m_columnsForm->labelForField(box)))
            label->setText(QStringLiteral("%1 列 %2").arg(columnLetters(c), header.value(c)));
    }
    {
        const QSignalBlocker quiet(m_style);
        m_style->setCurrentIndex(m_style->findData(int(guess.style)));
    }
    // Guessed flag words go in only when both boxes are empty, so words the cashier typed survive
    // a change of header row.
    if (guess.style == AmountStyle::Flagged && m_outWord->text().isEmpty() && m_inWord->text().isEmpty()) {
        const QSignalBlocker quietOut(m_outWord);
        const QSignalBlocker quietIn(m_inWord);
        m_outWord->setText(guess.outWord);
        m_inWord->setText(guess.inWord);
    }
    refreshPreview();
}

StatementProfile StatementMappingDialog::profile(QString* problem) const {
    StatementProfile p;
    p.name = m_name->text().trimmed();
    // Stored zero-based: spin box value 1 is row 0.
    p.headerRow = m_headerRow->value() - 1;
    QList<std::optional<StatementRole>> picked;
    // A box on the unused entry has no data and yields nullopt; the others yield their role.
    for (QComboBox* box : m_fields)
        picked << (box->currentData().isValid() ? std::optional(StatementRole(box->currentData().toInt()))
                                                : std::nullopt);
    // mapColumns fills the profile's columns from the picks; the text it returns, empty when there
    // is nothing to report, goes back through problem.
    const QString twice = MappingPreview::mapColumns(p, picked, m_rows.value(p.headerRow));
    if (problem)
        *problem = twice;
    p.style = AmountStyle(m_style->currentData().toInt());
    p.outWord = m_outWord->text().trimmed();
    p.inWord = m_inWord->text().trimmed();
    p.dateFormat = m_dateFormat->text().trimmed();
    return p;
}

void StatementMappingDialog::refreshPreview() {
    // The flag words matter only for the flagged style, so they are disabled otherwise.
    const bool flagged = AmountStyle(m_style->currentData().toInt()) == AmountStyle::Flagged;
    m_outWord->setEnabled(flagged);
    m_inWord->setEnabled(flagged);
    m_preview->clear();
    QString twice;
    const StatementProfile p = profile(&twice);
    // A mapping problem replaces the whole preview with its text.
    m_preview->addItems(twice.isEmpty() ? MappingPreview::lines(p, m_rows) : QStringList{twice});
}

void StatementMappingDialog::save() {
    QString twice;
    const StatementProfile p = profile(&twice);
    // The mapColumns text is reported first; only when it is empty is StatementProfiles::problem
    // asked, and any text keeps the dialog open.
    if (const QString why = twice.isEmpty() ? StatementProfiles::problem(p) : twice; !why.isEmpty()) {
        m_context.prompt.message(why);
        return;
    }
    Database& db = m_context.jdm.db();
    // A same-named format is replaced only after the cashier agrees; refusing leaves the dialog
    // open with nothing saved.
    if (StatementProfiles::names(db).contains(p.name) &&
        !m_context.prompt.confirm(QStringLiteral("已有名为“%1”的对账单格式，要替换它吗？").arg(p.name)))
        return;
    StatementProfiles::save(db, p);
    // Kept before accept() so mapByHand can read it after exec returns.
    m_savedName = p.name;
    accept();
}

std::optional<QString> StatementMapping::mapByHand(AppContext& context, const QList<QStringList>& rows,
                                                   QWidget* parent) {
    StatementMappingDialog dialog(context, rows, parent);
    // Any end other than an accepted save gives nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.savedName();
}
