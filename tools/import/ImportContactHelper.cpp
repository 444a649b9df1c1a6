/*
 * Adapts the generic info-object import to contacts. GetActualFieldName redirects the two lunar
 * flag columns to the calendar-ID fields. SetFieldValue is handed the field together with the
 * original column name, so it can still tell those flags apart, turn a true flag into the lunar
 * calendar's key, and join street columns into one street of several lines. Before a record is
 * saved, DoPrepareSaveRecord corrects the gender and fits the birthday and anniversary to their
 * calendars, then hands on to the base.
 */
#include "tools/import/ImportContactHelper.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarMgr.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/KwUtils.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactFieldTypes.h"

namespace {

// Column names are compared without letter case; the home street and the business street both take
// the joining rule.
bool IsContactStreetField(const QString &AFieldName)
{
    return AFieldName.compare(QLatin1String("C_HomeStreet"), Qt::CaseInsensitive) == 0
           || AFieldName.compare(QLatin1String("C_BusinessStreet"), Qt::CaseInsensitive) == 0;
}

bool IsContactLunarFlag(const QString &AFieldName)
{
    return AFieldName.compare(QLatin1String("BirthdayLunarFlag"), Qt::CaseInsensitive) == 0
           || AFieldName.compare(QLatin1String("AnniversaryLunarFlag"), Qt::CaseInsensitive) == 0;
}

// The date's day, or the null date when the calendar of the row cannot
// show it (a calendar the file lacks checks nothing).
TDateTime ContactDateInCalendar(TDateTime ADate, int ACalendarID)
{
    // An invalid date is returned unchanged, so a missing birthday or anniversary stays missing.
    if (TDateUtils::InvalidDateTime(ADate))
        return ADate;
    // DateOf drops the time of day, so a value holding a date and 10:30 comes back as that date at
    // midnight.
    const TDateTime day = TDateUtils::DateOf(ADate);
    const TCalendarArithmetic *arithmetic = TCalendarMgr::Sole()->GetCalendarArithmeticOf(ACalendarID);
    // When the file has no such calendar, the lookup gives null and the range check is skipped.
    if (arithmetic && !arithmetic->InRange(day))
        return NullDateTime;
    return day;
}

} // namespace

TImportContactHelper::TImportContactHelper() : TImportInfoHelper(GetInfoClass()) {}

const TInfoObjectClass &TImportContactHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

QString TImportContactHelper::GetActualFieldName(const QString &AOriginalFieldName) const
{
    if (AOriginalFieldName.compare(QLatin1String("BirthdayLunarFlag"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("C_BirthdayCalendarID");
    if (AOriginalFieldName.compare(QLatin1String("AnniversaryLunarFlag"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("C_AnniversaryCalendarID");
    return TImportInfoHelper::GetActualFieldName(AOriginalFieldName);
}

void TImportContactHelper::SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue)
{
    if (IsContactStreetField(AOriginalFieldName)) {
        const QString value = AValue.toString();
        const QString street = AField->AsString();
        // An empty value leaves the street as it is. Otherwise a field holding "Main St" and a
        // value "Apt 4" give "Main St\r\nApt 4".
        if (value.isEmpty())
            return;
        StoreValue(AField, street.isEmpty() ? value : street + QStringLiteral("\r\n") + value);
        return;
    }
    if (IsContactLunarFlag(AOriginalFieldName)) {
        // A false or unreadable flag returns without writing, so the calendar-ID field keeps
        // whatever it held.
        if (!TkwUtils::StrToBool(AValue.toString()))
            return;
        // When the open file has no lunar calendar, a true flag is ignored without any error.
        if (const TCalendar *lunar = TCalendarMgr::Sole()->ItemByCalendarGUID(CLunarCalendarGUID))
            AField->SetAsInteger(lunar->GetKey());
        return;
    }
    TImportInfoHelper::SetFieldValue(AField, AOriginalFieldName, AValue);
}

void TImportContactHelper::DoPrepareSaveRecord(TInfoObject *AInfoObject)
{
    auto *contact = static_cast<TContact *>(AInfoObject);
    TField *gender = contact->FieldByName(QStringLiteral("C_Gender"));
    // A null gender is read as -1 for the range test; any value outside gtMale to gtUnknown is
    // replaced by gtUnknown.
    const int genderValue = gender->IsNull() ? -1 : gender->AsInteger();
    if (genderValue < gtMale || genderValue > gtUnknown)
        contact->SetGender(gtUnknown);
    const TDateTime birthday = ContactDateInCalendar(contact->GetBirthday(), contact->GetBirthdayCalendarID());
    // The setter runs only when the value really changed, for example when the birthday carried a
    // time or lay outside its calendar's range.
    if (!TDateUtils::SameDateTime(birthday, contact->GetBirthday()))
        contact->SetBirthday(birthday);
    const TDateTime anniversary =
        ContactDateInCalendar(contact->GetAnniversary(), contact->GetAnniversaryCalendarID());
    if (!TDateUtils::SameDateTime(anniversary, contact->GetAnniversary()))
        contact->SetAnniversary(anniversary);
    // The base preparation runs last, after the contact's own corrections.
    TImportInfoHelper::DoPrepareSaveRecord(AInfoObject);
}
