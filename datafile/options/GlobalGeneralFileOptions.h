#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// The general settings that every user of a data file shares: the object
// form of C_GeneralFileOptions of T_GlobalFileOptions, stored as XML text
// (root element "TGlobalGeneralFileOptions"). T and P are the password
// record the Firebird data file writes; they are carried, never read.
//
// Defaults: when IM1Title is empty after creation or after reading a text,
// the four messenger titles come from the options store; when
// ContactCustomField1Name is empty, the eight custom field names are
// "Custom 1" .. "Custom 8" (the catalogue's ContactCustomFieldNameFmt).
// Defaults are no names of the file: they follow the language in use (the
// options store's titles are the language's, and so is the catalogue), and
// the text leaves them empty, as it found them, until one of the group is
// given another value.
class TGlobalGeneralFileOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool IsPureFirebirdFile MEMBER FIsPureFirebirdFile)
    Q_PROPERTY(QString T MEMBER FT)
    Q_PROPERTY(QString P MEMBER FP)
    Q_PROPERTY(QString HiddenGroupIDs MEMBER FHiddenGroupIDs)
    Q_PROPERTY(QString UserRights MEMBER FUserRights)
    Q_PROPERTY(QString UserDepartments MEMBER FUserDepartments)
    Q_PROPERTY(QString UserJobTitles MEMBER FUserJobTitles)
    Q_PROPERTY(QString IM1Title MEMBER FIM1Title)
    Q_PROPERTY(QString IM2Title MEMBER FIM2Title)
    Q_PROPERTY(QString IM3Title MEMBER FIM3Title)
    Q_PROPERTY(QString IM4Title MEMBER FIM4Title)
    Q_PROPERTY(QString ContactCustomField1Name MEMBER FContactCustomField1Name)
    Q_PROPERTY(QString ContactCustomField2Name MEMBER FContactCustomField2Name)
    Q_PROPERTY(QString ContactCustomField3Name MEMBER FContactCustomField3Name)
    Q_PROPERTY(QString ContactCustomField4Name MEMBER FContactCustomField4Name)
    Q_PROPERTY(QString ContactCustomField5Name MEMBER FContactCustomField5Name)
    Q_PROPERTY(QString ContactCustomField6Name MEMBER FContactCustomField6Name)
    Q_PROPERTY(QString ContactCustomField7Name MEMBER FContactCustomField7Name)
    Q_PROPERTY(QString ContactCustomField8Name MEMBER FContactCustomField8Name)

public:
    // The defaults for an empty text, else the settings of the text.
    explicit TGlobalGeneralFileOptions(const QString &AGeneralFileOptions = QString());
    ~TGlobalGeneralFileOptions() override;

    // The XML text; writing fills the settings from such a text (what it
    // lacks keeps its value) and then applies the two default rules.
    QString AsString();
    void SetAsString(const QString &AValue);

    // Set by the conversion and the password dialog; read when the file
    // closes: a plain Firebird file is never encrypted at rest.
    bool IsPureFirebirdFile() const { return FIsPureFirebirdFile; }
    void SetIsPureFirebirdFile(bool AValue) { FIsPureFirebirdFile = AValue; }
    const QString &T() const { return FT; }
    const QString &P() const { return FP; }
    // Hidden folder groups: their keys joined by ",".
    const QString &HiddenGroupIDs() const { return FHiddenGroupIDs; }
    void SetHiddenGroupIDs(const QString &AValue) { FHiddenGroupIDs = AValue; }
    // Per-user texts of the previous format: delimited lists of
    // "<user key>=<value>" items (see TGlobalFileOptions).
    const QString &UserRights() const { return FUserRights; }
    void SetUserRights(const QString &AValue) { FUserRights = AValue; }
    const QString &UserDepartments() const { return FUserDepartments; }
    void SetUserDepartments(const QString &AValue) { FUserDepartments = AValue; }
    const QString &UserJobTitles() const { return FUserJobTitles; }
    void SetUserJobTitles(const QString &AValue) { FUserJobTitles = AValue; }
    // AIndex 1..4; empty outside (the setter ignores it). A value other than
    // the default makes all four titles the file's own.
    QString IMTitle(int AIndex) const;
    void SetIMTitle(int AIndex, const QString &AValue);
    // AIndex 1..8; empty outside (the setter ignores it). A value other than
    // the default makes all eight names the file's own.
    QString ContactCustomFieldName(int AIndex) const;
    void SetContactCustomFieldName(int AIndex, const QString &AValue);

private:
    void ApplyDefaults();
    static QString DefaultIMTitle(int AIndex);
    static QString DefaultContactCustomFieldName(int AIndex);
    QString *IMTitleField(int AIndex);
    QString *ContactCustomFieldNameField(int AIndex);

    bool FIsPureFirebirdFile = false;
    QString FT;
    QString FP;
    QString FHiddenGroupIDs;
    QString FUserRights;
    QString FUserDepartments;
    QString FUserJobTitles;
    QString FIM1Title;
    QString FIM2Title;
    QString FIM3Title;
    QString FIM4Title;
    QString FContactCustomField1Name;
    QString FContactCustomField2Name;
    QString FContactCustomField3Name;
    QString FContactCustomField4Name;
    QString FContactCustomField5Name;
    QString FContactCustomField6Name;
    QString FContactCustomField7Name;
    QString FContactCustomField8Name;
    // The group holds defaults, not names of the file.
    bool FIMTitlesAreDefaults = false;
    bool FContactCustomFieldNamesAreDefaults = false;
};
