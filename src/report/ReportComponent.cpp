#include "report/ReportComponent.h"

#include "report/DatasetRegistry.h"
#include "report/PaperOutput.h"
#include "report/Prepare.h"
#include "report/ReportSeams.h"
#include "report/TemplateFile.h"

#include <QFileInfo>
#include <QPrinter>

ReportComponent::ReportComponent(const FunctionTable& functions, ReportSeams& seams, ReportSettings settings)
    : m_functions(functions)
    , m_seams(seams)
    , m_settings(std::move(settings))
    , m_datasets(std::make_shared<DatasetRegistry>()) {}

ReportComponent::~ReportComponent() = default;

DatasetRegistration ReportComponent::registerDataset(const QString& name, ReportDataSource* source) {
    return DatasetRegistration(m_datasets, m_datasets->add(name, source));
}

QList<std::pair<QString, ReportDataSource*>> ReportComponent::datasets() const {
    return m_datasets->entries();
}

DataSources ReportComponent::sources() const {
    DataSources sources;
    for (const auto& [name, source] : m_datasets->entries())
        sources.insert(name, source);
    return sources;
}

void ReportComponent::clear() {
    m_template = ReportTemplate();
    m_pages = PreparedReport();
    m_fileName.clear();
}

void ReportComponent::loadTemplate(const QString& path) {
    m_template = TemplateFile::read(path);
    m_pages = PreparedReport();
    m_fileName = path;
}

bool ReportComponent::prepare() {
    const DataSources sources = this->sources();
    PrepareInput input{&m_template, &sources, &m_functions, m_today(), m_fileName, nullptr};
    if (m_settings.showProgress)
        input.progress = [this](int done, int total) {
            m_seams.progress(QStringLiteral("正在生成报表"), done, total);
        };
    m_pages = prepareReport(input);
    return m_pages.pageCount() > 0;
}

void ReportComponent::preview() {
    if (m_settings.showProgress && !prepare())
        return;
    if (m_pages.pageCount() == 0)
        return;
    m_seams.showPreview(*this);
}

void ReportComponent::print() {
    if (!m_seams.printerInstalled()) {
        m_seams.warning(QStringLiteral("警告"), QStringLiteral("未安装打印机"));
        return;
    }
    if (prepare())
        printPages(0, m_pages.pageCount() - 1);
}

void ReportComponent::printPages(int first, int last, RenderTarget target) {
    if (!m_seams.printerInstalled()) {
        m_seams.warning(QStringLiteral("警告"), QStringLiteral("未安装打印机"));
        return;
    }
    const int count = m_pages.pageCount();
    if (count == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    setPaperLayout(printer, m_pages.page);
    printer.setFullPage(true);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(first + 1, last + 1);
    printer.setCopyCount(1);
    if (!m_seams.runPrintDialog(printer, count))
        return;
    int from = 0;
    int to = count - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = qMin(printer.toPage(), count) - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = first;
    }
    // A driver that cannot make copies gets each copy painted.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    if (m_settings.showProgress)
        m_seams.progress(QStringLiteral("正在打印"), 0, to - from + 1);
    if (!paintPages(printer, m_pages, from, to, target, copies))
        m_seams.warning(QStringLiteral("警告"), QStringLiteral("无法打印到“%1”").arg(printer.printerName()));
    if (m_settings.showProgress)
        m_seams.progress(QStringLiteral("正在打印"), to - from + 1, to - from + 1);
}

void ReportComponent::design() {
    if (m_template.isEmpty() && !m_fileName.isEmpty() && QFileInfo::exists(m_fileName))
        loadTemplate(m_fileName);
    m_seams.showDesigner(*this);
}

bool ReportComponent::saveTemplate() {
    if (m_fileName.isEmpty())
        return saveTemplateAs();
    return saveTo(m_fileName);
}

bool ReportComponent::saveTemplateAs() {
    const QString path = m_seams.saveFileName(QStringLiteral("保存报表模板"), QStringLiteral("apt"),
                                              QStringLiteral("报表模板 (*.apt)"), m_fileName);
    if (path.isEmpty())
        return false;
    return saveTo(QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".apt") : path);
}

bool ReportComponent::saveTo(const QString& path) {
    ReportTemplate moved = m_template;
    moved.moveTo(QFileInfo(path).absolutePath());
    TemplateFile::write(moved, path);
    m_template = std::move(moved);
    m_fileName = path;
    return true;
}
