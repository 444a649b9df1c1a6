/*
 * Builds the outgoing change set of one table as a JSON object with an "Updated" and a "Deleted"
 * data set. Build picks one or two SELECT statements by the table's sync step. Each statement
 * keeps only rows whose C_SyncFlag is at most zero and, unless the last sync time is null, rows
 * changed after it. The first statement's rows start the data set and the rows of any further
 * statement are appended to it. DeletedSince then reads the deletion log for the record type and
 * drops the GUIDs whose records are in the table again.
 */
#include "services/sync/SyncChangeSetBuilder.h"

#include "foundation/data/DBUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "services/sync/SyncDataSetJSON.h"
#include "services/sync/SyncLocalFile.h"
#include "services/sync/SyncTables.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSet>

namespace {
// Renders an integer as SQL text of the connection, so record type IDs can be spliced into the
// statements.
QString Int(TkwConnectionBase *AConn, int AValue)
{
    return AConn->IntToSQL(AValue);
}

// The deletion log of a table after ASince (nothing when it is null): the
// latest time of each GUID whose record is not in the table.
QJsonObject DeletedSince(const TSyncLocalFile &AFile, const TSyncTableInfo &ATable, int ATypeID, TDateTime ASince)
{
    TkwConnectionBase *conn = AFile.Conn();
    // A null ASince adds " AND 1<>1", a condition no row meets, so the same statement runs but
    // yields no deletions.
    const bool none = TDBUtils::IsNullDateTime(ASince);
    // Grouping by GUID keeps one row a GUID with its latest time: a GUID logged at two times is
    // sent once, with the later one.
    QJsonObject deleted = TSyncDataSetJSON::FromRows(conn->ExecuteQuery(
        QStringLiteral("SELECT C_InfoGUID, MAX(C_DeletedTime) AS C_DeletedTime FROM T_DeleteLog WHERE C_InfoTypeID=") +
            Int(conn, ATypeID) +
            (none ? QStringLiteral(" AND 1<>1") : QStringLiteral(" AND C_DeletedTime > ") + conn->DateTimeToSQL(ASince)) +
            QStringLiteral(" GROUP BY C_InfoGUID"),
        dstReader));
    const QJsonArray rows = deleted.value(QStringLiteral("Data")).toArray();
    // With no logged deletions there is nothing to filter, so the table itself is not read.
    if (rows.isEmpty())
        return deleted;
    // A record that came back after its deletion (a later edit won) is no
    // longer deleted.
    QSet<QString> present;
    const IDataSetSourcePtr guids =
        conn->ExecuteQuery(QStringLiteral("SELECT C_GUID FROM ") + ATable.PhysicalTable, dstReader);
    // GUIDs are trimmed and upper-cased on both sides, so case or padding that differs between the
    // log and the table still matches.
    for (; !guids->Eof(); guids->Next())
        present.insert(guids->Fields().Field(0)->AsString().trimmed().toUpper());
    QJsonArray gone;
    for (const QJsonValue &row : rows)
        if (!present.contains(row.toArray().at(0).toString().trimmed().toUpper()))
            gone.append(row);
    deleted.insert(QStringLiteral("Data"), gone);
    // HasData has to follow the filtered rows, because Build drops the whole change set when both
    // parts report none.
    deleted.insert(QStringLiteral("HasData"), !gone.isEmpty());
    return deleted;
}
} // namespace

QJsonObject TSyncChangeSetBuilder::Build(const TSyncLocalFile &AFile, const TSyncTableInfo &ATable,
                                         TDateTime ALastSyncTime, TDateTime ADeletedSince)
{
    TkwConnectionBase *conn = AFile.Conn();
    // A null last sync time means the first exchange: no time condition is added, so every row not
    // flagged is sent.
    const bool first = TDBUtils::IsNullDateTime(ALastSyncTime);
    const QString since =
        first ? QString() : QStringLiteral(" AND t1.C_LastModificationTime > ") + conn->DateTimeToSQL(ALastSyncTime);
    const int typeID = AFile.RecordTypeID(ATable);

    QList<QString> queries;
    // Each step joins the GUIDs the receiver needs to resolve references: folders get their
    // parent's, event items their event's, tasks their parent's and folder's, reminders their
    // owner's, and other tables their folder's.
    switch (ATable.Step) {
    case TSyncStep::Folder:
        // Default folders are left out, since Check on the receiving side refuses any received
        // default folder.
        queries << QStringLiteral("SELECT t1.*, t2.C_GUID as C_ParentGUID FROM T_Folder t1 LEFT JOIN T_Folder t2 "
                                  "ON t1.C_ParentID=t2.C_ID WHERE t1.C_SyncFlag <= 0 AND t1.C_IsDefault = ") +
                       conn->BoolToSQL(false) + since;
        break;
    case TSyncStep::EventItem:
        queries << QStringLiteral("SELECT t1.*,t2.C_GUID as C_EventGUID FROM T_EventItem t1, T_Event t2 "
                                  "WHERE t1.C_SyncFlag <= 0 AND t1.C_EventID = t2.C_ID") +
                       since;
        break;
    case TSyncStep::Task:
        // The time condition sits inside the subquery, where the task table is t1. The join with
        // T_InfoFolder yields one row for each folder a task is in.
        queries << QStringLiteral("SELECT t3.*,t5.C_GUID as C_FolderGUID FROM (SELECT t1.*, t2.C_GUID as "
                                  "C_ParentGUID FROM T_Task t1 LEFT JOIN T_Task t2 ON t1.C_ParentID = t2.C_ID "
                                  "WHERE t1.C_SyncFlag <= 0 ") +
                       since +
                       QStringLiteral(") t3, T_InfoFolder t4, T_Folder t5 WHERE t4.C_InfoTypeID=") +
                       Int(conn, typeID) +
                       QStringLiteral(" AND t3.C_ID = t4.C_InfoID AND t4.C_FolderID = t5.C_ID");
        break;
    // A reminder belongs to an event or to a task, told apart by C_InfoTypeID. One statement is
    // built for each owner table and their rows go into one data set.
    case TSyncStep::Reminder: {
        const TSyncTableInfo *events = TSyncTables::OfStep(TSyncStep::Event);
        const TSyncTableInfo *tasks = TSyncTables::OfStep(TSyncStep::Task);
        const auto ofOwner = [&](const QString &AOwnerTable, int AOwnerType) {
            return QStringLiteral("SELECT t1.*, t2.C_GUID AS C_InfoGUID FROM T_Reminder t1, ") + AOwnerTable +
                   QStringLiteral(" t2 WHERE t1.C_SyncFlag <= 0 AND t1.C_InfoTypeID = ") + Int(conn, AOwnerType) +
                   QStringLiteral(" AND t1.C_InfoID=t2.C_ID ") + since;
        };
        queries << ofOwner(QStringLiteral("T_Event"), AFile.RecordTypeID(*events))
                << ofOwner(QStringLiteral("T_Task"), AFile.RecordTypeID(*tasks));
        break;
    }
    default:
        queries << QStringLiteral("SELECT t1.*,t3.C_GUID as C_FolderGUID FROM ") + ATable.PhysicalTable +
                       QStringLiteral(" t1, T_InfoFolder t2, T_Folder t3 WHERE t1.C_SyncFlag <= 0 AND "
                                      "t2.C_InfoTypeID=") +
                       Int(conn, typeID) +
                       QStringLiteral(" AND t1.C_ID = t2.C_InfoID AND t2.C_FolderID = t3.C_ID ") + since;
        break;
    }

    // Appending relies on every statement of a step returning the same columns. Both reminder
    // statements select T_Reminder's columns plus C_InfoGUID.
    QJsonObject updated = TSyncDataSetJSON::FromRows(conn->ExecuteQuery(queries.first(), dstReader));
    for (int i = 1; i < queries.size(); ++i)
        TSyncDataSetJSON::AppendRows(updated, conn->ExecuteQuery(queries[i], dstReader));

    // The deletion log is read with the record type of this table itself, for reminders too.
    const QJsonObject deleted = DeletedSince(AFile, ATable, typeID, ADeletedSince);
    if (!updated.value(QStringLiteral("HasData")).toBool() && !deleted.value(QStringLiteral("HasData")).toBool())
        return {};
    return QJsonObject{{QStringLiteral("Updated"), updated}, {QStringLiteral("Deleted"), deleted}};
}
