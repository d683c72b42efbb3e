/*
 * Holds the fixed table of admin commands that the front end looks up by name. Each entry pairs a
 * name with its synopsis, one-line summary, help page, a flag for running inside a QApplication,
 * and the function that runs it. Only init's run function is defined here; the others come from
 * the included command headers. The table is built on the first call to adminCommands and returned
 * by reference, so the pointers findAdminCommand hands out stay valid for the life of the process.
 * Every run function takes the leftover arguments, the store, and the out and err streams, and
 * returns the exit code.
 */
#include "app/AdminCommands.h"

#include "app/AdminStore.h"
#include "app/AuditAdminCommand.h"
#include "app/BinAdminCommand.h"
#include "app/ChequeAdminCommand.h"
#include "app/DemoAdminCommand.h"
#include "app/ExportAdminCommand.h"
#include "app/LedgerAdminCommands.h"
#include "app/MaintenanceAdminCommands.h"
#include "app/MigrateAdminCommand.h"
#include "app/PeriodAdminCommands.h"
#include "app/ReconcileAdminCommands.h"
#include "app/ReportAdminCommands.h"
#include "app/SubjectAdminCommand.h"
#include "app/VoucherAdminCommand.h"
#include "data/DbError.h"
#include "data/DeliveredDatabase.h"

namespace {
// Creates the delivered database at the given store and reports its name; this is the only command
// whose run function lives in this file.
int initCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    // Extra arguments are rejected with 2 before anything is created, as the help page for init
    // promises.
    if (!args.isEmpty()) {
        err << "init takes no arguments besides --db\n";
        return 2;
    }
    // Any std::exception from create, such as an existing file as the help text describes, becomes
    // exit code 1, with its message on err.
    try {
        DeliveredDatabase::create(db);
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    // The store is named through storeName, which prints a file's native path or the server's
    // display text.
    out << "created " << storeName(db) << "\n";
    return 0;
}
} // namespace

// The order of entries is the order adminOverview lists them in, and findAdminCommand returns the
// first entry whose name matches, so names must stay unique.
const QList<AdminCommand>& adminCommands() {
    // Each help text describes behaviour implemented in the command's own run function, and
    // nothing here checks it against that code, so a behaviour change needs the matching text
    // change here. Every help ends with an exit-code line: 0 done, 1 database or file trouble, 2
    // bad arguments, with reconcile and vouchers also listing 3. Usage strings leave out the
    // program name and the store option, which commandPage adds; export's usage spans two lines,
    // the second indented. needsWindows is true only for journal, fund-report, daily-report,
    // render, preview and design.
    static const QList<AdminCommand> commands = {
        {QStringLiteral("init"), QStringLiteral("init"), QStringLiteral("创建交付时的数据库"),
         QStringLiteral("创建交付时的数据库：全部表、用户 SA（密码 482915，全部权限）和两个单号前缀。\n"
                        "已有同名文件时不覆盖。\n"
                        "退出码：0 已创建；1 文件已存在或无法创建；2 参数有误。"),
         false, initCommand},
        {QStringLiteral("backup"), QStringLiteral("backup --to 文件"), QStringLiteral("备份数据库到文件"),
         QStringLiteral(
             "用 SQLite 的在线备份把数据库复制到文件：Tesvor 开着也可以备份，副本包含全部已提交的单据。\n"
             "副本先写在目标旁的临时文件里，检查无误并写入磁盘后才改名为目标；已有的同名文件被替换，\n"
             "失败时保持原样。副本用同一数据库密码打开。服务器上的账簿按同一时刻复制成一个 Tesvor 文件，\n"
             "在哪里都能打开。\n"
             "退出码：0 已备份；1 数据库或目标文件有问题；2 参数有误。"),
         false, backupCommand},
        {QStringLiteral("compact"), QStringLiteral("compact"), QStringLiteral("压缩数据库文件"),
         QStringLiteral("把数据库压缩后的副本写在它旁边，检查（能用密码打开、完整性检查、各表行数相同），\n"
                        "再在独占数据库文件时一个事务写回文件。任何一步失败，数据库都保持原样。Tesvor "
                        "开着数据库时拒绝。\n"
                        "只用于数据库文件：服务器上的数据库由服务器自己保管。\n"
                        "退出码：0 已压缩；1 数据库正被使用或有问题；2 参数有误。"),
         false, compactCommand},
        {QStringLiteral("check"), QStringLiteral("check"), QStringLiteral("检查数据库和账簿"),
         QStringLiteral("完整性检查，再检查账簿本身的规则：日记账每行的余额由此前各行按余额规则得出，\n"
                        "本月合计等于当月单据之和，年初余额承接上年结余，单号计数器不小于已开出的最大单号，\n"
                        "操作日志的每一条都与前一条的哈希相连（被改动、删除或调换次序的记录逐条列出）；\n"
                        "表、列和索引与本程序的相同，没有多出的触发器、视图或表。只读打开，不改动文件。\n"
                        "每个问题输出一行。\n"
                        "退出码：0 未发现问题；1 发现问题或无法打开数据库；2 参数有误。"),
         false, checkCommand},
        {QStringLiteral("restore"), QStringLiteral("restore 备份文件"), QStringLiteral("用备份替换数据库"),
         QStringLiteral(
             "先确认备份文件（连同旁边 -wal 日志里的内容）是本程序能读取的版本的 Tesvor 数据库、完好、\n"
             "结构与本程序的相同，再把现有数据库另存为带日期的副本\n"
             "（如 tolm_cvDB-2024-05-01.mdb），然后一步换上备份。Tesvor 开着数据库时拒绝。\n"
             "只用于数据库文件；服务器上的账簿从备份恢复，是用 migrate 把备份搬进一个空数据库。\n"
             "退出码：0 已恢复；1 备份文件或数据库有问题；2 参数有误。"),
         false, restoreCommand},
        {QStringLiteral("migrate"), QStringLiteral("migrate --from 源 --to 目标"),
         QStringLiteral("把账簿搬到另一个数据库（文件与服务器之间）"),
         QStringLiteral(
             "源和目标各是数据库文件的路径或数据库服务器的地址 postgresql://用户@主机:端口/数据库。\n"
             "复制账簿的每一张表，编号不变，源按同一时刻读取，目标在一个事务里写入。目标须是空的：\n"
             "新文件（先写在临时文件里，完成后才改名），或 init --server "
             "建好的、只有交付时内容的服务器数据库；\n"
             "已有账簿的目标不写，并说出是哪张表。提交前核对：各表行数、每个金额列的合计与源相同，\n"
             "目标的日记账和系统记录合乎规则；有一处不符就全部撤回，并说出是哪张表。\n"
             "退出码：0 已复制并核对相符；1 目标已有账簿、核对不符或数据库有问题；2 参数有误。"),
         false, migrateCommand},
        {QStringLiteral("export"),
         QStringLiteral("export 数据集 --to 文件\n"
                        "  export bills 收款|付款 [--from YYYY-MM-DD] [--to-date YYYY-MM-DD] --to 文件"),
         QStringLiteral("把数据集或单据导出为 .xls、.xlsx 或 .csv"),
         QStringLiteral(
             "数据集为 Taccount、Tclient、Tvender、Tdesc、Tuser 等；bills 导出一种单据，可限日期。\n"
             "格式由文件扩展名决定。\n"
             "退出码：0 已导出；1 数据库或文件有问题；2 参数有误。"),
         false, exportCommand},
        {QStringLiteral("start-books"), QStringLiteral("start-books YYYY-MM [--delete-bills]"),
         QStringLiteral("启用账簿：设定第一个会计期间"),
         QStringLiteral(
             "已录入的期初余额成为第一个会计期间的期初行（一月启用时在一月，其他月份在上一个月），\n"
             "系统记录第一个会计期间。已有收付款单据时须加 --delete-bills 才会删除它们。\n"
             "账簿只能启用一次。年份 2000 至 5000。\n"
             "退出码：0 已启用；1 已启用过、有单据未加 --delete-bills 或数据库有问题；2 参数有误。"),
         false, startBooksCommand},
        {QStringLiteral("close-month"), QStringLiteral("close-month"),
         QStringLiteral("月末结账：结当前会计期间"),
         QStringLiteral("当月单据按账户、日期和录入顺序记入日记账，带余额；有单据的账户加一行本月合计；\n"
                        "十二月结账时非零余额转为下一年的期初行。会计期间进到下一个月。全部在一个事务里。\n"
                        "退出码：0 已结账；1 尚未启用或数据库有问题；2 参数有误。"),
         false, closeMonthCommand},
        {QStringLiteral("demo"),
         QStringLiteral("demo [--accounts N] [--clients N] [--bills N] [--months N] [--seed S]"),
         QStringLiteral("生成演示账簿（试用和性能测试用）"),
         QStringLiteral(
             "在 --db 指定的新文件里生成一套演示账簿：单位信息、账户（五分之四为银行账户）、客户和供应商\n"
             "（--clients 为两者合计，三比二）、常用摘要、期初余额，以及到 2026-12 为止 --months "
             "个月的收付款\n"
             "单据；除最后一个月外逐月用程序自己的月末结账结账。默认 50 个账户、4000 个客户和供应商、\n"
             "200000 张单据、60 个月、种子 1；种子相同，账簿相同。已有同名文件时不覆盖。\n"
             "退出码：0 已生成；1 文件已存在或写入失败；2 参数有误。"),
         false, demoCommand},
        {QStringLiteral("reverse-close"), QStringLiteral("reverse-close"),
         QStringLiteral("撤消结账：回到上一会计期间"),
         QStringLiteral("删除上月结账写入的行（撤消十二月时也删除下一年的期初行），会计期间退回一个月。\n"
                        "第一个会计期间不能撤消。全部在一个事务里。\n"
                        "退出码：0 已撤消；1 第一个会计期间、尚未启用或数据库有问题；2 参数有误。"),
         false, reverseCloseCommand},
        {QStringLiteral("journal"),
         QStringLiteral("journal 账户编码 YYYY 开始月份 结束月份 [--to 文件] [--template 模板.apt] [--today "
                        "YYYY-MM-DD]"),
         QStringLiteral("生成一个账户的日记账"),
         QStringLiteral(
             "与日记账窗口相同：已结月份的日记账行，范围到当前会计期间时再加当期单据及余额。\n"
             "不加 --to 时按列输出文本；--to 写 .xls、.xlsx、.csv，或经 report/accdet.apt 写 .pdf。\n"
             "退出码：0 完成；1 数据库、模板或输出文件有问题；2 参数有误（包括账户不存在）。"),
         true, journalCommand},
        {QStringLiteral("fund-report"),
         QStringLiteral("fund-report YYYY-MM [--to 文件] [--template 模板.apt] [--today YYYY-MM-DD]"),
         QStringLiteral("生成一个月的资金报表"),
         QStringLiteral(
             "与资金报表窗口相同：每个账户的期初余额、本期收入、本期支出和期末余额。\n"
             "不加 --to 时按列输出文本；--to 写 .xls、.xlsx、.csv，或经 report/accbal.apt 写 .pdf。\n"
             "退出码：0 完成；1 数据库、模板或输出文件有问题；2 参数有误。"),
         true, fundReportCommand},
        {QStringLiteral("daily-report"),
         QStringLiteral("daily-report YYYY-MM-DD [--to 文件] [--template 模板.apt] [--today YYYY-MM-DD]"),
         QStringLiteral("生成一天的资金日报表"),
         QStringLiteral(
             "与资金日报表窗口相同：现金、银行存款各账户的上日余额、本日收入及笔数、本日支出及笔数、\n"
             "本日余额，各类小计和货币资金合计；库存现金超过限额或为负数时在“提示”列说明。\n"
             "不加 --to 时按列输出文本；--to 写 .xls、.xlsx、.csv，或经 report/daybal.apt 写 .pdf。\n"
             "退出码：0 完成；1 数据库、模板或输出文件有问题；2 参数有误。"),
         true, dailyReportCommand},
        {QStringLiteral("import-statement"),
         QStringLiteral("import-statement 账户编码 对账单文件 [--profile 格式名]"),
         QStringLiteral("导入银行对账单"),
         QStringLiteral(
             "读取银行导出的对账单（.csv；编码自动识别：带或不带 BOM 的 UTF-8、UTF-16，否则 GB18030），\n"
             "按列名找到表头（表头上方的户名、账号和下方的合计行不算），认出是哪家银行的格式，\n"
             "或按 --profile 指定的格式（工商银行、建设银行、农业银行、招商银行、中国银行、交通银行）读取。\n"
             "已导入过的行（同一银行流水号，没有流水号时同一行内容且在文件中是第几次出现都相同）跳过，\n"
             "所以导入相互重叠的对账单不会重复。逐行核对对账单自己的余额，不连续处报出行号。\n"
             "输出读取、新增、跳过和拒收的行数，以及每一拒收行的原因。全部在一个事务里。\n"
             "退出码：0 已导入；1 账户不是银行存款账户、文件读不了、认不出表头或数据库有问题；2 参数有误。"),
         false, importStatementCommand},
        {QStringLiteral("reconcile"),
         QStringLiteral("reconcile 账户编码 YYYY-MM-DD [--to 文件] [--template 模板.apt]"),
         QStringLiteral("自动勾对并生成银行存款余额调节表"),
         QStringLiteral(
             "先自动勾对截止日期及以前的对账单行和单据（方向、金额和结算号相同；或方向和金额相同、\n"
             "日期相差不超过 5 天且双方都只有这一个候选），再输出余额调节表：企业银行存款日记账余额、\n"
             "银行已收企业未收、银行已付企业未付、调节后余额，银行对账单余额、企业已收银行未收、\n"
             "企业已付银行未付、调节后余额，以及各项未达账目的明细。\n"
             "不加 --to 时输出文本；--to 写 .xls、.xlsx、.csv，或经 report/bankrec.apt 写 .pdf。\n"
             "退出码：0 两方调节后余额相等；1 账户、对账单或数据库有问题；2 参数有误；3 两方不相等。"),
         false, reconcileCommand},
        {QStringLiteral("cheques"), QStringLiteral("cheques 账户编码 [--state 状态] [--to 文件]"),
         QStringLiteral("列出账户的支票登记簿"),
         QStringLiteral(
             "每张支票一行，按类型和号码排列，各列以制表符分隔：账户、类型、支票号码、状态、\n"
             "当前状态的日期、领用人、部门、用途、限额、收款单位、金额、付款单号、存根、原因、经办人。\n"
             "--state 只列一种状态（空白、已领用、已签发、已报销、作废、挂失）；--to 写入文本文件。\n"
             "退出码：0 已列出；1 账户不存在或数据库有问题；2 参数有误。"),
         false, chequesCommand},
        {QStringLiteral("audit"),
         QStringLiteral("audit [--from YYYY-MM-DD] [--to-date YYYY-MM-DD] [--user 用户] [--table 数据表] "
                        "[--text 文字] [--to 文件]"),
         QStringLiteral("列出操作日志"),
         QStringLiteral(
             "每条一行，从早到晚，各列以制表符分隔：序号、时间、用户、数据表、记录、操作、变动内容。\n"
             "--from、--to-date 限定日期（含当天）；--user 只列一个用户的；--table 只列一张表的，\n"
             "可写表名或其名称（如 Trecpaybill 或 收付款单据）；--text 只列记录或变动内容含该文字的；\n"
             "--to 写入文本文件。只读打开，不改动文件。日志是否被改动过由 check 检查。\n"
             "退出码：0 已列出；1 数据库或输出文件有问题；2 参数有误。"),
         false, auditCommand},
        {QStringLiteral("bin"), QStringLiteral("bin [--restore 序号] [--empty]"),
         QStringLiteral("列出、恢复或清空单据回收站"),
         QStringLiteral(
             "不加参数时列出回收站中删除的收付款单据，每张一行，各列以制表符分隔：序号、账户、类型、\n"
             "单据号、日期、金额、摘要、对方单位、删除人、删除时间。\n"
             "--restore 把该序号的单据恢复到原来的单据中（原单据号、账户和日期）；所在月份已结账、\n"
             "账户已删除、单据号已被占用或支票已不能再用时不恢复，并说明原因。\n"
             "--empty 清空回收站，清空后不能再恢复。\n"
             "退出码：0 完成；1 不能恢复或数据库有问题；2 参数有误。"),
         false, binCommand},
        {QStringLiteral("vouchers"),
         QStringLiteral("vouchers YYYY-MM [--by bill|day] [--word 记|收付转] [--to 文件]"),
         QStringLiteral("生成一个月的记账凭证并交给会计"),
         QStringLiteral(
             "与凭证生成窗口相同：收款单借账户的科目、贷对方科目，付款单相反；本单位账户之间的\n"
             "对转只记一张付字凭证。对方科目取单据自己的，否则常用摘要的，否则客户或供应商的往来科目。\n"
             "--by bill 每张单据一张凭证（默认），--by day 每个账户每天一张；--word 收付转 按收、付分字\n"
             "（默认），--word 记 全部用记字；凭证号接着本月已交接的编号。\n"
             "不加 --to 时只列出凭证和问题，什么都不标记；--to 写 .xls、.xlsx、.csv（逗号分隔）或\n"
             ".txt（制表符分隔，均为 GB18030），先保留一份数据库副本，再把凭证号写进各单据并标记已交接。\n"
             "有问题（缺少对方科目、科目不在科目表或不是末级、凭证不平衡）时逐条列出，什么都不写；\n"
             "本月没有待交接的单据时说明一句，不写文件。\n"
             "退出码：0 完成；1 数据库或输出文件有问题；2 参数有误；3 有单据或凭证需先处理。"),
         false, vouchersCommand},
        {QStringLiteral("subjects"), QStringLiteral("subjects [--import 科目表文件] [--to 文件]"),
         QStringLiteral("列出或导入会计科目"),
         QStringLiteral(
             "不加参数时列出会计科目，每个一行，各列以制表符分隔：科目代码、科目名称、方向、末级；\n"
             "--to 写入文本文件。\n"
             "--import 读取会计从总账软件导出的科目表（.xls、.xlsx 或 .csv；文本编码自动识别），\n"
             "按列名找到表头（科目代码或代码、编码；科目名称或名称，有全名、科目全称时取全名；\n"
             "余额方向或方向，借或贷；末级或是否末级），表头上方的标题行不算。没有末级一列时，\n"
             "没有下级科目（以它的代码开头、接着是数字或分隔符 . - _ / 的代码）的科目算作末级。\n"
             "按科目代码新增或修改，全部在一个事务里，每一处改动记入操作日志；文件里没有的科目保留。\n"
             "代码为空、在文件里重复、名称为空或方向不对的行不导入，逐行说明原因。\n"
             "退出码：0 已列出或导入；1 文件读不了、找不到表头或数据库有问题；2 参数有误。"),
         false, subjectsCommand},
        {QStringLiteral("render"),
         QStringLiteral(
             "render 模板.apt [--data 数据文件] --pdf 输出.pdf [--today YYYY-MM-DD] [--test-print]"),
         QStringLiteral("把报表模板生成 PDF"),
         QStringLiteral("不需要显示器。数据文件的格式见 docs/rows-format.md。\n"
                        "退出码：0 已生成；1 模板、数据或输出文件有问题；2 参数有误。"),
         true, renderCommand},
        {QStringLiteral("preview"),
         QStringLiteral("preview 模板.apt [--data 数据文件] [--today YYYY-MM-DD] [--bill]"),
         QStringLiteral("打开报表预览"),
         QStringLiteral("--bill 用银行单据的报表设置。需要显示器。\n"
                        "退出码：0 已关闭预览；1 没有显示器或模板有问题；2 参数有误。"),
         true, previewCommand},
        {QStringLiteral("design"),
         QStringLiteral("design 模板.apt [--data 数据文件] [--today YYYY-MM-DD] [--bill]"),
         QStringLiteral("打开报表设计器"),
         QStringLiteral("--bill 用银行单据的报表设置。需要显示器。\n"
                        "退出码：0 已关闭设计器；1 没有显示器或模板有问题；2 参数有误。"),
         true, designCommand},
    };
    // The table is returned by const reference, so callers never copy it and the addresses of its
    // entries stay stable.
    return commands;
}

// A linear search over the 24 entries using exact, case-sensitive QString equality, so "Init" is
// not found.
const AdminCommand* findAdminCommand(const QString& name) {
    for (const AdminCommand& command : adminCommands())
        if (command.name == name)
            return &command;
    // nullptr means no such command; answerHelp turns that into an error with the overview, or
    // into "not a help request".
    return nullptr;
}
