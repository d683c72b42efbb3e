#include "ledgers/ui/Jcashcount.h"

#include "widgets/AmountEdit.h"
#include "widgets/Prompt.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
enum Column { Name, Value, Quantity, Amount };

QLineEdit* display(QWidget* parent, const QString& objectName, const QString& text = {}) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

QLineEdit* textBox(QWidget* parent, const QString& objectName, const QString& text, int maxLength) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    return box;
}

QTableWidgetItem* cell(const QString& text, bool editable, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

Verdict readAmount(const QString& text, const QString& caption, const QString& box, Money& into) {
    if (text.trimmed().isEmpty()) {
        into = Money();
        return std::nullopt;
    }
    if (const QString why = Money::parseRefusal(text); !why.isEmpty())
        return Refusal{QStringLiteral("系统提示：%1“%2”不对：%3").arg(caption, text, why), box};
    into = *Money::parse(text);
    return std::nullopt;
}
} // namespace

TJcashcount_frm::TJcashcount_frm(Database& db, CashCount count, Prompt& prompt, QWidget* parent)
    : EntryDialog(QStringLiteral("现金盘点"), QStringLiteral("现金盘点表"), prompt, parent)
    , m_db(db)
    , m_count(std::move(count)) {
    setObjectName(QStringLiteral("Jcashcount_frm"));
    QWidget* p = page();
    m_lines = new QTableWidget(0, 4, p);
    m_lines->setObjectName(QStringLiteral("lines"));
    m_lines->setHorizontalHeaderLabels(
        {QStringLiteral("券别"), QStringLiteral("面值"), QStringLiteral("数量"), QStringLiteral("金额")});
    m_lines->verticalHeader()->setVisible(false);
    m_lines->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_lines->setMinimumSize(420, 300);
    m_counted = display(p, QStringLiteral("counted"));
    m_difference = display(p, QStringLiteral("difference"));
    m_received = new AmountEdit(p);
    m_received->setObjectName(QStringLiteral("received"));
    m_received->setAmount(m_count.receivedUnrecorded);
    m_paid = new AmountEdit(p);
    m_paid->setObjectName(QStringLiteral("paid"));
    m_paid->setAmount(m_count.paidUnrecorded);
    m_reason = textBox(p, QStringLiteral("reason"), m_count.reason, 100);
    m_cashier = textBox(p, QStringLiteral("cashier"), m_count.cashier, 20);
    m_witness = textBox(p, QStringLiteral("witness"), m_count.witness, 20);
    m_chief = textBox(p, QStringLiteral("chief"), m_count.chief, 20);

    auto* add = new QPushButton(QStringLiteral("增加券别"), p);
    add->setObjectName(QStringLiteral("adddenom"));
    auto* remove = new QPushButton(QStringLiteral("删除券别"), p);
    remove->setObjectName(QStringLiteral("deldenom"));
    layOutBoxes(
        std::nullopt,
        {{QStringLiteral("账户"),
          display(p, QStringLiteral("account"), m_count.accountNumber + u' ' + m_count.accountName)},
         {QStringLiteral("盘点日期"),
          display(p, QStringLiteral("countday"), m_count.day.toString(Qt::ISODate))},
         {QStringLiteral("券别"), m_lines, nullptr, {}, true},
         {QString(), add, remove},
         {QStringLiteral("实点现金"), m_counted},
         {QStringLiteral("账面余额"), display(p, QStringLiteral("book"), m_count.book.toDisplayString())},
         {QStringLiteral("已收未入账(+)"), m_received},
         {QStringLiteral("已付未入账(−)"), m_paid},
         {QStringLiteral("差异"), m_difference},
         {QStringLiteral("差异原因"), m_reason},
         {QStringLiteral("出纳"), m_cashier},
         {QStringLiteral("监盘人"), m_witness},
         {QStringLiteral("会计主管"), m_chief}},
        BoxColumns{.boxWidth = 200});
    fillLines();

    QPushButton* saveButton = addButton(QStringLiteral("savbtn"), QStringLiteral("保存"));
    QPushButton* cancel = addButton(QStringLiteral("canbtn"), QStringLiteral("取消"));
    setEnterChain({m_received, m_paid, m_reason, m_cashier, m_witness, m_chief, saveButton});
    connect(m_lines, &QTableWidget::itemChanged, this, [this] { showSums(); });
    connect(m_received, &QLineEdit::textChanged, this, [this] { showSums(); });
    connect(m_paid, &QLineEdit::textChanged, this, [this] { showSums(); });
    connect(add, &QPushButton::clicked, this, [this] { addDenomination(); });
    connect(remove, &QPushButton::clicked, this, [this] { removeDenomination(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    showSums();
}

void TJcashcount_frm::fillLines() {
    const QSignalBlocker quiet(m_lines);
    m_lines->setRowCount(0);
    for (const CashCountLine& line : m_count.lines) {
        const int row = m_lines->rowCount();
        m_lines->insertRow(row);
        m_lines->setItem(row, Name, cell(line.name, true));
        m_lines->setItem(row, Value, cell(line.value.toDisplayString(), true, Qt::AlignRight));
        m_lines->setItem(row, Quantity, cell(QString::number(line.quantity), true, Qt::AlignRight));
        m_lines->setItem(row, Amount, cell(line.amount().toDisplayString(), false, Qt::AlignRight));
    }
}

Verdict TJcashcount_frm::gather(CashCount& into) const {
    into.lines.clear();
    for (int row = 0; row < m_lines->rowCount(); ++row) {
        const QString name = m_lines->item(row, Name)->text().trimmed();
        if (name.isEmpty())
            return Refusal{QStringLiteral("系统提示：第 %1 行的券别不能为空！").arg(row + 1),
                           QStringLiteral("lines")};
        const std::optional<Money> value = Money::parse(m_lines->item(row, Value)->text());
        if (!value || !(*value > Money()))
            return Refusal{QStringLiteral("系统提示：“%1”的面值应为大于零的金额！").arg(name),
                           QStringLiteral("lines")};
        bool whole = false;
        const QString quantityText = m_lines->item(row, Quantity)->text().trimmed();
        const qint64 quantity = quantityText.isEmpty() ? 0 : quantityText.toLongLong(&whole);
        if (!quantityText.isEmpty() && !whole)
            return Refusal{QStringLiteral("系统提示：“%1”的数量应为整数！").arg(name),
                           QStringLiteral("lines")};
        into.lines << CashCountLine{name, *value, quantity};
    }
    if (Verdict refusal = readAmount(m_received->text(), QStringLiteral("已收未入账"),
                                     QStringLiteral("received"), into.receivedUnrecorded))
        return refusal;
    if (Verdict refusal = readAmount(m_paid->text(), QStringLiteral("已付未入账"), QStringLiteral("paid"),
                                     into.paidUnrecorded))
        return refusal;
    into.reason = m_reason->text().trimmed();
    into.cashier = m_cashier->text().trimmed();
    into.witness = m_witness->text().trimmed();
    into.chief = m_chief->text().trimmed();
    return std::nullopt;
}

void TJcashcount_frm::showSums() {
    CashCount shown = m_count;
    const QSignalBlocker quiet(m_lines);
    // While a box cannot be read the sums show nothing rather than a wrong figure.
    if (gather(shown) || CashCounts::check(shown).value_or(Refusal{}).focus == QStringLiteral("lines")) {
        m_counted->clear();
        m_difference->clear();
        return;
    }
    for (int row = 0; row < shown.lines.size(); ++row)
        m_lines->item(row, Amount)->setText(shown.lines[row].amount().toDisplayString());
    m_counted->setText(shown.counted().toDisplayString());
    const Money difference = shown.difference();
    m_difference->setText(
        difference.isZero()
            ? QStringLiteral("0.00（相符）")
            : QStringLiteral("%1（%2）").arg(difference.abs().toDisplayString(), shown.verdict()));
}

void TJcashcount_frm::addDenomination() {
    const QSignalBlocker quiet(m_lines);
    const int row = m_lines->rowCount();
    m_lines->insertRow(row);
    m_lines->setItem(row, Name, cell(QString(), true));
    m_lines->setItem(row, Value, cell(QString(), true, Qt::AlignRight));
    m_lines->setItem(row, Quantity, cell(QStringLiteral("0"), true, Qt::AlignRight));
    m_lines->setItem(row, Amount, cell(QString(), false, Qt::AlignRight));
    m_lines->setCurrentCell(row, Name);
    m_lines->editItem(m_lines->item(row, Name));
}

void TJcashcount_frm::removeDenomination() {
    const int row = m_lines->currentRow();
    if (row < 0)
        return;
    m_lines->removeRow(row);
    showSums();
}

void TJcashcount_frm::save() {
    CashCount saved = m_count;
    if (!check(gather(saved)) || !check(CashCounts::save(m_db, saved)))
        return;
    m_count = saved;
    prompt().message(QStringLiteral("系统提示：现金盘点已保存！"));
    accept();
}
