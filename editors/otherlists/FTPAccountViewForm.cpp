/*
 * Defines the FTP account list page. AfterConstruction sets the record class before the password
 * base does its own setup. Register records a page class that builds the form through CreateForm
 * for TFTPAccount. CreateDesignedColumns adds the leading icon, attachment and priority columns,
 * then the account columns, and hands the password column to the base for masking.
 */
#include "editors/otherlists/FTPAccountViewForm.h"

#include "editors/otherlists/InfoListColumns.h"
#include "records/secrets/FTPAccount.h"
#include "shell/InfoClassOf.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/KwCreateForm.h"

TFTPAccountViewForm::TFTPAccountViewForm(QWidget *AOwner) : TPasswordObjectViewBaseForm(AOwner)
{
    setObjectName(QStringLiteral("FTPAccountViewForm"));
}

void TFTPAccountViewForm::AfterConstruction()
{
    // The record class is set first so that the base setup that follows already has it.
    SetInfoClass(GetInfoClass());
    TPasswordObjectViewBaseForm::AfterConstruction();
}

void TFTPAccountViewForm::Register()
{
    // The page class is a static local, so it is built once, however often Register runs, and it
    // outlives this call.
    static const TWorkPageClass pageClass(
        QStringLiteral("TFTPAccountViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TFTPAccountViewForm>(AOwner); },
        InfoClassOf<TFTPAccount>());
    TInfoViewBaseForm::RegisterInfoViewForm(pageClass);
}

const TInfoObjectClass *TFTPAccountViewForm::GetInfoClass() const
{
    return InfoClassOf<TFTPAccount>();
}

void TFTPAccountViewForm::CreateDesignedColumns()
{
    TcxGridTableView *view = GetTableView();
    TInfoListColumns::CreateLeading(view, *GetInfoClass());
    // A width of 0 or less would keep the grid's default width; every width here is set
    // explicitly.
    TInfoListColumns::Create(view, {
                             {"C_Name", nullptr, "Name", 160, true},
                             {"C_Host", nullptr, "Host", 160, true},
                             {"C_Port", nullptr, "Port", 60, true},
                             {"C_UserName", nullptr, "User Name", 112, true},
                             {"C_Password", nullptr, "Password", 112, true},
                             {"C_Categories", nullptr, "Categories", 112, true}});
    // This must come after the column exists, because MaskPasswordColumn finds it by key and does
    // nothing when it is absent.
    MaskPasswordColumn(QStringLiteral("C_Password"));
}
