/*
 * Declares the record type of software registration codes. A class object answers the type's name
 * column, secret column, texts, images and keyboard shortcuts. The record reads and writes five
 * text columns by name. The secret column C_RegCode passes through TPasswordObject, so RegCode and
 * SetRegCode work on plain text while the data file holds cipher text.
 */
#pragma once

#include "records/secrets/PasswordObject.h"

// The record type of TSoftRegCode: its class-level answers.
class TSoftRegCodeClass : public TPasswordObjectClass
{
public:
    using TPasswordObjectClass::TPasswordObjectClass;

    // The name column is the same one that SoftwareName and SetSoftwareName read and write.
    QString GetNameFieldName() const override { return QStringLiteral("C_SoftwareName"); }
    // Enciphered in the data file: "C_RegCode".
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
    // Both shortcuts are given as key-sequence text.
    QString GotoShortCut() const override { return QStringLiteral("Ctrl+2"); }
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+C"); }
};

// The registration code of a piece of software the user bought.
// Record type 8 of every data file.
class TSoftRegCode : public TPasswordObject
{
    QAB_DOMAIN_OBJECT(TSoftRegCode)
public:
    QString SoftwareName() const { return GetTextField(QStringLiteral("C_SoftwareName")); }
    void SetSoftwareName(const QString &AValue) { SetTextField(QStringLiteral("C_SoftwareName"), AValue); }
    QString SoftwareVersion() const { return GetTextField(QStringLiteral("C_SoftwareVersion")); }
    void SetSoftwareVersion(const QString &AValue) { SetTextField(QStringLiteral("C_SoftwareVersion"), AValue); }
    QString SoftwareURL() const { return GetTextField(QStringLiteral("C_SoftwareURL")); }
    void SetSoftwareURL(const QString &AValue) { SetTextField(QStringLiteral("C_SoftwareURL"), AValue); }
    QString RegUserName() const { return GetTextField(QStringLiteral("C_RegUserName")); }
    void SetRegUserName(const QString &AValue) { SetTextField(QStringLiteral("C_RegUserName"), AValue); }
    // A stored code that the file's password does not decipher reads as empty here. It stays as
    // stored when the record is saved, unless SetRegCode gives a new value.
    QString RegCode() const { return GetTextField(QStringLiteral("C_RegCode")); }
    void SetRegCode(const QString &AValue) { SetTextField(QStringLiteral("C_RegCode"), AValue); }
};
