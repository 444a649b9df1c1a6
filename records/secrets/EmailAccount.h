/*
 * Declares the e-mail account record and its record-type class. The class answers fixed questions
 * about the type: the name column, the enciphered columns, the shortcuts, the captions and the
 * icons. The account exposes each column through a typed getter and setter over the base's text,
 * ID, int and bool field access, addressed by column name. Private change handlers keep the
 * outgoing log-in in step with the incoming one while C_OutgoingSameAsIncoming is true.
 */
#pragma once

#include "records/secrets/AuthenticationType.h"
#include "records/secrets/PasswordObject.h"

// The record type of TEmailAccount: its class-level answers.
class TEmailAccountClass : public TPasswordObjectClass
{
public:
    using TPasswordObjectClass::TPasswordObjectClass;

    // The column whose value names an account.
    QString GetNameFieldName() const override { return QStringLiteral("C_EmailAddress"); }
    // Enciphered in the data file: "C_IncomingPassword", "C_OutgoingPassword".
    QStringList GetPasswordFieldNames() const override;
    // Lists show the details with the first field range.
    TGeneralViewSettingRec DefaultGeneralViewSetting() const override;
    QUuid InfoTypeGUID() const override;
    QString InfoTypeName() const override;
    QString InfoTypePluralName() const override;
    QString TitleOfAll() const override;
    QString TitleOfDeleted() const override;
    QString TitleOfMyInfos() const override;
    int ImageIndex() const override;
    int ImageIndexOfAll() const override;
    int SelectedIndexOfAll() const override;
    // Password records use Ctrl+1, FTP accounts Ctrl+4 and favourite addresses Ctrl+5 in their own
    // classes.
    QString GotoShortCut() const override { return QStringLiteral("Ctrl+3"); }
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+E"); }
};

// An e-mail account with its incoming and outgoing servers and log-ins.
// Record type 9 of every data file.
class TEmailAccount : public TPasswordObject
{
    QAB_DOMAIN_OBJECT(TEmailAccount)
public:
    // A getter and its setter must use the same column-name string, since both address one stored
    // column.
    QString EmailAddress() const { return GetTextField(QStringLiteral("C_EmailAddress")); }
    void SetEmailAddress(const QString &AValue) { SetTextField(QStringLiteral("C_EmailAddress"), AValue); }
    QString WebmailURL() const { return GetTextField(QStringLiteral("C_WebmailURL")); }
    void SetWebmailURL(const QString &AValue) { SetTextField(QStringLiteral("C_WebmailURL"), AValue); }
    QString IncomingHost() const { return GetTextField(QStringLiteral("C_IncomingHost")); }
    void SetIncomingHost(const QString &AValue) { SetTextField(QStringLiteral("C_IncomingHost"), AValue); }
    // Ports: the null ID when not set.
    int IncomingPort() const { return GetIDField(QStringLiteral("C_IncomingPort")); }
    void SetIncomingPort(int AValue) { SetIDField(QStringLiteral("C_IncomingPort"), AValue); }
    QString IncomingUserName() const { return GetTextField(QStringLiteral("C_IncomingUserName")); }
    void SetIncomingUserName(const QString &AValue) { SetTextField(QStringLiteral("C_IncomingUserName"), AValue); }
    // Held as plain text on the object. The record type lists this column among those enciphered
    // when the rows are encoded for storage.
    QString IncomingPassword() const { return GetTextField(QStringLiteral("C_IncomingPassword")); }
    void SetIncomingPassword(const QString &AValue) { SetTextField(QStringLiteral("C_IncomingPassword"), AValue); }
    bool IncomingUseSecurePasswordAuth() const { return GetBoolField(QStringLiteral("C_IncomingUseSecurePasswordAuth")); }
    void SetIncomingUseSecurePasswordAuth(bool AValue)
    {
        SetBoolField(QStringLiteral("C_IncomingUseSecurePasswordAuth"), AValue);
    }
    bool IncomingRequireSSL() const { return GetBoolField(QStringLiteral("C_IncomingRequireSSL")); }
    void SetIncomingRequireSSL(bool AValue) { SetBoolField(QStringLiteral("C_IncomingRequireSSL"), AValue); }
    QString OutgoingHost() const { return GetTextField(QStringLiteral("C_OutgoingHost")); }
    void SetOutgoingHost(const QString &AValue) { SetTextField(QStringLiteral("C_OutgoingHost"), AValue); }
    int OutgoingPort() const { return GetIDField(QStringLiteral("C_OutgoingPort")); }
    void SetOutgoingPort(int AValue) { SetIDField(QStringLiteral("C_OutgoingPort"), AValue); }
    // Stored as the enum's ordinal: atNone is 0 and atLogin is 1.
    TAuthenticationType OutgoingAuthenticationType() const
    {
        return static_cast<TAuthenticationType>(GetIntField(QStringLiteral("C_OutgoingAuthenticationType")));
    }
    void SetOutgoingAuthenticationType(TAuthenticationType AValue)
    {
        SetIntField(QStringLiteral("C_OutgoingAuthenticationType"), static_cast<int>(AValue));
    }
    // Sending logs in as receiving does.
    bool OutgoingSameAsIncoming() const { return GetBoolField(QStringLiteral("C_OutgoingSameAsIncoming")); }
    // Setting this to true makes its change handler copy the incoming user name, password and
    // secure-authentication flag over the outgoing ones.
    void SetOutgoingSameAsIncoming(bool AValue) { SetBoolField(QStringLiteral("C_OutgoingSameAsIncoming"), AValue); }
    QString OutgoingUserName() const { return GetTextField(QStringLiteral("C_OutgoingUserName")); }
    // While the flag is set, this is overwritten by each change of the incoming user name. A value
    // set here directly lasts only until then.
    void SetOutgoingUserName(const QString &AValue) { SetTextField(QStringLiteral("C_OutgoingUserName"), AValue); }
    QString OutgoingPassword() const { return GetTextField(QStringLiteral("C_OutgoingPassword")); }
    // Follows the incoming password in the same way. This is the second enciphered column.
    void SetOutgoingPassword(const QString &AValue) { SetTextField(QStringLiteral("C_OutgoingPassword"), AValue); }
    bool OutgoingUseSecurePasswordAuth() const { return GetBoolField(QStringLiteral("C_OutgoingUseSecurePasswordAuth")); }
    void SetOutgoingUseSecurePasswordAuth(bool AValue)
    {
        SetBoolField(QStringLiteral("C_OutgoingUseSecurePasswordAuth"), AValue);
    }
    // Not linked to the incoming SSL flag: each side keeps its own.
    bool OutgoingRequireSSL() const { return GetBoolField(QStringLiteral("C_OutgoingRequireSSL")); }
    void SetOutgoingRequireSSL(bool AValue) { SetBoolField(QStringLiteral("C_OutgoingRequireSSL"), AValue); }

protected:
    // Ports 110 and 25, no authentication for sending, sending as receiving.
    void InitNewObject() override;
    // Registers the four private handlers below after the base's own handlers.
    void RegisterFieldOnChanges() override;

private:
    // While sending logs in as receiving, the receiving log-in is copied.
    void IncomingUserNameChanged();
    // Copies the incoming password only while the flag is set.
    void IncomingPasswordChanged();
    // Copies the incoming secure-authentication flag only while the outgoing flag is set.
    void IncomingUseSecurePasswordAuthChanged();
    // Copies all three incoming values when the flag turns on, and nothing when it turns off.
    void OutgoingSameAsIncomingChanged();
};
