// The preview of a chart import: each row of the file with what the import does with it (新增,
// 修改, 不变, or 拒收 with the reason), what it comes to, and "导入" to store it; nothing is
// written before "导入", and nothing at all when the file gives nothing to store.
#pragma once

#include "vouchers/SubjectImport.h"

#include <QDialog>

class SubjectImportDialog : public QDialog {
    Q_OBJECT
public:
    SubjectImportDialog(const SubjectImportPlan& plan, const QString& fileName, QWidget* parent);
};
