#include "core/RegistryRules.h"

const FormSpec& RegistryRules::form() {
    static const FormSpec f = [] {
        FormSpec f;
        f.caption = QStringLiteral("软件注册");
        f.pageCaption = QStringLiteral("注册信息");
        f.cancelButton = QStringLiteral("cxButton2");
        const BoxSpec name =
            BoxSpec::of(QStringLiteral("name"), QStringLiteral("Fname"), QStringLiteral("使用单位"),
                        QStringLiteral("系统提示：使用单位不能为空！"));
        const BoxSpec shortName =
            BoxSpec::of(QStringLiteral("shoname"), QStringLiteral("Fshonam"), QStringLiteral("简   称"),
                        QStringLiteral("系统提示：简称不能为空！"));
        const BoxSpec province =
            BoxSpec::of(QStringLiteral("prov"), QStringLiteral("Fprov"), QStringLiteral("省市/县"));
        BoxSpec city = BoxSpec::of(QStringLiteral("city"), QStringLiteral("Fcity"), QStringLiteral("市/县"));
        city.besidePrevious = true;
        f.boxes = {name, shortName, province, city};
        return f;
    }();
    return f;
}
