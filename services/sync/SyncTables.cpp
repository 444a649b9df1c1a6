/*
 * Builds, once, the fixed list of synchronised tables in TSyncStep order, so that a step's value
 * is its index in the list. OfStep relies on that order, and OfHint finds a table by its physical
 * name, which is the message hint. Each entry holds the class, physical table, fixed deletion-log
 * type, and the excluded and password columns. PluralName and InfoTypeGUID ask the class through
 * dynamic casts and fall back when it is not of that kind.
 */
#include "services/sync/SyncTables.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendar/reminders/Reminder.h"
#include "calendar/tasks/Task.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/types/Folder.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/PasswordObject.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"

namespace {
TSyncTableInfo TableOf(TSyncStep AStep, const TDomainClass &AClass, int AFixedType, const QStringList &AExcluded)
{
    TSyncTableInfo info;
    info.Step = AStep;
    info.Class = &AClass;
    info.PhysicalTable = AClass.GetPhysicalTableName();
    info.FixedRecordTypeID = AFixedType;
    // A zero fixed type marks a record type, and only such tables are info objects; the negative
    // types mark the three tables without a record type.
    info.IsInfoObject = AFixedType == 0;
    // C_ID and C_SyncFlag are excluded for every table, ahead of the table's own list.
    info.ExcludedColumns = QStringList{QStringLiteral("C_ID"), QStringLiteral("C_SyncFlag")} + AExcluded;
    // Only password-object classes name password columns; the others keep an empty list.
    if (const auto *secrets = dynamic_cast<const TPasswordObjectClass *>(&AClass))
        info.PasswordColumns = secrets->GetPasswordFieldNames();
    return info;
}

QList<TSyncTableInfo> MakeTables()
{
    const QString attachments = QStringLiteral("C_Attachments");
    const QString comment = QStringLiteral("C_Comment");
    const QString content = QStringLiteral("C_Content");
    const QString parent = QStringLiteral("C_ParentID");
    const QStringList secretColumns{attachments, comment};
    // The order must follow TSyncStep from Folder to FavoriteURL. For example,
    // OfStep(TSyncStep::Task) is index 4, the fifth entry here. Other (14) and Done (15) fall past
    // the fourteen entries and get nullptr.
    return {
        TableOf(TSyncStep::Folder, TFolder::ClassType(), -1, {parent}),
        TableOf(TSyncStep::Contact, TContact::ClassType(), 0, {attachments, QStringLiteral("C_Photos"), comment}),
        TableOf(TSyncStep::Event, TEvent::ClassType(), 0, {attachments, comment}),
        TableOf(TSyncStep::EventItem, TEventItem::ClassType(), -2, {QStringLiteral("C_EventID"), comment}),
        TableOf(TSyncStep::Task, TTask::ClassType(), 0, {parent, attachments, comment}),
        TableOf(TSyncStep::Reminder, TReminder::ClassType(), -3, {QStringLiteral("C_InfoID")}),
        TableOf(TSyncStep::Diary, TDiary::ClassType(), 0, {attachments, content}),
        TableOf(TSyncStep::StickyNote, TStickyNote::ClassType(), 0,
                {attachments, QStringLiteral("C_Settings"), QStringLiteral("C_FormBounds")}),
        TableOf(TSyncStep::Note, TNote::ClassType(), 0, {attachments, content}),
        TableOf(TSyncStep::Password, TPassword::ClassType(), 0, secretColumns),
        TableOf(TSyncStep::SoftRegCode, TSoftRegCode::ClassType(), 0, secretColumns),
        TableOf(TSyncStep::EmailAccount, TEmailAccount::ClassType(), 0, secretColumns),
        TableOf(TSyncStep::FTPAccount, TFTPAccount::ClassType(), 0, secretColumns),
        TableOf(TSyncStep::FavoriteURL, TFavoriteURL::ClassType(), 0, secretColumns),
    };
}
} // namespace

QString TSyncTableInfo::PluralName() const
{
    const auto *tracked = dynamic_cast<const TVxModificationTrackObjectClass *>(Class);
    const QString name = tracked ? tracked->RecordTypePluralName() : QString();
    // The physical table name stands in when the class is not tracked or reports an empty plural
    // name.
    return name.isEmpty() ? PhysicalTable : name;
}

QString TSyncTableInfo::InfoTypeGUID() const
{
    const auto *info = dynamic_cast<const TInfoObjectClass *>(Class);
    return info ? info->InfoTypeGUIDString() : QString();
}

const QList<TSyncTableInfo> &TSyncTables::All()
{
    // The function-local static is built on the first call, and C++ guarantees that this happens
    // once even across threads. The pointers that OfStep and OfHint return therefore stay valid
    // for the rest of the program.
    static const QList<TSyncTableInfo> tables = MakeTables();
    return tables;
}

const TSyncTableInfo *TSyncTables::OfStep(TSyncStep AStep)
{
    const int index = static_cast<int>(AStep);
    return index >= 0 && index < All().size() ? &All()[index] : nullptr;
}

const TSyncTableInfo *TSyncTables::OfHint(const QString &AHint)
{
    // The comparison is exact and case-sensitive, a linear search over fourteen entries.
    for (const TSyncTableInfo &table : All())
        if (table.PhysicalTable == AHint)
            return &table;
    return nullptr;
}
