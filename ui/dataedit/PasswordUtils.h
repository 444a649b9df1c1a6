#pragma once

#include "records/secrets/AuthenticationType.h"

#include <QtCore/QString>

class QLineEdit;
class TcxImageComboBox;

// Passwords in controls and texts, and the texts of the outgoing-server
// authentication types of e-mail accounts.
class TPasswordUtils
{
public:
    TPasswordUtils() = delete;

    // Hidden: the edit echoes "*" for every character; shown: the text
    // itself.
    static void ConfigPasswordCtrl(QLineEdit *AEditCtrl, bool AHidePassword);
    // As many "*" as the text has characters.
    static QString ConvertToPasswordString(const QString &ASource);
    // The combo box's items anew: the text of atNone with value 0, that of
    // atLogin with value 1; the chosen value is kept.
    static void FillEmailAccountOutgoingServerAuthenticationTypeList(TcxImageComboBox *AItems);
    // The catalogue text of the type; empty for a value outside the type.
    static QString GetDescriptionOfEmailAccountOutgoingServerAuthenticationType(TAuthenticationType AAuthenticationType);
    // atLogin for the text of atLogin (any letter case) or a text holding
    // "Login"; else atNone.
    static TAuthenticationType StrToEmailAccountOutgoingServerAuthenticationType(const QString &AStr);
};
