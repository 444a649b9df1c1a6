/*
 * Builds the password record list page. AfterConstruction binds the page to the password record
 * class before the base's own setup runs. CreateDesignedColumns adds the leading columns, then six
 * named ones, and hands the password column to the base's masking. Register builds one page class,
 * whose factory makes the page through CreateForm, and registers it as that class's list page.
 */
#include "editors/otherlists/PasswordViewForm.h"

#include "editors/otherlists/InfoListColumns.h"
#include "records/secrets/Password.h"
#include "shell/InfoClassOf.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/KwCreateForm.h"

TPasswordViewForm::TPasswordViewForm(QWidget *AOwner) : TPasswordObjectViewBaseForm(AOwner)
{
    setObjectName(QStringLiteral("PasswordViewForm"));
}

void TPasswordViewForm::AfterConstruction()
{
    // The record class is set first, ahead of the base's AfterConstruction on the next step.
    SetInfoClass(GetInfoClass());
    TPasswordObjectViewBaseForm::AfterConstruction();
}

void TPasswordViewForm::Register()
{
    // A function-local static is built on the first call only, so repeated Register calls hand the
    // same page class to RegisterInfoViewForm.
    static const TWorkPageClass pageClass(
        QStringLiteral("TPasswordViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TPasswordViewForm>(AOwner); },
        InfoClassOf<TPassword>());
    TInfoViewBaseForm::RegisterInfoViewForm(pageClass);
}

const TInfoObjectClass *TPasswordViewForm::GetInfoClass() const
{
    return InfoClassOf<TPassword>();
}

void TPasswordViewForm::CreateDesignedColumns()
{
    TcxGridTableView *view = GetTableView();
    TInfoListColumns::CreateLeading(view, *GetInfoClass());
    TInfoListColumns::Create(view, {
                             {"C_Title", nullptr, "Title", 160, true},
                             {"C_UserName", nullptr, "User Name", 112, true},
                             {"C_AccountID", nullptr, "Account ID", 112, true},
                             {"C_Password", nullptr, "Password", 112, true},
                             {"C_Location", nullptr, "Location", 160, true},
                             {"C_Categories", nullptr, "Categories", 112, true}});
    // Called after Create, so the column it names already exists in the view.
    MaskPasswordColumn(QStringLiteral("C_Password"));
}
