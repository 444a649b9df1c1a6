/*
 * Builds previous-format Firebird files for the conversion tests. EmptyPreviousFormatFile creates
 * a template once per program with the conversion-target rows and returns a new copy of it on each
 * call. FillPreviousFormatFile opens such a copy with CPassword and adds rows of every kind, plus
 * the requested number of contacts, in a single transaction. InsertRow fills the NOT NULL columns
 * reported by RequiredColumns with type defaults before applying the given values, so callers name
 * only the columns a test cares about.
 */
#pragma once

// Files of the previous Firebird format for the conversion tests: one with
// the rows a conversion's new file gets, made once per program and copied
// for each test, and the rows of every kind a conversion moves.
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

namespace Vx3FileTestSupport
{
// Password of the template and of every copy. FillPreviousFormatFile opens the file with it and
// enciphers its secrets under it.
inline const QString CPassword = QStringLiteral("s3cret");
// An 80-character user name, stored for user 2.
inline const QString CLongUserName = QString(80, u'U');

// Names of the table's NOT NULL columns, read from the Firebird catalog with the table name
// uppercased and each name trimmed.
inline QStringList RequiredColumns(TkwConnectionBase *AConn, const QString &ATable)
{
    QStringList names;
    IDataSetSourcePtr rows = AConn->ExecuteReader(
        QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ") +
        AConn->StrToSQL(ATable.toUpper()) + QStringLiteral(" AND RDB$NULL_FLAG = 1"));
    for (; !rows->Eof(); rows->Next())
        names << rows->Fields()[0]->AsString();
    return names;
}

// Appends a row: the given values, and for every other NOT NULL column a
// plain default of its type.
inline void InsertRow(TkwConnectionBase *AConn, const QString &ATable, const QList<QPair<QString, Variant>> &AValues)
{
    const QStringList required = RequiredColumns(AConn, ATable);
    IDataSetSourcePtr holder = AConn->CreateDataHolder(ATable, true);
    TDataSet *dataSet = holder->DataSet();
    dataSet->Append();
    // Defaults are set first, so a value the caller gives for the same column overwrites its
    // default below.
    for (const QString &name : required) {
        TField *field = dataSet->FindField(name);
        switch (field->DataType()) {
        case TFieldType::ftString: field->SetAsString(QStringLiteral("x")); break;
        case TFieldType::ftBoolean: field->SetAsBoolean(false); break;
        case TFieldType::ftDateTime:
        case TFieldType::ftDate: field->SetAsDateTime(TDateTimeConv::Now()); break;
        // Any other type, integers included, gets 0, except the user, label and calendar keys,
        // which get 1. For example, a NOT NULL C_Modifier becomes 1 and C_Order becomes 0.
        default:
            // Keys of users, labels and calendars start at 1.
            field->SetAsInteger(QStringList{"C_CREATOR", "C_MODIFIER", "C_LABELID", "C_CALENDARID",
                                            "C_BIRTHDAYCALENDARID", "C_ANNIVERSARYCALENDARID"}
                                        .contains(name.toUpper())
                                    ? 1
                                    : 0);
        }
    }
    for (const auto &value : AValues)
        dataSet->FieldByName(value.first)->SetValue(value.second);
    dataSet->Post();
}

inline QString Text(TkwConnectionBase *AConn, const QString &ASQL)
{
    IDataSetSourcePtr rows = AConn->ExecuteReader(ASQL);
    return rows->Eof() ? QStringLiteral("<no row>") : rows->Fields()[0]->AsString();
}

inline int Count(TkwConnectionBase *AConn, const QString &ATable)
{
    // Counts through Text, so an empty result reads as "<no row>", which toInt turns into 0.
    return Text(AConn, QStringLiteral("SELECT Count(*) FROM ") + ATable).toInt();
}

// A previous-format file with the rows of a conversion's new file, made once
// per program; each test gets a copy.
inline QString EmptyPreviousFormatFile()
{
    // The lambda runs once, on the first call, under C++ static initialisation. Later calls only
    // copy the template.
    static const QString file = [] {
        TFirebirdTestSupport::PrepareEngine();
        RegisterTestCalendars();
        const QString name = TFirebirdTestSupport::NewFileName(QStringLiteral("vx3-template")) + QStringLiteral(".vktx");
        TVxFirebirdDBFile dbFile;
        dbFile.NewForPrevVer(name, CPassword, [&dbFile](TkwConnectionBase *AConn, const QString &APassword) {
            dbFile.WriteConversionTargetRows(AConn, APassword);
        });
        dbFile.Close(nullptr, false, false);
        return name;
    }();
    const QString copy = TFirebirdTestSupport::NewFileName(QStringLiteral("vx3")) + QStringLiteral(".vktx");
    QFile::copy(file, copy);
    return copy;
}

// Every kind of row the conversion moves, and ACount contacts, in one
// transaction.
inline void FillPreviousFormatFile(const QString &AFile, int AContactCount)
{
    TVxFirebirdDBFile dbFile;
    dbFile.Open(AFile, CPassword);
    TkwConnectionBase *c = dbFile.Conn();
    // Every row below goes in one transaction, committed before the file is closed.
    c->BeginTrans();
    // One secret enciphered under CPassword, reused for every password-like column below.
    const QString secret = TVxFirebirdDBFile::EncryptSecret(QStringLiteral("pa$$wörd"), CPassword, false);

    // User 2 is referenced later by the options' departments and rights, by task 1's modifier and
    // by the sticky-note link.
    InsertRow(c, QStringLiteral("T_User"), {{"C_ID", 2}, {"C_Name", CLongUserName}, {"C_Active", true}});
    // Hides folder 20 and gives user 2 a department and rights, written as the file's general
    // options.
    TGlobalGeneralFileOptions general;
    general.SetHiddenGroupIDs(QStringLiteral("20"));
    general.SetUserDepartments(QStringLiteral("2=Sales"));
    general.SetUserRights(QStringLiteral("2=4391"));
    c->ExecuteNonQuery(QStringLiteral("UPDATE T_GlobalFileOptions SET C_GeneralFileOptions = ") +
                       c->StrToSQL(general.AsString()));
    // Folder 21 is a child of folder 20, which the options hide, and holds the record linked
    // through T_InfoFolder below.
    InsertRow(c, QStringLiteral("T_Folder"),
              {{"C_ID", 20}, {"C_InfoTypeID", 1}, {"C_ParentID", 1}, {"C_Name", QStringLiteral("Hidden friends")},
               {"C_Order", 20}});
    InsertRow(c, QStringLiteral("T_Folder"),
              {{"C_ID", 21}, {"C_InfoTypeID", 1}, {"C_ParentID", 20}, {"C_Name", QStringLiteral("Child")},
               {"C_Order", 21}});
    // Contacts get keys 1 to AContactCount, and every one points at calendar 2 for birthdays and
    // calendar 1 for anniversaries.
    for (int id = 1; id <= AContactCount; ++id) {
        QList<QPair<QString, Variant>> values{{"C_ID", id}, {"C_FullName", QStringLiteral("Contact %1").arg(id)},
                                              {"C_BirthdayCalendarID", 2}, {"C_AnniversaryCalendarID", 1}};
        // Only contact 1 carries the 70-character home phone, a fax and the work fields.
        if (id == 1) {
            values << qMakePair(QStringLiteral("C_HomePhone"), Variant(QString(70, u'7')))
                   << qMakePair(QStringLiteral("C_HomeFax"), Variant(QStringLiteral("123")))
                   << qMakePair(QStringLiteral("C_WorkPosition"), Variant(QStringLiteral("Engineer")))
                   << qMakePair(QStringLiteral("C_Chief"), Variant(QStringLiteral("Boss")));
        }
        InsertRow(c, QStringLiteral("T_Contact"), values);
    }
    InsertRow(c, QStringLiteral("T_ContactPhoto"), {{"C_ID", 1}, {"C_ContactID", 1}, {"C_Data", QByteArray("\x89PNG")}});
    InsertRow(c, QStringLiteral("T_Task"),
              {{"C_ID", 1}, {"C_Content", QStringLiteral("Buy milk")}, {"C_Place", QStringLiteral("Shop")},
               {"C_WholeDayFlag", true}, {"C_Modifier", 2}, {"C_CalendarID", 1}});
    // Task 2 is a subtask of task 1.
    InsertRow(c, QStringLiteral("T_Task"), {{"C_ID", 2}, {"C_ParentID", 1}, {"C_Content", QStringLiteral("Sub")},
                                            {"C_CalendarID", 1}});
    InsertRow(c, QStringLiteral("T_Event"), {{"C_ID", 1}, {"C_Content", QStringLiteral("Party")},
                                             {"C_Place", QStringLiteral("Home")}, {"C_CalendarID", 2}});
    // An item of event 1 that uses its own content in place of the event's.
    InsertRow(c, QStringLiteral("T_EventItem"),
              {{"C_ID", 1}, {"C_EventID", 1}, {"C_Content", QStringLiteral("Moved party")},
               {"C_UseOwnContent", true}});
    InsertRow(c, QStringLiteral("T_ContactEvent"), {{"C_ContactID", 1}, {"C_EventID", 1}, {"C_AnniversaryType", 1}});
    InsertRow(c, QStringLiteral("T_Reminder"),
              {{"C_ID", 1}, {"C_UserID", 1}, {"C_InfoTypeID", 3}, {"C_InfoID", 1},
               {"C_Content", QStringLiteral("Party soon")}});
    InsertRow(c, QStringLiteral("T_Diary"), {{"C_ID", 1}});
    InsertRow(c, QStringLiteral("T_StickyNote"), {{"C_ID", 1}});
    InsertRow(c, QStringLiteral("T_UserStickyNote"), {{"C_StickyNoteID", 1}, {"C_UserID", 2}, {"C_ShowOnDesktop", true}});
    InsertRow(c, QStringLiteral("T_Note"), {{"C_ID", 1}});
    InsertRow(c, QStringLiteral("T_Password"), {{"C_ID", 1}, {"C_Password", secret}});
    // Enciphered under another password: carried over as stored.
    InsertRow(c, QStringLiteral("T_Password"),
              {{"C_ID", 2}, {"C_Password", TVxFirebirdDBFile::EncryptSecret(QStringLiteral("x"), QStringLiteral("other"), false)}});
    InsertRow(c, QStringLiteral("T_SoftRegCode"), {{"C_ID", 1}, {"C_RegCode", secret}});
    InsertRow(c, QStringLiteral("T_EmailAccount"), {{"C_ID", 1}, {"C_IncomingPassword", secret}, {"C_OutgoingPassword", secret}});
    InsertRow(c, QStringLiteral("T_FTPAccount"), {{"C_ID", 1}, {"C_Password", secret}});
    InsertRow(c, QStringLiteral("T_FavoriteURL"), {{"C_ID", 1}, {"C_Password", secret}});
    // Cross-links: a record in folder 21, a record tied to contact 1, and an attachment on a
    // record of type 3.
    InsertRow(c, QStringLiteral("T_InfoFolder"), {{"C_InfoTypeID", 1}, {"C_InfoID", 1}, {"C_FolderID", 21}});
    InsertRow(c, QStringLiteral("T_InfoContact"), {{"C_InfoTypeID", 2}, {"C_InfoID", 1}, {"C_ContactID", 1}});
    InsertRow(c, QStringLiteral("T_Attachment"),
              {{"C_ID", 1}, {"C_InfoTypeID", 3}, {"C_InfoID", 1}, {"C_Data", QByteArray("attached bytes")}});
    c->CommitTrans();
    dbFile.Close(nullptr, false, false);
}
} // namespace Vx3FileTestSupport
