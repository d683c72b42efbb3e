// The one layout of entry and query dialogs: a line per box under its label, the second box of a
// range after its joining word, a box that goes with another beside it, and the picture only
// where a dialog has one.
#include "support/FakePrompt.h"
#include "support/TestMain.h"
#include "widgets/EntryDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
struct Place {
    int row = -1;
    int column = -1;
    int columnSpan = 0;
};

Place placeOf(QWidget* page, QWidget* widget) {
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    Place place;
    int rowSpan = 0;
    grid->getItemPosition(grid->indexOf(widget), &place.row, &place.column, &rowSpan, &place.columnSpan);
    return place;
}

QLabel* labelOf(QWidget* page, QWidget* box) {
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->buddy() == box)
            return label;
    return nullptr;
}

QLineEdit* box(QWidget* page, const QString& name) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    return edit;
}
} // namespace

class EntryDialogLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void aQueryPageHasRangesAndCompanions();
    void anEntryPageHasItsPictureBesideTheBoxes();
};

void EntryDialogLayoutTest::aQueryPageHasRangesAndCompanions() {
    FakePrompt prompt;
    EntryDialog dialog(QStringLiteral("查询条件"), QStringLiteral("查询条件"), prompt, nullptr);
    QWidget* page = dialog.page();
    QLineEdit* from = box(page, QStringLiteral("sdate"));
    QLineEdit* to = box(page, QStringLiteral("edate"));
    QLineEdit* account = box(page, QStringLiteral("accnumb"));
    QLineEdit* name = box(page, QStringLiteral("accname"));
    QLineEdit* counterpart = box(page, QStringLiteral("name"));
    dialog.layOutBoxes(std::nullopt,
                       {{QStringLiteral("日  期"), from, to, QStringLiteral("至")},
                        {QStringLiteral("账  户"), account, name},
                        {.label = QStringLiteral("付款人"), .box = counterpart, .wholeLine = true}},
                       {.boxWidth = 130, .secondWidth = 120, .spacing = 10});

    QCOMPARE(page->findChildren<QLabel*>().size(), qsizetype(4)); // no picture: three labels and "至"
    QCOMPARE(labelOf(page, to)->text(), QStringLiteral("至"));
    QCOMPARE(to->accessibleName(), QStringLiteral("至"));
    QCOMPARE(from->accessibleName(), QStringLiteral("日 期"));
    QVERIFY(!labelOf(page, name));
    QCOMPARE(placeOf(page, labelOf(page, from)).column, 0);
    QCOMPARE(placeOf(page, from).column, 1);
    QCOMPARE(placeOf(page, labelOf(page, to)).column, 2);
    QCOMPARE(placeOf(page, to).column, 3);
    QCOMPARE(placeOf(page, name).row, 1);
    QCOMPARE(placeOf(page, name).column, 2);
    QCOMPARE(placeOf(page, name).columnSpan, 2);
    QCOMPARE(placeOf(page, counterpart).row, 2);
    QCOMPARE(placeOf(page, counterpart).columnSpan, 3);
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    QCOMPARE(grid->horizontalSpacing(), 10);
    QCOMPARE(grid->columnMinimumWidth(1), 130);
    QCOMPARE(grid->columnMinimumWidth(3), 120);
    QCOMPARE(grid->columnStretch(3), 0);
}

void EntryDialogLayoutTest::anEntryPageHasItsPictureBesideTheBoxes() {
    FakePrompt prompt;
    EntryDialog dialog(QStringLiteral("登录"), QStringLiteral("用户登录"), prompt, nullptr);
    QWidget* page = dialog.page();
    QLineEdit* user = box(page, QStringLiteral("user"));
    QLineEdit* password = box(page, QStringLiteral("password"));
    dialog.layOutBoxes(IconKind::Login,
                       {{QStringLiteral("用户名"), user}, {QStringLiteral("密  码"), password}}, 200);

    int pictures = 0;
    for (QLabel* label : page->findChildren<QLabel*>())
        pictures += label->pixmap().isNull() ? 0 : 1;
    QCOMPARE(pictures, 1);
    QCOMPARE(placeOf(page, labelOf(page, user)).column, 1);
    QCOMPARE(placeOf(page, password).column, 2);
    QCOMPARE(placeOf(page, password).row, 1);
    QCOMPARE(password->accessibleName(), QStringLiteral("密 码"));
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    QCOMPARE(grid->horizontalSpacing(), 12);
    QCOMPARE(grid->columnMinimumWidth(2), 200);
}

TESVOR_TEST_MAIN(EntryDialogLayoutTest)
#include "test_widgets_entry_dialog_layout.moc"
