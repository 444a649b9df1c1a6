/*
 * Builds the connect-to-server dialog's captions from the translation catalogue, under one
 * section, with the English text as the fallback for any missing entry. Each caption has its
 * hot-key mark removed.
 */
#include "ui/ConnectToServerForm.h"

#include "foundation/KwMultiLang.h"
#include "foundation/StrUtils.h"

namespace {

// Every lookup uses this one section, named after the form class.
const QString CSection = QStringLiteral("TConnectToServerForm");

QString Text(const QString &AName, const QString &AEnglish)
{
    // The catalogue value, or AEnglish when the catalogue lacks AName, is passed through
    // StripHotkey before it is returned.
    return TStrUtils::StripHotkey(TkwMultiLang::Sole()->GetSectionValue(CSection, AName, AEnglish));
}

} // namespace

TConnectToServerForm::TLabelTexts TConnectToServerForm::LabelTexts()
{
    TLabelTexts texts;
    // The keys are the form's own name and its label control names, so the section's entries line
    // up with the dialog's controls.
    texts.Caption = Text(QStringLiteral("ConnectToServerForm"), QStringLiteral("Connect to Server"));
    texts.ServerID = Text(QStringLiteral("lblServerID"), QStringLiteral("Server &ID:"));
    texts.Server = Text(QStringLiteral("lblServer"), QStringLiteral("&Server:"));
    texts.DatabaseFile = Text(QStringLiteral("lblDatabaseFile"), QStringLiteral("&Database file:"));
    texts.Username = Text(QStringLiteral("lblUsername"), QStringLiteral("&Username:"));
    texts.Password = Text(QStringLiteral("lblPassword"), QStringLiteral("&Password:"));
    return texts;
}
