/*
 * Builds the all-fields pane of a password record. The constructor lays out the rows with their
 * captions. Register maps the record class to a factory that builds the pane through CreateForm.
 * PasswordFields names the single row that the password base masks and locks while passwords are
 * hidden.
 */
#include "editors/otherlists/PasswordAllFieldsFrame.h"

#include "editors/otherlists/AllFieldsRows.h"
#include "records/secrets/Password.h"
#include "ui/KwCreateForm.h"

TPasswordAllFieldsFrame::TPasswordAllFieldsFrame(QWidget *AOwner) : TPasswordObjectAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("PasswordAllFieldsFrame"));
    // C_Priority is captioned Importance here, as in the other panes.
    TAllFieldsRows::Create(grdAllFields, {
                                  {"C_UserName", "User Name"},
                                  {"C_AccountID", "Account ID"},
                                  {"C_Title", "Title"},
                                  {"C_Location", "Location"},
                                  {"C_CreationTime", "Creation Time"},
                                  {"C_LastModificationTime", "Last Modification Time"},
                                  {"C_Password", "Password"},
                                  {"C_Priority", "Importance"}});
}

void TPasswordAllFieldsFrame::Register()
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TPassword::ClassType(), [](QWidget *AOwner) {
        // The cast makes the lambda return the base frame pointer, not the derived one.
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TPasswordAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TPasswordAllFieldsFrame::GetInfoClass() const
{
    return TPassword::ClassType();
}

QStringList TPasswordAllFieldsFrame::PasswordFields() const
{
    // This must match the key of the password row above; the base skips any key that has no row.
    return {QStringLiteral("C_Password")};
}
