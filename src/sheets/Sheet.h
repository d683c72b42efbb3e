// One worksheet of a spreadsheet file as the readers give it: its name and its rows of cell texts,
// each column in its place (SheetGrid).
#pragma once

#include <QList>
#include <QStringList>

struct Sheet {
    QString name;
    QList<QStringList> rows;
};
