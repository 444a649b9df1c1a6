#pragma once

#include "platform/core/DateTime.h"
#include "records/contacts/ContactFieldTypes.h"
#include "records/core/InfoObject.h"

#include <QtCore/QString>

// The field layer of the contact: one typed property per contact column of
// the current row. Every setter puts the row into edit mode first and fires
// the column's change handlers. Texts are stored as given (a NULL column
// reads as the empty text); enumerations by their ordinal; a date column
// that is NULL reads as the null date-time, and the null date-time writes
// NULL. The behaviour of a contact lives in TContact, the class the program
// makes; this layer is never made on its own.
//
// Two properties keep older names: WorkPosition lives in "C_JobTitle" and
// Chief in "C_Supervisor". "C_Photos", "C_Personality", "C_Custom1".."8" and
// "C_MobileComment" are reached by name.
class TContactRec : public TInfoObject
{
public:
    bool GetPhotoFlag() const;   // "C_PhotoFlag"
    void SetPhotoFlag(bool AValue);
    QString GetSalutation() const;   // "C_Salutation"
    void SetSalutation(const QString &AValue);
    QString GetFirstName() const;   // "C_FirstName"
    void SetFirstName(const QString &AValue);
    QString GetMiddleName() const;   // "C_MiddleName"
    void SetMiddleName(const QString &AValue);
    QString GetLastName() const;   // "C_LastName"
    void SetLastName(const QString &AValue);
    QString GetFullName() const;   // "C_FullName"
    void SetFullName(const QString &AValue);
    TFullNameOrder GetFullNameOrder() const;   // "C_FullNameOrder"
    void SetFullNameOrder(TFullNameOrder AValue);
    QString GetFullNameAbbr() const;   // "C_FullNameAbbr"
    void SetFullNameAbbr(const QString &AValue);
    QString GetTitle() const;   // "C_Title"
    void SetTitle(const QString &AValue);
    TContactTitleOrder GetTitleOrder() const;   // "C_TitleOrder"
    void SetTitleOrder(TContactTitleOrder AValue);
    QString GetTitleAbbr() const;   // "C_TitleAbbr"
    void SetTitleAbbr(const QString &AValue);
    QString GetNickname() const;   // "C_Nickname"
    void SetNickname(const QString &AValue);
    TGenderType GetGender() const;   // "C_Gender"
    void SetGender(TGenderType AValue);
    TDateTime GetBirthday() const;   // "C_Birthday"
    void SetBirthday(TDateTime AValue);
    int GetBirthdayCalendarID() const;   // "C_BirthdayCalendarID"
    void SetBirthdayCalendarID(int AValue);
    bool GetRemindBirthday() const;   // "C_RemindBirthday"
    void SetRemindBirthday(bool AValue);
    TDateTime GetAnniversary() const;   // "C_Anniversary"
    void SetAnniversary(TDateTime AValue);
    int GetAnniversaryCalendarID() const;   // "C_AnniversaryCalendarID"
    void SetAnniversaryCalendarID(int AValue);
    bool GetRemindAnniversary() const;   // "C_RemindAnniversary"
    void SetRemindAnniversary(bool AValue);
    QString GetSpouse() const;   // "C_Spouse"
    void SetSpouse(const QString &AValue);
    QString GetFamily() const;   // "C_Family"
    void SetFamily(const QString &AValue);
    QString GetHobby() const;   // "C_Hobby"
    void SetHobby(const QString &AValue);
    QString GetSpecialty() const;   // "C_Specialty"
    void SetSpecialty(const QString &AValue);
    QString GetStrength() const;   // "C_Strength"
    void SetStrength(const QString &AValue);
    TMailingAddressType GetMailingAddressType() const;   // "C_MailingAddressType"
    void SetMailingAddressType(TMailingAddressType AValue);
    QString GetHomeStreet() const;   // "C_HomeStreet"
    void SetHomeStreet(const QString &AValue);
    QString GetHomeCity() const;   // "C_HomeCity"
    void SetHomeCity(const QString &AValue);
    QString GetHomeState() const;   // "C_HomeState"
    void SetHomeState(const QString &AValue);
    QString GetHomeZipcode() const;   // "C_HomeZipcode"
    void SetHomeZipcode(const QString &AValue);
    QString GetHomeCountry() const;   // "C_HomeCountry"
    void SetHomeCountry(const QString &AValue);
    QString GetHomePhone() const;   // "C_HomePhone"
    void SetHomePhone(const QString &AValue);
    QString GetHomePhone2() const;   // "C_HomePhone2"
    void SetHomePhone2(const QString &AValue);
    QString GetHomePhone3() const;   // "C_HomePhone3"
    void SetHomePhone3(const QString &AValue);
    QString GetHomePhone4() const;   // "C_HomePhone4"
    void SetHomePhone4(const QString &AValue);
    QString GetHomeFax() const;   // "C_HomeFax"
    void SetHomeFax(const QString &AValue);
    QString GetPersonalWebPage() const;   // "C_PersonalWebPage"
    void SetPersonalWebPage(const QString &AValue);
    QString GetCompany() const;   // "C_Company"
    void SetCompany(const QString &AValue);
    QString GetWorkPosition() const;   // "C_JobTitle"
    void SetWorkPosition(const QString &AValue);
    QString GetDepartment() const;   // "C_Department"
    void SetDepartment(const QString &AValue);
    QString GetOffice() const;   // "C_Office"
    void SetOffice(const QString &AValue);
    QString GetChief() const;   // "C_Supervisor"
    void SetChief(const QString &AValue);
    QString GetAssistant() const;   // "C_Assistant"
    void SetAssistant(const QString &AValue);
    QString GetBusinessStreet() const;   // "C_BusinessStreet"
    void SetBusinessStreet(const QString &AValue);
    QString GetBusinessCity() const;   // "C_BusinessCity"
    void SetBusinessCity(const QString &AValue);
    QString GetBusinessState() const;   // "C_BusinessState"
    void SetBusinessState(const QString &AValue);
    QString GetBusinessZipcode() const;   // "C_BusinessZipcode"
    void SetBusinessZipcode(const QString &AValue);
    QString GetBusinessCountry() const;   // "C_BusinessCountry"
    void SetBusinessCountry(const QString &AValue);
    QString GetBusinessPhone() const;   // "C_BusinessPhone"
    void SetBusinessPhone(const QString &AValue);
    QString GetBusinessPhone2() const;   // "C_BusinessPhone2"
    void SetBusinessPhone2(const QString &AValue);
    QString GetBusinessPhone3() const;   // "C_BusinessPhone3"
    void SetBusinessPhone3(const QString &AValue);
    QString GetBusinessPhone4() const;   // "C_BusinessPhone4"
    void SetBusinessPhone4(const QString &AValue);
    QString GetBusinessFax() const;   // "C_BusinessFax"
    void SetBusinessFax(const QString &AValue);
    QString GetBusinessWebPage() const;   // "C_BusinessWebPage"
    void SetBusinessWebPage(const QString &AValue);
    QString GetEmail() const;   // "C_Email"
    void SetEmail(const QString &AValue);
    QString GetEmail2() const;   // "C_Email2"
    void SetEmail2(const QString &AValue);
    QString GetEmail3() const;   // "C_Email3"
    void SetEmail3(const QString &AValue);
    QString GetEmail4() const;   // "C_Email4"
    void SetEmail4(const QString &AValue);
    QString GetMobile() const;   // "C_Mobile"
    void SetMobile(const QString &AValue);
    QString GetMobile2() const;   // "C_Mobile2"
    void SetMobile2(const QString &AValue);
    QString GetMobile3() const;   // "C_Mobile3"
    void SetMobile3(const QString &AValue);
    QString GetMobile4() const;   // "C_Mobile4"
    void SetMobile4(const QString &AValue);
    QString GetIM() const;   // "C_IM"
    void SetIM(const QString &AValue);
    QString GetIM2() const;   // "C_IM2"
    void SetIM2(const QString &AValue);
    QString GetIM3() const;   // "C_IM3"
    void SetIM3(const QString &AValue);
    QString GetIM4() const;   // "C_IM4"
    void SetIM4(const QString &AValue);

protected:
    TContactRec() = default;
};
