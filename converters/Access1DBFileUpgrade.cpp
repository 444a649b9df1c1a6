/*
 * Upgrades a version-1 Access data file to version 2 by saving the original's working copy as the
 * target file and rewriting that copy in place. Run opens the original through the given factory,
 * makes the copy, opens it and runs Convert. Convert adds the version-2 columns, folds the photo,
 * deleted-occurrence and attachment side tables into memo columns of their owner records,
 * renumbers and recolours labels, fills briefs and plain texts, drops the side tables and moves
 * passwords. ForEachGroup is the shared reader that hands each owner's consecutive rows to a
 * folding callback, and UpdateRow writes that callback's result into the owner's record.
 */
#include "converters/Access1DBFileUpgrade.h"

#include "calendar/events/DeletedEventItems.h"
#include "calendar/labels/EventLabel.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/dbfile/KwAccessConnection.h"
#include "datafile/dbfile/Vx2AccessDBFile.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "foundation/attachments/KwAttachmentList.h"
#include "foundation/KwUtils.h"
#include "foundation/widgets/RichViewUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/MemoryStream.h"
#include "records/contacts/ContactPhoto.h"
#include "records/contacts/ContactPhotos.h"
#include "records/core/InfoObject.h"

#include <QtCore/QLoggingCategory>

namespace
{
// Receives the warnings for steps whose failure is logged and passed over, so the upgrade goes on.
Q_LOGGING_CATEGORY(lcAccess1Upgrade, "qab.converters.access1")

// The version-2 label type of each version-1 label type (0 to 10).
constexpr int CAccess1LabelTypeMap[11] = {0, 1, 2, 3, 11, 8, 9, 4, 6, 7, 10};
// Count of version-2 label types, 0 to 11; the map above never yields 5, so slot 5 gets no old
// name from it.
constexpr int CAccess1LabelTypes2 = 12;

// Frees the original file object in every case.
struct TAccess1SourceCloser
{
    // Not owned: the unique_ptr in Run owns the object, and this only closes it.
    TVxDBFileBase *File;
    ~TAccess1SourceCloser()
    {
        // Caught here because an exception leaving a destructor during unwinding from a failed
        // conversion would end the program.
        try {
            File->Close(nullptr, true, false);
        } catch (const std::exception &e) {
            qCWarning(lcAccess1Upgrade) << "Closing the original file failed:" << e.what();
        }
    }
};
} // namespace

// Returns nullptr on success and throws EAbort when the factory is empty or yields no file;
// AOriginalFile is not used, as the working copy already holds the original's data.
IDBFileUpgraderPtr TAccess1DBFileUpgrade::Run(const TCreateVxDBFileProc &AOriginalDBFile, const QString &AOriginalFile,
                                              const QString &ATargetFile)
{
    (void)AOriginalFile;
    std::unique_ptr<TVxDBFileBase> source = AOriginalDBFile ? AOriginalDBFile() : nullptr;
    if (!source)
        throw EAbort();
    // Declared after source, so it is destroyed first and closes the file while the object still
    // exists, on normal return and on any throw from the steps below.
    TAccess1SourceCloser closer{source.get()};
    // Only an ADO connection with a working copy can be converted; anything else fails with the
    // format error before any file is written.
    auto *sourceConn = dynamic_cast<TkwADOConnection *>(source->Conn());
    if (!sourceConn || !sourceConn->WorkingCopy())
        throw EVxDBFileException(TVxRSStore::Sole()->CannotConvertFileFormat());
    // The copy of the original: its working copy, saved as the target.
    sourceConn->WorkingCopy()->SaveToFile(ATargetFile);

    TkwAccessConnection target;
    target.Open(ATargetFile, QString(), QString(), true);
    // The copy keeps the original's password and encryption seed, so both are taken from the
    // source for the steps that re-encrypt.
    TAccess1DBFileUpgrade upgrade(&target, ATargetFile, source->Password(), source->EncryptionSeed());
    upgrade.Convert();
    // Closed properly: the copy is written with its close-OK flag set.
    target.ExecuteNonQuery(QStringLiteral("UPDATE T_Common SET C_CloseOK = ") + target.BoolToSQL(true));
    // The converted copy is saved over the target a second time, after the close-OK flag is set,
    // so the file on disk carries both the conversion and the flag.
    target.WorkingCopy()->SaveToFile(ATargetFile);
    target.Close();
    return nullptr;
}

TAccess1DBFileUpgrade::TAccess1DBFileUpgrade(TkwConnectionBase *AConn, QString ATargetFile, QString APassword,
                                             int AEncryptionSeed)
    : FConn(AConn), FTargetFile(std::move(ATargetFile)), FPassword(std::move(APassword)),
      FEncryptionSeed(AEncryptionSeed)
{
}

void TAccess1DBFileUpgrade::Convert()
{
    // Create-OK is cleared first and set again only as the last step, so a conversion that throws
    // part way leaves the copy marked as not created.
    FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_Common SET C_CreateOK = ") + FConn->BoolToSQL(false));
    AddVersion2Columns();
    // Every saved view layout is dropped.
    FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_ViewSetting"));
    StampVersion();
    TVx2AccessDBFile::RenameDefaultFolders(FConn);
    TVx2AccessDBFile::ClearEmptyDates(FConn);
    // The three folds read the side tables that are dropped further down, so they must run before
    // that drop.
    FoldPhotos();
    FoldDeletedEventItems();
    FoldAttachments(QStringLiteral("T_EventAttachment"), QStringLiteral("C_EventID"), QStringLiteral("T_Event"));
    FoldAttachments(QStringLiteral("T_TaskAttachment"), QStringLiteral("C_TaskID"), QStringLiteral("T_Task"));
    // Priorities move up by one (0 becomes 1); the new priority columns added above start at 2.
    for (const char *table : {"T_Event", "T_EventItem", "T_Task"})
        FConn->ExecuteNonQuery(QStringLiteral("UPDATE %1 SET C_Priority = C_Priority + 1").arg(QLatin1String(table)));
    RenumberEventLabels();
    RecolourTaskLabels();
    FillBriefs(QStringLiteral("T_Diary"));
    FillBriefs(QStringLiteral("T_Note"));
    TVx2AccessDBFile::FillContentPlainTexts(FConn, QStringLiteral("T_Diary"), true);
    TVx2AccessDBFile::FillContentPlainTexts(FConn, QStringLiteral("T_Note"), true);
    TVx2AccessDBFile::RepairOutgoingMailPasswords(FConn, FEncryptionSeed);
    for (const char *table : {"T_ContactPhoto", "T_DeletedEventItem", "T_EventAttachment", "T_TaskAttachment"})
        FConn->ExecuteNonQuery(QStringLiteral("DROP TABLE ") + QLatin1String(table));
    // Runs after the side tables are gone and the content is filled, as the last changes before
    // create-OK is set.
    TVx2AccessDBFile::WritePasswordCheckValue(FConn, FPassword);
    TVx2AccessDBFile::MoveRecordPasswordsToSets(FConn, FPassword, FEncryptionSeed);
    FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_Common SET C_CreateOK = ") + FConn->BoolToSQL(true));
}

// Each set call has no WHERE, so it writes every existing row; in Access a YESNO column takes 0
// for no and -1 for yes.
void TAccess1DBFileUpgrade::AddVersion2Columns()
{
    const auto run = [this](const QString &ASQL) { FConn->ExecuteNonQuery(ASQL); };
    const auto add = [&run](const QString &ATable, const QString &AColumn, const char *AType) {
        run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(ATable, AColumn, QLatin1String(AType)));
    };
    const auto set = [&run](const QString &ATable, const QString &AColumn, const QString &AValue) {
        run(QStringLiteral("UPDATE %1 SET %2 = %3").arg(ATable, AColumn, AValue));
    };
    const QString no = QStringLiteral("0");
    const QString normalPriority = QStringLiteral("2");
    // Settings.
    for (const char *column : {"C_OtherOptions", "C_P1", "C_P2", "C_P3", "C_P4", "C_P5", "C_P6", "C_P7"})
        add(QStringLiteral("T_FileOptions"), QLatin1String(column), "IMAGE");
    add(QStringLiteral("T_FileOptions"), QStringLiteral("C_GlobalSearchResultGridViewSetting"), "MEMO");
    // Folders: every top-level folder becomes its record type's default.
    add(QStringLiteral("T_Folder"), QStringLiteral("C_IsDefault"), "YESNO");
    set(QStringLiteral("T_Folder"), QStringLiteral("C_IsDefault"), no);
    // Folders without a parent are the top level, so each gets -1 (yes) after all were reset to 0.
    run(QStringLiteral("UPDATE T_Folder SET C_IsDefault = -1 WHERE C_ParentID IS NULL"));
    // Contacts.
    const QString contact = QStringLiteral("T_Contact");
    add(contact, QStringLiteral("C_AttachmentFlag"), "YESNO");
    set(contact, QStringLiteral("C_AttachmentFlag"), no);
    add(contact, QStringLiteral("C_PhotoFlag"), "YESNO");
    set(contact, QStringLiteral("C_PhotoFlag"), no);
    add(contact, QStringLiteral("C_Attachments"), "MEMO");
    add(contact, QStringLiteral("C_Photos"), "MEMO");
    add(contact, QStringLiteral("C_Priority"), "TINYINT");
    set(contact, QStringLiteral("C_Priority"), normalPriority);
    // Adds C_Custom1 to C_Custom6.
    for (int i = 1; i <= 6; ++i)
        add(contact, QStringLiteral("C_Custom%1").arg(i), "VARCHAR(255)");
    // Events and their changed occurrences; a whole-day test the copy
    // cannot run is left out.
    const auto wholeDay = [this](const QString &ATable) {
        // DateValue is an Access function; if the copy cannot run it, the failure is logged and
        // the whole-day flags keep their old values.
        try {
            FConn->ExecuteNonQuery(QStringLiteral("UPDATE %1 SET C_WholeDayFlag = -1 WHERE C_StartTime = "
                                                  "DateValue(C_StartTime) AND C_EndTime = DateValue(C_EndTime)")
                                       .arg(ATable));
        } catch (const std::exception &e) {
            qCWarning(lcAccess1Upgrade) << "Whole-day flags of" << ATable << "were left:" << e.what();
        }
    };
    const QString event = QStringLiteral("T_Event");
    add(event, QStringLiteral("C_AttachmentFlag"), "YESNO");
    set(event, QStringLiteral("C_AttachmentFlag"), no);
    add(event, QStringLiteral("C_DeletedEventItems"), "MEMO");
    add(event, QStringLiteral("C_Attachments"), "MEMO");
    // A row counts as whole-day when both its start and end times fall exactly at midnight.
    wholeDay(event);
    add(event, QStringLiteral("C_LastDismissedScheduledTime"), "DATETIME");
    const QString item = QStringLiteral("T_EventItem");
    add(item, QStringLiteral("C_AttachmentFlag"), "YESNO");
    set(item, QStringLiteral("C_AttachmentFlag"), no);
    add(item, QStringLiteral("C_Attachments"), "MEMO");
    add(item, QStringLiteral("C_UseOwnAttachments"), "YESNO");
    set(item, QStringLiteral("C_UseOwnAttachments"), no);
    wholeDay(item);
    // Tasks.
    const QString task = QStringLiteral("T_Task");
    add(task, QStringLiteral("C_Order"), "FLOAT");
    set(task, QStringLiteral("C_Order"), QStringLiteral("C_ID * ") + FConn->FloatToSQL(TInfoObjectClass::GetDefaultOrder(1)));
    add(task, QStringLiteral("C_AttachmentFlag"), "YESNO");
    set(task, QStringLiteral("C_AttachmentFlag"), no);
    add(task, QStringLiteral("C_ExpandedFlag"), "YESNO");
    set(task, QStringLiteral("C_ExpandedFlag"), QStringLiteral("-1"));
    add(task, QStringLiteral("C_Attachments"), "MEMO");
    add(task, QStringLiteral("C_ParentID"), "INT");
    // Self-reference: a task's parent must be another row of T_Task.
    run(QStringLiteral("ALTER TABLE T_Task ADD CONSTRAINT Task_ParentIDIndex FOREIGN KEY (C_ParentID) REFERENCES T_Task"));
    add(task, QStringLiteral("C_RecurrenceRemindType"), "TINYINT");
    // Diary entries and notes.
    for (const char *name : {"T_Diary", "T_Note"}) {
        const QString table = QLatin1String(name);
        add(table, QStringLiteral("C_AttachmentFlag"), "YESNO");
        set(table, QStringLiteral("C_AttachmentFlag"), no);
        add(table, QStringLiteral("C_Attachments"), "MEMO");
        add(table, QStringLiteral("C_Priority"), "TINYINT");
        set(table, QStringLiteral("C_Priority"), normalPriority);
        add(table, QStringLiteral("C_ContentBrief"), "VARCHAR(255)");
        add(table, QStringLiteral("C_ContentPlainText"), "MEMO");
    }
    // The other record kinds.
    for (const char *name : {"T_StickyNote", "T_Password", "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount",
                             "T_FavoriteURL"}) {
        const QString table = QLatin1String(name);
        add(table, QStringLiteral("C_AttachmentFlag"), "YESNO");
        set(table, QStringLiteral("C_AttachmentFlag"), no);
        add(table, QStringLiteral("C_Attachments"), "MEMO");
        add(table, QStringLiteral("C_Priority"), "TINYINT");
        set(table, QStringLiteral("C_Priority"), normalPriority);
    }
}

void TAccess1DBFileUpgrade::StampVersion()
{
    // Marks the copy as version 2.0.8.
    FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_Common SET C_MajorVer = 2, C_MinorVer = 0, C_RevisionVer = 8"));
}

// Opens an editable set for the one record with key AKey and sets each named field; a key with no
// row is passed over silently.
void TAccess1DBFileUpgrade::UpdateRow(const QString &ATable, int AKey, const QList<QPair<QString, QVariant>> &AValues)
{
    IDataSetSourcePtr rows = FConn->ExecuteOnline(Format(QStringLiteral("SELECT * FROM %s WHERE C_ID = %d"), {ATable, AKey}));
    if (rows->Eof())
        return;
    TDataSet *row = rows->DataSet();
    row->Edit();
    for (const auto &value : AValues)
        row->FieldByName(value.first)->SetValue(value.second);
    row->Post();
}

// Worked out once from the target file on first use and cached; an empty result is worked out
// again on the next call.
QString TAccess1DBFileUpgrade::AttachFolder()
{
    if (FAttachFolder.isEmpty())
        FAttachFolder = TVxDBFileBase::GetDefaultAttachFilePath(FTargetFile, true);
    return FAttachFolder;
}

// Rows must come ordered by AOwnerColumn so that one owner's rows are consecutive; for owners 4,
// 4, 7 it calls AGroup(4, two rows) and then AGroup(7, one row). An empty result makes no call.
void TAccess1DBFileUpgrade::ForEachGroup(const QString &ASQL, const QString &AOwnerColumn, const QStringList &AColumns,
                                         const std::function<void(int, const QList<QVariantList> &)> &AGroup)
{
    IDataSetSourcePtr rows = FConn->ExecuteReader(ASQL);
    // The lowest int stands for "no row read yet", so the first row never closes a group.
    constexpr int CNoOwner = -2147483648;
    int owner = CNoOwner;
    QList<QVariantList> group;
    for (; !rows->Eof(); rows->Next()) {
        const int rowOwner = rows->FieldByName(AOwnerColumn)->AsInteger();
        // An owner change hands the finished group over before the new row starts the next one.
        if (rowOwner != owner && owner != CNoOwner) {
            AGroup(owner, group);
            group.clear();
        }
        owner = rowOwner;
        QVariantList values;
        for (const QString &column : AColumns) {
            // Dates travel as day counts.
            const TField *field = rows->FieldByName(column);
            const bool date = field->DataType() == TFieldType::ftDateTime || field->DataType() == TFieldType::ftDate;
            // A date that is not null is read as a date-time, so the callback gets a day count; a
            // null date passes its plain null value.
            values << (date && !field->IsNull() ? QVariant(field->AsDateTime()) : field->Value());
        }
        group << values;
    }
    // The last owner's group never meets an owner change, so it is handed over here.
    if (!group.isEmpty())
        AGroup(owner, group);
}

// Each contact's photo rows, in their C_Order order, become one C_Photos string, and its photo
// flag is set.
void TAccess1DBFileUpgrade::FoldPhotos()
{
    ForEachGroup(QStringLiteral("SELECT * FROM T_ContactPhoto ORDER BY C_ContactID, C_Order"),
                 QStringLiteral("C_ContactID"), {QStringLiteral("C_PhotoFilePathName"), QStringLiteral("C_Comment")},
                 [this](int AContact, const QList<QVariantList> &ARows) {
                     TContactPhotos photos;
                     // Adding copies the file into the attachment folder when
                     // the attachment options ask for it.
                     for (const QVariantList &row : ARows)
                         photos.Add(row.value(0).toString(), AttachFolder())->SetComment(row.value(1).toString());
                     UpdateRow(QStringLiteral("T_Contact"), AContact,
                               {{QStringLiteral("C_Photos"), photos.AsString()}, {QStringLiteral("C_PhotoFlag"), true}});
                 });
}

// Each event's deleted occurrences, read as date-time day counts, become one C_DeletedEventItems
// string on the event.
void TAccess1DBFileUpgrade::FoldDeletedEventItems()
{
    ForEachGroup(QStringLiteral("SELECT * FROM T_DeletedEventItem ORDER BY C_EventID"), QStringLiteral("C_EventID"),
                 {QStringLiteral("C_ScheduledTime")}, [this](int AEvent, const QList<QVariantList> &ARows) {
                     TDeletedEventItems deleted;
                     for (const QVariantList &row : ARows)
                         deleted.DeleteItem(row.value(0).toDouble());
                     UpdateRow(QStringLiteral("T_Event"), AEvent,
                               {{QStringLiteral("C_DeletedEventItems"), deleted.GetAsString()}});
                 });
}

// AOwnerTable is captured by reference, which holds because ForEachGroup runs the callback before
// this call returns.
void TAccess1DBFileUpgrade::FoldAttachments(const QString &ASideTable, const QString &AOwnerColumn,
                                            const QString &AOwnerTable)
{
    ForEachGroup(Format(QStringLiteral("SELECT * FROM %s ORDER BY %s, C_Order"), {ASideTable, AOwnerColumn}),
                 AOwnerColumn, {QStringLiteral("C_AttachmentFilePathName")},
                 [this, &AOwnerTable](int AOwner, const QList<QVariantList> &ARows) {
                     TkwAttachmentList list;
                     for (const QVariantList &row : ARows)
                         list.Add(row.value(0).toString(), AttachFolder());
                     UpdateRow(AOwnerTable, AOwner,
                               {{QStringLiteral("C_Attachments"), list.GetAsString()},
                                {QStringLiteral("C_AttachmentFlag"), true}});
                 });
}

// Old label names are collected by old type 0 to 10, and rows with other types are ignored. Each
// name moves to its new type through the map, and a name containing "custom" becomes the default
// name of its new type. A name equal to an earlier one, ignoring case, gets "1" appended; if
// names[3] equals names[1], names[3] becomes names[1] + "1".
void TAccess1DBFileUpgrade::RenumberEventLabels()
{
    QStringList oldNames(11);
    {
        IDataSetSourcePtr rows = FConn->ExecuteReader(QStringLiteral("SELECT * FROM T_EventLabel"));
        for (; !rows->Eof(); rows->Next()) {
            const int type = rows->FieldByName(u"C_LabelType")->AsInteger();
            if (type >= 0 && type < oldNames.size())
                oldNames[type] = rows->FieldByName(u"C_Name")->AsString();
        }
    }
    QStringList names(CAccess1LabelTypes2);
    for (int i = 0; i < 11; ++i) {
        const int mapped = CAccess1LabelTypeMap[i];
        names[mapped] = oldNames[i];
        if (names[mapped].contains(QLatin1String("custom"), Qt::CaseInsensitive) ||
            names[mapped].contains(QStringLiteral("自定义"), Qt::CaseInsensitive))
            names[mapped] = TEventLabel::GetEventLabelTypeName(mapped);
    }
    // The must-attend label always takes its default name, whatever the old file held.
    names[eltMustAttend] = TEventLabel::GetEventLabelTypeName(eltMustAttend);
    // Each name is checked only against names before it, and only the first match is renamed.
    for (int i = 1; i < CAccess1LabelTypes2; ++i) {
        for (int j = 0; j < i; ++j) {
            if (names[j].compare(names[i], Qt::CaseInsensitive) == 0) {
                names[i] = names[j] + u'1';
                break;
            }
        }
    }
    // Temporary names first, so that no name is met twice on the way.
    for (int key = 1; key <= 11; ++key)
        FConn->ExecuteNonQuery(Format(QStringLiteral("UPDATE T_EventLabel SET C_Name = %s WHERE C_ID = %d"),
                                      {FConn->StrToSQL(TkwUtils::GetNewGUIDAsString()), key}));
    // Key type + 1 takes type's name, type and colour, so keys 1 to 11 hold types 0 to 10.
    for (int type = 0; type <= 10; ++type)
        FConn->ExecuteNonQuery(
            Format(QStringLiteral("UPDATE T_EventLabel SET C_Name = %s, C_LabelType = %d, C_Color = %d WHERE C_ID = %d"),
                   {FConn->StrToSQL(names[type]), type, TVx5FirebirdDBFile::LabelColor(type), type + 1}));
    // Type 11 has no old row, so it is inserted as key 12.
    FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_EventLabel VALUES (") +
                           QStringList{FConn->IntToSQL(12), FConn->StrToSQL(names[11]), FConn->IntToSQL(11),
                                       FConn->IntToSQL(TVx5FirebirdDBFile::LabelColor(11))}
                               .join(u',') +
                           u')');
    // Each key is freed before it is taken again.
    const int moves[][2] = {{12, 5}, {5, 8}, {8, 10}, {10, 7}, {7, 9}, {9, 6}};
    // Old key 5 (old type 4, now type 11) moves to key 12, then 8 to 5, 10 to 8, 7 to 10, 9 to 7
    // and 6 to 9; each pass takes rows only after the earlier pass emptied its target key. An
    // event with label 8 thus ends at 5, coloured with colour 4.
    for (const char *table : {"T_Event", "T_EventItem"})
        for (const auto &move : moves)
            FConn->ExecuteNonQuery(Format(QStringLiteral("UPDATE %s SET C_LabelID = %d, C_Color = %d WHERE C_LabelID = %d"),
                                          {QString::fromLatin1(table), move[0],
                                           TVx5FirebirdDBFile::LabelColor(move[0] - 1), move[1]}));
}

// Task label keys 1 to 11 keep their rows and take the colour of key minus 1; a type-11 label is
// added as key 12. Task label IDs are not moved; tasks on labels 5 to 10 only take their label's
// new colour.
void TAccess1DBFileUpgrade::RecolourTaskLabels()
{
    for (int key = 1; key <= 11; ++key)
        FConn->ExecuteNonQuery(Format(QStringLiteral("UPDATE T_TaskLabel SET C_Color = %d WHERE C_ID = %d"),
                                      {TVx5FirebirdDBFile::LabelColor(key - 1), key}));
    QString name;
    // Tries reserved names from 11 upward and stops at the first that no task label already uses;
    // if the name for 11 is taken, 12 is tried next.
    for (int n = 11;; ++n) {
        name = Format(TVxRSStore::Sole()->EventTaskLabelTypeName_ReservedFmt(), {n});
        IDataSetSourcePtr taken = FConn->ExecuteReader(
            QStringLiteral("SELECT TOP 1 C_ID FROM T_TaskLabel WHERE C_Name = ") + FConn->StrToSQL(name));
        if (taken->Eof())
            break;
    }
    FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_TaskLabel VALUES (") +
                           QStringList{FConn->IntToSQL(12), FConn->StrToSQL(name), FConn->IntToSQL(11),
                                       FConn->IntToSQL(TVx5FirebirdDBFile::LabelColor(11))}
                               .join(u',') +
                           u')');
    for (int key = 5; key <= 10; ++key)
        FConn->ExecuteNonQuery(Format(QStringLiteral("UPDATE T_Task SET C_Color = %d WHERE C_LabelID = %d"),
                                      {TVx5FirebirdDBFile::LabelColor(key - 1), key}));
}

// Every row of the table gets the first paragraph of its rich content as its brief, cut to 255
// characters to fit the column added above; null content is read as an empty stream.
void TAccess1DBFileUpgrade::FillBriefs(const QString &ATableName)
{
    IDataSetSourcePtr rows = FConn->ExecuteOnline(QStringLiteral("SELECT * FROM ") + ATableName);
    TDataSet *records = rows->DataSet();
    for (; !rows->Eof(); rows->Next()) {
        TField *content = records->FieldByName(u"C_Content");
        TMemoryStream stream(content->IsNull() ? QByteArray() : content->AsBytes());
        const QString brief = TRichViewUtils::GetFirstParagraph(&stream, nullptr);
        records->Edit();
        records->FieldByName(u"C_ContentBrief")->SetAsString(brief.left(255));
        records->Post();
    }
}
