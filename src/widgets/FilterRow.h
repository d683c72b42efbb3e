// The row of filter boxes a list shows above its grid: each box after its label, a choice starting
// with "全部" (no filter), a date box starting empty (no bound).
#pragma once

#include <QHBoxLayout>

class DateBox;
class QComboBox;

class FilterRow : public QHBoxLayout {
public:
    // The labels and boxes made here belong to `band`; the row is then laid into the band.
    explicit FilterRow(QWidget* band);

    void add(const QString& label, QWidget* box);
    QComboBox* addChoice(const QString& label, const QString& objectName);
    DateBox* addOpenDate(const QString& label, const QString& objectName);

private:
    QWidget* m_band;
};
