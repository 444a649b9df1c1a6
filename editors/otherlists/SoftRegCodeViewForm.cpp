/*
 * Builds the list page of software registration codes. It derives straight from the plain info
 * view base, so no column is masked. AfterConstruction binds the page to the registration code
 * class before the base's setup runs. CreateDesignedColumns adds the leading columns, then six
 * named ones with their widths. Register builds one static page class, whose factory makes the
 * page through CreateForm, and registers it as the class's list page.
 */
#include "editors/otherlists/SoftRegCodeViewForm.h"

#include "editors/otherlists/InfoListColumns.h"
#include "records/secrets/SoftRegCode.h"
#include "shell/InfoClassOf.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/KwCreateForm.h"

TSoftRegCodeViewForm::TSoftRegCodeViewForm(QWidget *AOwner) : TInfoViewBaseForm(AOwner)
{
    setObjectName(QStringLiteral("SoftRegCodeViewForm"));
}

void TSoftRegCodeViewForm::AfterConstruction()
{
    SetInfoClass(GetInfoClass());
    TInfoViewBaseForm::AfterConstruction();
}

void TSoftRegCodeViewForm::Register()
{
    // Static local: constructed once, on the first Register call, and reused after that.
    static const TWorkPageClass pageClass(
        QStringLiteral("TSoftRegCodeViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TSoftRegCodeViewForm>(AOwner); },
        InfoClassOf<TSoftRegCode>());
    TInfoViewBaseForm::RegisterInfoViewForm(pageClass);
}

const TInfoObjectClass *TSoftRegCodeViewForm::GetInfoClass() const
{
    return InfoClassOf<TSoftRegCode>();
}

void TSoftRegCodeViewForm::CreateDesignedColumns()
{
    TcxGridTableView *view = GetTableView();
    // The leading columns come from the record class and go before the designed ones.
    TInfoListColumns::CreateLeading(view, *GetInfoClass());
    TInfoListColumns::Create(view, {
                             {"C_SoftwareName", nullptr, "Software Name", 160, true},
                             {"C_SoftwareVersion", nullptr, "Version", 80, true},
                             {"C_RegUserName", nullptr, "User Name", 112, true},
                             {"C_RegCode", nullptr, "Registration Code", 200, true},
                             {"C_SoftwareURL", nullptr, "Software URL", 160, true},
                             {"C_Categories", nullptr, "Categories", 112, true}});
}
