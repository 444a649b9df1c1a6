/*
 * Declares the plain password record and its record-type class. The class names C_Title as the
 * name column and gives the Ctrl+1 and Shift+Ctrl+P shortcuts. The record exposes its five text
 * columns through getters and setters that read and write the base's fields by column name.
 */
#pragma once

#include "records/secrets/PasswordObject.h"

// The record type of TPassword: its class-level answers.
class TPasswordClass : public TPasswordObjectClass
{
public:
    using TPasswordObjectClass::TPasswordObjectClass;

    // The title is the column used as each password record's name.
    QString GetNameFieldName() const override { return QStringLiteral("C_Title"); }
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
    // Ctrl+1 jumps to the passwords. Shift+Ctrl+P creates a new one.
    QString GotoShortCut() const override { return QStringLiteral("Ctrl+1"); }
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+P"); }
};

// A password with its title, location and log-in.
// Record type 7 of every data file.
class TPassword : public TPasswordObject
{
    QAB_DOMAIN_OBJECT(TPassword)
public:
    QString Title() const { return GetTextField(QStringLiteral("C_Title")); }
    void SetTitle(const QString &AValue) { SetTextField(QStringLiteral("C_Title"), AValue); }
    QString Location() const { return GetTextField(QStringLiteral("C_Location")); }
    void SetLocation(const QString &AValue) { SetTextField(QStringLiteral("C_Location"), AValue); }
    QString UserName() const { return GetTextField(QStringLiteral("C_UserName")); }
    void SetUserName(const QString &AValue) { SetTextField(QStringLiteral("C_UserName"), AValue); }
    QString AccountID() const { return GetTextField(QStringLiteral("C_AccountID")); }
    void SetAccountID(const QString &AValue) { SetTextField(QStringLiteral("C_AccountID"), AValue); }
    // Plain text on the object. It is enciphered only when the rows are encoded, as the class's
    // GetPasswordFieldNames lists it.
    QString Password() const { return GetTextField(QStringLiteral("C_Password")); }
    void SetPassword(const QString &AValue) { SetTextField(QStringLiteral("C_Password"), AValue); }
};
