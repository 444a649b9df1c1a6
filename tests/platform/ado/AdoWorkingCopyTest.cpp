// The working copy of Access files: the Access SQL it translates, the
// statements it runs on tables shaped as the data files have them, and the
// refusal of files that are no Access files.
#include "platform/ado/AdoError.h"
#include "platform/ado/AdoSqlTranslator.h"
#include "platform/ado/AdoWorkingCopy.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace AdoWorkingCopyTest
{
struct TTranslateCase
{
    const char *Name;
    const char *Access;
    const char *SQLite;
    friend void PrintTo(const TTranslateCase &c, std::ostream *os) { *os << c.Name; }
};

class AdoTranslate : public ::testing::TestWithParam<TTranslateCase>
{
};

TEST_P(AdoTranslate, AccessSqlForTheWorkingCopy)
{
    EXPECT_EQ(TAdoSqlTranslator::Translate(QString::fromUtf8(GetParam().Access)).toStdString(), GetParam().SQLite);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, AdoTranslate,
    ::testing::Values(
        TTranslateCase{"Top", "SELECT TOP 1 C_ID FROM T_TaskLabel WHERE C_Name = 'Custom 11'",
                       "SELECT C_ID FROM T_TaskLabel WHERE C_Name = 'Custom 11' LIMIT 1"},
        TTranslateCase{"DateLiteral", "UPDATE T_Event SET C_StartTime = #2000-01-01 12:00:00#",
                       "UPDATE T_Event SET C_StartTime = 36526.5"},
        TTranslateCase{"DateBeforeBaseDay", "SELECT #1899-12-29 06:00:00#", "SELECT -1.25"},
        TTranslateCase{"HashInsideTextKept", "UPDATE T_Note SET C_Title = '#2000-01-01#'",
                       "UPDATE T_Note SET C_Title = '#2000-01-01#'"},
        TTranslateCase{"QuotesDoubled", "SELECT 'it''s #1#' FROM T", "SELECT 'it''s #1#' FROM T"},
        TTranslateCase{"ColumnTypes", "ALTER TABLE T_Task ADD COLUMN C_ExpandedFlag YESNO",
                       "ALTER TABLE T_Task ADD COLUMN C_ExpandedFlag YESNO_INT"},
        TTranslateCase{"CreateTypes", "CREATE TABLE T (A DATETIME, B MEMO, C IMAGE, D VARCHAR(255))",
                       "CREATE TABLE T (A DATETIME_REAL, B MEMO_TEXT, C IMAGE_BLOB, D VARCHAR(255))"},
        TTranslateCase{"TypeWordsInUpdateKept", "UPDATE T SET C_Name = 'x' WHERE C_Memo = 1",
                       "UPDATE T SET C_Name = 'x' WHERE C_Memo = 1"}),
    [](const ::testing::TestParamInfo<TTranslateCase> &info) { return std::string(info.param.Name); });

TEST(AdoWorkingCopy, RunsTheAccessSideStatementsOnShapedTables)
{
    TAdoWorkingCopy copy;
    copy.Execute(QStringLiteral("CREATE TABLE T_Event (C_ID INT NOT NULL, C_StartTime DATETIME NOT NULL, "
                                "C_EndTime DATETIME NOT NULL, C_WholeDayFlag YESNO NOT NULL, C_Comment IMAGE)"));
    copy.Insert(QStringLiteral("T_Event"), {{"C_ID", 1}, {"C_StartTime", 45000.0}, {"C_EndTime", 45001.0},
                                            {"C_WholeDayFlag", 0}, {"C_Comment", QByteArray("\x00\x01", 2)}});
    copy.Insert(QStringLiteral("T_Event"), {{"C_ID", 2}, {"C_StartTime", 45000.25}, {"C_EndTime", 45000.5},
                                            {"C_WholeDayFlag", 0}, {"C_Comment", QVariant()}});
    EXPECT_EQ(copy.Execute(QStringLiteral("UPDATE T_Event SET C_WholeDayFlag = -1 WHERE C_StartTime = "
                                          "DateValue(C_StartTime) AND C_EndTime = DateValue(C_EndTime)")),
              1);
    EXPECT_EQ(copy.Execute(QStringLiteral("ALTER TABLE T_Event ADD CONSTRAINT X FOREIGN KEY (C_ID) REFERENCES T")), 0);
    EXPECT_EQ(copy.IgnoredStatements().size(), 1);
    copy.Execute(QStringLiteral("ALTER TABLE T_Event ADD COLUMN C_LastDismissedScheduledTime DATETIME"));

    const TAdoWorkingCopy::TResult result =
        copy.Query(QStringLiteral("SELECT TOP 1 * FROM T_Event WHERE C_StartTime < #2023-03-15 12:00:00# ORDER BY C_ID"));
    ASSERT_EQ(result.Rows.size(), 1);
    QStringList types;
    for (const auto &column : result.Columns)
        types << column.AccessType;
    EXPECT_EQ(types, (QStringList{"INT", "DATETIME", "DATETIME", "YESNO", "IMAGE", "DATETIME"}));
    EXPECT_EQ(result.Rows[0][3].toLongLong(), -1);
    EXPECT_EQ(result.Rows[0][4].toByteArray(), QByteArray("\x00\x01", 2));
    EXPECT_FALSE(result.Rows[0][5].isValid());
}

TEST(AdoWorkingCopy, TransactionsNestAndRollBack)
{
    TAdoWorkingCopy copy;
    copy.Execute(QStringLiteral("CREATE TABLE T (C_ID INT)"));
    copy.BeginTransaction();
    copy.Insert(QStringLiteral("T"), {{"C_ID", 1}});
    copy.BeginTransaction();
    copy.Insert(QStringLiteral("T"), {{"C_ID", 2}});
    copy.RollbackTransaction();
    copy.CommitTransaction();
    EXPECT_EQ(copy.Query(QStringLiteral("SELECT Count(*) FROM T")).Rows[0][0].toInt(), 1);
    EXPECT_THROW(copy.CommitTransaction(), EAdoError);
    EXPECT_THROW(copy.Execute(QStringLiteral("SELECT * FROM Missing")), EAdoError);
}

TEST(AdoWorkingCopy, RefusesFilesThatAreNoAccessFiles)
{
    QTemporaryDir dir;
    const struct
    {
        const char *Name;
        QByteArray Bytes;
    } files[] = {{"empty.vkt", QByteArray()},
                 {"short.vkt", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20)},
                 {"garbage.vkt", QByteArray(8192, '\x5a')}};
    for (const auto &file : files) {
        const QString name = dir.filePath(QString::fromLatin1(file.Name));
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.Bytes);
        out.close();
        TAdoWorkingCopy copy;
        EXPECT_THROW(copy.LoadJetFile(name), EAdoInvalidFile) << file.Name;
        EXPECT_TRUE(copy.TableNames().isEmpty()) << file.Name;
        EXPECT_EQ(QFile(name).size(), file.Bytes.size());  // the file is only read
    }
}

TEST(AdoWorkingCopy, ASavedCopyReadsBackAndADamagedOneIsRefused)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("copy.vkt"));
    {
        TAdoWorkingCopy copy;
        copy.Execute(QStringLiteral("CREATE TABLE T_Note (C_ID INT, C_Title VARCHAR(255), C_Date DATETIME)"));
        copy.Insert(QStringLiteral("T_Note"), {{"C_ID", 1}, {"C_Title", QStringLiteral("Grüße")}, {"C_Date", 45000.25}});
        copy.SaveToFile(name);
    }
    TAdoWorkingCopy back;
    back.LoadFile(name);
    const TAdoWorkingCopy::TResult rows = back.Query(QStringLiteral("SELECT * FROM T_Note"));
    ASSERT_EQ(rows.Rows.size(), 1);
    EXPECT_EQ(rows.Rows[0].value(1).toString(), QStringLiteral("Grüße"));
    EXPECT_EQ(rows.Columns[2].AccessType, QStringLiteral("DATETIME"));
    EXPECT_EQ(back.Query(QStringLiteral("SELECT DateValue(C_Date) FROM T_Note")).Rows[0].value(0).toDouble(), 45000.0);

    // A saved copy cut short or overwritten in its middle is no copy.
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray image = file.readAll();
    const QList<QPair<const char *, QByteArray>> damaged{
        {"cut", image.left(image.size() / 2)},
        {"overwritten", image.left(100) + QByteArray(image.size() - 100, '\x5a')}};
    for (const auto &bytes : damaged) {
        TAdoWorkingCopy copy;
        EXPECT_THROW(copy.LoadImage(bytes.second), EAdoInvalidFile) << bytes.first;
        EXPECT_TRUE(copy.TableNames().isEmpty()) << bytes.first;
    }
}
} // namespace AdoWorkingCopyTest
