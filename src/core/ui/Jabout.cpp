#include "core/ui/Jabout.h"

#include "io/ProgramVersion.h"
#include "widgets/DesktopCentre.h"
#include "widgets/Icons.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TJabout_frm::TJabout_frm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Jabout_frm"));
    setWindowTitle(QStringLiteral("关于"));
    // Closed with the title bar's close box (or Esc); it has no buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* picture = new QLabel(this);
    picture->setPixmap(makeIcon(IconKind::Bank).pixmap(64, 64));
    auto* product = new QLabel(QStringLiteral("Tesvor 出纳管理系统"), this);
    product->setObjectName(QStringLiteral("product"));
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    product->setFont(big);
    auto* developer = new QLabel(QStringLiteral("软件开发：Tesvor 开发组"), this);
    auto* version = new QLabel(QStringLiteral("版本：%1").arg(programVersion()), this);
    version->setObjectName(QStringLiteral("version"));
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* maker = new QLabel(QStringLiteral("Tesvor 软件工作室"), this);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(8);
    for (QWidget* line : std::initializer_list<QWidget*>{product, developer, version, rule, maker})
        lines->addWidget(line);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setHorizontalSpacing(20);
    layout->addWidget(picture, 0, 0, Qt::AlignTop);
    layout->addLayout(lines, 0, 1);
}

int TJabout_frm::exec() {
    fixSizeAndCentre(*this);
    return QDialog::exec();
}
