// The description of a list window: its dataset, title, grid and columns, toolbar, report
// template, and the check that may refuse a deletion.
#pragma once

#include "data/Refusal.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

class Database;
class Dataset;

enum class ListAction { Query, Add, Revise, Delete, Export, Preview, Print, Design, Exit, Own };

// A toolbar button: one of the standard actions, or a button of the window's own
// (ListAction::Own, made with own()) that the window finds by its object name and connects.
struct ListButton {
    ListAction action = ListAction::Own;
    QString objectName{};
    QString text{};

    ListButton(ListAction action)
        : action(action) {}
    static ListButton own(const QString& objectName, const QString& text) {
        ListButton b(ListAction::Own);
        b.objectName = objectName;
        b.text = text;
        return b;
    }
};

// The sum a money column shows in the grid's footer; a column with a sum shows it on every group
// row too, formatted as its cells are.
enum class ColumnSum {
    None,
    AsCells, // formatted as the column's cells are
    Trimmed, // "#,###,###,###,###,###.##": no forced zero before the point, no forced decimals
};

struct ListColumn {
    QString field{};
    int width = 0;        // pixels; 0 keeps the grid's default
    bool grouping = true; // whether the column may be used for grouping
    bool sorting = true;
    bool filtering = true;
    ColumnSum sum = ColumnSum::None;

    // A report's column, read as it stands: never grouped or sorted, filtered only when asked.
    static ListColumn fixed(const QString& field, int width, bool filtering = false) {
        return ListColumn{
            .field = field, .width = width, .grouping = false, .sorting = false, .filtering = filtering};
    }
};

struct RecordList {
    QString dataset{};         // the catalog's name: "Taccount"
    QString statement{};       // replaces the dataset's statement when set
    QVariantList parameters{}; // bound to the statement's "?" in order
    QString title{};           // the window's caption and header band
    QString grid{};            // the grid's object name
    // Set: the grid stands in a group box of this object name, whose caption can name what the
    // rows belong to ("当前账户").
    QString gridBox{};
    QString gridBoxCaption{};
    QList<ListColumn> columns{}; // the grid's columns in order; empty shows every field
    bool rowIndicator = false;
    // A double-click on a row revises it, as Enter does; false where a double-click must do nothing.
    bool doubleClickRevises = true;
    // The toolbar's buttons, in groups divided by separators.
    QList<QList<ListButton>> toolbar{};
    // "预览" and "打印": the template in the report folder, and the name templates see the dataset by.
    QString reportTemplate{}; // "client.apt"
    QString reportName{};     // "客户"
    // Asked before the deletion's confirmation; a refusal is shown and nothing is deleted.
    std::function<Verdict(Database&, const Dataset&)> deletionCheck{};
};
