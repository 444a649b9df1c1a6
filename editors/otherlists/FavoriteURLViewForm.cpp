/*
 * Defines the favourite web address list page. AfterConstruction sets the record class before the
 * password base's setup. Register records a page class that builds the form through CreateForm for
 * TFavoriteURL. CreateDesignedColumns adds the leading columns, then the title, address, user
 * name, password and categories columns, and hands the password column to the base for masking.
 */
#include "editors/otherlists/FavoriteURLViewForm.h"

#include "editors/otherlists/InfoListColumns.h"
#include "records/secrets/FavoriteURL.h"
#include "shell/InfoClassOf.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/KwCreateForm.h"

TFavoriteURLViewForm::TFavoriteURLViewForm(QWidget *AOwner) : TPasswordObjectViewBaseForm(AOwner)
{
    setObjectName(QStringLiteral("FavoriteURLViewForm"));
}

void TFavoriteURLViewForm::AfterConstruction()
{
    // The record class is set first so that the base setup that follows already has it.
    SetInfoClass(GetInfoClass());
    TPasswordObjectViewBaseForm::AfterConstruction();
}

void TFavoriteURLViewForm::Register()
{
    // The page class is a static local: it is built once and lives on after Register returns.
    static const TWorkPageClass pageClass(
        QStringLiteral("TFavoriteURLViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TFavoriteURLViewForm>(AOwner); },
        InfoClassOf<TFavoriteURL>());
    TInfoViewBaseForm::RegisterInfoViewForm(pageClass);
}

const TInfoObjectClass *TFavoriteURLViewForm::GetInfoClass() const
{
    return InfoClassOf<TFavoriteURL>();
}

void TFavoriteURLViewForm::CreateDesignedColumns()
{
    TcxGridTableView *view = GetTableView();
    TInfoListColumns::CreateLeading(view, *GetInfoClass());
    TInfoListColumns::Create(view, {
                             {"C_Title", nullptr, "Title", 160, true},
                             {"C_URL", nullptr, "URL", 240, true},
                             {"C_UserName", nullptr, "User Name", 112, true},
                             {"C_Password", nullptr, "Password", 112, true},
                             {"C_Categories", nullptr, "Categories", 112, true}});
    // This must come after the column exists; MaskPasswordColumn does nothing for a key that has
    // no column.
    MaskPasswordColumn(QStringLiteral("C_Password"));
}
