/*
 * Tests that one row of each sync table travels from one file to the other with its references
 * rebuilt on the receiving side, and that a circle of task parents arriving from the other side is
 * broken there. AddRow writes a row straight into a table, fills each NOT NULL column the caller
 * left out by reading the column list from the Firebird system tables, and returns the new ID. The
 * tests then file the records into their type's default folder, link references by ID, run a
 * one-way exchange, and query the receiver by GUID through ValueOf.
 */
#include "tests/services/sync/TwoFilesFixture.h"

namespace {
// Inserts a row with the GUID and the given values; every other NOT NULL
// column without default gets 0, the time or a text. Returns the new ID.
int AddRow(TVxDBFileBase &AFile, const QString &ATable, const QString &AGUID, const QHash<QString, Variant> &AValues)
{
    // The new ID comes from the file's own counter for the table, so the row cannot collide with
    // existing IDs; the caller's C_ID or C_GUID, if given, is overwritten by the two inserts
    // below.
    const TSyncLocalFile file = TSyncLocalFile::Of(AFile);
    QHash<QString, Variant> values = AValues;
    const int id = file.NextID(ATable);
    values.insert(QStringLiteral("C_ID"), id);
    values.insert(QStringLiteral("C_GUID"), AGUID);
    // Firebird keeps unquoted table names in upper case, so the name is upper-cased to match
    // RDB$RELATION_NAME. A column counts only if it is NOT NULL on either itself or its domain,
    // and has a default on neither.
    const IDataSetSourcePtr columns = AFile.Conn()->ExecuteQuery(
        QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f "
                       "ON rf.RDB$FIELD_SOURCE = f.RDB$FIELD_NAME WHERE rf.RDB$RELATION_NAME = ? AND "
                       "(rf.RDB$NULL_FLAG = 1 OR f.RDB$NULL_FLAG = 1) AND rf.RDB$DEFAULT_SOURCE IS NULL AND "
                       "f.RDB$DEFAULT_SOURCE IS NULL"),
        {ATable.toUpper()}, dstReader);
    // RDB$FIELD_NAME is a padded CHAR, which is why the query trims it before it is compared with
    // the caller's keys.
    for (; !columns->Eof(); columns->Next()) {
        const QString name = columns->Fields().Field(0)->AsString();
        bool known = false;
        // The comparison ignores case because the system tables return names such as C_INFOTYPEID,
        // while callers pass C_InfoTypeID; a plain hash lookup would miss the match and overwrite
        // the caller's value with a filler.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            known = known || it.key().compare(name, Qt::CaseInsensitive) == 0;
        if (known)
            continue;
        const int type = columns->Fields().Field(1)->AsInteger();
        // The filler depends only on the field type code: 35 gets a date, 14 and 37 get the text
        // "x", and any other type gets 0, or 1 if the name ends in CALENDARID.
        if (type == 35)
            values.insert(name, TDateTimeConv::EncodeDate(2026, 6, 1));
        else if (type == 14 || type == 37)
            values.insert(name, QStringLiteral("x"));
        else if (name.endsWith(QStringLiteral("CALENDARID"), Qt::CaseInsensitive))
            values.insert(name, 1);
        else
            values.insert(name, 0);
    }
    QStringList names, marks;
    QList<Variant> params;
    // The names, placeholders and parameters are appended in the same pass over the hash, so the
    // column list and the bound values stay in the same order even though the hash order is
    // arbitrary.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names.append(it.key());
        marks.append(QStringLiteral("?"));
        params.append(it.value());
    }
    TwoFilesFixtureAccess::Exec(AFile, QStringLiteral("INSERT INTO ") + ATable + QStringLiteral(" (") +
                                           names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')',
                                params);
    return id;
}

// Runs a query with the GUID as its only parameter on the given file and returns the single value
// it yields.
QVariant ValueOf(TVxDBFileBase &AFile, const QString &ASQL, const QString &AGUID)
{
    return TSyncLocalFile::Of(AFile).Scalar(ASQL, {AGUID});
}
} // namespace

using SyncEveryTableTest = TwoFilesFixture;

// One row of each of the fourteen tables travels, with its references
// resolved on the receiving side: an event item to its event, a reminder to
// its task, a task to a parent that arrives after it, records to their
// folders; a new sticky note gets the default settings.
TEST_F(SyncEveryTableTest, EveryTableTravelsWithItsReferences)
{
    const TSyncLocalFile a = Sync(A());
    QHash<QString, QString> guids;
    // One fresh GUID per physical table, kept so the receiving side can be queried for each
    // table's row after the exchange.
    for (const TSyncTableInfo &table : TSyncTables::All())
        guids.insert(table.PhysicalTable, NewGUID());
    const QString parentTask = NewGUID();

    // Files a record into its type's default folder in A, since a record only travels once it is
    // filed.
    const auto file = [&](const TSyncTableInfo &ATable, int AID) {
        const int type = a.RecordTypeID(ATable);
        Exec(A(), QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (?,?,?)"),
             {type, AID, a.DefaultFolderID(type)});
    };
    // These stay 0 until the Event and Task rows are written, so the test relies on All() listing
    // Event before EventItem and Task before Reminder; in any other order the child would point at
    // ID 0.
    int eventID = 0, taskID = 0;
    for (const TSyncTableInfo &table : TSyncTables::All()) {
        const QString &name = table.PhysicalTable;
        QHash<QString, Variant> values;
        if (table.Step == TSyncStep::Folder) {
            // A folder for type 1 that is not the default one, so it arrives as an ordinary folder
            // rather than as the type's default.
            values = {{QStringLiteral("C_InfoTypeID"), 1}, {QStringLiteral("C_IsDefault"), 0}};
        } else if (table.Step == TSyncStep::EventItem) {
            values = {{QStringLiteral("C_EventID"), eventID}};
        } else if (table.Step == TSyncStep::Reminder) {
            values = {{QStringLiteral("C_UserID"), 1},
                      {QStringLiteral("C_InfoTypeID"), a.RecordTypeID(*TSyncTables::OfStep(TSyncStep::Task))},
                      {QStringLiteral("C_InfoID"), taskID}};
        } else if (table.Step == TSyncStep::Contact) {
            // The two calendar references are set to 1 explicitly, the same value AddRow gives any
            // other column ending in CALENDARID.
            values = {{QStringLiteral("C_BirthdayCalendarID"), 1}, {QStringLiteral("C_AnniversaryCalendarID"), 1}};
        }
        const int id = AddRow(A(), name, guids.value(name), values);
        if (table.IsInfoObject)
            file(table, id);
        if (table.Step == TSyncStep::Event)
            eventID = id;
        // The parent task is inserted after its child and so gets the higher ID, which makes the
        // receiver meet the child before the parent it refers to.
        if (table.Step == TSyncStep::Task) {
            taskID = id;
            // The parent is made after its child, so it arrives later.
            const int parentID = AddRow(A(), name, parentTask, {});
            file(table, parentID);
            Exec(A(), QStringLiteral("UPDATE T_Task SET C_ParentID = ? WHERE C_ID = ?"), {parentID, id});
        }
    }

    // LocalToRemote writes only B, so only the participant's result and failed-row count are
    // checked.
    const TOutcome outcome = Exchange(A(), B(), TSynchronizeDirection::LocalToRemote);
    ASSERT_TRUE(outcome.ParticipantDone) << outcome.ParticipantFailure.toStdString();
    EXPECT_EQ(outcome.ParticipantFailedRows, 0);
    // Exactly one row per GUID in B shows that each table's row arrived once and was not
    // duplicated.
    for (const TSyncTableInfo &table : TSyncTables::All())
        EXPECT_EQ(ValueOf(B(), QStringLiteral("SELECT COUNT(*) FROM ") + table.PhysicalTable +
                                   QStringLiteral(" WHERE C_GUID = ?"),
                          guids.value(table.PhysicalTable))
                      .toInt(),
                  1)
            << table.PhysicalTable.toStdString();
    // The links on B are checked through GUIDs, because IDs on B are assigned locally and need not
    // match A's.
    EXPECT_EQ(ValueOf(B(), QStringLiteral("SELECT e.C_GUID FROM T_EventItem i, T_Event e WHERE i.C_EventID = e.C_ID "
                                          "AND i.C_GUID = ?"),
                      guids.value(QStringLiteral("T_EventItem")))
                  .toString()
                  .trimmed(),
              guids.value(QStringLiteral("T_Event")));
    EXPECT_EQ(ValueOf(B(), QStringLiteral("SELECT t.C_GUID FROM T_Reminder r, T_Task t WHERE r.C_InfoID = t.C_ID "
                                          "AND r.C_GUID = ?"),
                      guids.value(QStringLiteral("T_Reminder")))
                  .toString()
                  .trimmed(),
              guids.value(QStringLiteral("T_Task")));
    EXPECT_EQ(ValueOf(B(), QStringLiteral("SELECT p.C_GUID FROM T_Task c, T_Task p WHERE c.C_ParentID = p.C_ID AND "
                                          "c.C_GUID = ?"),
                      guids.value(QStringLiteral("T_Task")))
                  .toString()
                  .trimmed(),
              parentTask);
    // The sticky note was created in A with no settings or bounds given, so non-null values here
    // were supplied on B.
    EXPECT_EQ(ValueOf(B(), QStringLiteral("SELECT COUNT(*) FROM T_StickyNote WHERE C_Settings IS NOT NULL AND "
                                          "C_FormBounds IS NOT NULL AND C_GUID = ?"),
                      guids.value(QStringLiteral("T_StickyNote")))
                  .toInt(),
              1);
    // Only the participant was written; its rows are no longer flagged.
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_SyncFlag <> 0")).toInt(), 0);
}

// Tasks whose parents run in a circle on the other side (each the parent of
// the next): the parent repair does not close the circle here. The task
// whose parent would close it stays at the top level, the others keep their
// parents, and every walk up the parents here ends.
TEST_F(SyncEveryTableTest, ATaskCircleReceivedIsBrokenAtTheTop)
{
    const TSyncLocalFile a = Sync(A());
    // The circle tasks are filed under the task type's default folder so that they travel at all.
    const int type = a.RecordTypeID(*TSyncTables::OfStep(TSyncStep::Task));
    QList<int> ids;
    QStringList guids;
    for (int i = 0; i < 3; ++i) {
        guids << NewGUID();
        ids << AddRow(A(), QStringLiteral("T_Task"), guids.last(), {});
        Exec(A(), QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (?,?,?)"),
             {type, ids.last(), a.DefaultFolderID(type)});
    }
    // Each task gets the one two places ahead as its parent: task 0 gets 2, task 1 gets 0, task 2
    // gets 1, so walking up from any of them returns to it after three steps.
    for (int i = 0; i < 3; ++i)
        Exec(A(), QStringLiteral("UPDATE T_Task SET C_ParentID = ? WHERE C_ID = ?"), {ids[(i + 2) % 3], ids[i]});
    // And one that is its own parent.
    const QString self = NewGUID();
    // A self-parented task is a circle of length one and is checked separately below.
    const int selfID = AddRow(A(), QStringLiteral("T_Task"), self, {});
    Exec(A(), QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (?,?,?)"),
         {type, selfID, a.DefaultFolderID(type)});
    Exec(A(), QStringLiteral("UPDATE T_Task SET C_ParentID = ? WHERE C_ID = ?"), {selfID, selfID});

    const TOutcome outcome = Exchange(A(), B(), TSynchronizeDirection::LocalToRemote);
    ASSERT_TRUE(outcome.ParticipantDone) << outcome.ParticipantFailure.toStdString();
    int atTop = 0;
    for (const QString &guid : guids) {
        SCOPED_TRACE(guid.toStdString());
        QStringList passed;
        QString at = guid;
        // The walk stops at a task with no parent, at a GUID already passed, or after four steps;
        // with three tasks, only a circle stops it with a GUID still in hand.
        while (!at.isEmpty() && !passed.contains(at) && passed.size() <= 3) {
            passed << at;
            at = ValueOf(B(), QStringLiteral("SELECT p.C_GUID FROM T_Task c, T_Task p WHERE c.C_ParentID = p.C_ID "
                                             "AND c.C_GUID = ?"),
                         at)
                     .toString()
                     .trimmed();
        }
        // An empty GUID means the walk reached a task without a parent; anything else means it
        // came back to a task already passed.
        EXPECT_TRUE(at.isEmpty()) << "the parents run in a circle";
        atTop += ValueOf(B(), QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_ParentID IS NULL AND C_GUID = ?"),
                         guid)
                     .toInt();
    }
    // Of the three circle tasks, exactly one loses its parent; the other two keep theirs, which is
    // what makes every walk end at that one.
    EXPECT_EQ(atTop, 1);
    // The self-parented task must be left with no parent on B.
    EXPECT_EQ(ValueOf(B(), QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_ParentID IS NULL AND C_GUID = ?"), self)
                  .toInt(),
              1);
}
