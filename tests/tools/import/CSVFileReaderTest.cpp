/*
 * Tests that TCSVFileReader checks a whole file in its constructor, throwing EReadError,
 * EFOpenError or EAbort, and that it gives column names from the first line, rows through First,
 * Next and Eof, and read notes about the decoding. Small helpers write raw bytes into a temporary
 * folder and collect the fields and rows the way the importer walks them. TCommaTextParser and
 * CommaTextRowScanner::UnquotedValue are tested on their own. Two random rounds then check the
 * reader against the parser on the same text, and check that random bytes either give rows of the
 * header's width or a refusal.
 */
#include "tools/import/CSVFileReader.h"
#include "tools/import/CommaTextParser.h"
#include "tools/import/CommaTextRowScanner.h"

#include "platform/core/Exception.h"
#include "tests/support/TestText.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using TRows = QList<QStringList>;

// The file is truncated on open, so repeated calls with the default name in one folder replace the
// earlier file; the path is returned even when opening fails, with the failure recorded.
QString WriteCsvBytes(const QTemporaryDir &ADir, const QByteArray &ABytes, const QString &AName = QStringLiteral("t.csv"))
{
    const QString path = ADir.filePath(AName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ABytes);
    return path;
}

// The bytes of a literal that holds NUL characters, without its final NUL.
template <size_t N>
QByteArray Bytes(const char (&ALiteral)[N])
{
    // N counts the literal's final NUL. Giving the length keeps the embedded NULs that the const
    // char* constructor would stop at: Bytes("a\0b") has N = 4 and gives 3 bytes.
    return QByteArray(ALiteral, qsizetype(N - 1));
}

QStringList FieldsOf(TCSVFileReader &AReader)
{
    QStringList fields;
    for (int i = 0; i < AReader.GetFieldCount(); ++i)
        fields.append(AReader.GetFieldName(i));
    return fields;
}

// Every row as the importer walks them.
TRows RowsOf(TCSVFileReader &AReader)
{
    TRows rows;
    AReader.First();
    while (!AReader.Eof()) {
        QStringList row;
        for (int i = 0; i < AReader.GetFieldCount(); ++i)
            row.append(AReader.GetFieldValue(i).toString());
        rows.append(row);
        AReader.Next();
    }
    return rows;
}

// CaseName uses Name to name each instance. Truncated is the expected count of rows whose surplus
// values were dropped, 0 unless a case says otherwise.
struct CsvTextCase
{
    const char *Name;
    const char *Text;
    QStringList Fields;
    TRows Rows;
    int Truncated = 0;
};

class CSVFileReaderTextTest : public ::testing::TestWithParam<CsvTextCase>
{
};

TEST_P(CSVFileReaderTextTest, ReadsTheColumnNamesAndRowsOfTheText)
{
    const CsvTextCase &c = GetParam();
    QTemporaryDir dir;
    // QByteArray(const char*) stops at the first NUL, so these texts hold none.
    TCSVFileReader reader(WriteCsvBytes(dir, QByteArray(c.Text)));
    EXPECT_EQ(FieldsOf(reader), c.Fields);
    // Blank and all-empty rows are left out of the record count as well as the walk.
    EXPECT_EQ(reader.GetRecordCount(), c.Rows.size());
    EXPECT_EQ(RowsOf(reader), c.Rows);
    EXPECT_EQ(reader.GetTruncatedRecordCount(), c.Truncated);
}

// For example, in SurplusValuesAreDropped the row "1,2,3,4,5" keeps three values and counts as one
// truncated row, while trailing empty values count as no surplus. In BlanksAreKept a quote after a
// space is a plain character.
const CsvTextCase CsvTextCases[] = {
    {"HeaderOnly", "a,b,c\r\n", {"a", "b", "c"}, {}},
    {"EmptyFile", "", {}, {}},
    {"QuotedValueHoldsAComma", "a,b\r\n\"x,y\",z\r\n", {"a", "b"}, {{"x,y", "z"}}},
    {"DoubledQuotes", "a\r\n\"say \"\"hi\"\" now\"\r\n", {"a"}, {{"say \"hi\" now"}}},
    {"QuotedValueOverTwoCrLfLines", "a,b\r\n\"l1\r\nl2\",z\r\n", {"a", "b"}, {{"l1\r\nl2", "z"}}},
    {"QuotedValueOverTwoLfLines", "a,b\n\"l1\nl2\",z\n3,4\n", {"a", "b"}, {{"l1\nl2", "z"}, {"3", "4"}}},
    {"CrAloneEndsLines", "a,b\r1,2\r3,4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
    {"ShortRowIsPadded", "a,b,c\r\n1,2\r\n", {"a", "b", "c"}, {{"1", "2", ""}}},
    {"SurplusValuesAreDropped", "a,b,c\r\n1,2,3,4,5\r\n6,7,8\r\n", {"a", "b", "c"}, {{"1", "2", "3"}, {"6", "7", "8"}}, 1},
    {"TrailingCommasAddNothing", "a,b\r\n1,2,,,\r\n", {"a", "b"}, {{"1", "2"}}},
    {"BlankLinesAndEmptyRowsAreLeftOut", "a,b\r\n1,2\r\n\r\n,\r\n\"\",\r\n3,4\r\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
    {"QuoteInsideAnUnquotedValueIsKept", "a,b\r\nx\"y,z\r\n", {"a", "b"}, {{"x\"y", "z"}}},
    {"QuotedValueFollowedByCharacters", "a,b\r\n\"ab\"cd\",e\r\n", {"a", "b"}, {{"ab\"cd", "e"}}},
    {"HeaderEndingWithACommaHasNoEmptyColumn", "a,b,\r\n1,2\r\n", {"a", "b"}, {{"1", "2"}}},
    {"BlanksAreKept", "a, b \r\n x , \"y\"\r\n", {"a", " b "}, {{" x ", " \"y\""}}},
    {"EmptyQuotedValueAtTheEnd", "a,b\r\n1,\"\"", {"a", "b"}, {{"1", ""}}},
    {"QuotedColumnName", "\"a\",b\r\n1,2\r\n", {"a", "b"}, {{"1", "2"}}},
    // Files joined into one keep the byte-order mark of each part at the
    // start of a line: it is passed over, a line of nothing else is empty.
    {"MarksAtTheStartOfLinesArePassedOver",
     "Name,Other\r\n\xEF\xBB\xBF" "x,y\r\n\xEF\xBB\xBF\"x\",y\r\n\xEF\xBB\xBF\r\n\xEF\xBB\xBF\xEF\xBB\xBF" "z,\"\xEF\xBB\xBF\"\r\n",
     {"Name", "Other"}, {{"x", "y"}, {"x", "y"}, {"z", QString(QChar(0xFEFF))}}},
    {"MarkAfterTheMarkOfTheFile", "\xEF\xBB\xBF\xEF\xBB\xBF\"a\",b\r\n1,2\r\n\xEF\xBB\xBF", {"a", "b"}, {{"1", "2"}}},
};

INSTANTIATE_TEST_SUITE_P(Texts, CSVFileReaderTextTest, ::testing::ValuesIn(CsvTextCases), CaseName);

TEST(CommaTextParserTest, WithoutAColumnCountGivesTheValuesAsTheyCome)
{
    // With a column count of -1, the values of every line come one after another: "a,,b\r\nc,"
    // gives a, "", b and c, and the trailing comma adds no value.
    EXPECT_EQ(TCommaTextParser::Parse(QStringLiteral("a,,b\r\nc,"), -1), (QStringList{"a", "", "b", "c"}));
    // With a count of 0, a lone line break gives one empty value.
    EXPECT_EQ(TCommaTextParser::Parse(QStringLiteral("\r\n"), 0), (QStringList{""}));
    EXPECT_EQ(TCommaTextParser::Parse(QString(), -1), QStringList());
    // An open quote sets UnterminatedQuote, and its value runs to the end, line break included.
    const TCommaTextParseResult open = TCommaTextParser::ParseRows(QStringLiteral("a,\"b,c\r\nd"), -1);
    EXPECT_TRUE(open.UnterminatedQuote);
    EXPECT_EQ(open.Values, (QStringList{"a", "b,c\r\nd"}));
}

// Pairs are taken from the left; a single quote stays. The long values hold
// millions of pairs, which must not take a time that grows with their
// square (bench_csvread measures it).
TEST(CommaTextRowScannerTest, UnquotedValueMakesEachDoubledQuoteOne)
{
    const struct
    {
        const char *Span;
        const char *Value;
    } cases[] = {
        {"", ""},
        {"plain, with a comma", "plain, with a comma"},
        {"\"\"", "\""},
        {"\"\"\"\"", "\"\""},
        {"\"\"quoted at both ends\"\"", "\"quoted at both ends\""},
        {"say \"\"hi\"\" now", "say \"hi\" now"},
        {"a\"b", "a\"b"},
        {"a\"\"\"b", "a\"\"b"},
        {"a\"b\"\"", "a\"b\""},
    };
    // Pairs of quotes are read from the left: three quotes give two, the first pair making one and
    // the last one staying.
    for (const auto &c : cases)
        EXPECT_EQ(CommaTextRowScanner::UnquotedValue(QString::fromUtf8(c.Span)), QString::fromUtf8(c.Value)) << c.Span;

    const qsizetype pairs = 2000000;
    // Four million quotes give two million.
    EXPECT_EQ(CommaTextRowScanner::UnquotedValue(QString(2 * pairs, u'"')), QString(pairs, u'"'));
    QString mixed;
    QString expected;
    for (int i = 0; i < 100000; ++i) {
        mixed += QStringLiteral("x\"\"");
        expected += QStringLiteral("x\"");
    }
    // One hundred thousand repeats of x followed by two quotes give the same count of x followed
    // by one quote.
    EXPECT_EQ(CommaTextRowScanner::UnquotedValue(mixed), expected);
}

TEST(CSVFileReaderTest, TheThreeMarksAndUnmarkedUtf8GiveTheSameText)
{
    const QString text = S("Name,Straße,Город\r\nJürgen,\"Ω\r\n€\",北京\r\n");
    // The UTF-16 bytes are built by hand, low byte first for little-endian. Every character of the
    // text is one UTF-16 unit, so splitting each unit into two bytes is enough.
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    for (const QChar ch : text) {
        utf16le.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
        utf16be.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
    }
    const struct
    {
        const char *Name;
        QByteArray Bytes;
    } files[] = {
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-16 little-endian", utf16le},
        {"UTF-16 big-endian", utf16be},
        {"UTF-8 without mark", text.toUtf8()},
    };
    QTemporaryDir dir;
    // Every file goes to the same path in one folder, each replacing the one before.
    for (const auto &file : files) {
        TCSVFileReader reader(WriteCsvBytes(dir, file.Bytes));
        EXPECT_EQ(FieldsOf(reader), (QStringList{"Name", S("Straße"), S("Город")})) << file.Name;
        EXPECT_EQ(RowsOf(reader), (TRows{{S("Jürgen"), S("Ω\r\n€"), S("北京")}})) << file.Name;
    }
}

TEST(CSVFileReaderTest, UnmarkedTextThatIsNotUtf8IsReadInTheAnsiCodePage)
{
    QTemporaryDir dir;
    // These bytes are not valid UTF-8 and carry no mark, so the expected text is their reading in
    // the system code page.
    TCSVFileReader reader(WriteCsvBytes(dir, QByteArray("Name,Stra\xDF" "e\r\nJ\xFCrgen,\x80 5\r\n")));
    EXPECT_EQ(FieldsOf(reader), (QStringList{"Name", S("Straße")}));
    EXPECT_EQ(RowsOf(reader), (TRows{{S("Jürgen"), S("€ 5")}}));
}

// Text that did not decode cleanly is read as well as it can be and said
// so; nothing is replaced without a word.
TEST(CSVFileReaderTest, TextThatDoesNotDecodeCleanlyIsReadAndNoted)
{
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        QString Value;
        QString Note;
    } files[] = {
        {"Latin-1 after a UTF-8 mark", QByteArray("\xEF\xBB\xBF" "Name\r\nAnn\r\nJ\xFCrgen\r\n"), S("Jürgen"),
         S("The file begins with the mark of UTF-8 text, but line 3 is not UTF-8. The file is read in the system "
           "code page (CP1252), as a file without the mark.")},
        {"a byte the code page lacks", QByteArray("Name\r\nAnn\r\nJ\xFCrgen \x81\r\n"), S("Jürgen \uFFFD"),
         S("Line 3 holds bytes that are no characters of the system code page (CP1252). Each of them is read as a "
           "replacement character.")},
        {"half a UTF-16 character", QByteArray("\xFF\xFE" "N\0a\0\r\0\n\0A\0n\0\r\0\n\0J\0\x00\xD8\r\0\n\0", 26),
         S("J\uFFFD"),
         S("Line 3 holds halves of UTF-16 characters without their other halves. Each of them is read as a "
           "replacement character.")},
        {"UTF-8 after its mark", QByteArray("\xEF\xBB\xBF" "Name\r\nAnn\r\nJ\xC3\xBCrgen \xEF\xBF\xBD\r\n"),
         S("Jürgen \uFFFD"), QString()},
        {"Latin-1 without mark", QByteArray("Name\r\nAnn\r\nJ\xFCrgen\r\n"), S("Jürgen"), QString()},
        // The lone last byte of a UTF-16 file of odd length is half a unit.
        {"UTF-16 little-endian of odd length", Bytes("\xFF\xFE" "N\0a\0\r\0\n\0A\0n\0\r\0\n\0J\0x"),
         S("J\uFFFD"),
         S("Line 3 holds halves of UTF-16 characters without their other halves. Each of them is read as a "
           "replacement character.")},
        {"UTF-16 big-endian of odd length", Bytes("\xFE\xFF" "\0N\0a\0\r\0\n\0A\0n\0\r\0\n\0J\0"),
         S("J\uFFFD"),
         S("Line 3 holds halves of UTF-16 characters without their other halves. Each of them is read as a "
           "replacement character.")},
        {"half a UTF-16 character and a lone byte",
         Bytes("\xFF\xFE" "N\0a\0\r\0\n\0A\0\x00\xDC\r\0\n\0J\0x"), S("J\uFFFD"),
         S("Line 2 holds halves of UTF-16 characters without their other halves. Each of them is read as a "
           "replacement character.")},
    };
    QTemporaryDir dir;
    for (const auto &file : files) {
        TCSVFileReader reader(WriteCsvBytes(dir, file.Bytes));
        const TRows rows = RowsOf(reader);
        // The header is not a row, so two rows remain: the first contact and the badly coded one.
        ASSERT_EQ(rows.size(), 2) << file.Name;
        EXPECT_EQ(rows.at(1).value(0), file.Value) << file.Name;
        EXPECT_EQ(reader.GetReadNotes(), file.Note.isEmpty() ? QStringList() : QStringList{file.Note}) << file.Name;
    }
}

TEST(CSVFileReaderTest, AHeaderOfOneColumnNamedWithSemicolonsOrTabsIsNoted)
{
    QTemporaryDir dir;
    // With semicolons the whole line is one column, and the note explains why.
    TCSVFileReader semicolons(WriteCsvBytes(dir, QByteArray("Name;E-mail\r\nAnn;a@example.org\r\n")));
    EXPECT_EQ(semicolons.GetFieldCount(), 1);
    EXPECT_EQ(semicolons.GetReadNotes(),
              QStringList{S("The file seems to separate its values with semicolons (;). Only commas separate values "
                            "in a comma-separated file, so each line is read as one single value.")});
    TCSVFileReader tabs(WriteCsvBytes(dir, QByteArray("Name\tE-mail\r\nAnn\ta@example.org\r\n")));
    EXPECT_EQ(tabs.GetReadNotes().size(), 1);
    EXPECT_TRUE(tabs.GetReadNotes().value(0).contains(QLatin1String("with tabs")));
    // Commas and a semicolon inside a name: nothing to say.
    TCSVFileReader commas(WriteCsvBytes(dir, QByteArray("Name,Notes; more\r\nAnn,x\r\n")));
    EXPECT_TRUE(commas.GetReadNotes().isEmpty());
}

TEST(CSVFileReaderTest, RefusesFilesItCannotReadSoundly)
{
    QTemporaryDir dir;
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        const char *Reason;
    } files[] = {
        {"a NUL character", QByteArray("a,b\r\n1\0,2\r\n", 11), "The file holds NUL characters: it is not a text file."},
        {"a NUL character in UTF-16", QByteArray("\xFF\xFE" "a\0,\0b\0\0\0\r\0\n\0", 16),
         "The file holds NUL characters: it is not a text file."},
        {"a quote still open at the end", QByteArray("a,b\r\n1,2\r\n\"3,\"\"4\r\n5,6\r\n"),
         "The quoted value that begins on line 3 is not closed by the end of the file."},
        // The header is the first line: a quoted column name must end on it.
        {"a column name whose quote is not closed", QByteArray("\"Name,B\r\n1,2\r\n"),
         "The quoted value that begins on line 1 is not closed by the end of the file."},
        {"a header of an unclosed quote alone", QByteArray("Name,\"B"),
         "The quoted value that begins on line 1 is not closed by the end of the file."},
        {"a column name holding a line break", QByteArray("\"Na\r\nme\",B\r\n1,2\r\n"),
         "The quoted value that begins on line 1 is not closed by the end of the file."},
    };
    for (const auto &file : files) {
        const QString path = WriteCsvBytes(dir, file.Bytes);
        try {
            // The constructor must throw; ADD_FAILURE is reached only when it does not.
            TCSVFileReader reader(path);
            ADD_FAILURE() << file.Name;
        } catch (const EReadError &AError) {
            EXPECT_EQ(AError.Message(), S(file.Reason)) << file.Name;
        }
    }
    // A missing file throws EFOpenError, not EReadError.
    EXPECT_THROW(TCSVFileReader reader(dir.filePath(QStringLiteral("missing.csv"))), EFOpenError);

    // A file beyond the size limit is refused before it is read (a sparse
    // file, so nothing is written to the disk).
    const QString huge = WriteCsvBytes(dir, QByteArray("a,b\r\n"), QStringLiteral("huge.csv"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Resizing to one byte past MaxFileSize() lengthens the file without writing its contents.
        ASSERT_TRUE(file.resize(TCSVFileReader::MaxFileSize() + 1));
    }
    try {
        TCSVFileReader reader(huge);
        ADD_FAILURE();
    } catch (const EReadError &AError) {
        EXPECT_EQ(AError.Message(), S("The file is larger than 512 MB, the most that can be imported at once."));
    }
}

// A header of too many columns, and a record too long, are refused with the
// limit they pass, before their values are taken.
TEST(CSVFileReaderTest, HeadersAndRecordsBeyondTheLimitsAreRefusedWithTheLimit)
{
    QTemporaryDir dir;
    // The header names CMaxColumnCount + 1 columns, each followed by a comma; a trailing comma
    // adds no column.
    QByteArray wide;
    for (int i = 0; i <= TCSVFileReader::CMaxColumnCount; ++i)
        wide += "c" + QByteArray::number(i) + ",";
    QByteArray longRecord("Notes,Name\r\nshort,Ann\r\n\"");
    longRecord += QByteArray(TCSVFileReader::CMaxRecordLength, 'x');
    longRecord += "\",Bob\r\nshort,Cy\r\n";
    // A header line of CMaxRecordLength + 1 characters is one past the limit.
    QByteArray longHeader(TCSVFileReader::CMaxRecordLength + 1, 'x');
    longHeader += "\r\n1\r\n";
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        const char *Reason;
    } files[] = {
        {"too many columns", wide + "\r\n1,2\r\n",
         "The first line names more than 16384 columns, the most a file can have."},
        {"a record too long", longRecord,
         "The record that begins on line 3 is longer than 16 MB, the most a record can hold."},
        {"a header line too long", longHeader,
         "The record that begins on line 1 is longer than 16 MB, the most a record can hold."},
    };
    for (const auto &file : files) {
        try {
            TCSVFileReader reader(WriteCsvBytes(dir, file.Bytes));
            ADD_FAILURE() << file.Name;
        } catch (const EReadError &AError) {
            EXPECT_EQ(AError.Message(), S(file.Reason)) << file.Name;
        }
    }
    // At the limits themselves the file is read; a line break is no part
    // of a record, wherever the record stands.
    wide.chop(wide.size() - wide.lastIndexOf(",c"));
    TCSVFileReader widest(WriteCsvBytes(dir, wide + "\r\n1,2\r\n"));
    EXPECT_EQ(widest.GetFieldCount(), TCSVFileReader::CMaxColumnCount);
    EXPECT_EQ(widest.GetRecordCount(), 1);
    const QByteArray longest(TCSVFileReader::CMaxRecordLength, 'x');
    // The header and two of the three records are each exactly CMaxRecordLength long, and the last
    // has no line break; each kind of line break is tried.
    for (const char *lineBreak : {"\r\n", "\n", "\r"}) {
        TCSVFileReader atLimit(
            WriteCsvBytes(dir, longest + lineBreak + longest + lineBreak + "short" + lineBreak + longest));
        EXPECT_EQ(atLimit.GetFieldName(0).size(), TCSVFileReader::CMaxRecordLength);
        EXPECT_EQ(atLimit.GetRecordCount(), 3);
    }
}

// The progress of a read runs from 0 to its maximum; asked to stop, the read
// stops with EAbort.
TEST(CSVFileReaderTest, TheReadReportsItsProgressAndStopsWhenAsked)
{
    QTemporaryDir dir;
    QByteArray bytes("Name,Notes\r\n");
    // Some 3 MB of rows, each with a quoted note over two lines, give several progress calls.
    while (bytes.size() < 3 * (1 << 20))
        bytes += "Ann Lee,\"A note\r\nover two lines\"\r\n";
    const QString path = WriteCsvBytes(dir, bytes);
    QList<int> positions;
    int maximum = 0;
    // The callback takes the sender, the position, the maximum and an abort flag; all of it runs
    // inside the constructor.
    TCSVFileReader reader(path, [&](TObject *, int APosition, int AMaxPosition, bool &) {
        positions.append(APosition);
        maximum = AMaxPosition;
    });
    ASSERT_GT(positions.size(), 3);
    EXPECT_EQ(positions.first(), 0);
    EXPECT_EQ(positions.last(), maximum);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // The header does not hold "Ann Lee", so the number of its occurrences is the number of
    // records.
    EXPECT_EQ(reader.GetRecordCount(), bytes.count("Ann Lee"));

    int calls = 0;
    EXPECT_THROW(TCSVFileReader stopped(path,
                                        [&](TObject *, int, int, bool &AAbort) {
                                            ++calls;
                                            // The flag is set on the second call, so the
                                            // constructor throws EAbort and makes no third call.
                                            AAbort = calls == 2;
                                        }),
                 EAbort);
    EXPECT_EQ(calls, 2);
}

TEST(CSVFileReaderTest, AMegabyteQuotedValueWithLineBreaksStaysOneValue)
{
    QString big;
    big.reserve(1100000);
    for (int i = 0; big.size() < 1024 * 1024; ++i)
        big += QStringLiteral("line %1, with a \"quote\" and a comma\r\n").arg(i);
    QString quoted = big;
    // Quotes are doubled as a CSV file writes them; the value read must be the original text.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    QTemporaryDir dir;
    TCSVFileReader reader(WriteCsvBytes(dir, QStringLiteral("Notes,Name\r\n\"%1\",Ann\r\nshort,Bob\r\n").arg(quoted).toUtf8()));
    // First is not called: after construction the reader stands on the first record.
    ASSERT_EQ(reader.GetRecordCount(), 2);
    EXPECT_EQ(reader.GetFieldValue(0).toString(), big);
    EXPECT_EQ(reader.GetFieldValue(1).toString(), QStringLiteral("Ann"));
    reader.Next();
    EXPECT_EQ(reader.GetFieldValue(0).toString(), QStringLiteral("short"));
    EXPECT_EQ(reader.GetFieldValue(1).toString(), QStringLiteral("Bob"));
}

TEST(CSVFileReaderTest, ValuesOutsideTheRowAreEmpty)
{
    QTemporaryDir dir;
    TCSVFileReader reader(WriteCsvBytes(dir, QByteArray("a,b\r\n1,2\r\n")));
    // An index outside the columns gives an empty string, and so does any index once Eof holds.
    EXPECT_EQ(reader.GetFieldValue(5), QVariant(QString()));
    EXPECT_EQ(reader.GetFieldValue(-1), QVariant(QString()));
    reader.Next();
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.GetFieldValue(0), QVariant(QString()));
    // A field name outside the columns throws instead.
    EXPECT_THROW(reader.GetFieldName(2), EArgumentOutOfRangeException);
}

// The rows the reader finds and takes from the text when the walk reaches
// them are those the parser gives for the same text at once.
TEST(CSVFileReaderTest, RowsTakenAsTheWalkReachesThemAreThoseOfTheParser)
{
    // Commas, quotes and line feeds appear twice in the alphabet, so they are drawn more often;
    // the fixed seed draws the same 400 texts on every run, and a failure prints the bytes in hex.
    const char alphabet[] = {',', ',', '"', '"', '\r', '\n', '\n', 'a', 'b', ' '};
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 1);
    std::uniform_int_distribution<int> length(0, 200);
    QTemporaryDir dir;
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes("h1,h2,h3\r\n");
        for (int i = length(random); i > 0; --i)
            bytes.append(alphabet[pick(random)]);
        // The parser gets the text after the 10-byte header "h1,h2,h3\r\n", with 3 columns; its
        // values are cut into rows of three, and a shorter remainder is dropped.
        const TCommaTextParseResult parsed = TCommaTextParser::ParseRows(QString::fromLatin1(bytes.mid(10)), 3);
        const QString path = WriteCsvBytes(dir, bytes);
        // Where the parser finds an open quote, the reader must refuse the file.
        if (parsed.UnterminatedQuote) {
            EXPECT_THROW(TCSVFileReader reader(path), EReadError) << bytes.toHex().constData();
            continue;
        }
        TCSVFileReader reader(path);
        TRows expected;
        for (qsizetype i = 0; i + 3 <= parsed.Values.size(); i += 3)
            expected.append(parsed.Values.mid(i, 3));
        EXPECT_EQ(RowsOf(reader), expected) << bytes.toHex().constData();
        EXPECT_EQ(reader.GetTruncatedRecordCount(), parsed.TruncatedRowCount) << bytes.toHex().constData();
        ++compared;
    }
    // At least 100 of the 400 texts must have been compared, not refused.
    EXPECT_GT(compared, 100);
}

TEST(CSVFileReaderTest, RandomBytesGiveAnErrorOrRowsOfTheHeadersLength)
{
    // Beyond the CSV characters, the alphabet adds a tab, non-ASCII bytes and the bytes of the
    // UTF-8 mark and the UTF-16 marks.
    const char alphabet[] = {',', ',', '"', '"', '\r', '\n', '\n', 'a', 'b', ' ', '\t',
                             '\xC3', '\xA9', '\x80', '\xFF', '\xFE', '\xEF', '\xBB', '\xBF'};
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 1);
    std::uniform_int_distribution<int> length(0, 300);
    QTemporaryDir dir;
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        for (int i = length(random); i > 0; --i)
            bytes.append(alphabet[pick(random)]);
        // Every fourth round one byte becomes NUL.
        if (round % 4 == 0 && !bytes.isEmpty())  // now and then a NUL character
            bytes[int(random() % bytes.size())] = '\0';
        const QString path = WriteCsvBytes(dir, bytes);
        try {
            TCSVFileReader reader(path);
            ++read;
            const TRows rows = RowsOf(reader);
            EXPECT_EQ(rows.size(), reader.GetRecordCount()) << bytes.toHex().constData();
            for (const QStringList &row : rows) {
                // Every row read has the header's width and at least one value that is not empty,
                // since empty rows are left out.
                EXPECT_EQ(row.size(), reader.GetFieldCount());
                EXPECT_TRUE(std::any_of(row.begin(), row.end(), [](const QString &v) { return !v.isEmpty(); }))
                    << bytes.toHex().constData();
            }
        } catch (const Exception &) {
            // refused with a message: fine
        }
    }
    EXPECT_GT(read, 100);  // the texts are not all refused
}

} // namespace
