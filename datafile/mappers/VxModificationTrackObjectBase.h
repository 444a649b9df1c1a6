#pragma once

#include "persistence/domain/DomainObject.h"

// The class of a modification-tracked object, with the record-type answers
// that its subclasses give (record types, folders, reminders, occurrence
// exceptions). Their descriptors derive from this one.
class TVxModificationTrackObjectClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
    // The record type ID of the class; the null ID in the base.
    virtual int RecordTypeID() const { return NullID; }
    // The plural name of the record type; empty in the base.
    virtual QString RecordTypePluralName() const { return QString(); }
};

// A stored object that carries a global identifier, the users who created
// and last changed it, the times of creation and last change (local time)
// and the synchronisation flag. Its mapper
// (TVxModificationTrackObjectMapperBase) stamps the times on every write.
class TVxModificationTrackObjectBase : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TVxModificationTrackObjectBase)
public:
    // "C_GUID": a braced GUID text, new for every new or copied object.
    QString GUID() const;
    void SetGUID(const QString &AValue);
    // "C_Creator" and "C_Modifier": user IDs (the null ID for NULL).
    int Creator() const { return GetIDFieldValue(QStringLiteral("C_Creator")); }
    void SetCreator(int AValue) { SetIDFieldValue(QStringLiteral("C_Creator"), AValue); }
    int Modifier() const { return GetIDFieldValue(QStringLiteral("C_Modifier")); }
    void SetModifier(int AValue) { SetIDFieldValue(QStringLiteral("C_Modifier"), AValue); }
    // "C_CreationTime" and "C_LastModificationTime" (the null date-time for NULL).
    TDateTime CreationTime() const { return GetDateTimeFieldValue(QStringLiteral("C_CreationTime")); }
    void SetCreationTime(TDateTime AValue) { SetDateTimeFieldValue(QStringLiteral("C_CreationTime"), AValue); }
    TDateTime LastModificationTime() const { return GetDateTimeFieldValue(QStringLiteral("C_LastModificationTime")); }
    void SetLastModificationTime(TDateTime AValue)
    {
        SetDateTimeFieldValue(QStringLiteral("C_LastModificationTime"), AValue);
    }

    // With one reading of the local time: an empty creation time gets it, and
    // so does the modification time when NeedUpdateLastModificationTime
    // answers true or it is empty.
    void UpdateCreationTimeAndLastModificationTime();
    // Whether a save stamps the modification time; true in the base.
    virtual bool NeedUpdateLastModificationTime() { return true; }

    // The class's record-type answers (those of
    // TVxModificationTrackObjectClass; the null ID and empty for a class
    // whose descriptor is not one).
    int RecordTypeID() const;
    QString RecordTypePluralName() const;

    // The inherited reset, then a new GUID.
    void SetAsNew() override;

protected:
    // The inherited defaults, then a new GUID and synchronisation flag 0.
    void InitNewObject() override;
    // Creator and modifier := the logged-in user of the open data file (what
    // new records and folders start with).
    void SetCreatorAndModifierToLoginUser();
};
