// Clients and vendors: the twins' save rule as a table over both directories, and the wiring of
// their lists and dialogs.
#include "data/Dataset.h"
#include "masterdata/PartyRules.h"
#include "masterdata/ui/Jclient.h"
#include "masterdata/ui/Jvender.h"
#include "records/RecordSave.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// The flag chooses the vendor or the client directory, so one data row runs against either.
const PartyDirectory& directory(bool vendors) {
    return vendors ? PartyRules::venders() : PartyRules::clients();
}

// These are the box stems in the order the Enter key walks the dialog; the directory's prefix
// turns each into a box name.
const QStringList Stems = {"numb", "name", "shoname", "prov", "city", "bank", "acco", "memo", "subject"};

// The eight boxes of the dialog, in their order, by the directory's prefix.
FormValues boxes(const PartyDirectory& d, const QStringList& texts) {
    // QStringList::value gives an empty string past the end, so a short list such as {"C3", "",
    // ""} leaves every later box empty.
    FormValues v;
    for (int i = 0; i < Stems.size(); ++i)
        v.insert(d.boxPrefix + Stems[i], texts.value(i));
    return v;
}

// Every row of the table: number|name|short name|prov|city|bank|acco|memo, nulls as NULL.
QString rows(const TempDatabase& t, const QString& table) {
    // coalesce writes a null as NULL, which keeps a null apart from an empty string; Fsubject is
    // not part of the text and is checked separately.
    return t
        .scalar(QStringLiteral("SELECT group_concat(Fnumb || '|' || Fname || '|' || Fshoname || '|' || "
                               "coalesce(Fprov, 'NULL') || '|' || coalesce(Fcity, 'NULL') || '|' || "
                               "coalesce(Fbank, 'NULL') || '|' || coalesce(Facco, 'NULL') || '|' || "
                               "coalesce(Fmemo, 'NULL'), ';') FROM (SELECT * FROM %1 ORDER BY Fkey)")
                    .arg(table))
        .toString();
}

// A1 has a province and a bank while B2 has nulls; the table name is passed in so the same seed
// serves both directories.
void addTwo(const TempDatabase& t, const QString& table) {
    t.exec(QStringLiteral("INSERT INTO %1 (Fnumb, Fname, Fshoname, Fprov, Fbank) VALUES "
                          "('A1', '华信贸易有限公司', '华信', '广东', '工商银行'), "
                          "('B2', '远大建设集团', '远大', NULL, NULL)")
               .arg(table));
}

// The button is looked up by object name and is null when absent.
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}
} // namespace

class TestParties : public QObject {
    Q_OBJECT
private slots:
    // The cases are generated once per directory, with the directory named in each row's name.
    // They share their messages except for the duplicate message, which comes from the directory.
    void saveRule_data() {
        QTest::addColumn<bool>("vendors");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");   // the stem of the focused box
        QTest::addColumn<QString>("after");   // the table afterwards
        const int add = int(EntryMode::Add);
        const int revise = int(EntryMode::Revise);
        const QString before = "A1|华信贸易有限公司|华信|广东|NULL|工商银行|NULL|NULL;B2|远大建设集团|远大|"
                               "NULL|NULL|NULL|NULL|NULL";
        for (bool vendors : {false, true}) {
            const char* side = vendors ? "vendors: " : "clients: ";
            auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(side + QString::fromUtf8(name)));
            };
            // Only the first three boxes are filled, so the rest stay empty.
            row("number first") << vendors << add << QStringList{"", "", ""} << "系统提示：编码不能为空！"
                                << "numb" << before;
            row("then the name") << vendors << add << QStringList{"C3", "", ""} << "系统提示：名称不能为空！"
                                 << "name" << before;
            row("then the short name")
                << vendors << add << QStringList{"C3", "丙", ""} << "系统提示：简称不能为空！"
                << "shoname" << before;
            row("duplicate number") << vendors << add << QStringList{"B2", "丙", "丙"}
                                    << directory(vendors).duplicateMessage << "numb" << before;
            // Fifty-one characters is one past the name column's limit of 50.
            row("name longer than its column")
                << vendors << add << QStringList{"C3", QString(51, u'丙'), "丙"}
                << "系统提示：名称不能超过50个字符！"
                << "name" << before;
            // Empty optional boxes are stored as NULL, not as empty text.
            row("optional boxes empty are null") << vendors << add << QStringList{"C3", "丙公司", "丙"} << ""
                                                 << "" << before + ";C3|丙公司|丙|NULL|NULL|NULL|NULL|NULL";
            // A short name of one blank is stored as a blank rather than treated as empty, and the
            // quote is stored as typed.
            row("every box, a quote and blanks")
                << vendors << add
                << QStringList{"O'1", "O'Neil 贸易", " ", "江苏", "苏州", "中国银行", "6217 0001", "月结"}
                << ""
                << "" << before + ";O'1|O'Neil 贸易| |江苏|苏州|中国银行|6217 0001|月结";
            // The list's current row is B2; the number typed is ignored and an emptied box is null.
            row("revise keeps the number")
                << vendors << revise << QStringList{"ZZ", "远大建设", "远大", "", "", "建设银行", "", ""}
                << ""
                << ""
                << "A1|华信贸易有限公司|华信|广东|NULL|工商银行|NULL|NULL;"
                   "B2|远大建设|远大|NULL|NULL|建设银行|NULL|NULL";
            // An empty number box is refused even in revise mode, where the number itself is not
            // changed.
            row("revise still needs a number")
                << vendors << revise << QStringList{"", "远大", "远大"} << "系统提示：编码不能为空！"
                << "numb" << before;
        }
    }
    void saveRule() {
        QFETCH(bool, vendors);
        QFETCH(int, mode);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, after);
        const PartyDirectory& d = directory(vendors);
        TempDatabase t;
        addTwo(t, d.dataset);
        auto db = t.open();
        Dataset records(*db, DatasetCatalog::get(d.dataset));
        records.open();
        // Row 1 is B2, the row the revise cases edit.
        records.setCurrentRow(1);
        const Verdict v = RecordSave::save(records, EntryMode(mode), PartyRules::form(d), boxes(d, texts));
        QCOMPARE(v ? v->message : QString(), message);
        // The expected focus is the stem joined to the directory's box prefix.
        QCOMPARE(v ? v->focus : QString(), focus.isEmpty() ? QString() : d.boxPrefix + focus);
        QCOMPARE(rows(t, d.dataset), after);
        // After a duplicate the dataset's current row is the existing B2.
        if (message == d.duplicateMessage)
            QCOMPARE(records.currentValue("Fnumb").toString(), QStringLiteral("B2"));
    }

    // The two lists differ only in title, grid object name and account column width.
    void listsDifferOnlyInTheirTable_data() {
        QTest::addColumn<bool>("vendors");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("accountWidth");
        QTest::newRow("clients") << false << "客户档案"
                                 << "clientgrid" << 120;
        QTest::newRow("vendors") << true << "供应商"
                                 << "vendergrid" << 130;
    }
    void listsDifferOnlyInTheirTable() {
        QFETCH(bool, vendors);
        QFETCH(QString, title);
        QFETCH(QString, grid);
        QFETCH(int, accountWidth);
        TestApp app;
        // Both windows are held as RecordListWindow, so the same checks run on either.
        std::unique_ptr<RecordListWindow> w;
        if (vendors)
            w = std::make_unique<TJvender_frm>(app.context);
        else
            w = std::make_unique<TJclient_frm>(app.context);
        QCOMPARE(w->windowTitle(), title);
        auto* g = w->findChild<DataGrid*>(grid);
        QVERIFY(g);
        QStringList captions;
        for (const DataGrid::ShownColumn& c : g->visibleColumns())
            captions << c.column.caption;
        QCOMPARE(captions, (QStringList{"省份", "市/县", "编码", "名称", "简称", "开户行", "账号", "备注",
                                        "往来科目"}));
        QCOMPARE(g->columnWidth("Facco"), accountWidth);
        QCOMPARE(g->columnWidth("Fname"), 150);
        // Grouping is allowed only on province, city, bank and memo.
        for (const char* field : {"Fnumb", "Fname", "Fshoname", "Facco"})
            QVERIFY2(!g->isAllowed(field, GridFeature::Grouping), field);
        for (const char* field : {"Fprov", "Fcity", "Fbank", "Fmemo"})
            QVERIFY2(g->isAllowed(field, GridFeature::Grouping), field);
        for (const char* name : {"addbtn", "modbtn", "delbtn", "expbtn", "prebtn", "pribtn", "exitbtn"})
            QVERIFY2(button(*w, name), name);
        QVERIFY(!button(*w, "desbtn"));
    }

    // Activating one list after the other leaves its own template in `rep`, or none when the
    // file is missing; the templates see the rows under the directory's name.
    void activationLoadsTheTwinsTemplate() {
        TestApp app;
        addTwo(app.file, "Tclient");
        // Only the client template is shipped, so the vendor list finds no file.
        QVERIFY(app.shipTemplate("client.apt"));
        TJvender_frm vendors(app.context);
        TJclient_frm clients(app.context);
        clients.show();
        clients.activateWindow();
        // QTRY_COMPARE polls because activation arrives through the event loop.
        QTRY_COMPARE(app.rep.fileName(), app.file.folder() + "/report/client.apt");
        vendors.show();
        vendors.activateWindow();
        QTRY_VERIFY(app.rep.fileName().isEmpty());
        QStringList names;
        // After both activations, rep holds the rows under both directory names.
        for (const auto& [name, source] : app.rep.datasets())
            names << name;
        QVERIFY(names.contains("客户"));
        QVERIFY(names.contains("供应商"));
        clients.activateWindow();
        QTRY_COMPARE(app.rep.fileName(), app.file.folder() + "/report/client.apt");
        // With the client template loaded again, a preview is counted once.
        button(clients, "prebtn")->click();
        QCOMPARE(app.reportSeams.previews, 1);
    }

    // The dialog: capitals as typed, the Enter chain through the eight boxes, all emptied after an
    // add, and a duplicate moving the list to the existing row.
    void entryDialogWiring() {
        TestApp app;
        addTwo(app.file, "Tvender");
        TJvender_frm w(app.context);
        ModalDriver::whenShown([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("供应商"));
            // The dialog class is TJvenderar_frm.
            QCOMPARE(d->metaObject()->className(), "TJvenderar_frm");
            auto* number = d->findChild<QLineEdit*>("vnumb");
            QCOMPARE(d->focusWidget(), number);
            QCOMPARE(number->maxLength(), 10);
            QTest::keyClicks(number, "ab12");
            // Letters in the number box are turned to capitals as they are typed, with at most 10
            // characters.
            QCOMPARE(number->text(), QStringLiteral("AB12"));
            const QStringList texts = {"",         "北方钢材", "北钢", "河北", "唐山",
                                       "建设银行", "1300",     "现结", "2202"};
            // The number box already holds AB12, so text is inserted only from the second box on,
            // and each Enter must land on the next stem's box.
            for (int i = 0; i < Stems.size(); ++i) {
                auto* box = d->findChild<QLineEdit*>("v" + Stems[i]);
                QCOMPARE(d->focusWidget(), box);
                if (i > 0)
                    box->insert(texts[i]);
                QTest::keyClick(box, Qt::Key_Return);
            }
            auto* save = d->findChild<QPushButton*>("savbtn");
            QCOMPARE(d->focusWidget(), save);
            // After an add every box is emptied and the focus returns to the number box.
            QTest::keyClick(save, Qt::Key_Return);
            for (const QString& stem : Stems)
                QVERIFY2(d->findChild<QLineEdit*>("v" + stem)->text().isEmpty(), qPrintable(stem));
            QCOMPARE(d->focusWidget(), number);
            // "b2" becomes B2, which collides with the seeded row, so the save is refused and the
            // focus stays on the number box.
            QTest::keyClicks(number, "b2");
            d->findChild<QLineEdit*>("vname")->setText("重复");
            d->findChild<QLineEdit*>("vshoname")->setText("重");
            save->click();
            QCOMPARE(d->focusWidget(), number);
            d->findChild<QPushButton*>("cancelbtn")->click();
        });
        button(w, "addbtn")->click();
        QCOMPARE(app.prompt.said, QStringList{"系统提示：供应商编码不能重复！"});
        // Section 2 onward skips the two seeded rows and leaves the added one.
        QCOMPARE(rows(app.file, "Tvender").section(';', 2),
                 QStringLiteral("AB12|北方钢材|北钢|河北|唐山|建设银行|1300|现结"));
        QCOMPARE(app.file.scalar("SELECT Fsubject FROM Tvender WHERE Fnumb = 'AB12'").toString(),
                 QStringLiteral("2202"));
        // The duplicate moved the list's current row to the existing B2.
        QCOMPARE(w.records().currentValue("Fnumb").toString(), QStringLiteral("B2"));
    }

    // A null city stays empty in the dialog, and clearing the bank box and saving stores a null.
    void reviseFillsOnlyNonNullBoxes() {
        TestApp app;
        addTwo(app.file, "Tclient");
        TJclient_frm w(app.context);
        ModalDriver::whenShown([](QWidget* d) {
            QCOMPARE(d->findChild<QLineEdit*>("cnumb")->text(), QStringLiteral("A1"));
            QCOMPARE(d->findChild<QLineEdit*>("cprov")->text(), QStringLiteral("广东"));
            QVERIFY(d->findChild<QLineEdit*>("ccity")->text().isEmpty());
            d->findChild<QLineEdit*>("cbank")->clear();
            d->findChild<QPushButton*>("savbtn")->click();
        });
        button(w, "modbtn")->click();
        // In revise mode the save closes the dialog, so no modal widget remains.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(app.file.scalar("SELECT Fbank FROM Tclient WHERE Fnumb = 'A1'").isNull());
    }

    // No reference is searched: a client named on a receipt can be deleted, and the receipt stays.
    void deletionAsksOnlyTheQuestion() {
        TestApp app;
        addTwo(app.file, "Tclient");
        app.file.exec(
            "INSERT INTO Trecpaybill (Faccnumb, Fname, Ftype) VALUES ('101', '华信贸易有限公司', '收款')");
        TJclient_frm w(app.context);
        // The queued true answers the deletion question with yes.
        app.prompt.answers.enqueue(true);
        button(w, "delbtn")->click();
        QCOMPARE(app.prompt.asked, QStringList{"系统提示：真的要删除吗？"});
        // One of the two clients is gone, while the receipt naming it is left as it was.
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Tclient").toInt(), 1);
        QCOMPARE(app.file.scalar("SELECT Fname FROM Trecpaybill").toString(),
                 QStringLiteral("华信贸易有限公司"));
    }
};

TESVOR_TEST_MAIN(TestParties)
#include "test_parties.moc"
