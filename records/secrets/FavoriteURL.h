#pragma once

#include "records/secrets/PasswordObject.h"

// The record type of TFavoriteURL: its class-level answers.
class TFavoriteURLClass : public TPasswordObjectClass
{
public:
    using TPasswordObjectClass::TPasswordObjectClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_Title"); }
    // Enciphered in the data file: "C_Password".
    QStringList GetPasswordFieldNames() const override;
    // Lists show the comment.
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
    QString GotoShortCut() const override { return QStringLiteral("Ctrl+5"); }
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+U"); }
};

// A favourite web address with its log-in.
// Record type 11 of every data file.
class TFavoriteURL : public TPasswordObject
{
    QAB_DOMAIN_OBJECT(TFavoriteURL)
public:
    QString Title() const { return GetTextField(QStringLiteral("C_Title")); }
    void SetTitle(const QString &AValue) { SetTextField(QStringLiteral("C_Title"), AValue); }
    QString URL() const { return GetTextField(QStringLiteral("C_URL")); }
    void SetURL(const QString &AValue) { SetTextField(QStringLiteral("C_URL"), AValue); }
    QString UserName() const { return GetTextField(QStringLiteral("C_UserName")); }
    void SetUserName(const QString &AValue) { SetTextField(QStringLiteral("C_UserName"), AValue); }
    QString Password() const { return GetTextField(QStringLiteral("C_Password")); }
    void SetPassword(const QString &AValue) { SetTextField(QStringLiteral("C_Password"), AValue); }

protected:
    void RegisterFieldOnChanges() override;

private:
    // A new address names the record when it has no title of its own.
    void URLChanged();
};
