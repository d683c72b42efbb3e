#include "records/ui/BoxKinds.h"

#include "data/Money.h"
#include "widgets/AmountEdit.h"
#include "widgets/EntryDialog.h"
#include "widgets/LookupEdit.h"
#include "widgets/UpperCaseTyping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

bool BoxAdapter::takesInput(const QWidget* box) const {
    return box->isEnabled();
}

namespace {
// What every box typed into shares, the amount box among them.
class TypedBox : public BoxAdapter {
public:
    QString read(const QWidget* box) const override { return static_cast<const QLineEdit*>(box)->text(); }
    void onChange(QWidget* box, const std::function<void()>& changed) const override {
        QObject::connect(static_cast<QLineEdit*>(box), &QLineEdit::textChanged, box, changed);
    }
    bool takesInput(const QWidget* box) const override {
        return box->isEnabled() && !static_cast<const QLineEdit*>(box)->isReadOnly();
    }
};

// A text box: plain, a lookup, showing only, or picked.
class TextBox : public TypedBox {
public:
    enum class Button { None, Lookup, Pick };
    TextBox(Button button, bool readOnly)
        : m_button(button)
        , m_readOnly(readOnly) {}

    QWidget* make(const FormBox& described, const BoxMaking& making) const override {
        QLineEdit* edit =
            m_button == Button::None ? new QLineEdit(making.parent) : new LookupEdit(making.parent);
        if (m_button == Button::Pick) {
            auto* lookup = static_cast<LookupEdit*>(edit);
            lookup->setPickOnly(true);
            QObject::connect(lookup, &LookupEdit::buttonClicked, lookup, [lookup, pick = making.pick] {
                if (const std::optional<QString> text = pick(lookup->text()))
                    lookup->setText(*text);
            });
        }
        edit->setObjectName(described.objectName);
        const int maxLength = described.maxLength > 0 ? described.maxLength : making.fieldWidth;
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        edit->setMinimumWidth(EntryDialog::textBoxWidth(
            edit->fontMetrics(), making.fieldWidth > 0 ? making.fieldWidth : maxLength));
        edit->setReadOnly(m_readOnly || making.fixed);
        if (described.upperCase)
            typeInUpperCase(edit);
        return edit;
    }
    void fill(QWidget* box, const QVariant& value) const override {
        EntryDialog::setBoxText(static_cast<QLineEdit*>(box), value.toString());
    }
    void clear(QWidget* box, const FormBox& described) const override {
        if (!described.keepAfterAdd)
            static_cast<QLineEdit*>(box)->clear();
    }

private:
    Button m_button;
    bool m_readOnly;
};

class AmountBox : public TypedBox {
public:
    QWidget* make(const FormBox& described, const BoxMaking& making) const override {
        auto* amount = new AmountEdit(making.parent);
        amount->setObjectName(described.objectName);
        amount->setMinimumWidth(EntryDialog::textBoxWidth(amount->fontMetrics(), 16));
        return amount;
    }
    void fill(QWidget* box, const QVariant& value) const override {
        static_cast<AmountEdit*>(box)->setAmount(value.value<Money>());
    }
    void clear(QWidget* box, const FormBox& described) const override {
        if (!described.keepAfterAdd)
            static_cast<AmountEdit*>(box)->reset();
    }
};

class DropDownBox : public BoxAdapter {
public:
    QWidget* make(const FormBox& described, const BoxMaking& making) const override {
        auto* combo = new QComboBox(making.parent);
        combo->setObjectName(described.objectName);
        combo->addItems(described.choices);
        return combo;
    }
    QString read(const QWidget* box) const override {
        return static_cast<const QComboBox*>(box)->currentText();
    }
    // A value that is not among the items leaves the list empty, rather than showing (and
    // saving) another item in its place.
    void fill(QWidget* box, const QVariant& value) const override {
        auto* combo = static_cast<QComboBox*>(box);
        combo->setCurrentIndex(combo->findText(value.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // The next entry usually shares the choice.
    void clear(QWidget*, const FormBox&) const override {}
    void onChange(QWidget* box, const std::function<void()>& changed) const override {
        QObject::connect(static_cast<QComboBox*>(box), &QComboBox::currentTextChanged, box, changed);
    }
};

class CheckBox : public BoxAdapter {
public:
    QWidget* make(const FormBox& described, const BoxMaking& making) const override {
        auto* check = new QCheckBox(described.label, making.parent);
        check->setObjectName(described.objectName);
        return check;
    }
    QString read(const QWidget* box) const override {
        return static_cast<const QCheckBox*>(box)->isChecked() ? QStringLiteral("1") : QString();
    }
    void fill(QWidget* box, const QVariant& value) const override {
        static_cast<QCheckBox*>(box)->setChecked(value.toBool());
    }
    // Unchecked for the next record: a text box may keep its text, a check box never keeps a tick.
    void clear(QWidget* box, const FormBox&) const override {
        static_cast<QCheckBox*>(box)->setChecked(false);
    }
    void onChange(QWidget* box, const std::function<void()>& changed) const override {
        QObject::connect(static_cast<QCheckBox*>(box), &QCheckBox::toggled, box, changed);
    }
};
} // namespace

const BoxAdapter& boxAdapter(BoxKind kind) {
    static const TextBox text(TextBox::Button::None, false);
    static const TextBox lookup(TextBox::Button::Lookup, false);
    static const TextBox readOnly(TextBox::Button::None, true);
    static const TextBox picked(TextBox::Button::Pick, true);
    static const AmountBox amount;
    static const DropDownBox dropDown;
    static const CheckBox checkBox;
    switch (kind) {
    case BoxKind::Text:
        return text;
    case BoxKind::Lookup:
        return lookup;
    case BoxKind::ReadOnly:
        return readOnly;
    case BoxKind::Picked:
        return picked;
    case BoxKind::Amount:
        return amount;
    case BoxKind::DropDown:
        return dropDown;
    case BoxKind::CheckBox:
        return checkBox;
    }
    return text;
}
