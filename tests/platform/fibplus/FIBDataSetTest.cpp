/*
 * Checks TFIBDataSet against a Firebird database set up by FirebirdTest, in its three kinds: a
 * reader that only reads, an offline one whose changes stay in memory, and an online one that
 * writes inserts, updates and deletes to its update table. SetUp commits three known rows and
 * starts both transactions; Make binds each data set to FRead for its select and to FWrite for its
 * writes. WrittenValue queries the table directly, and the checks expect it to see what FWrite has
 * written but not committed, so every write is checked before any commit or rollback. Further
 * tests cover parameters, field types, wall-clock times the zone skips or repeats, refused posts
 * and statement caching.
 */
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/fibplus/FIBDataSet.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "tests/platform/fibplus/FirebirdTest.h"
#include "tests/support/ScopedTimeZone.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>

#include <gtest/gtest.h>

#include <ctime>

#include <memory>

class FIBDataSetTest : public FirebirdTest
{
protected:
    void SetUp() override
    {
        FirebirdTest::SetUp();
        // Row 1 fills every column; rows 2 and 3 set only the id and the name (null for row 3),
        // which the reads of later rows rely on.
        Exec(QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME, C_NOTE, C_AMOUNT, C_FLAG, C_STAMP, C_SMALL) VALUES "
                            "(1, 'Anna', 'note one', 12.5, TRUE, '2024-03-05 14:07:09', 7)"));
        Exec(QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME) VALUES (2, 'Bört')"));
        Exec(QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME) VALUES (3, NULL)"));
        // Committing before FRead starts lets the read transaction see the three rows; both
        // transactions then stay open for the test.
        FWrite->Commit();
        FRead->StartTransaction();
        FWrite->StartTransaction();
    }

    std::unique_ptr<TFIBDataSet> Make(TFIBDataSetKind AKind, const QString &ASQL)
    {
        auto dataSet = std::make_unique<TFIBDataSet>();
        dataSet->SetDatabase(FDatabase.get());
        dataSet->SetTransaction(FRead.get());
        dataSet->SetUpdateTransaction(FWrite.get());
        dataSet->SetKind(AKind);
        dataSet->SetSelectSQL(ASQL);
        // A reader gets no update table; the other kinds write to T_ITEM unless a test names
        // another.
        if (AKind != TFIBDataSetKind::dkReader)
            dataSet->SetUpdateTableName(QStringLiteral("T_ITEM"));
        return dataSet;
    }

    QVariant WrittenValue(const QString &ASQL)
    {
        // Scalar comes from FirebirdTest; the tests use it to read what has actually reached the
        // table.
        return Scalar(ASQL);
    }
};

TEST_F(FIBDataSetTest, ReaderHasTheColumnsAndEveryRowAndRefusesChanges)
{
    auto dataSet = Make(TFIBDataSetKind::dkReader,
                        QStringLiteral("SELECT C_ID, C_NAME, C_NOTE, C_AMOUNT, C_FLAG, C_STAMP, C_SMALL FROM T_ITEM "
                                       "WHERE C_ID >= :MinId ORDER BY C_ID"));
    // The text names the parameter MinId, looked up here as minid and later as MINID, so parameter
    // names match regardless of case.
    dataSet->ParamByName(QStringLiteral("minid")).SetAsInteger(1);
    dataSet->Open();
    ASSERT_EQ(dataSet->FieldCount(), 7);
    EXPECT_EQ(dataSet->Fields().Field(1)->FieldName(), QStringLiteral("C_NAME"));
    // Field names also match regardless of case.
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("c_name"))->DataType(), TFieldType::ftString);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_NAME"))->Size(), 100);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_ID"))->DataType(), TFieldType::ftInteger);
    EXPECT_TRUE(dataSet->FieldByName(QStringLiteral("C_ID"))->Def().Required());
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_NOTE"))->DataType(), TFieldType::ftMemo);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_AMOUNT"))->DataType(), TFieldType::ftFloat);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_FLAG"))->DataType(), TFieldType::ftBoolean);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_STAMP"))->DataType(), TFieldType::ftDateTime);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_SMALL"))->DataType(), TFieldType::ftSmallint);
    EXPECT_EQ(dataSet->RecordCount(), 3);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_NAME"))->AsString(), QStringLiteral("Anna"));
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_NOTE"))->AsString(), QStringLiteral("note one"));
    EXPECT_DOUBLE_EQ(dataSet->FieldByName(QStringLiteral("C_AMOUNT"))->AsFloat(), 12.5);
    EXPECT_TRUE(dataSet->FieldByName(QStringLiteral("C_FLAG"))->AsBoolean());
    // The stamp comes back as a UTC QDateTime holding the stored wall time.
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_STAMP"))->Value().toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_SMALL"))->AsInteger(), 7);
    dataSet->Next();
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_NAME"))->AsString(), QStringLiteral("Bört"));
    EXPECT_TRUE(dataSet->FieldByName(QStringLiteral("C_STAMP"))->IsNull());
    dataSet->Next();
    EXPECT_TRUE(dataSet->FieldByName(QStringLiteral("C_NAME"))->IsNull());
    // A reader refuses to enter edit or insert state.
    EXPECT_THROW(dataSet->Edit(), EDatabaseError);
    EXPECT_THROW(dataSet->Append(), EDatabaseError);
    dataSet->Close();

    // Parameters change, rows follow.
    dataSet->ParamByName(QStringLiteral("MINID")).SetAsInteger(3);
    dataSet->Open();
    EXPECT_EQ(dataSet->RecordCount(), 1);
    EXPECT_FALSE(dataSet->Eof());
    dataSet->ParamByName(QStringLiteral("MINID")).SetAsInteger(4);
    dataSet->Close();
    dataSet->Open();
    EXPECT_TRUE(dataSet->Eof());
    EXPECT_TRUE(dataSet->IsEmpty());
}

TEST_F(FIBDataSetTest, OfflineChangesStayInMemory)
{
    auto dataSet = Make(TFIBDataSetKind::dkOffline, QStringLiteral("SELECT * FROM T_ITEM ORDER BY C_ID"));
    dataSet->Open();
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("C_NAME"))->SetAsString(QStringLiteral("Changed"));
    dataSet->Post();
    dataSet->Last();
    // Edit, Delete and Append leave the count at 3, while the table keeps its original name and
    // its three rows.
    dataSet->Delete();
    dataSet->Append();
    dataSet->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(9);
    dataSet->Post();
    EXPECT_EQ(dataSet->RecordCount(), 3);
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT C_NAME FROM T_ITEM WHERE C_ID = 1")).toString(), QStringLiteral("Anna"));
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT COUNT(*) FROM T_ITEM")).toLongLong(), 3);
}

TEST_F(FIBDataSetTest, OnlinePostsInsertUpdateAndDeleteToTheTable)
{
    auto dataSet = Make(TFIBDataSetKind::dkOnline, QStringLiteral("SELECT C_ID, C_NAME, C_NOTE, C_AMOUNT, C_STAMP, "
                                                                 "C_NAME AS SHOWN FROM T_ITEM ORDER BY C_ID"));
    dataSet->Open();
    EXPECT_FALSE(dataSet->ReadOnly());

    // Update: only the changed field is written, found by the key.
    Exec(QStringLiteral("UPDATE T_ITEM SET C_AMOUNT = 99 WHERE C_ID = 1"));
    dataSet->Edit();
    // Quotes and a percent sign in the value must reach the table unaltered.
    dataSet->FieldByName(QStringLiteral("C_NAME"))->SetAsString(QStringLiteral("Anna 'A' 100%"));
    dataSet->Post();
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT C_NAME FROM T_ITEM WHERE C_ID = 1")).toString(), QStringLiteral("Anna 'A' 100%"));
    EXPECT_DOUBLE_EQ(WrittenValue(QStringLiteral("SELECT C_AMOUNT FROM T_ITEM WHERE C_ID = 1")).toDouble(), 99.0);

    // Insert with a blob and a date.
    dataSet->Append();
    dataSet->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(10);
    // A long non-ASCII memo must come back character for character.
    dataSet->FieldByName(QStringLiteral("C_NOTE"))->SetAsString(QString(5000, QChar(0x00FC)));
    // A local QDateTime is written as its wall time and reads back as the same date and time
    // marked UTC.
    dataSet->FieldByName(QStringLiteral("C_STAMP"))->SetValue(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    dataSet->Post();
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT C_NOTE FROM T_ITEM WHERE C_ID = 10")).toString(), QString(5000, QChar(0x00FC)));
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT C_STAMP FROM T_ITEM WHERE C_ID = 10")).toDateTime(),
              QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC));

    // Delete.
    ASSERT_TRUE(dataSet->Locate(QStringLiteral("C_ID"), 2));
    dataSet->Delete();
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT COUNT(*) FROM T_ITEM WHERE C_ID = 2")).toLongLong(), 0);
    // Three rows: the three loaded plus row 10, less the deleted row 2.
    EXPECT_EQ(dataSet->RecordCount(), 3);

    // A key change finds the row by its former key.
    ASSERT_TRUE(dataSet->Locate(QStringLiteral("C_ID"), 3));
    dataSet->Edit();
    // The key itself changes, so the update must locate the row by the old value 3, not by 30.
    dataSet->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(30);
    dataSet->Post();
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT COUNT(*) FROM T_ITEM WHERE C_ID = 30")).toLongLong(), 1);

    // The work is in the caller's transaction.
    FWrite->Rollback();
    FWrite->StartTransaction();
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT COUNT(*) FROM T_ITEM")).toLongLong(), 3);
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT C_NAME FROM T_ITEM WHERE C_ID = 1")).toString(), QStringLiteral("Anna"));
}

// A wall-clock time that the local zone skips (the hour a clock moves
// forward) is written as it stands, not moved by a local-time conversion.
TEST_F(FIBDataSetTest, OnlineWritesAWallClockTimeInADaylightSavingGapUnchanged)
{
    // The previous TZ is saved along with whether it was set at all, so it is put back, and tzset
    // run again, before the check.
    const QByteArray oldZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Oslo");
    tzset();
    auto dataSet = Make(TFIBDataSetKind::dkOnline, QStringLiteral("SELECT C_ID, C_STAMP FROM T_ITEM ORDER BY C_ID"));
    dataSet->Open();
    dataSet->Append();
    dataSet->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(11);
    const TDateTime gap = TDateTimeConv::EncodeDate(2026, 3, 29) + TDateTimeConv::EncodeTime(2, 30, 0, 0);
    // The wall time goes in through SetAsDateTime as a TDateTime.
    dataSet->FieldByName(QStringLiteral("C_STAMP"))->SetAsDateTime(gap);
    dataSet->Post();
    // Cast to text on the server, so the check sees the stored wall time and not one converted on
    // reading.
    const QString written =
        WrittenValue(QStringLiteral("SELECT CAST(C_STAMP AS VARCHAR(30)) FROM T_ITEM WHERE C_ID = 11")).toString();
    if (hadZone)
        qputenv("TZ", oldZone);
    else
        qunsetenv("TZ");
    tzset();
    EXPECT_TRUE(written.startsWith(QStringLiteral("2026-03-29 02:30:00"))) << written.toStdString();
}

// Wall-clock times the zone skips or repeats go into the file as they are,
// written as a TDateTime, as a local QDateTime of the same date and time, and
// as a parameter of a text column, and come back as the same wall time.
TEST_F(FIBDataSetTest, WallTimesTheZoneSkipsOrRepeatsWriteAndReadBackUnchanged)
{
    // Ids start at 21 and take two per case, clear of the SetUp rows.
    int id = 20;
    for (const TWallTimeCase &c : WallTimeCases) {
        SCOPED_TRACE(c.Name);
        TScopedTimeZone zone(c.Zone);
        const QDate day(c.Year, c.Month, c.Day);
        const QTime time(c.Hour, c.Minute);
        const TDateTime wall = TDateTimeConv::FromQDate(day) + TDateTimeConv::EncodeTime(c.Hour, c.Minute, 0, 0);
        const QString text = day.toString(u"yyyy-MM-dd") + time.toString(u" HH:mm:ss");
        const int first = ++id;
        const int second = ++id;
        {
            // The data set lives only for the two appends: the first row written as a TDateTime,
            // the second as a local QDateTime of the same date and time.
            auto dataSet = Make(TFIBDataSetKind::dkOnline, QStringLiteral("SELECT C_ID, C_NAME, C_STAMP FROM T_ITEM"));
            dataSet->Open();
            dataSet->Append();
            dataSet->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(first);
            dataSet->FieldByName(QStringLiteral("C_STAMP"))->SetAsDateTime(wall);
            dataSet->Post();
            dataSet->Append();
            dataSet->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(second);
            dataSet->FieldByName(QStringLiteral("C_STAMP"))->SetValue(QDateTime(day, time));
            dataSet->Post();
        }
        TFIBQuery name(FDatabase.get(), FWrite.get());
        name.SetSQL(QStringLiteral("UPDATE T_ITEM SET C_NAME = :N WHERE C_ID = :I"));
        // A QDateTime parameter bound to the text column C_NAME must be written as the same wall
        // time in text.
        name.ParamByName(QStringLiteral("N")).SetValue(QDateTime(day, time));
        name.ParamByName(QStringLiteral("I")).SetAsInteger(first);
        name.ExecQuery();
        // CommitRetaining keeps FWrite open for the direct reads and for the next case.
        FWrite->CommitRetaining();
        // Both ways of writing must store the wall time, seconds included, as its text form shows.
        for (const int key : {first, second})
            EXPECT_TRUE(WrittenValue(QStringLiteral("SELECT CAST(C_STAMP AS VARCHAR(30)) FROM T_ITEM WHERE C_ID = %1")
                                         .arg(key))
                            .toString()
                            .startsWith(text))
                << key;
        EXPECT_TRUE(WrittenValue(QStringLiteral("SELECT C_NAME FROM T_ITEM WHERE C_ID = %1").arg(first))
                        .toString()
                        .startsWith(text));

        // Read back through a reader, the second row must give a valid QDateTime of the same day
        // and time, even for an hour the zone skips or repeats.
        auto reader = Make(TFIBDataSetKind::dkReader,
                           QStringLiteral("SELECT C_STAMP FROM T_ITEM WHERE C_ID = %1").arg(second));
        reader->Open();
        const QDateTime read = reader->FieldByName(QStringLiteral("C_STAMP"))->Value().toDateTime();
        EXPECT_TRUE(read.isValid());
        EXPECT_EQ(read.date(), day);
        EXPECT_EQ(read.time(), time);
    }
}

TEST_F(FIBDataSetTest, RefusedPostKeepsTheDataSetState)
{
    auto dataSet = Make(TFIBDataSetKind::dkOnline, QStringLiteral("SELECT C_ID, C_NAME FROM T_ITEM ORDER BY C_ID"));
    dataSet->Open();
    dataSet->Append();
    dataSet->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(1);   // duplicate key
    dataSet->FieldByName(QStringLiteral("C_NAME"))->SetAsString(QStringLiteral("dup"));
    try {
        // Post on the duplicate key must throw; reaching FAIL means it did not.
        dataSet->Post();
        FAIL() << "duplicate posted";
    } catch (const EFIBError &e) {
        // -803 is the SQL code the server gives for the duplicate key.
        EXPECT_EQ(e.SQLCode(), -803);
    }
    // A refused insert keeps insert state and the entered values, so the row can be corrected and
    // posted again.
    EXPECT_EQ(dataSet->State(), TDataSetState::dsInsert);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_NAME"))->AsString(), QStringLiteral("dup"));
    dataSet->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(4);
    dataSet->Post();
    EXPECT_EQ(dataSet->State(), TDataSetState::dsBrowse);
    // After the corrected key posts, the data set is back in browse state with four rows.
    EXPECT_EQ(dataSet->RecordCount(), 4);

    // A row deleted behind the data set's back cannot be updated.
    Exec(QStringLiteral("DELETE FROM T_ITEM WHERE C_ID = 2"));
    // The data set still holds row 2 in memory, so Locate finds it though the table no longer
    // does.
    ASSERT_TRUE(dataSet->Locate(QStringLiteral("C_ID"), 2));
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("C_NAME"))->SetAsString(QStringLiteral("gone"));
    // The update meets no row and the Post is refused, leaving the data set in edit state.
    EXPECT_THROW(dataSet->Post(), EDatabaseError);
    EXPECT_EQ(dataSet->State(), TDataSetState::dsEdit);
    dataSet->Cancel();
    // Deleting the vanished row is refused too, and the count in memory stays the same.
    EXPECT_THROW(dataSet->Delete(), EDatabaseError);
    EXPECT_EQ(dataSet->RecordCount(), 4);
}

TEST_F(FIBDataSetTest, OnlineWithoutRunningTransactionCommitsEachWrite)
{
    // With FWrite outside a transaction, each Post must commit its own write and leave FWrite
    // idle.
    FWrite->Commit();
    auto dataSet = Make(TFIBDataSetKind::dkOnline, QStringLiteral("SELECT C_ID, C_NAME FROM T_ITEM"));
    dataSet->Open();
    dataSet->Append();
    dataSet->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(5);
    dataSet->Post();
    EXPECT_FALSE(FWrite->InTransaction());
    dataSet->Refresh();
    // Refresh reads the rows again, now four.
    EXPECT_EQ(dataSet->RecordCount(), 4);
}

TEST_F(FIBDataSetTest, NonSelectAndBadSqlDoNotOpen)
{
    // A non-SELECT text is refused by the component, an unknown column by the server; neither
    // leaves the data set active.
    auto dataSet = Make(TFIBDataSetKind::dkReader, QStringLiteral("DELETE FROM T_ITEM"));
    EXPECT_THROW(dataSet->Open(), EFIBComponentError);
    EXPECT_FALSE(dataSet->Active());
    dataSet->SetSelectSQL(QStringLiteral("SELECT NOPE FROM T_ITEM"));
    EXPECT_THROW(dataSet->Open(), EFIBError);
    EXPECT_FALSE(dataSet->Active());
    dataSet->SetSelectSQL(QStringLiteral("SELECT A.C_ID, B.C_ID FROM T_ITEM A JOIN T_ITEM B ON B.C_ID = A.C_ID"));
    dataSet->Open();
    // Two result columns are named C_ID, so the second gets the suffix _1.
    EXPECT_EQ(dataSet->Fields().Field(1)->FieldName(), QStringLiteral("C_ID_1"));
}

TEST_F(FIBDataSetTest, DatesTimesBlobsAndScaledNumbersLoad)
{
    TFIBQuery insert(FDatabase.get(), FWrite.get());
    // Parameters bound by their Qt type: a date, a time with milliseconds, a binary blob, a scaled
    // decimal, a 64-bit integer, a non-ASCII code and a price.
    insert.SetSQL(QStringLiteral("INSERT INTO T_ITEM (C_ID, C_DATE, C_TIME, C_DATA, C_DEC, C_BIG, C_CODE, C_PRICE) "
                                 "VALUES (5, :D, :T, :B, :N, :L, :C, :P)"));
    insert.ParamByName(QStringLiteral("D")).SetValue(QDate(1850, 6, 7));
    insert.ParamByName(QStringLiteral("T")).SetValue(QTime(23, 59, 58, 500));
    insert.ParamByName(QStringLiteral("B")).SetValue(QByteArray("\0\1\2\xff", 4));
    insert.ParamByName(QStringLiteral("N")).SetValue(-12.345);
    insert.ParamByName(QStringLiteral("L")).SetValue(Q_INT64_C(-9000000000));
    insert.ParamByName(QStringLiteral("C")).SetValue(QStringLiteral("ü"));
    insert.ParamByName(QStringLiteral("P")).SetValue(2.5);
    insert.ExecQuery();
    FWrite->CommitRetaining();

    // Descending order puts row 5 first and row 3 second, and none of these columns was ever set
    // for row 3.
    auto dataSet = Make(TFIBDataSetKind::dkReader, QStringLiteral("SELECT C_DATE, C_TIME, C_DATA, C_DEC, C_BIG, C_CODE, "
                                                                 "C_PRICE FROM T_ITEM ORDER BY C_ID DESC"));
    dataSet->Open();
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_DATE"))->DataType(), TFieldType::ftDate);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_TIME"))->DataType(), TFieldType::ftTime);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_DATA"))->DataType(), TFieldType::ftBlob);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_BIG"))->DataType(), TFieldType::ftLargeint);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_CODE"))->Size(), 4);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_DATE"))->Value().toDate(), QDate(1850, 6, 7));
    // The time is compared within 1e-9, since it is held as a fraction of a day in a double.
    EXPECT_NEAR(dataSet->FieldByName(QStringLiteral("C_TIME"))->AsDateTime(),
                TDateTimeConv::EncodeTime(23, 59, 58, 500), 1e-9);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_DATA"))->AsBytes(), QByteArray("\0\1\2\xff", 4));
    EXPECT_DOUBLE_EQ(dataSet->FieldByName(QStringLiteral("C_DEC"))->AsFloat(), -12.345);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_BIG"))->AsLargeInt(), Q_INT64_C(-9000000000));
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_CODE"))->AsString(), QStringLiteral("ü"));
    EXPECT_DOUBLE_EQ(dataSet->FieldByName(QStringLiteral("C_PRICE"))->AsFloat(), 2.5);
    dataSet->Next();
    // Every selected column of row 3 reads as null.
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        EXPECT_TRUE(dataSet->Fields().Field(i)->IsNull()) << i;
}

TEST_F(FIBDataSetTest, OnlineWritesOnlyColumnsOfTheUpdateTable)
{
    Exec(QStringLiteral("INSERT INTO T_UNIQ (C_ID, C_CODE) VALUES (1, 'X')"));
    // A join plus a computed column: only T_ITEM's columns may be written, so C_CODE from T_UNIQ
    // and NEXTID stay out of the update.
    auto dataSet = Make(TFIBDataSetKind::dkOnline, QStringLiteral("SELECT I.C_ID, I.C_NAME, U.C_CODE, I.C_ID + 1 AS NEXTID "
                                                                 "FROM T_ITEM I LEFT JOIN T_UNIQ U ON U.C_ID = I.C_ID "
                                                                 "ORDER BY I.C_ID"));
    // The update table may be named after opening.
    dataSet->SetUpdateTableName(QString());
    dataSet->Open();
    // Named after Open and in lower case, the update table still takes effect.
    dataSet->SetUpdateTableName(QStringLiteral("t_item"));
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("C_NAME"))->SetAsString(QStringLiteral("Joined"));
    dataSet->FieldByName(QStringLiteral("C_CODE"))->SetAsString(QStringLiteral("Y"));
    dataSet->FieldByName(QStringLiteral("NEXTID"))->SetAsInteger(100);
    dataSet->Post();
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT C_NAME FROM T_ITEM WHERE C_ID = 1")).toString(), QStringLiteral("Joined"));
    // T_UNIQ keeps its X although C_CODE was edited.
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT C_CODE FROM T_UNIQ WHERE C_ID = 1")).toString(), QStringLiteral("X"));

    // A table none of the fields comes from is refused.
    dataSet->SetUpdateTableName(QStringLiteral("T_OTHER"));
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("C_NAME"))->SetAsString(QStringLiteral("Lost"));
    // None of the fields comes from T_OTHER, so the component refuses the Post and the data set
    // stays in edit state.
    EXPECT_THROW(dataSet->Post(), EFIBComponentError);
    EXPECT_EQ(dataSet->State(), TDataSetState::dsEdit);
}

TEST_F(FIBDataSetTest, StructureOnlyOpensWithTheFieldsAndNoRowsAndStillPosts)
{
    auto dataSet = Make(TFIBDataSetKind::dkOnline, QStringLiteral("SELECT * FROM T_ITEM"));
    // Structure only: Open gets the fields but reads no rows.
    dataSet->SetStructureOnly(true);
    dataSet->Open();
    EXPECT_EQ(dataSet->RecordCount(), 0);   // three rows in the table, none read
    EXPECT_NE(dataSet->FindField(QStringLiteral("c_name")), nullptr);
    dataSet->Append();
    dataSet->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(9);
    dataSet->FieldByName(QStringLiteral("C_NAME"))->SetAsString(QStringLiteral("Posted"));
    dataSet->Post();
    EXPECT_EQ(WrittenValue(QStringLiteral("SELECT C_NAME FROM T_ITEM WHERE C_ID = 9")).toString(), QStringLiteral("Posted"));
    // A new text reads its rows again.
    dataSet->Close();
    // Setting a new select text turns structure-only off again.
    dataSet->SetSelectSQL(QStringLiteral("SELECT * FROM T_ITEM ORDER BY C_ID"));
    EXPECT_FALSE(dataSet->StructureOnly());
    dataSet->Open();
    EXPECT_EQ(dataSet->RecordCount(), 3);   // FRead does not see the uncommitted row
}

TEST_F(FIBDataSetTest, ASecondDataSetOfTheSameTextHasTheSameFields)
{
    const QString sql = QStringLiteral("SELECT I.C_ID, I.C_NAME, U.C_ID, U.C_CODE FROM T_ITEM I "
                                       "LEFT JOIN T_UNIQ U ON U.C_ID = I.C_ID ORDER BY I.C_ID");
    QStringList first;
    // Two rounds of the same text, each with a fresh data set; both must name the joined fields
    // alike and still write only to T_ITEM.
    for (int round = 0; round < 2; ++round) {
        auto dataSet = Make(TFIBDataSetKind::dkOnline, sql);
        dataSet->Open();
        QStringList names;
        for (TField *field : dataSet->Fields())
            names.append(field->FieldName());
        // In both rounds the second C_ID from the join is renamed C_ID_1.
        EXPECT_EQ(names, (QStringList{"C_ID", "C_NAME", "C_ID_1", "C_CODE"}));
        EXPECT_EQ(dataSet->RecordCount(), 3);
        // Writes still go to the columns of the update table only.
        dataSet->Edit();
        dataSet->FieldByName(QStringLiteral("C_NAME"))->SetAsString(QStringLiteral("Round %1").arg(round));
        dataSet->Post();
        EXPECT_EQ(WrittenValue(QStringLiteral("SELECT C_NAME FROM T_ITEM WHERE C_ID = 1")).toString(),
                  QStringLiteral("Round %1").arg(round));
    }
    // The database must hold at least one cached statement after the two rounds.
    EXPECT_GT(FDatabase->CachedStatementCount(), 0);
}
