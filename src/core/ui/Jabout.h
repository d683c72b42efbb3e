// The About dialog: the program's name, its developer and version, and its maker.
#pragma once

#include <QDialog>

class TJabout_frm : public QDialog {
    Q_OBJECT
public:
    explicit TJabout_frm(QWidget* parent = nullptr);

    // Shows the dialog modally, with its size fixed and centred on the desktop.
    int exec() override;
};
