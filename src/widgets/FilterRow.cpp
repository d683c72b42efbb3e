#include "widgets/FilterRow.h"

#include "widgets/DateBox.h"

#include <QComboBox>
#include <QLabel>

FilterRow::FilterRow(QWidget* band)
    : m_band(band) {}

void FilterRow::add(const QString& label, QWidget* box) {
    auto* caption = new QLabel(label, m_band);
    caption->setBuddy(box);
    addWidget(caption);
    addWidget(box);
    addSpacing(12);
}

QComboBox* FilterRow::addChoice(const QString& label, const QString& objectName) {
    auto* box = new QComboBox(m_band);
    box->setObjectName(objectName);
    box->addItem(QStringLiteral("全部"), QString());
    add(label, box);
    return box;
}

DateBox* FilterRow::addOpenDate(const QString& label, const QString& objectName) {
    auto* box = new DateBox(m_band);
    box->setObjectName(objectName);
    box->setValue({});
    add(label, box);
    return box;
}
