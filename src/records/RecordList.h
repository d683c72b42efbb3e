// The description of a master-data list window: its dataset, title, grid and columns, toolbar,
// report template, and the check that may refuse a deletion.
#pragma once

#include "data/Refusal.h"

#include <QList>
#include <QString>

#include <functional>

class Database;
class Dataset;

enum class ListAction { Query, Add, Revise, Delete, Export, Preview, Print, Design, Exit };

struct ListColumn {
    QString field{};
    int width = 0;        // pixels; 0 keeps the grid's default
    bool grouping = true; // whether the column may be used for grouping
    bool sorting = true;
    bool filtering = true;
};

struct RecordList {
    QString dataset{};           // the catalog's name: "Taccount"
    QString statement{};         // replaces the dataset's statement when set
    QString title{};             // the window's caption and header band
    QString grid{};              // the grid's object name
    QList<ListColumn> columns{}; // the grid's columns in order; empty shows every field
    bool rowIndicator = false;
    // The toolbar's buttons, in groups divided by separators.
    QList<QList<ListAction>> toolbar{};
    // "预览" and "打印": the template in the report folder, and the name templates see the dataset by.
    QString reportTemplate{}; // "client.apt"
    QString reportName{};     // "客户"
    // Asked before the deletion's confirmation; a refusal is shown and nothing is deleted.
    std::function<Verdict(Database&, const Dataset&)> deletionCheck{};
};
