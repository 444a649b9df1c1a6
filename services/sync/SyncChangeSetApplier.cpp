/*
 * Applies one received change set of a table to the local file: first the deletions, then each
 * updated row in its own transaction, then a pass that attaches parents which arrived after their
 * children. Local rows are indexed by upper-cased GUID in FRows, which is loaded once and kept
 * current as rows are deleted, inserted and updated, so later rows of the same set see earlier
 * ones. Lookups of folders, events, tasks, labels, calendars and users are read once after the
 * deletions. Conflicts between both sides are settled by last-modification times compared to the
 * millisecond. Progress and the stop check run after each row.
 */
#include "services/sync/SyncChangeSetApplier.h"

#include "foundation/data/DBUtils.h"
#include "foundation/widgets/RichViewUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteSettings.h"
#include "services/sync/SyncLocalFile.h"
#include "services/sync/SyncTables.h"

#include <QtCore/QJsonArray>

#include <cmath>

namespace {
const QString CID = QStringLiteral("C_ID");
const QString CGUID = QStringLiteral("C_GUID");
const QString CSyncFlag = QStringLiteral("C_SYNCFLAG");
const QString CLastModificationTime = QStringLiteral("C_LASTMODIFICATIONTIME");

// Plain text, mobile text and rich text of the comment and of the content.
struct TRichTextColumns
{
    QString Plain, Mobile, Rich;
};
// Built once on first use; each entry names one text's three local columns.
const QList<TRichTextColumns> &RichTextColumns()
{
    static const QList<TRichTextColumns> columns{
        {QStringLiteral("C_COMMENTPLAINTEXT"), QStringLiteral("C_MOBILECOMMENT"), QStringLiteral("C_COMMENT")},
        {QStringLiteral("C_CONTENTPLAINTEXT"), QStringLiteral("C_MOBILECONTENT"), QStringLiteral("C_CONTENT")}};
    return columns;
}

// The stored rich-text document made of a plain text.
QByteArray RichTextOf(const QString &AText)
{
    // A one-row in-memory data set with a single blob field "R" gives the import routine a field
    // to write into; its bytes are the result.
    TDataSet document;
    document.FieldDefs().Add(QStringLiteral("R"), TFieldType::ftBlob);
    document.Open();
    document.Append();
    TRichViewUtils::ImportFromText(AText, &document, nullptr, QString(), QString(), QStringLiteral("R"));
    return document.FieldByName(u"R")->AsBytes();
}

bool Later(TDateTime ARemote, TDateTime ALocal)
{
    // Compared to the millisecond: both went through a JSON number.
    return std::llround(ARemote * 86400000.0) > std::llround(ALocal * 86400000.0);
}
} // namespace

TSyncChangeSetApplier::TSyncChangeSetApplier(const TSyncLocalFile &AFile, const TSyncTableInfo &ATable,
                                             const TSyncPeer &APeer)
    : FFile(AFile), FTable(ATable), FPeer(APeer), FRecordTypeID(AFile.RecordTypeID(ATable))
{
}

TSyncChangeSetApplier::~TSyncChangeSetApplier() = default;

void TSyncChangeSetApplier::Progress(int APosition)
{
    // With no handler set, progress is simply not reported.
    if (OnProgress)
        OnProgress(FProgressMax, APosition);
}

int TSyncChangeSetApplier::Apply(const TSyncChangeSet &AChangeSet)
{
    const int rows = static_cast<int>(AChangeSet.Deleted.size() + AChangeSet.Updated.size());
    // The extra share is for RepairParents: 30 rows with parents give 30 + 3 = 33, 5 rows give 5 +
    // 1 = 6; tables without parents use the row count alone.
    FProgressMax = rows + (FTable.HasParent() ? std::max(1, rows / 10) : 0);
    // Without a Terminated handler the applier never stops early.
    const auto stopped = [this] { return Terminated && Terminated(); };

    // FRows must be loaded before the deletions, since DeleteRow finds local rows only through it.
    LoadRows();
    int position = 0;
    for (qsizetype i = 0; i < AChangeSet.Deleted.size(); ++i) {
        // A missing time, from a DeletedTimes list shorter than Deleted, gives the null date and
        // so an unconditional deletion.
        DeleteRow(AChangeSet.Deleted[i], AChangeSet.DeletedTimes.value(i, NullDateTime));
        Progress(++position);
        if (stopped())
            return 0;
    }

    // Columns and lookups are read after the deletions, so the lookups no longer list rows that
    // were just removed.
    LoadStructure(AChangeSet);
    LoadLookups();
    int failed = 0;
    TkwConnectionBase *conn = FFile.Conn();
    for (const QJsonArray &row : AChangeSet.Updated) {
        // One transaction per row: a row whose statements throw is rolled back alone and counts as
        // failed. A row refused by ApplyRow has written nothing before it returns false, so its
        // commit is empty.
        conn->BeginTrans();
        bool applied = false;
        try {
            applied = ApplyRow(AChangeSet, row);
            conn->CommitTrans();
        } catch (const std::exception &) {
            conn->RollbackTrans();
            applied = false;
        }
        if (!applied)
            ++failed;
        Progress(++position);
        if (stopped())
            return failed;
    }
    if (FTable.HasParent())
        RepairParents();
    // Fills the bar to the end whatever share RepairParents used.
    Progress(FProgressMax);
    return failed;
}

void TSyncChangeSetApplier::DeleteRow(const QString &AGUID, TDateTime ATime)
{
    // Keys are trimmed and upper-cased as in LoadRows; an unknown GUID is nothing to delete.
    const auto local = FRows.constFind(AGUID.trimmed().toUpper());
    if (local == FRows.cend())
        return;
    // Changed here after the other side deleted it: the change wins, and
    // reaches the other side as a row of this side's change set.
    if (!TDBUtils::IsNullDateTime(ATime) && Later(local->LastModificationTime, ATime))
        return;
    const int id = local->ID;
    TkwConnectionBase *conn = FFile.Conn();
    // Before a folder goes, links of records that lie in no other folder of the same type move to
    // that type's default folder. Nothing moves when the type has no default or this folder is the
    // default itself. E.g. a record only in folder 10 moves to the default, while one also in
    // folder 11 keeps its link to 10 as it was.
    if (FTable.Step == TSyncStep::Folder) {
        const Variant typeValue = FFile.Scalar(QStringLiteral("SELECT C_InfoTypeID FROM T_Folder WHERE C_ID = ?"),
                                               {Variant(id)});
        if (!typeValue.isNull()) {
            const int typeID = typeValue.toInt();
            const int defaultID = FFile.DefaultFolderID(typeID);
            if (defaultID != NullID && defaultID != id)
                conn->ExecuteNonQuery(
                    QStringLiteral("UPDATE T_InfoFolder SET C_FolderID=? WHERE C_InfoTypeID=? AND C_FolderID=? AND "
                                   "C_InfoID NOT IN (SELECT C_InfoID FROM T_InfoFolder WHERE C_InfoTypeID=? AND "
                                   "C_FolderID<>?)"),
                    {Variant(defaultID), Variant(typeID), Variant(id), Variant(typeID), Variant(id)});
        }
    }
    conn->ExecuteNonQuery(QStringLiteral("DELETE FROM ") + FTable.PhysicalTable + QStringLiteral(" WHERE C_ID=?"),
                          {Variant(id)});
    // Dropped from the index, so a later row with the same GUID is taken as new.
    FRows.erase(local);
}

void TSyncChangeSetApplier::LoadStructure(const TSyncChangeSet &AChangeSet)
{
    // The physical table's columns and types, keyed upper-case, are later matched with received
    // names and used to decide which rich-text columns exist.
    const IDataSetSourcePtr structure = FFile.Conn()->CreateDataHolder(FTable.PhysicalTable, false);
    TFields &fields = structure->DataSet()->Fields();
    for (int i = 0; i < fields.Count(); ++i)
        FLocalColumns.insert(fields.Field(i)->FieldName().toUpper(), fields.Field(i)->DataType());
    QStringList excluded;
    for (const QString &name : FTable.ExcludedColumns)
        excluded.append(name.toUpper());
    QSet<QString> seen;
    for (int i = 0; i < AChangeSet.Fields.Count(); ++i) {
        const QString name = AChangeSet.Fields.Name(i).toUpper();
        const auto local = FLocalColumns.constFind(name);
        // Received columns are copied only when not excluded, present locally, not a blob and not
        // already seen under another case; blob columns are left to RebuildRichText.
        if (excluded.contains(name) || local == FLocalColumns.cend() || local.value() == TFieldType::ftBlob ||
            seen.contains(name))
            continue;
        seen.insert(name);
        // Keeps the position in the received row with the name, so each row is read by index.
        FCopied.append({i, name, local.value()});
    }
}

// Maps each trimmed, upper-cased GUID of a table to its C_ID; where a GUID repeats, the row read
// last wins.
QHash<QString, int> TSyncChangeSetApplier::GUIDsOf(const QString &ATable) const
{
    QHash<QString, int> ids;
    const IDataSetSourcePtr rows =
        FFile.Conn()->ExecuteQuery(QStringLiteral("SELECT C_ID, C_GUID FROM ") + ATable, dstReader);
    for (; !rows->Eof(); rows->Next())
        ids.insert(rows->Fields().Field(1)->AsString().trimmed().toUpper(), rows->Fields().Field(0)->AsInteger());
    return ids;
}

QSet<int> TSyncChangeSetApplier::IDsOf(const QString &ATable) const
{
    QSet<int> ids;
    const IDataSetSourcePtr rows = FFile.Conn()->ExecuteQuery(QStringLiteral("SELECT C_ID FROM ") + ATable, dstReader);
    for (; !rows->Eof(); rows->Next())
        ids.insert(rows->Fields().Field(0)->AsInteger());
    return ids;
}

void TSyncChangeSetApplier::LoadRows()
{
    const IDataSetSourcePtr rows = FFile.Conn()->ExecuteQuery(
        QStringLiteral("SELECT C_ID, C_GUID, C_LastModificationTime, C_SyncFlag FROM ") + FTable.PhysicalTable,
        dstReader);
    // Each local row is kept with its ID, modification time and sync flag under its normalised
    // GUID.
    for (; !rows->Eof(); rows->Next())
        FRows.insert(rows->Fields().Field(1)->AsString().trimmed().toUpper(),
                     {rows->Fields().Field(0)->AsInteger(), rows->Fields().Field(2)->AsDateTime(),
                      rows->Fields().Field(3)->AsInteger()});
}

void TSyncChangeSetApplier::LoadLookups()
{
    TkwConnectionBase *conn = FFile.Conn();
    // The delete log is read only for a peer met before; for a new peer no local deletion can
    // override its rows.
    if (FPeer.Met) {
        const IDataSetSourcePtr deleted = conn->ExecuteQuery(
            QStringLiteral("SELECT C_InfoGUID, MAX(C_DeletedTime) FROM T_DeleteLog WHERE C_InfoTypeID = ? "
                           "GROUP BY C_InfoGUID"),
            {Variant(FRecordTypeID)}, dstReader);
        // The latest deletion time per GUID, so a record deleted twice is judged by its latest
        // deletion.
        for (; !deleted->Eof(); deleted->Next())
            FDeletedHere.insert(deleted->Fields().Field(0)->AsString().trimmed().toUpper(),
                                deleted->Fields().Field(1)->AsDateTime());
    }
    if (FTable.IsInfoObject)
        FFolders = GUIDsOf(QStringLiteral("T_Folder"));
    if (FTable.Step == TSyncStep::EventItem || FTable.Step == TSyncStep::Reminder)
        FEvents = GUIDsOf(QStringLiteral("T_Event"));
    if (FTable.Step == TSyncStep::Reminder) {
        FTasks = GUIDsOf(QStringLiteral("T_Task"));
        FEventTypeID = FFile.RecordTypeID(*TSyncTables::OfStep(TSyncStep::Event));
    }
    if (FLocalColumns.contains(QStringLiteral("C_LABELID")))
        FLabels = IDsOf(FTable.Step == TSyncStep::Task ? QStringLiteral("T_TaskLabel") : QStringLiteral("T_EventLabel"));
    FCalendars = IDsOf(QStringLiteral("T_Calendar"));
    // The Gregorian calendar with the lowest ID; with none, FGregorianCalendarID keeps the value
    // it already had.
    const Variant gregorian = FFile.Scalar(
        QStringLiteral("SELECT C_ID FROM T_Calendar WHERE C_IsGregorianCalendar = ? ORDER BY C_ID"), {Variant(1)});
    if (!gregorian.isNull())
        FGregorianCalendarID = gregorian.toInt();
    FUsers = IDsOf(QStringLiteral("T_User"));
}

Variant TSyncChangeSetApplier::DecodeValue(const QJsonValue &AValue, TFieldType AType) const
{
    // JSON null or a missing value becomes an empty Variant, written as SQL NULL.
    if (AValue.isNull() || AValue.isUndefined())
        return Variant();
    switch (AType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        return Variant(AValue.toInt());
    case TFieldType::ftLargeint:
        return Variant(static_cast<qint64>(AValue.toDouble()));
    case TFieldType::ftBoolean:
        return Variant(AValue.toBool());
    case TFieldType::ftFloat:
        return Variant(AValue.toDouble());
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        // Dates and times get the same millisecond rounding as the received modification time.
        return Variant(TJSONDataSetFields::RoundToMillisecond(AValue.toDouble()));
    default:
        return Variant(AValue.toString());
    }
}

// Fills AValues from the copied columns, then resolves the references given by GUID. It returns
// false, before anything is written, when an event item's event or a reminder's owner is not in
// the file. For info objects AFolderID becomes the type's default folder on an empty folder GUID
// and NullID on an unknown one, which means no link.
bool TSyncChangeSetApplier::CopyValues(const TSyncChangeSet &AChangeSet, const QJsonArray &ARow,
                                       QHash<QString, Variant> &AValues, int &AFolderID)
{
    const TJSONDataSetFields &fields = AChangeSet.Fields;
    for (const TCopiedColumn &column : FCopied)
        AValues.insert(column.Name, DecodeValue(ARow.at(column.Index), column.Type));

    // References by GUID.
    AFolderID = NullID;
    if (FTable.Step == TSyncStep::EventItem) {
        const int eventID = FEvents.value(fields.GetStrValue(QStringLiteral("C_EventGUID"), ARow).toUpper(), NullID);
        if (eventID == NullID)
            return false;
        AValues.insert(QStringLiteral("C_EVENTID"), Variant(eventID));
    } else if (FTable.Step == TSyncStep::Reminder) {
        const QString owner = fields.GetStrValue(QStringLiteral("C_InfoGUID"), ARow).toUpper();
        // The owner list is chosen by record type: an event's type ID picks events, anything else
        // picks tasks.
        const bool ofEvent = fields.GetIntValue(QStringLiteral("C_InfoTypeID"), ARow) == FEventTypeID;
        const int ownerID = owner.isEmpty() ? NullID : (ofEvent ? FEvents : FTasks).value(owner, NullID);
        if (ownerID == NullID)
            return false;
        AValues.insert(QStringLiteral("C_INFOID"), Variant(ownerID));
    } else if (FTable.IsInfoObject) {
        const QString folder = fields.GetStrValue(QStringLiteral("C_FolderGUID"), ARow).toUpper();
        AFolderID = folder.isEmpty() ? FFile.DefaultFolderID(FRecordTypeID) : FFolders.value(folder, NullID);
    }

    // Keys of this file that the other side may not have: the default
    // label, the Gregorian calendar, the logged-in user.
    const auto mapUnknown = [&](const QString &AColumn, const QSet<int> &AKnown, int AReplacement) {
        // Replaces only a value that was received, is not null and is unknown here; e.g.
        // C_CALENDARID 7 against local calendars {1, 2} becomes the Gregorian calendar's ID, and
        // an unknown label becomes 1.
        const auto value = AValues.find(AColumn);
        if (value != AValues.end() && !value->isNull() && !AKnown.contains(value->toInt()))
            *value = Variant(AReplacement);
    };
    mapUnknown(QStringLiteral("C_LABELID"), FLabels, 1);
    for (const char *column : {"C_CALENDARID", "C_BIRTHDAYCALENDARID", "C_ANNIVERSARYCALENDARID"})
        mapUnknown(QString::fromLatin1(column), FCalendars, FGregorianCalendarID);
    for (const char *column : {"C_CREATOR", "C_MODIFIER", "C_ASSIGNEDTO", "C_USERID"})
        mapUnknown(QString::fromLatin1(column), FUsers, FFile.UserID());

    // Secret columns travel enciphered under the file password, which both
    // files share (the handshake proved it): they are written as they came.
    return true;
}

// Works on each pair of plain and rich text columns the local table has, deciding whether the rich
// text must be made again from the plain text.
void TSyncChangeSetApplier::RebuildRichText(const QJsonArray &ARow, const TSyncChangeSet &AChangeSet, int ALocalID,
                                            QHash<QString, Variant> &AValues)
{
    for (const TRichTextColumns &columns : RichTextColumns()) {
        if (!FLocalColumns.contains(columns.Plain) || !FLocalColumns.contains(columns.Rich))
            continue;
        // The local plain text and whether the rich text is there, for a row
        // that exists.
        QString localPlain;
        bool localRich = false;
        if (ALocalID != NullID) {
            // Reads only whether the rich text is null, not its content.
            const IDataSetSourcePtr local = FFile.Conn()->ExecuteQuery(
                QStringLiteral("SELECT ") + columns.Plain + QStringLiteral(", CASE WHEN ") + columns.Rich +
                    QStringLiteral(" IS NULL THEN 0 ELSE 1 END FROM ") + FTable.PhysicalTable +
                    QStringLiteral(" WHERE C_ID = ?"),
                {Variant(ALocalID)}, dstReader);
            if (!local->Eof()) {
                localPlain = local->Fields().Field(0)->AsString();
                localRich = local->Fields().Field(1)->AsInteger() != 0;
            }
        }
        const bool plainReceived = AValues.contains(columns.Plain);
        QString plain = plainReceived ? AValues.value(columns.Plain).toString() : localPlain;
        bool rebuild = false;
        if (FPeer.ProgType == TProgType::FMX) {
            const QString mobile = AChangeSet.Fields.GetStrValue(columns.Mobile, ARow);
            // From a mobile peer, a non-empty mobile text replaces the plain text and is rebuilt.
            // Only a mobile text equal to the plain text over an existing rich text is left alone:
            // "abc" against plain "abc" with rich text present keeps it, while without rich text
            // it is rebuilt.
            if (FLocalColumns.contains(columns.Mobile) && !mobile.isEmpty() && !(plain == mobile && localRich)) {
                plain = mobile;
                AValues.insert(columns.Plain, Variant(plain));
                rebuild = true;
            }
        } else {
            // Between desktops only the plain text travels: a new row, or a
            // plain text that differs from the local one, gets its rich text
            // made of it (the old one would show and be saved back).
            rebuild = !plain.isEmpty() && (!localRich || (plainReceived && plain != localPlain));
        }
        if (rebuild)
            AValues.insert(columns.Rich, Variant(RichTextOf(plain)));
    }
}

// Inserts a row that is new here, or updates an existing one when the other side's change is
// later. It returns false only when CopyValues cannot resolve a required reference; a row skipped
// because of a local deletion or an older time still returns true.
bool TSyncChangeSetApplier::ApplyRow(const TSyncChangeSet &AChangeSet, const QJsonArray &ARow)
{
    TkwConnectionBase *conn = FFile.Conn();
    // The GUID is stored as received; only the lookup key is upper-cased.
    const QString guid = AChangeSet.Fields.GetStrValue(CGUID, ARow);
    const QString key = guid.toUpper();
    const TDateTime remoteTime = AChangeSet.Fields.GetDateTimeValue(CLastModificationTime, ARow);
    QHash<QString, Variant> values;
    int folderID = NullID;
    const auto local = FRows.find(key);

    if (local == FRows.end()) {
        // Deleted here after the other side changed it: the deletion wins,
        // and reaches the other side in this side's change set.
        const auto deleted = FDeletedHere.constFind(key);
        // E.g. deleted here at 10:00 and changed there at 09:59: the row stays deleted; changed
        // there at 10:01, it is made again.
        if (deleted != FDeletedHere.cend() && !Later(remoteTime, deleted.value()))
            return true;
        if (!CopyValues(AChangeSet, ARow, values, folderID))
            return false;
        RebuildRichText(ARow, AChangeSet, NullID, values);
        if (FTable.Step == TSyncStep::StickyNote) {
            // A new sticky note gets this side's default settings and bounds, not values from the
            // other side.
            values.insert(QStringLiteral("C_SETTINGS"), Variant(TStickyNoteSettings::GetDefaultStickyNoteSettings()));
            values.insert(QStringLiteral("C_FORMBOUNDS"),
                          Variant(TStickyNoteFormBounds::GetDefaultStickyNoteFormBounds()));
        }
        const int id = FFile.NextID(FTable.PhysicalTable);
        values.insert(QStringLiteral("C_ID"), Variant(id));
        // Event items and reminders get no creator or modifier; every other new row is credited to
        // the logged-in user, over any received value.
        if (FTable.Step != TSyncStep::EventItem && FTable.Step != TSyncStep::Reminder) {
            values.insert(QStringLiteral("C_CREATOR"), Variant(FFile.UserID()));
            values.insert(QStringLiteral("C_MODIFIER"), Variant(FFile.UserID()));
        }
        values.insert(QStringLiteral("C_GUID"), Variant(guid));
        // New rows are flagged 2 and updated ones 1; both are nonzero, which the folder-link step
        // below reads for later rows of the same record.
        values.insert(CSyncFlag, Variant(2));
        QString parentGUID;
        if (FTable.HasParent()) {
            parentGUID = AChangeSet.Fields.GetStrValue(QStringLiteral("C_ParentGUID"), ARow).toUpper();
            const auto parent = parentGUID.isEmpty() ? FRows.cend() : FRows.constFind(parentGUID);
            // A parent not yet known here is left NULL for now and queued for repair below.
            values.insert(QStringLiteral("C_PARENTID"), parent == FRows.cend() ? Variant() : Variant(parent->ID));
        }
        QStringList names = values.keys();
        // The sorted names give the same statement text for the same columns; marks and parameters
        // come from the same loop, so they line up either way.
        names.sort();
        QStringList marks;
        QList<Variant> params;
        for (const QString &name : names) {
            marks.append(QStringLiteral("?"));
            params.append(values.value(name));
        }
        conn->ExecuteNonQuery(QStringLiteral("INSERT INTO ") + FTable.PhysicalTable + QStringLiteral(" (") +
                                  names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')',
                              params);
        if (OnTableModified)
            OnTableModified(FTable.PhysicalTable);
        // Added to the index so later rows of this set, such as its children or a second row of
        // the same record, find it.
        FRows.insert(key, {id, remoteTime, 2});
        if (!parentGUID.isEmpty() && !FRows.contains(parentGUID))
            FParentRepairs.append({id, parentGUID});
        // A new row has no links yet, so none are cleared or checked.
        if (folderID != NullID)
            LinkFolder(id, folderID, false, false);
        return true;
    }

    // The row exists: the later change wins, an equal time keeps ours.
    const TLocalRow row = local.value();
    bool written = false;
    if (Later(remoteTime, row.LastModificationTime)) {
        if (!CopyValues(AChangeSet, ARow, values, folderID))
            return false;
        RebuildRichText(ARow, AChangeSet, row.ID, values);
        // The local ID stays, and the parent is left as the file has it, since received IDs mean
        // nothing here.
        values.remove(QStringLiteral("C_ID"));
        values.remove(QStringLiteral("C_PARENTID"));
        values.insert(CSyncFlag, Variant(1));
        QStringList names = values.keys();
        names.sort();
        QStringList sets;
        QList<Variant> params;
        for (const QString &name : names) {
            sets.append(name + QStringLiteral("=?"));
            params.append(values.value(name));
        }
        params.append(Variant(row.ID));
        conn->ExecuteNonQuery(QStringLiteral("UPDATE ") + FTable.PhysicalTable + QStringLiteral(" SET ") +
                                  sets.join(u',') + QStringLiteral(" WHERE C_ID=?"),
                              params);
        if (OnTableModified)
            OnTableModified(FTable.PhysicalTable);
        // The cached row takes the remote time, so a second row of the same record in this set is
        // compared against it.
        local->LastModificationTime = remoteTime;
        local->SyncFlag = 1;
        written = true;
    } else if (FTable.IsInfoObject) {
        const QString folder = AChangeSet.Fields.GetStrValue(QStringLiteral("C_FolderGUID"), ARow).toUpper();
        // A row kept as ours still works out its folder for the link step below.
        folderID = folder.isEmpty() ? FFile.DefaultFolderID(FRecordTypeID) : FFolders.value(folder, NullID);
    }
    // Folder links follow the row that was written in this exchange (a
    // record in two folders arrives as two rows); a row kept as ours keeps
    // its links.
    if (folderID != NullID && (written || row.SyncFlag != 0))
        LinkFolder(row.ID, folderID, row.SyncFlag == 0, row.SyncFlag != 0);
    return true;
}

void TSyncChangeSetApplier::LinkFolder(int AInfoID, int AFolderID, bool AReplaceLinks, bool AMayExist)
{
    TkwConnectionBase *conn = FFile.Conn();
    // Replacing drops all of the record's links of this type before the one given is added.
    if (AReplaceLinks)
        conn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoTypeID=? AND C_InfoID=?"),
                              {Variant(FRecordTypeID), Variant(AInfoID)});
    // The count query runs only when a link may already be there; otherwise the insert is made at
    // once.
    const bool exists =
        AMayExist && FFile.Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoTypeID=? AND "
                                                 "C_InfoID=? AND C_FolderID=?"),
                                  {Variant(FRecordTypeID), Variant(AInfoID), Variant(AFolderID)})
                                 .toInt() > 0;
    if (!exists)
        conn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID,C_InfoID,C_FolderID) VALUES (?,?,?)"),
                              {Variant(FRecordTypeID), Variant(AInfoID), Variant(AFolderID)});
}

void TSyncChangeSetApplier::RepairParents()
{
    // Runs after every row is in, so a parent that came later in the set is now in FRows.
    for (const auto &[id, parentGUID] : FParentRepairs) {
        // A parent that is the row itself or lies below it would close a
        // circle: the row stays at the top level, as one whose parent never
        // arrived.
        const auto parent = FRows.constFind(parentGUID);
        // E.g. a row 5 whose parent 8 already lies below 5 gives LiesUnder(8, 5) true, and so does
        // a parent equal to the row, LiesUnder(5, 5); either way the update is skipped.
        if (parent != FRows.cend() && !LiesUnder(parent->ID, id))
            FFile.Conn()->ExecuteNonQuery(QStringLiteral("UPDATE ") + FTable.PhysicalTable +
                                              QStringLiteral(" SET C_ParentID=? WHERE C_ID=?"),
                                          {Variant(parent->ID), Variant(id)});
        // Checked after each repair, so a stop leaves the remaining rows at the top level.
        if (Terminated && Terminated())
            return;
    }
}

// Walks up from AID, reading one parent per step from the table, and answers whether AAncestorID
// is reached.
bool TSyncChangeSetApplier::LiesUnder(int AID, int AAncestorID) const
{
    // Up the parents as they stand now; a circle already in the file ends
    // the walk.
    QSet<int> passed;
    for (int key = AID; key != NullID && !passed.contains(key);) {
        if (key == AAncestorID)
            return true;
        passed.insert(key);
        const Variant parent = FFile.Scalar(QStringLiteral("SELECT C_ParentID FROM ") + FTable.PhysicalTable +
                                                QStringLiteral(" WHERE C_ID=?"),
                                            {Variant(key)});
        // A NULL parent ends the walk at the top level.
        key = parent.isNull() ? NullID : parent.toInt();
    }
    return false;
}
