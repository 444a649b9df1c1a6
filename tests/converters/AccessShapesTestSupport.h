/*
 * Builds Access-shaped working copies for the conversion tests. SetUp creates a previous-format
 * Firebird file, reads the columns of each listed table through ShapedColumns into FShapes, and
 * then appends columns that only the Access files carry. FillSource and FillFirstFormatSource turn
 * FShapes into CREATE TABLE statements on a TAdoWorkingCopy and insert the common rows.
 * TShapedAccess2File hands out a TShapedAccessConnection, whose open runs the static Fill callback
 * on a new working copy instead of reading a file, so a test sets Fill before the file is opened.
 * InsertKnown and RecordRow let a test write rows without knowing which columns a given shape
 * kept.
 */
#pragma once

// Working copies shaped as the tables of the Access-format files (the
// program writes no Access file; TJetFileWriter makes real ones of these
// shapes where a test needs the file): the previous Firebird format's own
// tables with the Access columns the conversions rename or drop.
#include "converters/ConvertersLayer.h"
#include "datafile/dbfile/KwAccessConnection.h"
#include "datafile/dbfile/Vx2AccessDBFile.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>

#include <gtest/gtest.h>

#include <functional>

namespace AccessShapesTestSupport
{
// FillSource stores the check value of this password in T_FileOptions.C_OtherOptions.
inline const QString CPassword = QStringLiteral("pw");

// The Access types of the columns of a previous-format table.
inline QStringList ShapedColumns(TkwConnectionBase *AConn, const QString &ATable)
{
    QStringList columns;
    // Reads the table's columns from the Firebird catalog in declared position order. The table
    // name is uppercased to match the catalog's RDB$RELATION_NAME. Field and domain names are
    // trimmed because the catalog stores them padded.
    IDataSetSourcePtr rows = AConn->ExecuteReader(
        QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, TRIM(rf.RDB$FIELD_SOURCE) "
                       "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "WHERE rf.RDB$RELATION_NAME = ") +
        AConn->StrToSQL(ATable.toUpper()) + QStringLiteral(" ORDER BY rf.RDB$FIELD_POSITION"));
    for (; !rows->Eof(); rows->Next()) {
        // Column 1 is the field-type code and column 2 its subtype. For example, a column of code
        // 261 with subtype 1 becomes MEMO and with any other subtype IMAGE. Any code the chain
        // does not name falls through to INT.
        const int type = rows->Fields()[1]->AsInteger();
        const QString domain = rows->Fields()[3]->AsString();
        QString access = type == 35 ? QStringLiteral("DATETIME")
                         : type == 37 ? QStringLiteral("VARCHAR(255)")
                         : type == 261 ? (rows->Fields()[2]->AsInteger() == 1 ? QStringLiteral("MEMO") : QStringLiteral("IMAGE"))
                         : type == 10 || type == 27 ? QStringLiteral("FLOAT")
                                                    : QStringLiteral("INT");
        // The domain check comes after the type choice, so a column of the D_BOOLEAN domain
        // becomes YESNO whatever its type code.
        if (domain == QLatin1String("D_BOOLEAN"))
            access = QStringLiteral("YESNO");
        // Each entry is "NAME TYPE", ready for FillSource to join into a CREATE TABLE column list.
        columns << rows->Fields()[0]->AsString() + u' ' + access;
    }
    return columns;
}

// A version-2 file whose working copy is built here instead of read.
class TShapedAccessConnection : public TkwAccessConnection
{
public:
    // Shared by every instance. A test assigns it before opening, because DoOpen calls it without
    // checking.
    static inline std::function<void(TAdoWorkingCopy *)> Fill;

protected:
    // Ignores the path, password and flag and builds the working copy through Fill instead of
    // reading a file.
    void DoOpen(const QString &, const QString &, const QString &, bool) override { Fill(NewWorkingCopy()); }
};

// Version-2 Access file whose connections are TShapedAccessConnection, so opening it runs Fill.
class TShapedAccess2File : public TVx2AccessDBFile
{
public:
    std::unique_ptr<TkwConnectionBase> NewConnection() override { return std::make_unique<TShapedAccessConnection>(); }
};

// FDir is a new directory for the test, FSource an empty Book.vkt created in it, FTarget the
// Book1.vktx path beside it, and FShapes the column lists per table.
class AccessShapedConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterTestCalendars();
        RegisterConvertersLayer();
        FDir = TFirebirdTestSupport::NewFileName(QStringLiteral("access"));
        QDir().mkpath(FDir);
        FSource = FDir + QStringLiteral("/Book.vkt");
        // Opening for writing creates the empty file; the temporary QFile closes it at the end of
        // the statement.
        QFile(FSource).open(QIODevice::WriteOnly);
        FTarget = FDir + QStringLiteral("/Book1.vktx");
        // The shapes: the previous format's own tables with the Access
        // columns that the conversion renames or drops.
        const QString shapeFile = FDir + QStringLiteral("/shape.vktx");
        // The shape file is used only to read table layouts. It has an empty password and the
        // conversion-target rows written by the callback.
        TVxFirebirdDBFile shape;
        shape.NewForPrevVer(shapeFile, QString(), [&shape](TkwConnectionBase *AConn, const QString &APassword) {
            shape.WriteConversionTargetRows(AConn, APassword);
        });
        // Twenty tables are copied from the shape. T_Common, T_FileOptions, T_Category and
        // T_InfoCategory are instead created by hand in FillSource.
        for (const char *table : {"T_InfoType", "T_Calendar", "T_Folder", "T_ViewSetting", "T_InfoFolder",
                                  "T_InfoContact", "T_EventLabel", "T_TaskLabel", "T_Contact", "T_Event",
                                  "T_EventItem", "T_Task", "T_Diary", "T_StickyNote", "T_Note", "T_Password",
                                  "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount", "T_FavoriteURL"})
            FShapes.insert(QString::fromLatin1(table), ShapedColumns(shape.Conn(), QString::fromLatin1(table)));
        // Closed before FShapes is extended. FShapes holds plain strings, so nothing below depends
        // on the shape file.
        shape.Close(nullptr, false, false);
        // Access-only columns that the previous format lacks, so the conversion has to rename or
        // drop them.
        FShapes[QStringLiteral("T_Contact")] << QStringLiteral("C_PAS VARCHAR(255)") << QStringLiteral("C_Pager VARCHAR(255)");
        FShapes[QStringLiteral("T_Event")] << QStringLiteral("C_AnniversaryContactID INT")
                                           << QStringLiteral("C_AnniversaryType TINYINT");
    }

    // Every shaped table, the common rows of a version-2 file, and ARows.
    void FillSource(TAdoWorkingCopy *ACopy, const std::function<void(TAdoWorkingCopy *)> &ARows)
    {
        // QMap iterates in key order, so the tables are created alphabetically. None of them
        // declares keys or references, so the order has no effect.
        for (auto it = FShapes.cbegin(); it != FShapes.cend(); ++it)
            ACopy->Execute(QStringLiteral("CREATE TABLE ") + it.key() + u'(' + it.value().join(u',') + u')');
        // T_Common marks the file as version 2.0.8, with CreateOK and CloseOK true. The value -1
        // is the Access true that the YESNO columns use here.
        ACopy->Execute(QStringLiteral("CREATE TABLE T_Common (C_ID INT, C_FileFlag VARCHAR(255), C_MajorVer INT, "
                                      "C_MinorVer INT, C_RevisionVer INT, C_CreateOK YESNO, C_CloseOK YESNO)"));
        ACopy->Insert(QStringLiteral("T_Common"), {{"C_ID", 1}, {"C_FileFlag", TVxAccessDBFile::FileFlag()},
                                                   {"C_MajorVer", 2}, {"C_MinorVer", 0}, {"C_RevisionVer", 8},
                                                   {"C_CreateOK", -1}, {"C_CloseOK", -1}});
        ACopy->Execute(QStringLiteral(
            "CREATE TABLE T_FileOptions (C_ID INT, C_GeneralFileOptions MEMO, C_CalendarTaskPaneGridViewSetting MEMO, "
            "C_GlobalSearchResultGridViewSetting MEMO, C_OtherOptions IMAGE, C_P1 IMAGE, C_P2 IMAGE, C_P3 IMAGE, "
            "C_P4 IMAGE, C_P5 IMAGE, C_P6 IMAGE, C_P7 IMAGE)"));
        // T_FileOptions has a single row. C_OtherOptions holds the check value of CPassword, and
        // every other column is null.
        ACopy->Insert(QStringLiteral("T_FileOptions"),
                      {{"C_ID", 1}, {"C_OtherOptions", TVxFirebirdDBFile::BuildPasswordCheckValue(CPassword)}});
        ACopy->Execute(QStringLiteral("CREATE TABLE T_Category (C_ID INT, C_InfoTypeID INT, C_Name VARCHAR(255))"));
        ACopy->Execute(QStringLiteral("CREATE TABLE T_InfoCategory (C_InfoTypeID INT, C_InfoID INT, C_CategoryID INT)"));
        // Record types in another order than the new file's: keys are mapped.
        const QList<TVx5FirebirdDBFile::TInfoTypeRow> &types = TVx5FirebirdDBFile::InfoTypeRows();
        // Keys start at 100 so they differ from the new file's. For example, the third entry of
        // InfoTypeRows is stored with C_ID 102.
        for (int k = 0; k < types.size(); ++k)
            ACopy->Insert(QStringLiteral("T_InfoType"),
                          {{"C_ID", 100 + k}, {"C_InfoTypeGUID", QString::fromLatin1(types[k].InfoTypeGUID)}});
        // A single Gregorian calendar with key 7, its GUID stored as uppercase text.
        ACopy->Insert(QStringLiteral("T_Calendar"), {{"C_ID", 7}, {"C_CalendarGUID", CTestGregorianGUID.toString().toUpper()},
                                                     {"C_Name", QStringLiteral("G")}, {"C_IsGregorianCalendar", -1}});
        // The test's own rows go in last, once every table exists.
        ARows(ACopy);
    }

    // The same in the shape of a file of the first Access format (1.0.0):
    // without the columns the second format added, with the first format's
    // settings and label tables and its four side tables.
    void FillFirstFormatSource(TAdoWorkingCopy *ACopy, const std::function<void(TAdoWorkingCopy *)> &ARows)
    {
        // Starts from the second-format source and strips it back, so both shapes share the same
        // base tables and rows.
        FillSource(ACopy, [](TAdoWorkingCopy *) {});
        // Columns the second format added, per table. Each is dropped below only where the shape
        // actually has it.
        QMap<QString, QStringList> added{
            {"T_Folder", {"C_IsDefault"}},
            {"T_Contact", {"C_AttachmentFlag", "C_PhotoFlag", "C_Priority", "C_Custom1", "C_Custom2", "C_Custom3",
                           "C_Custom4", "C_Custom5", "C_Custom6", "C_Attachments", "C_Photos"}},
            {"T_Event", {"C_AttachmentFlag", "C_DeletedEventItems", "C_LastDismissedScheduledTime", "C_Attachments"}},
            {"T_EventItem", {"C_AttachmentFlag", "C_Attachments", "C_UseOwnAttachments"}},
            {"T_Task", {"C_Order", "C_AttachmentFlag", "C_ExpandedFlag", "C_ParentID", "C_RecurrenceRemindType",
                        "C_Attachments"}},
            {"T_Diary", {"C_AttachmentFlag", "C_Priority", "C_ContentBrief", "C_ContentPlainText", "C_Attachments"}},
            {"T_Note", {"C_AttachmentFlag", "C_Priority", "C_ContentBrief", "C_ContentPlainText", "C_Attachments"}}};
        // The six side tables all lose the same three columns.
        for (const char *table : {"T_StickyNote", "T_Password", "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount",
                                  "T_FavoriteURL"})
            added.insert(QString::fromLatin1(table), {"C_AttachmentFlag", "C_Priority", "C_Attachments"});
        // Each drop is guarded by HasColumn because the lists name columns a given shape may lack.
        for (auto it = added.cbegin(); it != added.cend(); ++it)
            for (const QString &column : it.value())
                if (HasColumn(ACopy, it.key(), column))
                    ACopy->Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(it.key(), column));
        // Label colours of the records, which the Firebird formats keep in the labels.
        for (const char *table : {"T_Event", "T_EventItem", "T_Task"})
            for (const char *column : {"C_LabelID", "C_Color"})
                if (!HasColumn(ACopy, QString::fromLatin1(table), QString::fromLatin1(column)))
                    ACopy->Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INT")
                                       .arg(QLatin1String(table), QLatin1String(column)));
        // Marks the file as version 1.0.0.
        ACopy->Execute(QStringLiteral("UPDATE T_Common SET C_MajorVer = 1, C_MinorVer = 0, C_RevisionVer = 0"));
        // These three tables are rebuilt in the first format's layout. The new T_FileOptions has
        // no C_OtherOptions, so the file carries no password check value.
        for (const char *table : {"T_FileOptions", "T_EventLabel", "T_TaskLabel"})
            ACopy->Execute(QStringLiteral("DROP TABLE ") + QLatin1String(table));
        ACopy->Execute(QStringLiteral("CREATE TABLE T_FileOptions (C_ID INT, C_GeneralFileOptions MEMO, "
                                      "C_CalendarTaskPaneGridViewSetting MEMO)"));
        ACopy->Insert(QStringLiteral("T_FileOptions"), {{"C_ID", 1}});
        for (const char *table : {"T_EventLabel", "T_TaskLabel"}) {
            ACopy->Execute(QStringLiteral("CREATE TABLE %1 (C_ID INT, C_Name VARCHAR(255), C_LabelType INT, "
                                          "C_Color INT)").arg(QLatin1String(table)));
            // Eleven labels per table: key k gets the name "Label k", type k-1 and colour 100+k.
            // For example, key 3 is "Label 3" of type 2 with colour 103.
            for (int key = 1; key <= 11; ++key)
                ACopy->Insert(QString::fromLatin1(table), {{"C_ID", key},
                                                           {"C_Name", QStringLiteral("Label %1").arg(key)},
                                                           {"C_LabelType", key - 1},
                                                           {"C_Color", 100 + key}});
        }
        // The four side tables of the first format: photos, deleted event items, and event and
        // task attachments. They stay empty unless ARows fills them.
        ACopy->Execute(QStringLiteral("CREATE TABLE T_ContactPhoto (C_ContactID INT, C_Order INT, "
                                      "C_PhotoFilePathName VARCHAR(255), C_IsRelativePath YESNO, C_Photo IMAGE, "
                                      "C_PhotoType VARCHAR(255), C_Comment MEMO)"));
        ACopy->Execute(QStringLiteral("CREATE TABLE T_DeletedEventItem (C_EventID INT, C_ScheduledTime DATETIME)"));
        ACopy->Execute(QStringLiteral("CREATE TABLE T_EventAttachment (C_EventID INT, C_Order INT, "
                                      "C_AttachmentFilePathName VARCHAR(255), C_Comment MEMO)"));
        ACopy->Execute(QStringLiteral("CREATE TABLE T_TaskAttachment (C_TaskID INT, C_Order INT, "
                                      "C_AttachmentFilePathName VARCHAR(255), C_Comment MEMO)"));
        // Runs after every alteration, so ARows sees the first-format columns.
        ARows(ACopy);
    }

    // Inserts the values of the columns the shaped table has (the Access
    // files have a few the Firebird formats dropped).
    static void InsertKnown(TAdoWorkingCopy *ACopy, const QString &ATable, const QList<QPair<QString, QVariant>> &AValues)
    {
        // Filters by the columns actually present, so a value for a dropped column is skipped
        // rather than inserted. For example, C_AttachmentFlag in a first-format T_Diary is left
        // out.
        QList<QPair<QString, QVariant>> known;
        for (const auto &value : AValues)
            if (HasColumn(ACopy, ATable, value.first))
                known << value;
        ACopy->Insert(ATable, known);
    }

    // Compares names case-insensitively, since ShapedColumns takes names as the Firebird catalog
    // stores them, while callers write names such as C_AttachmentFlag.
    static bool HasColumn(TAdoWorkingCopy *ACopy, const QString &ATable, const QString &AColumn)
    {
        for (const TAdoWorkingCopy::TColumn &column : ACopy->TableColumns(ATable))
            if (column.Name.compare(AColumn, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // Returns the first column of the first row as text, or "<no row>" on an empty result, so a
    // missing row shows up as a failed comparison.
    static QString Text(TkwConnectionBase *AConn, const QString &ASQL)
    {
        IDataSetSourcePtr rows = AConn->ExecuteReader(ASQL);
        return rows->Eof() ? QStringLiteral("<no row>") : rows->Fields()[0]->AsString();
    }

    QString FDir;
    QString FSource;
    QString FTarget;
    // Maps each table name to its list of "NAME TYPE" entries.
    QMap<QString, QStringList> FShapes;
};

// Base columns shared by the record tables, with AMore appended after them rather than merged, so
// a key repeated in AMore appears twice in the list.
inline QList<QPair<QString, QVariant>> RecordRow(int AID, QList<QPair<QString, QVariant>> AMore)
{
    // Creator and modifier are user 5, private is the Access true, both timestamps are 45000.0,
    // and priority is 2.
    QList<QPair<QString, QVariant>> row{{"C_ID", AID},           {"C_Creator", 5},          {"C_Modifier", 5},
                                        {"C_Private", -1},       {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                        {"C_DeletedFlag", 0},    {"C_AttachmentFlag", 0},   {"C_Priority", 2}};
    row << AMore;
    return row;
}
} // namespace AccessShapesTestSupport
