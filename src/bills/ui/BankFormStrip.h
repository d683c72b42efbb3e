// The payment list's strip `Clv` of bank-form templates: a band of large icons from the left, one
// per template the current account offers, sorted by name. At most one is chosen; it shows the
// chosen icon. Without templates it shows a hint in their place, once an account is shown. It
// follows the templates: an edit of them in another window shows without a new query.
#pragma once

#include "bills/BankFormTemplates.h"

#include <QListWidget>
#include <QMetaObject>
#include <QPointer>

#include <optional>

class BankFormStrip : public QListWidget {
    Q_OBJECT
public:
    explicit BankFormStrip(QWidget* parent = nullptr);

    // Shows the templates' rows, and again each time they are read again after another window
    // changed them; none is chosen afterwards. `emptyHint` shows while there are none.
    void showTemplates(Dataset& templates, const QString& emptyHint = {});
    std::optional<StripItem> chosen() const;
    // The text shown in place of the templates; empty while there are templates or no hint.
    QString shownHint() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setItems(const QList<StripItem>& items, const QString& emptyHint);
    void showChoice();

    QString m_emptyHint;
    QPointer<Dataset> m_templates;
    QMetaObject::Connection m_following;
};
