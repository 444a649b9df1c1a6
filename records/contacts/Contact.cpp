/*
 * Implements the contact record: class-level captions, images and view defaults, and per-object
 * behaviour layered on TContactRec. SaveOldValues captures the name, dates, calendars and reminder
 * flags after construction, after a scroll and whenever the modified flag is cleared; the
 * ...Modified tests compare against these. The photo list is reached only through
 * TContactPhotoSupport and is folded into the modified flag.
 */
#include "records/contacts/Contact.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/data/DBUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/names/ContactFieldRelations.h"
#include "records/contacts/ContactOptions.h"
#include "records/contacts/ContactPhotoSupport.h"
#include "records/contacts/ContactPhotos.h"
#include "records/contacts/GregorianCalendarKey.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TContact, TContactRec, TContactClass)

QUuid TContactClass::InfoTypeGUID() const
{
    static const QUuid guid = QUuid::fromString(QStringLiteral("{110E1CE1-5702-4992-8160-FE3E9D078F36}"));
    return guid;
}

QString TContactClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->Contact();
}

QString TContactClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->Contacts();
}

QString TContactClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllContacts();
}

QString TContactClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedContacts();
}

QString TContactClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyContacts();
}

int TContactClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfContact();
}

int TContactClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllContacts();
}

int TContactClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllContacts();
}

TGeneralViewSettingRec TContactClass::DefaultGeneralViewSetting() const
{
    TGeneralViewSettingRec rec = TInfoObjectClass::DefaultGeneralViewSetting();
    rec.ShowDetails = true;
    rec.ShowDetailsFieldRange = 1;
    rec.ShowComment = true;
    rec.CommentWidthPercent = 60.0;
    rec.AllowLocateOrFilter = true;
    return rec;
}

// ---------------------------------------------------------------- TContact

namespace {

const QString FullNameField = QStringLiteral("C_FullName");

QStringList NumberedFields(const QString &ABase)
{
    // The base column plus suffixes 2 to 4, e.g. C_Mobile, C_Mobile2, C_Mobile3, C_Mobile4.
    return {ABase, ABase + u'2', ABase + u'3', ABase + u'4'};
}

} // namespace

TContact::TContact() = default;

TContact::~TContact() = default;

int TContact::GregorianCalendarID()
{
    return TGregorianCalendarKey::Sole().Get();
}

const QList<QStringList> &TContact::GapFreeFieldGroups()
{
    static const QList<QStringList> groups = {
        NumberedFields(QStringLiteral("C_BusinessPhone")),
        NumberedFields(QStringLiteral("C_HomePhone")),
        NumberedFields(QStringLiteral("C_Mobile")),
        NumberedFields(QStringLiteral("C_Email")),
    };
    return groups;
}

void TContact::CloseFieldGaps(const QStringList &AFieldNames)
{
    // Fields are looked up once, but their values are re-read inside the loops, so moves made
    // earlier in the pass are seen.
    QList<TField *> fields;
    fields.reserve(AFieldNames.size());
    for (const QString &name : AFieldNames)
        fields.append(FieldByName(name));
    // Each empty slot takes the nearest filled value after it, and that slot is emptied. Example:
    // "", "a", "", "b" becomes "a", "", "", "b" at i = 0, then "a", "b", "", "" at i = 1; i = 2
    // and 3 find nothing to move. Only isEmpty counts as a gap, so a value of spaces stays where
    // it is.
    for (int i = 0; i < fields.size(); ++i) {
        if (!fields[i]->AsString().isEmpty())
            continue;
        for (int j = i + 1; j < fields.size(); ++j) {
            const QString value = fields[j]->AsString();
            if (value.isEmpty())
                continue;
            SetTextField(AFieldNames[i], value);
            SetTextField(AFieldNames[j], QString());
            break;
        }
    }
}

void TContact::CloseAllFieldGaps()
{
    for (const QStringList &group : GapFreeFieldGroups())
        CloseFieldGaps(group);
}

bool TContact::HasContactColumns() const
{
    // True only when a data holder and data set exist and the set has C_FullName; otherwise
    // SaveOldValues skips its reads.
    return DataHolder() && DataHolder()->DataSet() && DataHolder()->DataSet()->FindField(FullNameField);
}

bool TContact::NameModified() const
{
    // A change of letter case alone does not count: "ann lee" against an old "Ann Lee" is not a
    // change.
    return GetFullName().compare(FOldName, Qt::CaseInsensitive) != 0;
}

bool TContact::BirthdayModified() const
{
    // A changed calendar key counts as a change even when the date itself is unchanged.
    return !TDateUtils::SameDate(GetBirthday(), FOldBirthday) || GetBirthdayCalendarID() != FOldBirthdayCalendarID;
}

bool TContact::AnniversaryModified() const
{
    return !TDateUtils::SameDate(GetAnniversary(), FOldAnniversary) ||
           GetAnniversaryCalendarID() != FOldAnniversaryCalendarID;
}

bool TContact::RemindBirthdayModified() const
{
    return GetRemindBirthday() != FOldRemindBirthday;
}

bool TContact::RemindAnniversaryModified() const
{
    return GetRemindAnniversary() != FOldRemindAnniversary;
}

void TContact::SaveOldValues()
{
    // Read-only objects, and data sets without the contact columns, keep their previous old
    // values.
    if (ReadOnly() || !HasContactColumns())
        return;
    FOldName = GetFullName();
    FOldBirthday = GetBirthday();
    FOldBirthdayCalendarID = GetBirthdayCalendarID();
    FOldAnniversary = GetAnniversary();
    FOldAnniversaryCalendarID = GetAnniversaryCalendarID();
    FOldRemindBirthday = GetRemindBirthday();
    FOldRemindAnniversary = GetRemindAnniversary();
}

TContactPhotos &TContact::GetPhotos()
{
    return TContactPhotoSupport::Photos(*this);
}

bool TContact::PhotosModified() const
{
    return TContactPhotoSupport::PhotosModified(*this);
}

TField *TContact::PhotosField() const
{
    return FieldByName(QStringLiteral("C_Photos"));
}

void TContact::DoBeforeSave()
{
    TContactRec::DoBeforeSave();
    // Goes through the overridden GetModified, so a contact whose only change is its photos still
    // gets the steps below.
    if (!GetModified())
        return;
    if (PhotosModified())
        TContactPhotoSupport::WritePhotosField(*this);
    if (TDBUtils::IsNullDateTime(GetBirthday()) && GetRemindBirthday())
        SetRemindBirthday(false);
    if (TDBUtils::IsNullDateTime(GetAnniversary()) && GetRemindAnniversary())
        SetRemindAnniversary(false);
    CloseAllFieldGaps();
}

bool TContact::GetModified() const
{
    return TContactRec::GetModified() || PhotosModified();
}

void TContact::SetModified(bool AValue)
{
    // The base flag is set first; the photo list follows the same value, but only when it has
    // already been made.
    TContactRec::SetModified(AValue);
    if (TContactPhotos *photos = TContactPhotoSupport::PhotosObject(*this))
        photos->SetModified(AValue);
    // Clearing means the row now matches what is stored, so the current values become the baseline
    // for the ...Modified tests.
    if (!AValue)
        SaveOldValues();
}

void TContact::AssignOtherInfo(const TDomainObject &ASource)
{
    TContactRec::AssignOtherInfo(ASource);
    const auto *source = dynamic_cast<const TContact *>(&ASource);
    // A source of another type, or one without the contact columns, adds nothing beyond the base
    // copy.
    if (!source || !source->HasContactColumns())
        return;
    // The source's list is made when it is not yet (from its column).
    GetPhotos().Assign(const_cast<TContact *>(source)->GetPhotos());
}

void TContact::EnsureLoadOtherInfo()
{
    TContactRec::EnsureLoadOtherInfo();
    // Called only so that the photo list gets created.
    TContactPhotoSupport::Photos(*this);
}

void TContact::RegisterFieldOnChanges()
{
    TContactRec::RegisterFieldOnChanges();
    // Made on the first call and reused on later ones, while registration runs on every call.
    if (!FFieldRelations)
        FFieldRelations = std::make_unique<TContactFieldRelations>(*this);
    FFieldRelations->RegisterFieldOnChanges();
}

void TContact::InitNewObject()
{
    TContactRec::InitNewObject();
    const IContactOptions &options = TContactOptions::Get();
    const int gregorian = GregorianCalendarID();
    SetPhotoFlag(false);
    SetBirthdayCalendarID(gregorian);
    SetAnniversaryCalendarID(gregorian);
    SetRemindBirthday(false);
    SetRemindAnniversary(false);
    SetFullNameOrder(fnoOther);
    SetTitleOrder(options.GetDefaultContactTitleOrder());
    SetGender(gtUnknown);
    SetMailingAddressType(matBusiness);
    SetHomeCountry(options.GetDefaultCountry());
    SetBusinessCountry(options.GetDefaultCountry());
}

void TContact::DataHolderAfterScroll()
{
    TContactRec::DataHolderAfterScroll();
    // The data holder now stands on another row. The previous row's photo list is dropped so it is
    // rebuilt from this row's column, and the old values are taken from this row.
    TContactPhotoSupport::FreePhotos(*this);
    SaveOldValues();
}

void TContact::AfterConstruction()
{
    TContactRec::AfterConstruction();
    // Takes the baseline for the ...Modified tests once the object exists.
    SaveOldValues();
}
