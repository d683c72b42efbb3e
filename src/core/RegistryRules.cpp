#include "core/RegistryRules.h"

const RecordForm& RegistryRules::form() {
    static const RecordForm f = [] {
        RecordForm f;
        f.caption = QStringLiteral("软件注册");
        f.pageCaption = QStringLiteral("注册信息");
        f.cancelButton = QStringLiteral("cxButton2");
        const FormBox name =
            FormBox::of(QStringLiteral("name"), QStringLiteral("Fname"), QStringLiteral("使用单位"),
                        QStringLiteral("系统提示：使用单位不能为空！"));
        const FormBox shortName =
            FormBox::of(QStringLiteral("shoname"), QStringLiteral("Fshonam"), QStringLiteral("简   称"),
                        QStringLiteral("系统提示：简称不能为空！"));
        const FormBox province =
            FormBox::of(QStringLiteral("prov"), QStringLiteral("Fprov"), QStringLiteral("省市/县"));
        FormBox city = FormBox::of(QStringLiteral("city"), QStringLiteral("Fcity"), QStringLiteral("市/县"));
        city.besidePrevious = true;
        f.boxes = {name, shortName, province, city};
        return f;
    }();
    return f;
}
