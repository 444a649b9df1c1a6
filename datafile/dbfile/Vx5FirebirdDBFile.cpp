#include "datafile/dbfile/Vx5FirebirdDBFile.h"

#include "datafile/services/CalendarServices.h"
#include "datafile/services/GlobalSearchServices.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/schema/SchemaIndexUpkeep.h"
#include "datafile/users/User.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "foundation/KwUtils.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/DBUserManager.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"

#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>

namespace
{
Q_LOGGING_CATEGORY(lcVx5File, "qab.datafile.format")

// By label type 0 to 11.
constexpr int CLabelColors[TVx5FirebirdDBFile::BuiltInLabelCount] = {
    TVx5FirebirdDBFile::NoLabelColor, 8689404, 14982788, 6610596, 13952740, 7649020,
    16051844, 8703700, 16033476, 12897956, 7661308, 12582860};

QString TextOrNullToSQL(TkwConnectionBase *AConn, const QString &AValue)
{
    return AValue.isEmpty() ? QStringLiteral("NULL") : AConn->StrToSQL(AValue);
}

// The UTC offset of the local time zone now, in whole minutes (truncated).
int LocalTimezoneMinutes()
{
    return QDateTime::currentDateTime().offsetFromUtc() / 60;
}
} // namespace

TVx5FirebirdDBFile::TVx5FirebirdDBFile() = default;

TVx5FirebirdDBFile::~TVx5FirebirdDBFile() = default;

QString TVx5FirebirdDBFile::GetDefaultFileExt() const
{
    return QStringLiteral(".vktw");
}

void TVx5FirebirdDBFile::SetCreateDatabaseParams(QStringList &AParams) const
{
    TVxFirebirdDBFile::SetCreateDatabaseParams(AParams);
    // Pages of 4096 bytes, the size of a memory page: Linux writes a longer
    // page in steps of one memory page and stops between them for a process
    // being killed, so a program killed while the engine wrote an 8192-byte
    // page left a page of two halves (record headers of one write, records
    // of an older one), which the next open met as a consistency error or
    // as a lost committed change. One memory page is written whole.
    AParams << QStringLiteral("PAGE_SIZE = 4096") << QStringLiteral("DEFAULT CHARACTER SET UTF8");
}

const QList<TVx5FirebirdDBFile::TInfoTypeRow> &TVx5FirebirdDBFile::InfoTypeRows()
{
    static const QList<TInfoTypeRow> rows = {
        {"TContact", "{110E1CE1-5702-4992-8160-FE3E9D078F36}"},
        {"TEvent", "{F5E19E90-33F6-4115-92E6-075576E1DC86}"},
        {"TTask", "{47666590-780C-470F-B438-15A3C1AA6DCD}"},
        {"TDiary", "{79217745-85A5-4CE2-8D49-4B258413DF85}"},
        {"TNote", "{F0E23D57-9C71-416C-ACF2-188CD6A1F961}"},
        {"TStickyNote", "{47B7F892-2151-4845-91AE-DFC602E2250A}"},
        {"TPassword", "{A1120A99-F390-4D3A-A399-873D53A42E07}"},
        {"TSoftRegCode", "{EB6503F3-D358-4BA4-A870-65608EEEDFBB}"},
        {"TEmailAccount", "{522D427E-5C2E-4062-9801-F8527A965D6D}"},
        {"TFTPAccount", "{51D66487-9855-47B3-9A37-F50D1C048641}"},
        {"TFavoriteURL", "{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}"},
    };
    return rows;
}

int TVx5FirebirdDBFile::LabelColor(int ALabelType)
{
    if (ALabelType < 0 || ALabelType >= BuiltInLabelCount)
        return NoLabelColor;
    return CLabelColors[ALabelType];
}

void TVx5FirebirdDBFile::CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                                   const QString &AServer)
{
    TVxFirebirdDBFile::CheckFile(AConn, AFilePassword, AUsername, AServer);
    IDataSetSourcePtr constraint = AConn->ExecuteReader(
        Format(QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$REF_CONSTRAINTS WHERE UPPER(RDB$CONSTRAINT_NAME)=%s"),
               {AConn->StrToSQL(QStringLiteral("FK_TASK_PARENTID"))}));
    if (!constraint || constraint->Eof())
        throw EkwDBInvalidFileFormat();
    AddMissingIndexes(AConn, AUsername);
}

bool TVx5FirebirdDBFile::MayAddIndexes(TkwConnectionBase *AConn, const QString &AUsername) const
{
    if (RepairMode())
        return false;
    // A local file is this program's alone while it is open.
    if (AUsername.isEmpty())
        return true;
    // On a server only the administrator changes the structure, and only
    // while nobody else works in the file.
    if (!TUser::IsSYSDBA(AUsername))
        return false;
    IDBUserManagerPtr users = AConn->UserManager();
    return users && users->GetConnectedUsers().size() <= 1;
}

void TVx5FirebirdDBFile::AddMissingIndexes(TkwConnectionBase *AConn, const QString &AUsername)
{
    try {
        if (!MayAddIndexes(AConn, AUsername))
            return;
        const QStringList added = TSchemaIndexUpkeep::AddMissing(AConn, GetCreateTablesSQL());
        if (!added.isEmpty())
            qCInfo(lcVx5File) << "Indexes added to the data file:" << added.join(u", ");
    } catch (const std::exception &e) {
        // The file works as well without them, only slower: it opens, and the
        // next open by its owner tries again.
        qCWarning(lcVx5File) << "The missing indexes could not be added:" << e.what();
    } catch (...) {
        qCWarning(lcVx5File) << "The missing indexes could not be added.";
    }
}

QString TVx5FirebirdDBFile::GetCreateTablesSQL() const
{
    return TVxDBFileSQLProvider::GetCreateTablesSQL(TVxDBFileSQLVer::current);
}

void TVx5FirebirdDBFile::WriteInitialRows(TkwConnectionBase *AConn)
{
    const QString comma = QStringLiteral(",");
    // 1. The common row; C_CreateOK is set once everything else is written.
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Common VALUES(1, ") +
                           QStringList{AConn->StrToSQL(TkwUtils::GetNewGUIDAsString()),
                                       AConn->IntToSQL(LocalTimezoneMinutes()), AConn->StrToSQL(GetFileFlag()),
                                       AConn->IntToSQL(GetMajorVer()), AConn->IntToSQL(GetMinorVer()),
                                       AConn->IntToSQL(GetRevisionVer()), AConn->BoolToSQL(false)}
                               .join(comma) +
                           u')');

    // 2. The administrator. Its password is the server's business: the row,
    // which every user of a shared file can read, keeps none.
    AConn->ExecuteNonQuery(
        QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_Password, C_Active, C_Super, C_ReadOnly, C_CanEditFolder, "
                       "C_CanEditLabelType, C_Rights, C_Level) VALUES(") +
        QStringList{QStringLiteral("1"), AConn->StrToSQL(QStringLiteral("SYSDBA")), QStringLiteral("NULL"),
                    AConn->BoolToSQL(true), AConn->BoolToSQL(true), AConn->BoolToSQL(false), AConn->BoolToSQL(true),
                    AConn->BoolToSQL(true), QStringLiteral("0"), QStringLiteral("0")}
            .join(comma) +
        u')');
    SetGeneratorValue(AConn, QStringLiteral("T_User"), 1);

    // 3. The file-wide settings row.
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_GlobalFileOptions(C_ID) VALUES(1)"));

    // 4. The administrator's settings row with the default layouts (NULL
    // where no view answers one: the reader then uses its own default).
    AConn->ExecuteNonQuery(
        QStringLiteral("INSERT INTO T_FileOptions (C_ID, C_UserID, C_CalendarTaskPaneGVSetting, "
                       "C_GlobalSearchResultGVSetting) VALUES(1, 1, ") +
        TextOrNullToSQL(AConn, TCalendarTaskPaneDefaults::GetDefaultGridViewSetting()) + comma +
        TextOrNullToSQL(AConn, TGlobalSearchGridDefaults::GetDefaultGridViewSetting()) + u')');
    SetGeneratorValue(AConn, QStringLiteral("T_FileOptions"), 1);

    // 5. The calendars the program knows, keys from 1 in their order.
    const QList<TCalendarInfo> calendars = TCalendarServices::KnownCalendars();
    int calendarID = 0;
    for (const TCalendarInfo &calendar : calendars) {
        ++calendarID;
        AConn->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_Calendar (C_ID, C_CalendarGUID, C_IsGregorianCalendar) VALUES (") +
            AConn->IntToSQL(calendarID) + comma + AConn->StrToSQL(TkwUtils::GUIDToString(calendar.GUID)) + comma +
            AConn->BoolToSQL(calendar.IsGregorian) + u')');
    }
    SetGeneratorValue(AConn, QStringLiteral("T_Calendar"), calendarID);

    // 6. The record types, each with its default folder.
    const QString now = AConn->DateTimeToSQL(TDateTimeConv::Now());
    int k = 0;
    for (const TInfoTypeRow &type : InfoTypeRows()) {
        ++k;
        const QString guid = AConn->StrToSQL(QString::fromLatin1(type.InfoTypeGUID));
        const QString key = AConn->IntToSQL(k);
        AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_InfoType VALUES (") + key + comma + guid + u')');
        AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Folder VALUES (") + key + QStringLiteral(", 1, 1, ") +
                               now + comma + now + comma + guid + QStringLiteral(", 0, NULL, ") + key + comma + key +
                               QStringLiteral(",NULL,") + AConn->BoolToSQL(true) + comma + AConn->BoolToSQL(true) +
                               u')');
    }
    SetGeneratorValue(AConn, QStringLiteral("T_InfoType"), k);
    SetGeneratorValue(AConn, QStringLiteral("T_Folder"), k);

    // 7. The event labels, then the task labels.
    WriteLabels(AConn, QStringLiteral("T_EventLabel"));
    WriteLabels(AConn, QStringLiteral("T_TaskLabel"));
}

void TVx5FirebirdDBFile::WriteLabels(TkwConnectionBase *AConn, const QString &ATableName)
{
    const QString insert = QStringLiteral("INSERT INTO ") + ATableName + QStringLiteral(" VALUES (");
    for (int i = 0; i < BuiltInLabelCount; ++i) {
        AConn->ExecuteNonQuery(insert + AConn->IntToSQL(i + 1) + u',' + AConn->BoolToSQL(false) + u',' +
                               AConn->IntToSQL(i + 1) + QStringLiteral(",NULL,") + AConn->IntToSQL(i) + u',' +
                               AConn->IntToSQL(LabelColor(i)) + u')');
    }
    for (int id = BuiltInLabelCount + 1; id <= LabelCount; ++id) {
        AConn->ExecuteNonQuery(insert + AConn->IntToSQL(id) + u',' + AConn->BoolToSQL(true) + u',' +
                               AConn->IntToSQL(id) + QStringLiteral(",NULL,") + AConn->IntToSQL(-1) + u',' +
                               AConn->IntToSQL(NoLabelColor) + u')');
    }
}
