/*
 * Builds the all-fields pane of a favourite web address. The constructor lays out the rows with
 * their captions. Register maps the record class to a factory that builds the pane through
 * CreateForm. PasswordFields names the single row that the password base masks while passwords are
 * hidden.
 */
#include "editors/otherlists/FavoriteURLAllFieldsFrame.h"

#include "editors/otherlists/AllFieldsRows.h"
#include "records/secrets/FavoriteURL.h"
#include "ui/KwCreateForm.h"

TFavoriteURLAllFieldsFrame::TFavoriteURLAllFieldsFrame(QWidget *AOwner) : TPasswordObjectAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("FavoriteURLAllFieldsFrame"));
    TAllFieldsRows::Create(grdAllFields, {
                                  {"C_UserName", "User Name"},
                                  {"C_URL", "URL"},
                                  {"C_Title", "Title"},
                                  {"C_Password", "Password"},
                                  {"C_LastModificationTime", "Last Modification Time"},
                                  {"C_CreationTime", "Creation Time"},
                                  {"C_Priority", "Importance"}});
}

void TFavoriteURLAllFieldsFrame::Register()
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TFavoriteURL::ClassType(), [](QWidget *AOwner) {
        // The cast makes the lambda return the base frame pointer, not the derived one.
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TFavoriteURLAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TFavoriteURLAllFieldsFrame::GetInfoClass() const
{
    return TFavoriteURL::ClassType();
}

QStringList TFavoriteURLAllFieldsFrame::PasswordFields() const
{
    // This must match the key of the password row above; the base skips any key that has no row.
    return {QStringLiteral("C_Password")};
}
