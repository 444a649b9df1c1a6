#include "datafile/VxContactTableDef.h"

#include "persistence/DataSchema.h"
#include "persistence/TableDef.h"
#include "platform/dataset/FieldType.h"

#include <QtCore/QString>

namespace {

constexpr int CContactPhoneSize = 64;
constexpr int CContactTextSize = 256;

struct TContactColumnDef
{
    const char *Field;
    const char *DisplayName;
    int Size;
};

const TContactColumnDef CContactColumnDefs[] = {
    {"C_Salutation", "Salutation", CContactTextSize},
    {"C_FirstName", "First Name", CContactTextSize},
    {"C_MiddleName", "Middle Name", CContactTextSize},
    {"C_LastName", "Last Name", CContactTextSize},
    {"C_FullName", "Full Name", CContactTextSize},
    {"C_Nickname", "Nickname", CContactTextSize},
    {"C_Spouse", "Spouse", CContactTextSize},
    {"C_Family", "Family", CContactTextSize},
    {"C_Hobby", "Hobbies", CContactTextSize},
    {"C_Specialty", "Specialty", CContactTextSize},
    {"C_Strength", "Strengths", CContactTextSize},
    {"C_Personality", "Personality", CContactTextSize},
    {"C_HomeStreet", "Home Street", CContactTextSize},
    {"C_HomeCity", "Home City", CContactTextSize},
    {"C_HomeState", "Home State", CContactTextSize},
    {"C_HomeZipcode", "Home Zip Code", CContactTextSize},
    {"C_HomeCountry", "Home Country/Region", CContactTextSize},
    {"C_HomePhone", "Home Phone", CContactPhoneSize},
    {"C_HomePhone2", "Home Phone 2", CContactPhoneSize},
    {"C_HomePhone3", "Home Phone 3", CContactPhoneSize},
    {"C_HomePhone4", "Home Phone 4", CContactPhoneSize},
    {"C_HomeFax", "Home Fax", CContactPhoneSize},
    {"C_PersonalWebPage", "Personal Web Page", CContactTextSize},
    {"C_Company", "Company", CContactTextSize},
    {"C_JobTitle", "Job Title", CContactTextSize},
    {"C_Department", "Department", CContactTextSize},
    {"C_Office", "Office", CContactTextSize},
    {"C_Supervisor", "Supervisor", CContactTextSize},
    {"C_Assistant", "Assistant", CContactTextSize},
    {"C_BusinessStreet", "Business Street", CContactTextSize},
    {"C_BusinessCity", "Business City", CContactTextSize},
    {"C_BusinessState", "Business State", CContactTextSize},
    {"C_BusinessZipcode", "Business Zip Code", CContactTextSize},
    {"C_BusinessCountry", "Business Country/Region", CContactTextSize},
    {"C_BusinessPhone", "Business Phone", CContactPhoneSize},
    {"C_BusinessPhone2", "Business Phone 2", CContactPhoneSize},
    {"C_BusinessPhone3", "Business Phone 3", CContactPhoneSize},
    {"C_BusinessPhone4", "Business Phone 4", CContactPhoneSize},
    {"C_BusinessFax", "Business Fax", CContactPhoneSize},
    {"C_BusinessWebPage", "Business Web Page", CContactTextSize},
    {"C_Email", "E-mail", CContactTextSize},
    {"C_Email2", "E-mail 2", CContactTextSize},
    {"C_Email3", "E-mail 3", CContactTextSize},
    {"C_Email4", "E-mail 4", CContactTextSize},
    {"C_Mobile", "Mobile Phone", CContactPhoneSize},
    {"C_Mobile2", "Mobile Phone 2", CContactPhoneSize},
    {"C_Mobile3", "Mobile Phone 3", CContactPhoneSize},
    {"C_Mobile4", "Mobile Phone 4", CContactPhoneSize},
    {"C_IM", "IM Address", CContactTextSize},
    {"C_IM2", "IM Address 2", CContactTextSize},
    {"C_IM3", "IM Address 3", CContactTextSize},
    {"C_IM4", "IM Address 4", CContactTextSize},
    {"C_Custom1", "Custom 1", CContactTextSize},
    {"C_Custom2", "Custom 2", CContactTextSize},
    {"C_Custom3", "Custom 3", CContactTextSize},
    {"C_Custom4", "Custom 4", CContactTextSize},
    {"C_Custom5", "Custom 5", CContactTextSize},
    {"C_Custom6", "Custom 6", CContactTextSize},
    {"C_Custom7", "Custom 7", CContactTextSize},
    {"C_Custom8", "Custom 8", CContactTextSize},
};

} // namespace

void AddVxContactTableDef(TkwDataSchema &ASchema)
{
    TkwTableDef *contact = ASchema.AddTableDef(QStringLiteral("V_Contact"));
    for (const TContactColumnDef &def : CContactColumnDefs)
        contact->AddFieldDef(QString::fromLatin1(def.Field), QString::fromLatin1(def.DisplayName),
                             TFieldType::ftString, false, def.Size);
}
