#include "report/ui/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

QDoubleSpinBox* mmBox(double value, double min, double max, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(min, max);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

} // namespace

PageSetupDialog::PageSetupDialog(const PageSetup& page, QSize backgroundPixels, QWidget* parent)
    : QDialog(parent)
    , m_page(page) {
    setWindowTitle(QStringLiteral("页面设置"));
    auto* form = new QFormLayout(this);
    auto add = [&](const QString& label, QWidget* w) {
        auto* l = new QLabel(label, this);
        l->setBuddy(w);
        form->addRow(l, w);
    };
    m_paper = new QComboBox(this);
    m_paper->addItems(PageSetup::paperNames());
    m_paper->setCurrentText(page.paper);
    add(QStringLiteral("纸张(&P)："), m_paper);
    m_width = mmBox(page.customSize.width(), PageSetup::MinPaperSide, PageSetup::MaxPaperSide, this);
    m_height = mmBox(page.customSize.height(), PageSetup::MinPaperSide, PageSetup::MaxPaperSide, this);
    add(QStringLiteral("自定义宽度(&W)："), m_width);
    add(QStringLiteral("自定义高度(&H)："), m_height);
    m_orientation = new QComboBox(this);
    m_orientation->addItems({QStringLiteral("纵向"), QStringLiteral("横向")});
    m_orientation->setCurrentIndex(page.landscape ? 1 : 0);
    add(QStringLiteral("方向(&O)："), m_orientation);
    const QString marginLabels[] = {QStringLiteral("左边距(&L)："), QStringLiteral("上边距(&T)："),
                                    QStringLiteral("右边距(&R)："), QStringLiteral("下边距(&B)：")};
    const double margins[] = {page.margins.left(), page.margins.top(), page.margins.right(),
                              page.margins.bottom()};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = mmBox(margins[i], 0, PageSetup::MaxMargin, this);
        add(marginLabels[i], m_margins[i]);
    }
    m_offsetX = mmBox(page.printOffset.x(), -PageSetup::MaxOffset, PageSetup::MaxOffset, this);
    m_offsetY = mmBox(page.printOffset.y(), -PageSetup::MaxOffset, PageSetup::MaxOffset, this);
    m_offsetX->setObjectName(QStringLiteral("offsetX"));
    m_offsetY->setObjectName(QStringLiteral("offsetY"));
    add(QStringLiteral("打印偏移 横向(&X)："), m_offsetX);
    add(QStringLiteral("打印偏移 纵向(&Y)："), m_offsetY);
    if (!page.backgroundImage.isEmpty()) {
        // The scan's resolution gives the background its true size; 0 stretches it over the paper.
        m_backgroundDpi = new QSpinBox(this);
        m_backgroundDpi->setObjectName(QStringLiteral("backgroundDpi"));
        m_backgroundDpi->setRange(0, int(PageSetup::MaxBackgroundDpi));
        m_backgroundDpi->setSpecialValueText(QStringLiteral("铺满纸张"));
        m_backgroundDpi->setSuffix(QStringLiteral(" dpi"));
        m_backgroundDpi->setValue(qRound(page.backgroundDpi));
        add(QStringLiteral("背景扫描分辨率(&D)："), m_backgroundDpi);
        auto* size = new QLabel(this);
        size->setObjectName(QStringLiteral("backgroundSize"));
        form->addRow(size);
        auto showSize = [this, size, backgroundPixels] {
            if (backgroundPixels.isEmpty()) {
                size->setText(QStringLiteral("背景图片无法读取"));
                return;
            }
            const QSizeF mm = pageSetup().backgroundRect(backgroundPixels).size();
            size->setText(QStringLiteral("背景图片按 %1 × %2 毫米显示")
                              .arg(mm.width(), 0, 'f', 1)
                              .arg(mm.height(), 0, 'f', 1));
        };
        connect(m_backgroundDpi, &QSpinBox::valueChanged, this, showSize);
        connect(m_paper, &QComboBox::currentTextChanged, this, showSize);
        connect(m_orientation, &QComboBox::currentIndexChanged, this, showSize);
        connect(m_width, &QDoubleSpinBox::valueChanged, this, showSize);
        connect(m_height, &QDoubleSpinBox::valueChanged, this, showSize);
        showSize();
    }
    auto customEnabled = [this] {
        const bool custom = m_paper->currentText() == QLatin1String("Custom");
        m_width->setEnabled(custom);
        m_height->setEnabled(custom);
    };
    connect(m_paper, &QComboBox::currentTextChanged, this, customEnabled);
    customEnabled();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Margins that leave no room on the paper make a template that cannot be read back: say so
    // while the person types, and offer OK only for a page that fits.
    m_problem = new QLabel(QStringLiteral("页边距超出了纸张"), this);
    m_problem->setObjectName(QStringLiteral("pageProblem"));
    m_problem->setStyleSheet(QStringLiteral("color: #e8605c;"));
    form->addRow(m_problem);
    form->addRow(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    auto check = [this, ok] {
        const bool fits = pageSetup().marginsFit();
        ok->setEnabled(fits);
        m_problem->setVisible(!fits);
    };
    for (QDoubleSpinBox* box : {m_width, m_height, m_margins[0], m_margins[1], m_margins[2], m_margins[3]})
        connect(box, &QDoubleSpinBox::valueChanged, this, check);
    connect(m_paper, &QComboBox::currentTextChanged, this, check);
    connect(m_orientation, &QComboBox::currentIndexChanged, this, check);
    check();
}

PageSetup PageSetupDialog::pageSetup() const {
    PageSetup page = m_page;
    page.paper = m_paper->currentText();
    page.customSize = QSizeF(m_width->value(), m_height->value());
    page.landscape = m_orientation->currentIndex() == 1;
    page.margins =
        QMarginsF(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    page.printOffset = QPointF(m_offsetX->value(), m_offsetY->value());
    if (m_backgroundDpi)
        page.backgroundDpi = m_backgroundDpi->value();
    return page;
}
