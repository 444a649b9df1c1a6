/*
 * Builds the e-mail account's all-fields pane. Three category rows (General, Incoming Server,
 * Outgoing Server) are created and filled with their field rows, then three top-level rows follow.
 * PasswordFields names the two password fields to the base pane. The authentication-type row gets
 * named items from FillAuthenticationTypeList after a language change.
 */
#include "editors/otherlists/EmailAccountAllFieldsFrame.h"

#include "editors/otherlists/AllFieldsRows.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/secrets/EmailAccount.h"
#include "ui/KwCreateForm.h"

TEmailAccountAllFieldsFrame::TEmailAccountAllFieldsFrame(QWidget *AOwner) : TPasswordObjectAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("EmailAccountAllFieldsFrame"));
    // Used as a prefix for the category row names. Example: a grid named "grdAllFields" gives the
    // category "grdAllFieldsGeneral".
    const QString grid = grdAllFields->objectName();
    TAllFieldsRows::Create(grdAllFields,
                           {{"C_EmailAddress", "E-mail Address"},
                            {"C_WebmailURL", "Webmail URL"},
                            {"C_Categories", "Categories"}},
                           grdAllFields->CreateCategoryRow(grid + QStringLiteral("General"), QStringLiteral("General")));
    TAllFieldsRows::Create(grdAllFields,
                           {{"C_IncomingHost", "Host"},
                            {"C_IncomingPort", "Port"},
                            {"C_IncomingUserName", "User Name"},
                            {"C_IncomingPassword", "Password"},
                            {"C_IncomingUseSecurePasswordAuth", "Use SPA"},
                            {"C_IncomingRequireSSL", "Require SSL"}},
                           grdAllFields->CreateCategoryRow(grid + QStringLiteral("IncomingServer"),
                                                           QStringLiteral("Incoming Server")));
    TAllFieldsRows::Create(grdAllFields,
                           {{"C_OutgoingHost", "Host"},
                            {"C_OutgoingPort", "Port"},
                            {"C_OutgoingAuthenticationType", "Authentication Type"},
                            {"C_OutgoingSameAsIncoming", "Use Same Settings as The Incoming Server"},
                            {"C_OutgoingUserName", "User Name"},
                            {"C_OutgoingPassword", "Password"},
                            {"C_OutgoingUseSecurePasswordAuth", "Use SPA"},
                            {"C_OutgoingRequireSSL", "Require SSL"}},
                           grdAllFields->CreateCategoryRow(grid + QStringLiteral("OutgoingServer"),
                                                           QStringLiteral("Outgoing Server")));
    // No parent is given, so these rows follow the three categories at the top level.
    TAllFieldsRows::Create(grdAllFields, {{"C_CreationTime", "Creation Time"},
                                          {"C_LastModificationTime", "Last Modification Time"},
                                          {"C_Priority", "Importance"}});
}

void TEmailAccountAllFieldsFrame::Register()
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TEmailAccount::ClassType(), [](QWidget *AOwner) {
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TEmailAccountAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TEmailAccountAllFieldsFrame::GetInfoClass() const
{
    return TEmailAccount::ClassType();
}

void TEmailAccountAllFieldsFrame::AppLanguageChanged()
{
    TPasswordObjectAllFieldsFrame::AppLanguageChanged();
    FillAuthenticationTypeList();
}

QStringList TEmailAccountAllFieldsFrame::PasswordFields() const
{
    // Both passwords are handed to the base pane as this record type's password fields.
    return {QStringLiteral("C_IncomingPassword"), QStringLiteral("C_OutgoingPassword")};
}

void TEmailAccountAllFieldsFrame::FillAuthenticationTypeList()
{
    // Row gives nullptr when the row is missing, and nothing changes then. Otherwise the row's
    // properties are replaced with freshly built items whose names come from the current texts.
    if (TcxEditorRow *row = TAllFieldsRows::Row(grdAllFields, QStringLiteral("C_OutgoingAuthenticationType")))
        row->SetProperties(TAllFieldsRows::AuthenticationTypeProperties());
}
