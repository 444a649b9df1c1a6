/*
 * Implements the field accessors and lifecycle hooks of modification-tracked objects. These cover
 * reading and writing the GUID through C_GUID and stamping times for the mapper's saves.
 * Record-type answers are taken from the class descriptor, and an object gets a fresh GUID
 * whenever it becomes new.
 */
#include "datafile/mappers/VxModificationTrackObjectBase.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/data/DBUtils.h"
#include "foundation/KwUtils.h"
#include "platform/dataset/Field.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TVxModificationTrackObjectBase, TDomainObject, TVxModificationTrackObjectClass)

namespace {

const TVxModificationTrackObjectClass *TrackClassOf(const TDomainClass &AClass)
{
    return dynamic_cast<const TVxModificationTrackObjectClass *>(&AClass);
}

} // namespace

QString TVxModificationTrackObjectBase::GUID() const
{
    return FieldByName(QStringLiteral("C_GUID"))->AsString();
}

void TVxModificationTrackObjectBase::SetGUID(const QString &AValue)
{
    FieldByName(QStringLiteral("C_GUID"))->SetAsString(AValue);
}

void TVxModificationTrackObjectBase::UpdateCreationTimeAndLastModificationTime()
{
    const TDateTime now = TDateTimeConv::Now();
    // Both stamps share one reading of the clock, so a new object gets equal creation and
    // modification times; an existing creation time is never overwritten.
    if (TDBUtils::IsNullDateTime(CreationTime()))
        SetCreationTime(now);
    if (NeedUpdateLastModificationTime() || TDBUtils::IsNullDateTime(LastModificationTime()))
        SetLastModificationTime(now);
}

int TVxModificationTrackObjectBase::RecordTypeID() const
{
    const TVxModificationTrackObjectClass *cls = TrackClassOf(DomainClassType());
    // A descriptor that is not a TVxModificationTrackObjectClass yields the null ID.
    return cls ? cls->RecordTypeID() : NullID;
}

QString TVxModificationTrackObjectBase::RecordTypePluralName() const
{
    const TVxModificationTrackObjectClass *cls = TrackClassOf(DomainClassType());
    return cls ? cls->RecordTypePluralName() : QString();
}

void TVxModificationTrackObjectBase::SetAsNew()
{
    TDomainObject::SetAsNew();
    // A copy reset as new gets its own GUID, so HolderOfKey, which compares GUIDs, never takes it
    // for the object it came from.
    SetGUID(TkwUtils::GetNewGUIDAsString());
}

void TVxModificationTrackObjectBase::InitNewObject()
{
    TDomainObject::InitNewObject();
    SetGUID(TkwUtils::GetNewGUIDAsString());
    // Set after the inherited defaults so they cannot overwrite it: a new object starts with a new
    // GUID and synchronisation flag 0.
    FieldByName(QStringLiteral("C_SyncFlag"))->SetAsInteger(0);
}

void TVxModificationTrackObjectBase::SetCreatorAndModifierToLoginUser()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // With no open data file, both creator and modifier fall back to user ID 1.
    const int userID = file ? file->UserID() : 1;
    SetCreator(userID);
    SetModifier(userID);
}
