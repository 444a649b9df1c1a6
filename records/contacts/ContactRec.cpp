/*
 * Maps each contact property onto one column of the contact's row through the typed field helpers
 * for text, integer, boolean and date. Each getter and its setter use the same column, so a
 * written value reads back from the same field. Enum properties are stored as the enum's integer
 * and cast both ways with no range check. Most column names echo the property names; the
 * exceptions are WorkPosition on C_JobTitle and Chief on C_Supervisor.
 */
#include "records/contacts/ContactRec.h"

#include "platform/dataset/Field.h"

// ---------------------------------------------------------------- properties

bool TContactRec::GetPhotoFlag() const
{
    // Reads only the flag column, not the photo list, so it shows whatever was last written to
    // C_PhotoFlag.
    return GetBoolField(QStringLiteral("C_PhotoFlag"));
}

void TContactRec::SetPhotoFlag(bool AValue)
{
    // Writes the flag alone and leaves C_Photos untouched; TContactPhotoSupport::WritePhotosField
    // sets both, the flag being true exactly when the list has photos.
    SetBoolField(QStringLiteral("C_PhotoFlag"), AValue);
}

QString TContactRec::GetSalutation() const
{
    // The salutation is read as stored and is not combined with the name parts here.
    return GetTextField(QStringLiteral("C_Salutation"));
}

void TContactRec::SetSalutation(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Salutation"), AValue);
}

QString TContactRec::GetFirstName() const
{
    return GetTextField(QStringLiteral("C_FirstName"));
}

void TContactRec::SetFirstName(const QString &AValue)
{
    // Name parts are kept apart from C_FullName; setting one does not rebuild the full name in
    // this file.
    SetTextField(QStringLiteral("C_FirstName"), AValue);
}

QString TContactRec::GetMiddleName() const
{
    return GetTextField(QStringLiteral("C_MiddleName"));
}

void TContactRec::SetMiddleName(const QString &AValue)
{
    SetTextField(QStringLiteral("C_MiddleName"), AValue);
}

QString TContactRec::GetLastName() const
{
    return GetTextField(QStringLiteral("C_LastName"));
}

void TContactRec::SetLastName(const QString &AValue)
{
    SetTextField(QStringLiteral("C_LastName"), AValue);
}

QString TContactRec::GetFullName() const
{
    // C_FullName is its own column, read as stored rather than assembled from the parts.
    return GetTextField(QStringLiteral("C_FullName"));
}

void TContactRec::SetFullName(const QString &AValue)
{
    SetTextField(QStringLiteral("C_FullName"), AValue);
}

TFullNameOrder TContactRec::GetFullNameOrder() const
{
    // The stored integer is cast to TFullNameOrder with no check that it is one of the enum's
    // values.
    return static_cast<TFullNameOrder>(GetIntField(QStringLiteral("C_FullNameOrder")));
}

void TContactRec::SetFullNameOrder(TFullNameOrder AValue)
{
    // The enumerator's integer is stored, so the numbering of TFullNameOrder is part of the format
    // of saved rows.
    SetIntField(QStringLiteral("C_FullNameOrder"), static_cast<int>(AValue));
}

QString TContactRec::GetFullNameAbbr() const
{
    // The abbreviation has its own column and is not derived from the full name here.
    return GetTextField(QStringLiteral("C_FullNameAbbr"));
}

void TContactRec::SetFullNameAbbr(const QString &AValue)
{
    SetTextField(QStringLiteral("C_FullNameAbbr"), AValue);
}

QString TContactRec::GetTitle() const
{
    return GetTextField(QStringLiteral("C_Title"));
}

void TContactRec::SetTitle(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Title"), AValue);
}

TContactTitleOrder TContactRec::GetTitleOrder() const
{
    // Uses the same unchecked integer-to-enum cast as the full name order, here for
    // TContactTitleOrder.
    return static_cast<TContactTitleOrder>(GetIntField(QStringLiteral("C_TitleOrder")));
}

void TContactRec::SetTitleOrder(TContactTitleOrder AValue)
{
    // Renumbering TContactTitleOrder would change how existing rows read back.
    SetIntField(QStringLiteral("C_TitleOrder"), static_cast<int>(AValue));
}

QString TContactRec::GetTitleAbbr() const
{
    return GetTextField(QStringLiteral("C_TitleAbbr"));
}

void TContactRec::SetTitleAbbr(const QString &AValue)
{
    SetTextField(QStringLiteral("C_TitleAbbr"), AValue);
}

QString TContactRec::GetNickname() const
{
    return GetTextField(QStringLiteral("C_Nickname"));
}

void TContactRec::SetNickname(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Nickname"), AValue);
}

TGenderType TContactRec::GetGender() const
{
    // C_Gender holds the integer of TGenderType, and any integer in the column is cast through.
    return static_cast<TGenderType>(GetIntField(QStringLiteral("C_Gender")));
}

void TContactRec::SetGender(TGenderType AValue)
{
    // The enumerator's integer is written, so TGenderType's values must stay stable for stored
    // rows.
    SetIntField(QStringLiteral("C_Gender"), static_cast<int>(AValue));
}

TDateTime TContactRec::GetBirthday() const
{
    // The date is read through the date helper; the birthday's calendar and reminder are separate
    // columns.
    return GetDateField(QStringLiteral("C_Birthday"));
}

void TContactRec::SetBirthday(TDateTime AValue)
{
    // Sets only the date; C_BirthdayCalendarID and C_RemindBirthday keep their values.
    SetDateField(QStringLiteral("C_Birthday"), AValue);
}

int TContactRec::GetBirthdayCalendarID() const
{
    // A plain integer column; nothing here checks it against C_Birthday or any list of calendars.
    return GetIntField(QStringLiteral("C_BirthdayCalendarID"));
}

void TContactRec::SetBirthdayCalendarID(int AValue)
{
    SetIntField(QStringLiteral("C_BirthdayCalendarID"), AValue);
}

bool TContactRec::GetRemindBirthday() const
{
    // The reminder switch is its own boolean column, and nothing here ties it to the date.
    return GetBoolField(QStringLiteral("C_RemindBirthday"));
}

void TContactRec::SetRemindBirthday(bool AValue)
{
    SetBoolField(QStringLiteral("C_RemindBirthday"), AValue);
}

TDateTime TContactRec::GetAnniversary() const
{
    // The anniversary has the same three columns as the birthday: date, calendar ID and reminder
    // switch.
    return GetDateField(QStringLiteral("C_Anniversary"));
}

void TContactRec::SetAnniversary(TDateTime AValue)
{
    // Sets only the date; the anniversary's calendar and reminder columns are left as they are.
    SetDateField(QStringLiteral("C_Anniversary"), AValue);
}

int TContactRec::GetAnniversaryCalendarID() const
{
    // Stored like the birthday's calendar ID, as an unchecked integer.
    return GetIntField(QStringLiteral("C_AnniversaryCalendarID"));
}

void TContactRec::SetAnniversaryCalendarID(int AValue)
{
    SetIntField(QStringLiteral("C_AnniversaryCalendarID"), AValue);
}

bool TContactRec::GetRemindAnniversary() const
{
    return GetBoolField(QStringLiteral("C_RemindAnniversary"));
}

void TContactRec::SetRemindAnniversary(bool AValue)
{
    SetBoolField(QStringLiteral("C_RemindAnniversary"), AValue);
}

QString TContactRec::GetSpouse() const
{
    // Spouse is a text column read as stored, like the other personal text fields that follow.
    return GetTextField(QStringLiteral("C_Spouse"));
}

void TContactRec::SetSpouse(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Spouse"), AValue);
}

QString TContactRec::GetFamily() const
{
    return GetTextField(QStringLiteral("C_Family"));
}

void TContactRec::SetFamily(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Family"), AValue);
}

QString TContactRec::GetHobby() const
{
    return GetTextField(QStringLiteral("C_Hobby"));
}

void TContactRec::SetHobby(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Hobby"), AValue);
}

QString TContactRec::GetSpecialty() const
{
    return GetTextField(QStringLiteral("C_Specialty"));
}

void TContactRec::SetSpecialty(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Specialty"), AValue);
}

QString TContactRec::GetStrength() const
{
    return GetTextField(QStringLiteral("C_Strength"));
}

void TContactRec::SetStrength(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Strength"), AValue);
}

TMailingAddressType TContactRec::GetMailingAddressType() const
{
    // TMailingAddressType comes from an integer column by an unchecked cast, like the other enum
    // properties.
    return static_cast<TMailingAddressType>(GetIntField(QStringLiteral("C_MailingAddressType")));
}

void TContactRec::SetMailingAddressType(TMailingAddressType AValue)
{
    // Only the type column is written; no address column changes.
    SetIntField(QStringLiteral("C_MailingAddressType"), static_cast<int>(AValue));
}

QString TContactRec::GetHomeStreet() const
{
    // The home address is split over street, city, state, zip code and country columns, each read
    // and written alone.
    return GetTextField(QStringLiteral("C_HomeStreet"));
}

void TContactRec::SetHomeStreet(const QString &AValue)
{
    SetTextField(QStringLiteral("C_HomeStreet"), AValue);
}

QString TContactRec::GetHomeCity() const
{
    return GetTextField(QStringLiteral("C_HomeCity"));
}

void TContactRec::SetHomeCity(const QString &AValue)
{
    SetTextField(QStringLiteral("C_HomeCity"), AValue);
}

QString TContactRec::GetHomeState() const
{
    return GetTextField(QStringLiteral("C_HomeState"));
}

void TContactRec::SetHomeState(const QString &AValue)
{
    SetTextField(QStringLiteral("C_HomeState"), AValue);
}

QString TContactRec::GetHomeZipcode() const
{
    return GetTextField(QStringLiteral("C_HomeZipcode"));
}

void TContactRec::SetHomeZipcode(const QString &AValue)
{
    SetTextField(QStringLiteral("C_HomeZipcode"), AValue);
}

QString TContactRec::GetHomeCountry() const
{
    return GetTextField(QStringLiteral("C_HomeCountry"));
}

void TContactRec::SetHomeCountry(const QString &AValue)
{
    SetTextField(QStringLiteral("C_HomeCountry"), AValue);
}

QString TContactRec::GetHomePhone() const
{
    // The home phones are four separate columns, C_HomePhone to C_HomePhone4; the first has no
    // number suffix.
    return GetTextField(QStringLiteral("C_HomePhone"));
}

void TContactRec::SetHomePhone(const QString &AValue)
{
    // Writes only the first home phone; each numbered one has its own setter.
    SetTextField(QStringLiteral("C_HomePhone"), AValue);
}

QString TContactRec::GetHomePhone2() const
{
    return GetTextField(QStringLiteral("C_HomePhone2"));
}

void TContactRec::SetHomePhone2(const QString &AValue)
{
    SetTextField(QStringLiteral("C_HomePhone2"), AValue);
}

QString TContactRec::GetHomePhone3() const
{
    return GetTextField(QStringLiteral("C_HomePhone3"));
}

void TContactRec::SetHomePhone3(const QString &AValue)
{
    SetTextField(QStringLiteral("C_HomePhone3"), AValue);
}

QString TContactRec::GetHomePhone4() const
{
    return GetTextField(QStringLiteral("C_HomePhone4"));
}

void TContactRec::SetHomePhone4(const QString &AValue)
{
    SetTextField(QStringLiteral("C_HomePhone4"), AValue);
}

QString TContactRec::GetHomeFax() const
{
    return GetTextField(QStringLiteral("C_HomeFax"));
}

void TContactRec::SetHomeFax(const QString &AValue)
{
    SetTextField(QStringLiteral("C_HomeFax"), AValue);
}

QString TContactRec::GetPersonalWebPage() const
{
    return GetTextField(QStringLiteral("C_PersonalWebPage"));
}

void TContactRec::SetPersonalWebPage(const QString &AValue)
{
    SetTextField(QStringLiteral("C_PersonalWebPage"), AValue);
}

QString TContactRec::GetCompany() const
{
    // The work fields start here: company, job title, department, office, supervisor and
    // assistant, each a text column.
    return GetTextField(QStringLiteral("C_Company"));
}

void TContactRec::SetCompany(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Company"), AValue);
}

QString TContactRec::GetWorkPosition() const
{
    // The property WorkPosition reads column C_JobTitle, so code that works with column names must
    // use C_JobTitle.
    return GetTextField(QStringLiteral("C_JobTitle"));
}

void TContactRec::SetWorkPosition(const QString &AValue)
{
    // Writes C_JobTitle, the same column the getter reads.
    SetTextField(QStringLiteral("C_JobTitle"), AValue);
}

QString TContactRec::GetDepartment() const
{
    return GetTextField(QStringLiteral("C_Department"));
}

void TContactRec::SetDepartment(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Department"), AValue);
}

QString TContactRec::GetOffice() const
{
    return GetTextField(QStringLiteral("C_Office"));
}

void TContactRec::SetOffice(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Office"), AValue);
}

QString TContactRec::GetChief() const
{
    // Chief is stored in C_Supervisor; here the property name and the column name differ.
    return GetTextField(QStringLiteral("C_Supervisor"));
}

void TContactRec::SetChief(const QString &AValue)
{
    // Writes C_Supervisor, matching the getter.
    SetTextField(QStringLiteral("C_Supervisor"), AValue);
}

QString TContactRec::GetAssistant() const
{
    return GetTextField(QStringLiteral("C_Assistant"));
}

void TContactRec::SetAssistant(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Assistant"), AValue);
}

QString TContactRec::GetBusinessStreet() const
{
    // The business address mirrors the home one, with street, city, state, zip code and country
    // each in its own column.
    return GetTextField(QStringLiteral("C_BusinessStreet"));
}

void TContactRec::SetBusinessStreet(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessStreet"), AValue);
}

QString TContactRec::GetBusinessCity() const
{
    return GetTextField(QStringLiteral("C_BusinessCity"));
}

void TContactRec::SetBusinessCity(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessCity"), AValue);
}

QString TContactRec::GetBusinessState() const
{
    return GetTextField(QStringLiteral("C_BusinessState"));
}

void TContactRec::SetBusinessState(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessState"), AValue);
}

QString TContactRec::GetBusinessZipcode() const
{
    return GetTextField(QStringLiteral("C_BusinessZipcode"));
}

void TContactRec::SetBusinessZipcode(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessZipcode"), AValue);
}

QString TContactRec::GetBusinessCountry() const
{
    return GetTextField(QStringLiteral("C_BusinessCountry"));
}

void TContactRec::SetBusinessCountry(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessCountry"), AValue);
}

QString TContactRec::GetBusinessPhone() const
{
    // The business phones follow the home pattern: C_BusinessPhone, then numbered columns up to 4.
    return GetTextField(QStringLiteral("C_BusinessPhone"));
}

void TContactRec::SetBusinessPhone(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessPhone"), AValue);
}

QString TContactRec::GetBusinessPhone2() const
{
    return GetTextField(QStringLiteral("C_BusinessPhone2"));
}

void TContactRec::SetBusinessPhone2(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessPhone2"), AValue);
}

QString TContactRec::GetBusinessPhone3() const
{
    return GetTextField(QStringLiteral("C_BusinessPhone3"));
}

void TContactRec::SetBusinessPhone3(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessPhone3"), AValue);
}

QString TContactRec::GetBusinessPhone4() const
{
    return GetTextField(QStringLiteral("C_BusinessPhone4"));
}

void TContactRec::SetBusinessPhone4(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessPhone4"), AValue);
}

QString TContactRec::GetBusinessFax() const
{
    return GetTextField(QStringLiteral("C_BusinessFax"));
}

void TContactRec::SetBusinessFax(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessFax"), AValue);
}

QString TContactRec::GetBusinessWebPage() const
{
    // The business web page is a column separate from C_PersonalWebPage.
    return GetTextField(QStringLiteral("C_BusinessWebPage"));
}

void TContactRec::SetBusinessWebPage(const QString &AValue)
{
    SetTextField(QStringLiteral("C_BusinessWebPage"), AValue);
}

QString TContactRec::GetEmail() const
{
    // The e-mail addresses use four columns, the first without a suffix; these accessors do not
    // check the address format.
    return GetTextField(QStringLiteral("C_Email"));
}

void TContactRec::SetEmail(const QString &AValue)
{
    // Passes the string to the text helper with no check of the address format here.
    SetTextField(QStringLiteral("C_Email"), AValue);
}

QString TContactRec::GetEmail2() const
{
    return GetTextField(QStringLiteral("C_Email2"));
}

void TContactRec::SetEmail2(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Email2"), AValue);
}

QString TContactRec::GetEmail3() const
{
    return GetTextField(QStringLiteral("C_Email3"));
}

void TContactRec::SetEmail3(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Email3"), AValue);
}

QString TContactRec::GetEmail4() const
{
    return GetTextField(QStringLiteral("C_Email4"));
}

void TContactRec::SetEmail4(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Email4"), AValue);
}

QString TContactRec::GetMobile() const
{
    // Mobile numbers use four columns, C_Mobile to C_Mobile4.
    return GetTextField(QStringLiteral("C_Mobile"));
}

void TContactRec::SetMobile(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Mobile"), AValue);
}

QString TContactRec::GetMobile2() const
{
    return GetTextField(QStringLiteral("C_Mobile2"));
}

void TContactRec::SetMobile2(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Mobile2"), AValue);
}

QString TContactRec::GetMobile3() const
{
    return GetTextField(QStringLiteral("C_Mobile3"));
}

void TContactRec::SetMobile3(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Mobile3"), AValue);
}

QString TContactRec::GetMobile4() const
{
    return GetTextField(QStringLiteral("C_Mobile4"));
}

void TContactRec::SetMobile4(const QString &AValue)
{
    SetTextField(QStringLiteral("C_Mobile4"), AValue);
}

QString TContactRec::GetIM() const
{
    // C_IM to C_IM4 follow the same numbering, with no suffix on the first column.
    return GetTextField(QStringLiteral("C_IM"));
}

void TContactRec::SetIM(const QString &AValue)
{
    SetTextField(QStringLiteral("C_IM"), AValue);
}

QString TContactRec::GetIM2() const
{
    return GetTextField(QStringLiteral("C_IM2"));
}

void TContactRec::SetIM2(const QString &AValue)
{
    SetTextField(QStringLiteral("C_IM2"), AValue);
}

QString TContactRec::GetIM3() const
{
    return GetTextField(QStringLiteral("C_IM3"));
}

void TContactRec::SetIM3(const QString &AValue)
{
    SetTextField(QStringLiteral("C_IM3"), AValue);
}

QString TContactRec::GetIM4() const
{
    return GetTextField(QStringLiteral("C_IM4"));
}

void TContactRec::SetIM4(const QString &AValue)
{
    // Like every setter here, writes one column through its typed helper and nothing else.
    SetTextField(QStringLiteral("C_IM4"), AValue);
}
