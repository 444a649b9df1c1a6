/*
 * Converts a file of the previous Firebird format into a new file of the current format. The
 * original file is opened through the factory and the new file is created with the same password.
 * Prepare then maps record-type and calendar keys by GUID, empties the default rows and drops two
 * parent constraints, and CopyTable copies each table in slices ordered by C_ID inside one
 * transaction per table. CopyRow fills renamed and mapped columns, and a row hook adds each
 * table's own changes. Afterwards the generators are raised to the copied keys and the constraints
 * are added back. When memory runs out, the whole conversion starts over with slices of one row.
 */
#include "converters/Vx3FirebirdDBFileUpgrader.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "converters/Vx3TextFit.h"
#include "datafile/options/GlobalFileOptions.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "foundation/KwUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "platform/core/CodePage.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>

#include <climits>
#include <new>

namespace
{
Q_LOGGING_CATEGORY(lcVx3Upgrade, "qab.converters.vx3")

const QStringList &Vx3LinkTables()
{
    // Tables without C_ID, read in one query.
    static const QStringList tables{QStringLiteral("T_InfoFolder"), QStringLiteral("T_InfoContact"),
                                    QStringLiteral("T_ContactEvent"), QStringLiteral("T_UserStickyNote")};
    return tables;
}

// Every table whose key generator is set to its largest C_ID after the copy.
const QStringList &Vx3GeneratorTables()
{
    static const QStringList tables{
        QStringLiteral("T_User"), QStringLiteral("T_FileOptions"), QStringLiteral("T_Folder"),
        QStringLiteral("T_ViewSetting"), QStringLiteral("T_Attachment"), QStringLiteral("T_Contact"),
        QStringLiteral("T_ContactPhoto"), QStringLiteral("T_Event"), QStringLiteral("T_EventItem"),
        QStringLiteral("T_Task"), QStringLiteral("T_Reminder"), QStringLiteral("T_Diary"),
        QStringLiteral("T_StickyNote"), QStringLiteral("T_Note"), QStringLiteral("T_Password"),
        QStringLiteral("T_SoftRegCode"), QStringLiteral("T_EmailAccount"), QStringLiteral("T_FTPAccount"),
        QStringLiteral("T_FavoriteURL")};
    return tables;
}

// Columns that hold keys of the original file: CopyColumns skips them, and CopyRow writes them
// through FInfoTypeMap or FCalendarMap.
const QStringList &Vx3MappedColumns()
{
    static const QStringList columns{QStringLiteral("C_InfoTypeID"), QStringLiteral("C_CalendarID"),
                                     QStringLiteral("C_BirthdayCalendarID"), QStringLiteral("C_AnniversaryCalendarID")};
    return columns;
}

bool Vx3IsTable(const QString &ATableName, const char *AName)
{
    return ATableName.compare(QLatin1String(AName), Qt::CaseInsensitive) == 0;
}

// Target column := source column of another name (NULL stays NULL).
void Vx3CopyRenamed(TDataSet *ASource, TDataSet *ATarget, const char *ATargetName, const char *ASourceName)
{
    // When the column is missing on either side, nothing is written.
    TField *target = ATarget->FindField(QString::fromLatin1(ATargetName));
    TField *source = ASource->FindField(QString::fromLatin1(ASourceName));
    if (!target || !source)
        return;
    if (source->IsNull())
        target->Clear();
    else
        target->SetValue(source->Value());
}

void Vx3SetValue(TDataSet *ATarget, const char *AName, const Variant &AValue)
{
    // A column the target does not have is passed over without error.
    if (TField *field = ATarget->FindField(QString::fromLatin1(AName)))
        field->SetValue(AValue);
}

void Vx3ClearField(TDataSet *ATarget, const char *AName)
{
    if (TField *field = ATarget->FindField(QString::fromLatin1(AName)))
        field->Clear();
}

// Subject, location, all-day flag and sound of events, occurrences, tasks
// and reminders have new names.
void Vx3CopyEventTaskRenames(TDataSet *ASource, TDataSet *ATarget)
{
    Vx3CopyRenamed(ASource, ATarget, "C_Subject", "C_Content");
    Vx3CopyRenamed(ASource, ATarget, "C_Location", "C_Place");
    Vx3CopyRenamed(ASource, ATarget, "C_AllDayFlag", "C_WholeDayFlag");
    Vx3CopyRenamed(ASource, ATarget, "C_RemindSound", "C_RemindSoundFile");
}

// Gives null for a class that is not a record class.
const TInfoObjectClass *Vx3InfoClass(const TDomainClass &AClass)
{
    return dynamic_cast<const TInfoObjectClass *>(&AClass);
}

// Yields 0 when there is no result, no row, no column or a NULL value, so Count(*) and Max(C_ID)
// both give 0 for an empty table.
int Vx3FirstInt(TkwConnectionBase *AConn, const QString &ASQL)
{
    IDataSetSourcePtr result = AConn->ExecuteReader(ASQL);
    if (!result || result->Eof() || result->FieldCount() == 0)
        return 0;
    TField *field = result->Fields()[0];
    return field->IsNull() ? 0 : field->AsInteger();
}
} // namespace

TVx3FirebirdDBFileUpgrader::TVx3FirebirdDBFileUpgrader(TCreateVxDBFileProc AOriginalDBFile, QString AOriginalFile,
                                                       QString ATargetFile)
    : TDBFileUpgraderBase(std::move(AOriginalDBFile), std::move(AOriginalFile), std::move(ATargetFile))
{
}

TVx3FirebirdDBFileUpgrader::~TVx3FirebirdDBFileUpgrader()
{
    CloseFiles();
}

// The position of each class is the item index used by RunConversion; indexes 6 to 10 must be the
// five secret classes in the order of its secretTables.
QList<const TInfoObjectClass *> TVx3FirebirdDBFileUpgrader::ItemClasses() const
{
    // Tasks come before events here.
    return {Vx3InfoClass(TContact::ClassType()),     Vx3InfoClass(TTask::ClassType()),
            Vx3InfoClass(TEvent::ClassType()),       Vx3InfoClass(TDiary::ClassType()),
            Vx3InfoClass(TStickyNote::ClassType()),  Vx3InfoClass(TNote::ClassType()),
            Vx3InfoClass(TPassword::ClassType()),    Vx3InfoClass(TSoftRegCode::ClassType()),
            Vx3InfoClass(TEmailAccount::ClassType()), Vx3InfoClass(TFTPAccount::ClassType()),
            Vx3InfoClass(TFavoriteURL::ClassType())};
}

TkwConnectionBase *TVx3FirebirdDBFileUpgrader::SourceConn() const
{
    // Null until RunConversion has opened the original.
    return FVx3FirebirdDBFile ? FVx3FirebirdDBFile->Conn() : nullptr;
}

TkwConnectionBase *TVx3FirebirdDBFileUpgrader::TargetConn() const
{
    return FVx5FirebirdDBFile ? FVx5FirebirdDBFile->Conn() : nullptr;
}

// The first run copies slices of SliceSize rows. A bad_alloc there ends in a second run with
// one-row slices on a new target, because RunConversion has already discarded the first one while
// the original stays open. Only the second run reports the failure, and its bad_alloc leaves this
// method.
void TVx3FirebirdDBFileUpgrader::StartUpgrade()
{
    FLeftOutRows.clear();
    FMaxRecordCountsInCache = SliceSize;
    try {
        RunConversion(false);
    } catch (const std::bad_alloc &) {
        qCWarning(lcVx3Upgrade) << "Out of memory while converting; starting over one row at a time";
        FLeftOutRows.clear();
        FMaxRecordCountsInCache = 1;
        RunConversion(true);
    }
}

void TVx3FirebirdDBFileUpgrader::RunConversion(bool AReportOutOfMemory)
{
    // 1. The original file (kept open when an earlier run opened it).
    if (!FVx3FirebirdDBFile) {
        // A missing factory or a null file ends the run with a failure report but without an
        // exception.
        FVx3FirebirdDBFile = FCreateVxDBFileProc ? FCreateVxDBFileProc() : nullptr;
        if (!FVx3FirebirdDBFile) {
            ReportFailed();
            return;
        }
    }
    // 2. The new file. A statement outside a transaction commits by itself
    // (the preparation, the generators and the constraints); the rows of
    // each table are copied in one transaction (see CopyTable).
    FVx5FirebirdDBFile = std::make_unique<TVx5FirebirdDBFile>();
    try {
        FVx5FirebirdDBFile->New(FTargetFile, FVx3FirebirdDBFile->Password());
        TkwConnectionBase *target = TargetConn();
        // Commits whatever New left open; with autocommit, the statements outside CopyTable's
        // transactions commit by themselves.
        while (target->InTransaction())
            target->CommitTrans();
        if (auto *fib = dynamic_cast<TkwFIBConnection *>(target))
            fib->SetAutoCommit();
    } catch (...) {
        // When the new file cannot be created, the half-made object is dropped before the
        // exception is passed on.
        FVx5FirebirdDBFile.reset();
        ReportFailed();
        throw;
    }

    try {
        const QString initializing = TVxRSStore::Sole()->InitializingUpgrade();
        ReportProgress(initializing, 0.0);
        // Must come before any copy: the key maps, the original's settings read by the hooks and
        // the emptied tables are all used by the rows that follow.
        Prepare();
        ReportProgress(initializing, 0.2);
        CopyTable(QStringLiteral("T_User"),
                  [this](TDataSet *ASource, TDataSet *ATarget) {
                      // The department, job title and rights come from the original's settings by
                      // user ID; user 1 never reaches this hook because CopyRow skips it.
                      const int id = ASource->FieldByName(u"C_ID")->AsInteger();
                      Vx3SetValue(ATarget, "C_Department", FVx3GlobalFileOptions->UserDepartmentOf(id));
                      Vx3SetValue(ATarget, "C_JobTitle", FVx3GlobalFileOptions->UserJobTitleOf(id));
                      Vx3SetValue(ATarget, "C_Rights", static_cast<qint64>(FVx3GlobalFileOptions->UserRightsOf(id)));
                      Vx3SetValue(ATarget, "C_Level", 0);
                  },
                  0.0, -1);
        ReportProgress(initializing, 0.4);
        CopyTable(QStringLiteral("T_GlobalFileOptions"), nullptr, 0.0, -1);
        // A file of the current format always has its settings row (one
        // without it is refused as damaged): an original that lacks it,
        // which any password opens, gets an empty one that does the same.
        if (Vx3FirstInt(TargetConn(), QStringLiteral("SELECT Count(*) FROM T_GlobalFileOptions")) == 0)
            TargetConn()->ExecuteNonQuery(QStringLiteral("INSERT INTO T_GlobalFileOptions (C_ID) VALUES (1)"));
        CopyTable(QStringLiteral("T_FileOptions"), nullptr, 0.0, -1);
        ReportProgress(initializing, 0.6);
        CopyTable(QStringLiteral("T_Folder"),
                  [this](TDataSet *ASource, TDataSet *ATarget) {
                      const int id = ASource->FieldByName(u"C_ID")->AsInteger();
                      // A group hidden in the original's settings becomes an invisible folder.
                      Vx3SetValue(ATarget, "C_Visible", !FVx3GlobalFileOptions->IsGroupHidden(id));
                      TField *isDefault = ASource->FindField(u"C_IsDefault");
                      TField *type = ATarget->FindField(u"C_InfoTypeID");
                      // The hook runs after CopyRow has mapped C_InfoTypeID, so the target type ID
                      // is what looks up the GUID that Prepare stored; e.g. source type 7 mapped
                      // to 3 gives the GUID of target type 3.
                      if (isDefault && !isDefault->IsNull() && isDefault->AsBoolean() && type)
                          Vx3SetValue(ATarget, "C_GUID", FTargetInfoTypeGUIDs.value(type->AsInteger()));
                  },
                  0.0, -1);
        ReportProgress(initializing, 0.8);
        CopyTable(QStringLiteral("T_ViewSetting"), nullptr, 0.0, -1);
        ReportProgress(initializing, 1.0);

        // An empty hook, which CopyRow tests and then skips.
        const TRowHook none;
        const TRowHook eventTask = [](TDataSet *ASource, TDataSet *ATarget) {
            Vx3CopyEventTaskRenames(ASource, ATarget);
        };
        // Each call reads the clock again, so every copied occurrence and reminder is stamped with
        // the time it was written.
        const auto now = [] { return Variant(TDateTimeConv::ToQDateTime(TDateTimeConv::Now())); };
        // The weights of an item's tables add up to less than 1 (0.6 and 0.2 here), and EndItem
        // sets 1.0. With 50 contacts, the 25th gives 25 × 0.6 / 50 = 0.3, shown as 30.
        CopyItemTables(0, {{QStringLiteral("T_Contact"),
                            {0.6,
                             [](TDataSet *ASource, TDataSet *ATarget) {
                                 Vx3CopyRenamed(ASource, ATarget, "C_JobTitle", "C_WorkPosition");
                                 Vx3CopyRenamed(ASource, ATarget, "C_Supervisor", "C_Chief");
                             }}},
                           {QStringLiteral("T_ContactPhoto"),
                            {0.2, [](TDataSet *, TDataSet *ATarget) { Vx3SetValue(ATarget, "C_PhotoType", 0); }}}});
        CopyItemTables(1, {{QStringLiteral("T_TaskLabel"), {0.1, none}},
                           {QStringLiteral("T_Task"),
                            {0.7, [](TDataSet *ASource, TDataSet *ATarget) {
                                 Vx3CopyEventTaskRenames(ASource, ATarget);
                                 Vx3CopyRenamed(ASource, ATarget, "C_AssignedTo", "C_Modifier");
                             }}}});
        CopyItemTables(2, {{QStringLiteral("T_EventLabel"), {0.1, none}},
                           {QStringLiteral("T_Event"), {0.5, eventTask}},
                           {QStringLiteral("T_EventItem"),
                            {0.1,
                             [now](TDataSet *ASource, TDataSet *ATarget) {
                                 Vx3CopyEventTaskRenames(ASource, ATarget);
                                 Vx3CopyRenamed(ASource, ATarget, "C_UseOwnLabel", "C_UseOwnLabelAndColor");
                                 Vx3CopyRenamed(ASource, ATarget, "C_UseOwnSubject", "C_UseOwnContent");
                                 Vx3CopyRenamed(ASource, ATarget, "C_UseOwnLocation", "C_UseOwnPlace");
                                 Vx3CopyRenamed(ASource, ATarget, "C_UseOwnRemindSound", "C_UseOwnRemindSoundFile");
                                 Vx3SetValue(ATarget, "C_UseOwnMobileComment", false);
                                 Vx3SetValue(ATarget, "C_CreationTime", now());
                                 Vx3SetValue(ATarget, "C_LastModificationTime", now());
                             }}},
                           {QStringLiteral("T_ContactEvent"), {0.1, none}},
                           {QStringLiteral("T_Reminder"),
                            {0.1, [now](TDataSet *ASource, TDataSet *ATarget) {
                                 Vx3CopyEventTaskRenames(ASource, ATarget);
                                 Vx3SetValue(ATarget, "C_CreationTime", now());
                                 Vx3SetValue(ATarget, "C_LastModificationTime", now());
                             }}}});
        CopyItemTables(3, {{QStringLiteral("T_Diary"), {0.8, none}}});
        CopyItemTables(4, {{QStringLiteral("T_StickyNote"), {0.4, none}},
                           {QStringLiteral("T_UserStickyNote"), {0.4, none}}});
        CopyItemTables(5, {{QStringLiteral("T_Note"), {0.8, none}}});
        const QList<const TInfoObjectClass *> classes = ItemClasses();
        const QStringList secretTables{QStringLiteral("T_Password"), QStringLiteral("T_SoftRegCode"),
                                       QStringLiteral("T_EmailAccount"), QStringLiteral("T_FTPAccount"),
                                       QStringLiteral("T_FavoriteURL")};
        for (int i = 0; i < secretTables.size(); ++i) {
            // A class that is not a secret class gives an empty field list, and the hook then
            // changes nothing.
            const auto *passwordClass = dynamic_cast<const TPasswordObjectClass *>(classes[6 + i]);
            const QStringList fields = passwordClass ? passwordClass->GetPasswordFieldNames() : QStringList();
            CopyItemTables(6 + i, {{secretTables[i],
                                    {0.8, [this, fields](TDataSet *ASource, TDataSet *ATarget) {
                                         ConvertSecrets(ASource, ATarget, fields);
                                     }}}});
        }

        const QString finalizing = TVxRSStore::Sole()->FinalizingUpgrade();
        ReportProgress(finalizing, 0.0);
        // The folder, attachment and contact link tables are copied only after every record table.
        CopyTable(QStringLiteral("T_InfoFolder"), nullptr, 0.0, -1);
        ReportProgress(finalizing, 0.2);
        CopyTable(QStringLiteral("T_Attachment"), nullptr, 0.0, -1);
        ReportProgress(finalizing, 0.4);
        CopyTable(QStringLiteral("T_InfoContact"), nullptr, 0.0, -1);
        ReportProgress(finalizing, 0.6);
        // Raises each generator to the largest copied key, so new records get keys above the
        // converted ones.
        SetGenerators();
        ReportProgress(finalizing, 0.8);
        // While the constraints were dropped, a folder or task could be written before the parent
        // it names; they are added back once all rows exist.
        AddConstraints();
        ReportProgress(finalizing, 1.0);
    } catch (const std::bad_alloc &) {
        DiscardTarget();
        if (AReportOutOfMemory)
            ReportFailed();
        throw;
    } catch (...) {
        DiscardTarget();
        ReportFailed();
        throw;
    }
    // Closed here, so that the new file is complete before anyone opens it.
    FVx5FirebirdDBFile->Close(nullptr, true, false);
    FVx5FirebirdDBFile.reset();
    // The list stays available to the caller through GetLeftOutRows; here it is only logged.
    if (!FLeftOutRows.isEmpty())
        qCWarning(lcVx3Upgrade) << "Rows left out of the converted file:" << FLeftOutRows;
    ReportCompleted();
}

// Rolls back any open table transaction, closes the file and deletes it from disk. Errors while
// rolling back or closing are only logged, so the exception that led here is still the one passed
// on.
void TVx3FirebirdDBFileUpgrader::DiscardTarget()
{
    if (!FVx5FirebirdDBFile)
        return;
    try {
        if (TkwConnectionBase *conn = TargetConn()) {
            while (conn->InTransaction())
                conn->RollbackTrans();
        }
    } catch (const std::exception &e) {
        qCWarning(lcVx3Upgrade) << "Rolling back the unfinished file failed:" << e.what();
    }
    try {
        FVx5FirebirdDBFile->Close(nullptr, false, false);
    } catch (const std::exception &e) {
        qCWarning(lcVx3Upgrade) << "Closing the unfinished file failed:" << e.what();
    }
    FVx5FirebirdDBFile.reset();
    QFile::remove(FTargetFile);
}

// Closes the new file first and then the original, logging any error so that the other file is
// still closed; afterwards both pointers are null.
void TVx3FirebirdDBFileUpgrader::CloseFiles()
{
    FVx3GlobalFileOptions.reset();
    // The cast gives both entries the same pointer type for the braced list.
    for (TVxDBFileBase *file : {static_cast<TVxDBFileBase *>(FVx5FirebirdDBFile.get()), FVx3FirebirdDBFile.get()}) {
        if (!file)
            continue;
        try {
            file->Close(nullptr, true, false);
        } catch (const std::exception &e) {
            qCWarning(lcVx3Upgrade) << "Closing a file of the conversion failed:" << e.what();
        }
    }
    FVx5FirebirdDBFile.reset();
    FVx3FirebirdDBFile.reset();
}

// Builds a map from source ID to target ID for rows whose GUIDs match without regard to case. For
// example, source 7 with "ab…" and target 3 with "AB…" map 7 to 3. A source GUID that the target
// lacks adds no entry, so CopyRow keeps that ID unchanged.
void TVx3FirebirdDBFileUpgrader::LoadKeyMap(const QString &ATableName, const QString &AGUIDColumn,
                                            QHash<int, int> &AMap)
{
    const QString sql = QStringLiteral("SELECT C_ID, ") + AGUIDColumn + QStringLiteral(" FROM ") + ATableName;
    QHash<QString, int> targetIDs;
    IDataSetSourcePtr target = TargetConn()->ExecuteReader(sql);
    for (; !target->Eof(); target->Next()) {
        const int id = target->Fields()[0]->AsInteger();
        const QString guid = target->Fields()[1]->AsString();
        // When a GUID appears twice in the target, the later row wins.
        targetIDs.insert(guid.toUpper(), id);
        // For record types, the target's GUID is also kept as stored, by target ID, for the
        // default folders.
        if (ATableName == QLatin1String("T_InfoType"))
            FTargetInfoTypeGUIDs.insert(id, guid);
    }
    AMap.clear();
    IDataSetSourcePtr source = SourceConn()->ExecuteReader(sql);
    for (; !source->Eof(); source->Next()) {
        const auto it = targetIDs.constFind(source->Fields()[1]->AsString().toUpper());
        if (it != targetIDs.constEnd())
            AMap.insert(source->Fields()[0]->AsInteger(), *it);
    }
}

// Empties the rows the new file was created with, so that copied keys cannot collide. User 1 stays
// as the new file's administrator, and the folder and task parent constraints are dropped until
// AddConstraints.
void TVx3FirebirdDBFileUpgrader::Prepare()
{
    LoadKeyMap(QStringLiteral("T_InfoType"), QStringLiteral("C_InfoTypeGUID"), FInfoTypeMap);
    LoadKeyMap(QStringLiteral("T_Calendar"), QStringLiteral("C_CalendarGUID"), FCalendarMap);
    FVx3GlobalFileOptions = std::make_unique<TGlobalFileOptions>();
    FVx3GlobalFileOptions->Init(SourceConn());

    TkwConnectionBase *target = TargetConn();
    for (const char *sql : {"DELETE FROM T_GlobalFileOptions", "DELETE FROM T_FileOptions", "DELETE FROM T_Folder",
                            "DELETE FROM T_User WHERE C_ID <> 1", "DELETE FROM T_EventLabel",
                            "DELETE FROM T_TaskLabel", "ALTER TABLE T_Folder DROP CONSTRAINT FK_Folder_ParentID",
                            "ALTER TABLE T_Task DROP CONSTRAINT FK_Task_ParentID"})
        target->ExecuteNonQuery(QString::fromLatin1(sql));
    // After the deletes, each generator starts from the largest key left, which is 0 for an
    // emptied table.
    SetGenerators();
}

void TVx3FirebirdDBFileUpgrader::SetGenerators()
{
    TkwConnectionBase *target = TargetConn();
    for (const QString &table : Vx3GeneratorTables()) {
        const int maxID = Vx3FirstInt(target, QStringLiteral("SELECT Max(C_ID) as MaxID FROM ") + table);
        // Called both before and after the copy, so the generators always follow the current
        // contents of the target.
        FVx5FirebirdDBFile->SetGeneratorValue(target, table, maxID);
    }
}

void TVx3FirebirdDBFileUpgrader::AddConstraints()
{
    // Without a delete rule, unlike the constraints of a new file.
    TargetConn()->ExecuteNonQuery(QStringLiteral(
        "ALTER TABLE T_Folder ADD CONSTRAINT FK_Folder_ParentID FOREIGN KEY (C_ParentID) REFERENCES T_Folder"));
    TargetConn()->ExecuteNonQuery(QStringLiteral(
        "ALTER TABLE T_Task ADD CONSTRAINT FK_Task_ParentID FOREIGN KEY (C_ParentID) REFERENCES T_Task"));
}

// Brackets the tables of one item with its In Progress and Completed states and copies them in
// list order, each with its weight for the item's progress.
void TVx3FirebirdDBFileUpgrader::CopyItemTables(
    int AItemIndex, const QList<std::pair<QString, std::pair<double, TRowHook>>> &ATables)
{
    BeginItem(AItemIndex);
    for (const auto &table : ATables)
        CopyTable(table.first, table.second.second, table.second.first, AItemIndex);
    EndItem(AItemIndex);
}

// Copies every row of one table from the original into the new file. Keyed tables are read in
// slices of FMaxRecordCountsInCache rows ordered by C_ID, each one starting after the last key
// read. For example, with slices of 500, 1200 rows come as 500, 500 and 200, and the short slice
// ends the loop; 1000 rows need a third, empty query. Link tables, which have no C_ID, are read in
// one query.
void TVx3FirebirdDBFileUpgrader::CopyTable(const QString &ATableName, const TRowHook &AHook, double AWeight,
                                           int AItemIndex)
{
    TkwConnectionBase *source = SourceConn();
    TkwConnectionBase *target = TargetConn();
    const int total = Vx3FirstInt(source, QStringLiteral("SELECT Count(*) FROM ") + ATableName);
    // An empty table opens no transaction.
    if (total == 0)
        return;
    const bool keyed = !Vx3LinkTables().contains(ATableName, Qt::CaseInsensitive);
    int copied = 0;
    // LLONG_MIN stands for no slice read yet, so the first query has no WHERE clause.
    qint64 lastKey = LLONG_MIN;
    // One transaction for the whole table: a commit per row would flush the
    // file to disk for every row. The new file is a working file that no one
    // opens before the conversion is complete; a failure rolls back and
    // removes it.
    target->BeginTrans();
    for (;;) {
        QString sql;
        if (keyed) {
            sql = QStringLiteral("SELECT ") + source->GetTopClause() + u' ' +
                  QString::number(FMaxRecordCountsInCache) + QStringLiteral(" * FROM ") + ATableName;
            if (lastKey != LLONG_MIN)
                sql += QStringLiteral(" WHERE C_ID > ") + QString::number(lastKey);
            sql += QStringLiteral(" ORDER BY C_ID");
        } else {
            sql = QStringLiteral("SELECT * FROM ") + ATableName;
        }
        IDataSetSourcePtr rows = source->ExecuteReader(sql);
        // A new holder is created for every slice.
        IDataSetSourcePtr holder = target->CreateDataHolder(ATableName, true);
        int sliceRows = 0;
        for (; !rows->Eof(); rows->Next()) {
            // Both callbacks are optional; when set, they see the table name and the slice size or
            // the row count of the slice.
            if (FRowProbe)
                FRowProbe(ATableName, FMaxRecordCountsInCache);
            ++sliceRows;
            if (keyed)
                lastKey = rows->FieldByName(u"C_ID")->AsLargeInt();
            CopyRow(ATableName, rows->DataSet(), holder->DataSet(), AHook);
            ++copied;
            if (AItemIndex >= 0)
                ReportItemProgress(AItemIndex, copied * AWeight / total);
        }
        if (FSliceObserver)
            FSliceObserver(ATableName, sliceRows);
        if (!keyed || sliceRows < FMaxRecordCountsInCache)
            break;
    }
    // Reached only when every slice is copied; an exception leaves the transaction open, and
    // DiscardTarget rolls it back.
    target->CommitTrans();
}

// Builds one target row in a fixed order: plain columns, then categories, mapped keys, a GUID and
// the sync flag, and the hook last so that it sees the mapped values. When Post fails with
// anything but bad_alloc, a table with a fallback retries once after ClearTroublesomeTexts, and a
// second failure is not caught here. Any other table's row is cancelled and noted with its key.
void TVx3FirebirdDBFileUpgrader::CopyRow(const QString &ATableName, TDataSet *ASource, TDataSet *ATarget,
                                         const TRowHook &AHook)
{
    TField *key = ASource->FindField(u"C_ID");
    // The new file keeps its own administrator.
    if (Vx3IsTable(ATableName, "T_User") && key && key->AsInteger() == 1)
        return;
    ATarget->Append();
    CopyColumns(ASource, ATarget);
    if (Vx3IsTable(ATableName, "T_GlobalFileOptions")) {
        TField *categories = ASource->FindField(u"C_Categories");
        QString text;
        try {
            // The categories are stored as ANSI bytes; a value that does not convert becomes an
            // empty text.
            if (categories && !categories->IsNull())
                text = TCodePage::FromAnsi(categories->AsBytes());
        } catch (const std::exception &) {
            text.clear();
        }
        Vx3SetValue(ATarget, "C_Categories", text);
    }
    if (TField *type = ATarget->FindField(u"C_InfoTypeID")) {
        // A type with no GUID match keeps its source ID, e.g. 7 stays 7.
        if (TField *sourceType = ASource->FindField(u"C_InfoTypeID"); sourceType && !sourceType->IsNull())
            type->SetAsInteger(FInfoTypeMap.value(sourceType->AsInteger(), sourceType->AsInteger()));
    }
    for (const QString &column : Vx3MappedColumns()) {
        if (column == QLatin1String("C_InfoTypeID"))
            continue;
        TField *calendar = ATarget->FindField(column);
        TField *sourceCalendar = ASource->FindField(column);
        if (calendar && sourceCalendar && !sourceCalendar->IsNull())
            calendar->SetAsInteger(FCalendarMap.value(sourceCalendar->AsInteger(), sourceCalendar->AsInteger()));
    }
    // A GUID copied from the original is kept; only an empty one gets a new value.
    if (TField *guid = ATarget->FindField(u"C_GUID"); guid && guid->AsString().isEmpty())
        guid->SetAsString(TkwUtils::GetNewGUIDAsString());
    // Every converted row starts with sync flag 0.
    if (TField *sync = ATarget->FindField(u"C_SyncFlag"))
        sync->SetAsInteger(0);
    if (AHook)
        AHook(ASource, ATarget);
    try {
        ATarget->Post();
    } catch (const std::bad_alloc &) {
        // Passed on untouched, so StartUpgrade can start over with one-row slices.
        throw;
    } catch (const std::exception &e) {
        qCWarning(lcVx3Upgrade) << "A row of" << ATableName << "cannot be written:" << e.what();
        if (!ClearTroublesomeTexts(ATableName, ATarget)) {
            ATarget->Cancel();
            NoteLeftOutRow(ATableName, key ? key->AsString() : QString());
            return;
        }
        ATarget->Post();
    }
}

// Fills each target column from the source column of the same name. Key columns are left for
// CopyRow, a column the source lacks keeps its value from Append, and NULL stays NULL. A longer
// text in a narrow string column is fitted by its column's rule: a name is shortened, a cut column
// is cut, and any other rule is cut for now and packed after the loop.
void TVx3FirebirdDBFileUpgrader::CopyColumns(TDataSet *ASource, TDataSet *ATarget)
{
    QList<TVx3TextFit::TFitRule> packs;
    for (int i = 0; i < ATarget->FieldCount(); ++i) {
        TField *target = ATarget->Fields()[i];
        if (Vx3MappedColumns().contains(target->FieldName(), Qt::CaseInsensitive))
            continue;
        TField *source = ASource->FindField(target->FieldName());
        if (!source)
            continue;
        if (source->IsNull()) {
            target->Clear();
            continue;
        }
        if (target->DataType() == TFieldType::ftString && target->Size() == TVx3TextFit::NarrowColumnSize &&
            source->AsString().size() > TVx3TextFit::NarrowColumnSize) {
            const TVx3TextFit::TFitRule rule = TVx3TextFit::RuleOfColumn(target->FieldName());
            if (rule == TVx3TextFit::frName)
                target->SetAsString(TVx3TextFit::ShortenedName(source->AsString()));
            else if (rule == TVx3TextFit::frCut)
                target->SetAsString(source->AsString().left(TVx3TextFit::NarrowColumnSize));
            else if (!packs.contains(rule))
                packs << rule;
            // For a packed rule the cut text is only provisional; the pack loop below overwrites
            // the columns of the rule's group.
            if (rule != TVx3TextFit::frCut && rule != TVx3TextFit::frName)
                target->SetAsString(source->AsString().left(TVx3TextFit::NarrowColumnSize));
            continue;
        }
        target->SetValue(source->Value());
    }
    // Runs after all columns, because packing needs the source values of the whole group; each
    // distinct rule is packed once. An empty piece clears its column.
    for (const TVx3TextFit::TFitRule rule : packs) {
        const TVx3TextFit::TPhoneGroup &group = TVx3TextFit::PhoneGroup(rule);
        QStringList values;
        for (const QString &column : group.Columns) {
            TField *source = ASource->FindField(column);
            values << (source ? source->AsString() : QString());
        }
        const QStringList pieces = TVx3TextFit::PackPhones(values, group.Labels);
        for (int i = 0; i < group.Columns.size(); ++i) {
            if (TField *target = ATarget->FindField(group.Columns[i])) {
                if (pieces[i].isEmpty())
                    target->Clear();
                else
                    target->SetAsString(pieces[i]);
            }
        }
    }
}

// Gives each table that has one a fallback for a row that did not post: user, folder, settings,
// file options and label tables change or clear their risky texts and return true. Every other
// table returns false.
bool TVx3FirebirdDBFileUpgrader::ClearTroublesomeTexts(const QString &ATableName, TDataSet *ATarget)
{
    if (Vx3IsTable(ATableName, "T_User")) {
        TField *name = ATarget->FindField(u"C_Name");
        // The full name is replaced by the login name, or cleared when the row has none.
        Vx3SetValue(ATarget, "C_FullName", name ? name->Value() : Variant());
    } else if (Vx3IsTable(ATableName, "T_Folder")) {
        Vx3SetValue(ATarget, "C_Name", QStringLiteral("Upgrade Error"));
    } else if (Vx3IsTable(ATableName, "T_GlobalFileOptions")) {
        Vx3ClearField(ATarget, "C_GeneralFileOptions");
        Vx3ClearField(ATarget, "C_Categories");
    } else if (Vx3IsTable(ATableName, "T_FileOptions")) {
        Vx3ClearField(ATarget, "C_GeneralFileOptions");
        Vx3ClearField(ATarget, "C_CalendarTaskPaneGVSetting");
        Vx3ClearField(ATarget, "C_GlobalSearchResultGVSetting");
    } else if (Vx3IsTable(ATableName, "T_EventLabel") || Vx3IsTable(ATableName, "T_TaskLabel")) {
        Vx3ClearField(ATarget, "C_Name");
    } else {
        return false;
    }
    return true;
}

void TVx3FirebirdDBFileUpgrader::ConvertSecrets(TDataSet *ASource, TDataSet *ATarget, const QStringList &AFieldNames)
{
    // The new file was created with the original's password, so the same password both deciphers
    // the old text and enciphers the new one.
    const QString password = FVx5FirebirdDBFile->Password();
    for (const QString &name : AFieldNames) {
        TField *source = ASource->FindField(name);
        TField *target = ATarget->FindField(name);
        // NULL and empty secrets are left as the column copy wrote them.
        if (!source || !target || source->IsNull() || source->AsString().isEmpty())
            continue;
        QString plain;
        // A secret the password does not decipher stays as it was stored.
        if (TPasswordDataSetConverter::TryDecryptText(source->AsString(), password, false, plain))
            target->SetAsString(TPasswordDataSetConverter::EncryptText(plain, password, true));
        else
            qCWarning(lcVx3Upgrade) << "A stored secret of" << name << "does not decipher; kept as stored";
    }
}
