#pragma once

#include "records/secrets/PasswordObject.h"

// The record type of TFTPAccount: its class-level answers.
class TFTPAccountClass : public TPasswordObjectClass
{
public:
    using TPasswordObjectClass::TPasswordObjectClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_Name"); }
    // Enciphered in the data file: "C_Password".
    QStringList GetPasswordFieldNames() const override;
    QUuid InfoTypeGUID() const override;
    QString InfoTypeName() const override;
    QString InfoTypePluralName() const override;
    QString TitleOfAll() const override;
    QString TitleOfDeleted() const override;
    QString TitleOfMyInfos() const override;
    int ImageIndex() const override;
    int ImageIndexOfAll() const override;
    int SelectedIndexOfAll() const override;
    QString GotoShortCut() const override { return QStringLiteral("Ctrl+4"); }
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+A"); }
};

// An FTP account: host, port and log-in.
// Record type 10 of every data file.
class TFTPAccount : public TPasswordObject
{
    QAB_DOMAIN_OBJECT(TFTPAccount)
public:
    // The name is the record's name ("C_Name").
    QString Host() const { return GetTextField(QStringLiteral("C_Host")); }
    void SetHost(const QString &AValue) { SetTextField(QStringLiteral("C_Host"), AValue); }
    // The null ID when not set.
    int Port() const { return GetIDField(QStringLiteral("C_Port")); }
    void SetPort(int AValue) { SetIDField(QStringLiteral("C_Port"), AValue); }
    QString UserName() const { return GetTextField(QStringLiteral("C_UserName")); }
    void SetUserName(const QString &AValue) { SetTextField(QStringLiteral("C_UserName"), AValue); }
    QString Password() const { return GetTextField(QStringLiteral("C_Password")); }
    void SetPassword(const QString &AValue) { SetTextField(QStringLiteral("C_Password"), AValue); }

protected:
    // Port 21.
    void InitNewObject() override;
};
