/*
 * Builds the all-fields pane of an FTP account. The constructor lays out one row per field with
 * its caption. Register maps the FTP account record class to a factory that builds the pane
 * through CreateForm. PasswordFields names the one row that the password base masks while
 * passwords are hidden.
 */
#include "editors/otherlists/FTPAccountAllFieldsFrame.h"

#include "editors/otherlists/AllFieldsRows.h"
#include "records/secrets/FTPAccount.h"
#include "ui/KwCreateForm.h"

TFTPAccountAllFieldsFrame::TFTPAccountAllFieldsFrame(QWidget *AOwner) : TPasswordObjectAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("FTPAccountAllFieldsFrame"));
    // C_Priority is captioned Importance here, as in the other panes.
    TAllFieldsRows::Create(grdAllFields, {
                                  {"C_Port", "Port"},
                                  {"C_UserName", "User Name"},
                                  {"C_Name", "Name"},
                                  {"C_Host", "Host"},
                                  {"C_CreationTime", "Creation Time"},
                                  {"C_LastModificationTime", "Last Modification Time"},
                                  {"C_Password", "Password"},
                                  {"C_Priority", "Importance"}});
}

void TFTPAccountAllFieldsFrame::Register()
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TFTPAccount::ClassType(), [](QWidget *AOwner) {
        // The cast makes the lambda return the base frame pointer, not the derived one.
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TFTPAccountAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TFTPAccountAllFieldsFrame::GetInfoClass() const
{
    return TFTPAccount::ClassType();
}

QStringList TFTPAccountAllFieldsFrame::PasswordFields() const
{
    // This must match the key of the password row above; the base skips any key that has no row.
    return {QStringLiteral("C_Password")};
}
