/*
 * Collects the search field groups for a record class. For a text search, it first adds a
 * catch-all group of text column names read through the open file's connection; for the contact
 * class, it then adds a fixed list of seven named groups. Group titles come from TVxRSStore, and
 * column lists are comma-split texts. Without an open file or connection, the catch-all group is
 * still added, but with no columns.
 */
#include "records/core/FindFieldGroupInfo.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/KwConnectionBase.h"
#include "records/contacts/Contact.h"
#include "records/core/InfoObject.h"

#include <QtCore/QRegularExpression>

namespace {

// The text columns of the class's read view, less those never offered.
QStringList AnyGroupFieldNames(const TInfoObjectClass &AInfoClass)
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    TkwConnectionBase *conn = file ? file->Conn() : nullptr;
    if (!conn)
        return {};
    // A trailing comma is added so that every column, the last one too, ends in a comma, and the
    // pattern can remove dropped columns wherever they stand. Example: "C_Title,C_Photos,C_Notes"
    // becomes "C_Title,C_Photos,C_Notes,", then "C_Title,C_Notes,", and after the chop
    // "C_Title,C_Notes".
    QString columns = conn->GetTableColumns(AInfoClass.GetTableName(), gtckAllTextColumns) + QLatin1Char(',');
    static const QRegularExpression dropped(QStringLiteral("C_Folders,|C_Attachments,|C_Photos,"),
                                            QRegularExpression::CaseInsensitiveOption);
    columns.remove(dropped);
    columns.chop(1);
    // Splitting an empty text would give one empty name, so an empty text yields an empty list
    // instead.
    return columns.isEmpty() ? QStringList() : columns.split(QLatin1Char(','));
}

} // namespace

TFindFieldInfoDynArray TFindFieldGroupInfo::GetFindFieldGroups(const TInfoObjectClass &AInfoClass,
                                                               TFieldDataKind AFieldDataKind)
{
    TFindFieldInfoDynArray groups;
    if (AFieldDataKind == fdkText)
        groups.append({TVxRSStore::Sole()->FieldGroupKind_Any(), AnyGroupFieldNames(AInfoClass)});
    // Class objects are compared by address, so only the exact contact class gets the contact
    // groups.
    if (&AInfoClass == &TContact::ClassType())
        groups.append(TContactFieldGroupInfo::GetFindFieldGroups(AFieldDataKind));
    return groups;
}

TFindFieldInfoDynArray TContactFieldGroupInfo::GetFindFieldGroups(TFieldDataKind AFieldDataKind)
{
    if (AFieldDataKind != fdkText)
        return {};
    const TVxRSStore *store = TVxRSStore::Sole();
    auto names = [](const char *AText) { return QString::fromLatin1(AText).split(QLatin1Char(',')); };
    // The lists hold column names rather than property names, so the company group names
    // C_JobTitle and C_Supervisor.
    return {
        {store->ContactFieldGroupKind_Name(), names("C_Title,C_TitleAbbr,C_FullName,C_FullNameAbbr")},
        {store->ContactFieldGroupKind_Company(),
         names("C_Company,C_JobTitle,C_Department,C_Office,C_Supervisor,C_Assistant")},
        {store->ContactFieldGroupKind_Address(),
         names("C_HomeStreet,C_HomeCity,C_HomeState,C_HomeZipcode,C_HomeCountry,C_BusinessStreet,"
               "C_BusinessCity,C_BusinessState,C_BusinessZipcode,C_BusinessCountry")},
        {store->ContactFieldGroupKind_PhoneOrMobile(),
         names("C_HomePhone,C_HomePhone2,C_HomePhone3,C_HomePhone4,C_HomeFax,C_BusinessPhone,C_BusinessPhone2,"
               "C_BusinessPhone3,C_BusinessPhone4,C_BusinessFax,C_Mobile,C_Mobile2,C_Mobile3,C_Mobile4")},
        {store->ContactFieldGroupKind_Email(), names("C_Email,C_Email2,C_Email3,C_Email4")},
        {store->ContactFieldGroupKind_Webpage(), names("C_PersonalWebPage,C_BusinessWebPage")},
        {store->ContactFieldGroupKind_IM(), names("C_IM,C_IM2,C_IM3,C_IM4")},
    };
}
