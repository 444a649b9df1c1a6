/*
 * Tests the exporter that walks a data set and writes the chosen fields through a file writer and
 * a field formatter. They check the CSV it writes, its progress calls, aborting, and errors raised
 * midway. The export helpers are tested too: how they map event and task fields to display names
 * and values, and how they read comments. Each test builds small in-memory data sets. SetUp
 * installs a date format override that TearDown clears, so tests can check that export does not
 * leak or depend on it.
 */
#include "tools/export/Exporter.h"

#include "foundation/files/FileUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldType.h"
#include "platform/richedit/RichTextStore.h"
#include "tools/export/CSVFileWriter.h"
#include "tools/export/ExportInfoHelpers.h"
#include "tools/export/HtmlFileWriter.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

QByteArray ReadAll(const QString &AFileName)
{
    QFile file(AFileName);
    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // any expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds an open data set of ARows contacts where row i has ID i, "Name i" and a birthday of
// January i, 2010. ARows must stay at 31 or fewer for those dates to be valid.
IDataSetSourcePtr MakeContacts(int ARows)
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    ds->FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("C_Birthday"), TFieldType::ftDateTime);
    ds->Open();
    ds->BeginLoad();
    for (int i = 1; i <= ARows; ++i)
        ds->LoadRow({i, QStringLiteral("Name %1").arg(i), QDateTime(QDate(2010, 1, i), QTime(0, 0))});
    ds->EndLoad();
    return TDataSetSource::Create(std::move(ds));
}

// Each entry holds field name, caption, grid column name and width; C_ID is left out, so it is
// never exported.
const TExportableFieldInfoDynArray ContactFields = {
    {QStringLiteral("C_Name"), QStringLiteral("Name"), QStringLiteral("colName"), 100},
    {QStringLiteral("C_Birthday"), QStringLiteral("Birthday"), QStringLiteral("colBirthday"), 100},
};

class ExporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDateFormatSettings settings = TDateFormatSettings::Invariant();
        // A long-month pattern, so the expected "1 01 2010" output shows that the exporter uses
        // its own numeric date format rather than this one.
        settings.ShortDateFormat = QStringLiteral("d mmmm yy");
        TDateFormatSettings::SetSystemOverride(settings);
        FPath = FDir.filePath(QStringLiteral("out.csv"));
    }
    void TearDown() override { TDateFormatSettings::ClearSystemOverride(); }

    bool Export(const IDataSetSourcePtr &ASource, const TExportableFieldInfoDynArray &AFields,
                TOnProgressEvent AOnProgress = {})
    {
        // Every export writes CSV to FPath and formats values for the contact view; the progress
        // callback is optional.
        return TExporter::Execute(0, ASource, nullptr, AFields, std::make_shared<TCSVFileWriter>(FPath),
                                  std::make_shared<TExportFieldFormatter>(QStringLiteral("V_Contact")),
                                  std::move(AOnProgress));
    }

    QTemporaryDir FDir;
    QString FPath;
};

TEST_F(ExporterTest, WritesEveryRecordWithNumericMonthsAndKeepsThePosition)
{
    const IDataSetSourcePtr source = MakeContacts(3);
    // Moves to the second row, so the test can check that the export restores this position
    // afterwards.
    source->DataSet()->Next();
    struct TScrollCounter
    {
        int Count = 0;
        void AfterScroll(TDataSet *) { ++Count; }
    } scrolls;
    // Counts after-scroll events, so the test can prove the walk moves the cursor without firing
    // them.
    source->DataSet()->SetAfterScroll(TDataSetNotifyEvent(&scrolls, &TScrollCounter::AfterScroll));
    QList<int> positions;
    // AMax is the record count, 3 here, at every call.
    ASSERT_TRUE(Export(source, ContactFields, [&](TObject *, int APosition, int AMax, bool &) {
        positions.append(APosition);
        EXPECT_EQ(AMax, 3);
    }));
    // The file starts with the UTF-8 byte order mark, has an unquoted header and quoted values,
    // and ends every line with CRLF.
    EXPECT_EQ(ReadAll(FPath), QByteArray("\xEF\xBB\xBFName,Birthday\r\n\"Name 1\",\"1 01 2010\"\r\n"
                                         "\"Name 2\",\"2 01 2010\"\r\n\"Name 3\",\"3 01 2010\"\r\n"));
    // Progress comes at 0 before the first row, after each of the three rows, and once more at 3
    // when the walk ends.
    EXPECT_EQ(positions, (QList<int>{0, 1, 2, 3, 3}));
    EXPECT_EQ(source->FieldByName(u"C_ID")->Value().toInt(), 2) << "the row shown before stays current";
    EXPECT_EQ(scrolls.Count, 0) << "no scroll handler runs during the walk";
    EXPECT_FALSE(source->DataSet()->ControlsDisabled());
    EXPECT_EQ(TDateFormatSettings::System().ShortDateFormat, QStringLiteral("d mmmm yy"));
}

TEST_F(ExporterTest, AbortWritesNoFileAndLeavesAnOlderOneUntouched)
{
    TFileUtils::WriteUTF8File(FPath, QStringLiteral("older"));
    const QByteArray older = ReadAll(FPath);
    // Aborting at the start, midway or even at the last position (3) leaves the earlier file byte
    // for byte as it was.
    for (const int abortAt : {0, 1, 3}) {
        EXPECT_FALSE(Export(MakeContacts(3), ContactFields, [abortAt](TObject *, int APosition, int, bool &AAbort) {
            AAbort = APosition == abortAt;
        }));
        EXPECT_EQ(ReadAll(FPath), older) << abortAt;
    }
    QFile::remove(FPath);
    // With no earlier file, an abort leaves no file behind at all.
    EXPECT_FALSE(Export(MakeContacts(2), ContactFields, [](TObject *, int, int, bool &AAbort) { AAbort = true; }));
    EXPECT_FALSE(QFile::exists(FPath));
}

TEST_F(ExporterTest, ZeroRecordsWriteTheHeaderAlone)
{
    // Zero rows still count as a successful export.
    ASSERT_TRUE(Export(MakeContacts(0), ContactFields));
    EXPECT_EQ(ReadAll(FPath), QByteArray("\xEF\xBB\xBFName,Birthday\r\n"));
}

TEST_F(ExporterTest, AFieldTheDataSetLacksRaisesAfterSavingWhatWasWritten)
{
    TExportableFieldInfoDynArray fields = ContactFields;
    fields.append({QStringLiteral("C_Missing"), QStringLiteral("Missing"), QString(), 10});
    const IDataSetSourcePtr source = MakeContacts(2);
    // The header, missing field included, is written before the first record fails on the absent
    // field, and that header is kept.
    EXPECT_ANY_THROW(Export(source, fields));
    EXPECT_EQ(ReadAll(FPath), QByteArray("\xEF\xBB\xBFName,Birthday,Missing\r\n"));
    // Data-aware controls are enabled again even after the throw.
    EXPECT_FALSE(source->DataSet()->ControlsDisabled());
}

TEST_F(ExporterTest, ErrorInALaterRecordKeepsTheRowsBefore)
{
    class TFailingFormatter final : public IExportFieldFormatter
    {
    public:
        QString FormatFieldValue(const QString &, const Variant &AValue) const override
        {
            // Fails on the third row only, so rows one and two have already been written.
            if (AValue.toString() == QLatin1String("Name 3"))
                throw std::runtime_error("cannot format");
            return AValue.toString();
        }
    };
    // Only the name field is exported. Unlike an abort, an error keeps the rows written before it.
    EXPECT_THROW(TExporter::Execute(0, MakeContacts(4), nullptr, {ContactFields.first()},
                                    std::make_shared<TCSVFileWriter>(FPath), std::make_shared<TFailingFormatter>(), {}),
                 std::runtime_error);
    EXPECT_EQ(ReadAll(FPath), QByteArray("\xEF\xBB\xBFName\r\n\"Name 1\"\r\n\"Name 2\"\r\n"));
}

// Builds a single event row with the given start and end, remind type 3, 30 minutes before, and a
// special reminder time of 08:15 on April 30, 2024.
IDataSetSourcePtr MakeEvent(const QDateTime &AStart, const QDateTime &AEnd)
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    ds->FieldDefs().Add(QStringLiteral("C_StartTime"), TFieldType::ftDateTime);
    ds->FieldDefs().Add(QStringLiteral("C_EndTime"), TFieldType::ftDateTime);
    ds->FieldDefs().Add(QStringLiteral("C_RemindType"), TFieldType::ftInteger);
    ds->FieldDefs().Add(QStringLiteral("C_RemindBeforeMinutes"), TFieldType::ftInteger);
    ds->FieldDefs().Add(QStringLiteral("C_RemindSpecialTime"), TFieldType::ftDateTime);
    ds->Open();
    ds->BeginLoad();
    ds->LoadRow({1, AStart, AEnd, 3, 30, QDateTime(QDate(2024, 4, 30), QTime(8, 15))});
    ds->EndLoad();
    return TDataSetSource::Create(std::move(ds));
}

TEST(ExportInfoHelpersTest, EventSpansInAReport)
{
    // true selects report output; the false helpers below are for CSV.
    const TExportEventHelper report(true);
    struct TCase
    {
        QDateTime Start;
        QDateTime End;
        QString Time;
        QDate EndDate;
    };
    const QDate day(2024, 5, 6);
    const TVxRSStore *texts = TVxRSStore::Sole();
    const TCase cases[] = {
        {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)), texts->WholeDay(), day},
        {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(3), QTime(0, 0)), texts->MultiDay(), day.addDays(2)},
    };
    for (const TCase &c : cases) {
        const IDataSetSourcePtr source = MakeEvent(c.Start, c.End);
        EXPECT_EQ(report.GetFieldValue(QStringLiteral("StartTime_Time"), source->FieldByName(u"C_StartTime")).toString(),
                  c.Time);
        EXPECT_EQ(report.GetFieldValue(QStringLiteral("EndTime_Date"), source->FieldByName(u"C_EndTime")).toString(),
                  FormatDateTime(QStringLiteral("ddddd"), TDateTimeConv::FromQDate(c.EndDate)));
    }
    EXPECT_EQ(texts->WholeDay(), QStringLiteral("All day"));
    EXPECT_EQ(texts->MultiDay(), QStringLiteral("Multi-day"));
    // In a report the start date column takes the generic date caption; for CSV the caption given
    // is kept.
    EXPECT_EQ(report.GetActualDisplayName(QStringLiteral("StartTime_Date"), QStringLiteral("Start")), texts->Date());
    const TExportEventHelper csv(false);
    EXPECT_EQ(csv.GetActualDisplayName(QStringLiteral("StartTime_Date"), QStringLiteral("Start")),
              QStringLiteral("Start"));
    // For CSV the reminder date column reads its value from the minutes-before field.
    EXPECT_EQ(csv.GetActualFieldName(QStringLiteral("ReminderDate")), QStringLiteral("C_RemindBeforeMinutes"));

    const IDataSetSourcePtr timed = MakeEvent(QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(10, 30)));
    // The report shows the end time column as the span 09:00 to 10:30, filled into the start and
    // end format; the expected text is built the same way.
    QString span = texts->StartTimeEndTimeFmt();
    span.replace(QLatin1String("%0:s"), FormatDateTime(QStringLiteral("t"), TDateTimeConv::FromQDateTime(QDateTime(day, QTime(9, 0)))));
    span.replace(QLatin1String("%1:s"), FormatDateTime(QStringLiteral("t"), TDateTimeConv::FromQDateTime(QDateTime(day, QTime(10, 30)))));
    EXPECT_EQ(report.GetFieldValue(QStringLiteral("EndTime_Time"), timed->FieldByName(u"C_EndTime")).toString(), span);
    // Outside a report: the reminder is the start less the minutes before.
    EXPECT_EQ(csv.GetFieldValue(QStringLiteral("ReminderTime"), timed->FieldByName(u"C_RemindBeforeMinutes")),
              Variant(QTime(8, 30)));
    // Remind type 3 is not zero, so the reminder counts as on.
    EXPECT_EQ(csv.GetFieldValue(QStringLiteral("ReminderOnOff"), timed->FieldByName(u"C_RemindType")), Variant(true));
}

TEST(ExportInfoHelpersTest, TaskReminderMoments)
{
    const TExportTaskHelper csv(false);
    const QDate day(2024, 5, 6);
    const IDataSetSourcePtr special = MakeEvent(QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(17, 0)));
    TField *minutes = special->FieldByName(u"C_RemindBeforeMinutes");
    // Remind type 3 is the special time.
    EXPECT_EQ(csv.GetFieldValue(QStringLiteral("ReminderDate"), minutes), Variant(QDate(2024, 4, 30)));
    // Type 3 takes the special moment stored in the row, 08:15.
    EXPECT_EQ(csv.GetFieldValue(QStringLiteral("ReminderTime"), minutes), Variant(QTime(8, 15)));
    special->Edit();
    special->FieldByName(u"C_RemindType")->SetValue(1);
    special->Post();
    // Type 1 counts back from the start: 09:00 less 30 minutes is 08:30.
    EXPECT_EQ(csv.GetFieldValue(QStringLiteral("ReminderTime"), minutes), Variant(QTime(8, 30)));
    special->Edit();
    special->FieldByName(u"C_RemindType")->SetValue(2);
    special->Post();
    // Type 2 counts back from the end: 17:00 less 30 minutes is 16:30.
    EXPECT_EQ(csv.GetFieldValue(QStringLiteral("ReminderTime"), minutes), Variant(QTime(16, 30)));
    const TExportTaskHelper report(true);
    EXPECT_EQ(report.GetActualDisplayName(QStringLiteral("C_CompletionPercent"), QStringLiteral("Done")),
              TVxRSStore::Sole()->ReportTitle_CompletionPercent());
}

TEST(ExportInfoHelpersTest, TheCommentIsItsStoredPlainTextElseTheTextOfItsDocument)
{
    // The stored plain text differs from the document only to tell which
    // one was read.
    const QByteArray document = TRichTextStore::SaveHtml(QStringLiteral("<p>From the document, 1</p><p>line 2</p>"));
    struct TCase
    {
        const char *Name;
        Variant Document;
        Variant PlainText;
        QString Expected;
    };
    const TCase cases[] = {
        {"stored plain text", document, QStringLiteral("Stored, plain\r\ntext"), QStringLiteral("Stored, plain\r\ntext")},
        {"no stored plain text", document, Variant(), QStringLiteral("From the document, 1\nline 2")},
        {"no comment", Variant(), QStringLiteral("left over"), QString()},
    };
    // Created with false, as for CSV.
    const TExportInfoHelper helper(false);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        auto ds = std::make_unique<TDataSet>();
        ds->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
        ds->FieldDefs().Add(QStringLiteral("C_CommentPlainText"), TFieldType::ftMemo);
        ds->FieldDefs().Add(QStringLiteral("C_Comment"), TFieldType::ftBlob);
        ds->Open();
        ds->BeginLoad();
        ds->LoadRow({1, c.PlainText, c.Document});
        ds->EndLoad();
        EXPECT_EQ(helper.GetFieldValue(QStringLiteral("C_Comment"), ds->FieldByName(u"C_Comment")).toString(),
                  c.Expected);
    }
    // A record type whose rows keep no plain text reads the document.
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("C_Comment"), TFieldType::ftBlob);
    ds->Open();
    ds->BeginLoad();
    ds->LoadRow({document});
    ds->EndLoad();
    EXPECT_EQ(helper.GetFieldValue(QStringLiteral("C_Comment"), ds->FieldByName(u"C_Comment")).toString(),
              QStringLiteral("From the document, 1\nline 2"));
}

} // namespace
