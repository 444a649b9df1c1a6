/*
 * Checks the CSV writer: CommaText quotes a value only when it has a space, comma, quote, line
 * break or tab, and doubles inner quotes. Save writes a UTF-8 byte-order mark, the header captions
 * and each record, all with CRLF line endings. Nothing is written until Save is called, and Save
 * raises when the target folder is missing.
 */
#include "tools/export/CSVFileWriter.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

// Returns an empty array when the file cannot be opened, so a missing output makes the comparison
// fail instead of stopping the test.
QByteArray ReadBytes(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

struct TCommaTextCase
{
    QStringList Values;
    QString Expected;
};

TEST(CSVFileWriterTest, CommaTextQuotesOnlyWhatNeedsIt)
{
    // A single empty value comes out as "" so that the line is not blank. Empty values beside
    // others stay bare: {"", "b", ""} gives ,b,.
    const TCommaTextCase cases[] = {
        {{QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a,b")},
        {{QStringLiteral("two words")}, QStringLiteral("\"two words\"")},
        {{QStringLiteral("a,b")}, QStringLiteral("\"a,b\"")},
        {{QStringLiteral("say \"hi\"")}, QStringLiteral("\"say \"\"hi\"\"\"")},
        {{QStringLiteral("line\r\nbreak"), QStringLiteral("x")}, QStringLiteral("\"line\r\nbreak\",x")},
        {{QStringLiteral("tab\there")}, QStringLiteral("\"tab\there\"")},
        {{QStringLiteral("Müller"), QStringLiteral("王小明")}, QStringLiteral("Müller,王小明")},
        {{QString(), QStringLiteral("b"), QString()}, QStringLiteral(",b,")},
        {{QString()}, QStringLiteral("\"\"")},
        {{QString(), QString()}, QStringLiteral(",")},
        {{QStringLiteral(" lead")}, QStringLiteral("\" lead\"")},
    };
    for (const TCommaTextCase &c : cases)
        EXPECT_EQ(TCSVFileWriter::CommaText(c.Values), c.Expected) << c.Values.join(u'|').toStdString();
}

TEST(CSVFileWriterTest, SaveWritesMarkCrLfAndEveryField)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    TCSVFileWriter writer(path);
    EXPECT_FALSE(writer.IsForReport());
    // The header writes each column's caption, its second item, even for the width-0 column, so
    // Hidden heads the second field.
    writer.WriteHeader({{QStringLiteral("C_Name"), QStringLiteral("Name"), QStringLiteral("colName"), 100},
                        {QStringLiteral("C_Hidden"), QStringLiteral("Hidden"), QStringLiteral("colHidden"), 0}});
    writer.WriteRecord({QStringLiteral("Ann"), QStringLiteral("note,\nsecond line")});
    // An empty string and an empty Variant both write as nothing, which gives the line made of one
    // comma.
    writer.WriteRecord({QString(), Variant()});
    EXPECT_FALSE(QFile::exists(path)) << "nothing touches the disk before Save";
    writer.Save();
    // An inner line break stays the one the value holds.
    EXPECT_EQ(ReadBytes(path), QByteArray("\xEF\xBB\xBFName,Hidden\r\nAnn,\"note,\nsecond line\"\r\n,\r\n"));
}

TEST(CSVFileWriterTest, SaveIntoMissingFolderRaises)
{
    QTemporaryDir dir;
    TCSVFileWriter writer(dir.filePath(QStringLiteral("missing/out.csv")));
    writer.WriteHeader({{QStringLiteral("C_Name"), QStringLiteral("Name"), QString(), 1}});
    // Save raises because the folder under the temporary directory was never created.
    EXPECT_ANY_THROW(writer.Save());
}

} // namespace
