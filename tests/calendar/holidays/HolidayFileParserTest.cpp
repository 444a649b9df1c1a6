/*
 * Tests how THolidayFileParser turns an INI-style holiday file into holiday infos: the date forms
 * of the Gregorian, Special and Lunar sections, the Info section, both text encodings and files
 * with nothing to import. Each test writes a file through WriteFile, parses it as of CurrentYear
 * and compares the returned IHolidayFileInfo with expected values built by Day. Calendars()
 * supplies the Gregorian and lunar calendar IDs that the holidays must carry.
 */
#include "calendar/CalendarGUIDs.h"
#include "calendar/holidays/HolidayFileParser.h"
#include "platform/core/CodePage.h"
#include "tests/calendar/events/EventsFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace HolidayFileParserTest {

// The files are read as if the current year were 2025: yearly holidays
// start in 2024.
constexpr int CurrentYear = 2025;

// One holiday the parser should return: its name, first date and recurrence; AnnuallyPattern is
// compared only when Pattern is not rpRegular.
struct TExpectedHoliday
{
    QString Name;
    TDateTime Start;
    TRecurrencePattern Pattern;
    TRecurrenceAnnuallyPattern AnnuallyPattern;
};

// One section value to parse: Section is the section name, Value the comma list after the key, and
// Expected the holidays in the order they should come.
struct TParseCase
{
    const char *Title;
    const char *Section;
    QString Value;
    QList<TExpectedHoliday> Expected;
};

// A date in 2024, the year yearly holidays start in: Day(5, 31) is 31 May 2024.
TDateTime Day(int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(CurrentYear - 1, AMonth, ADay);
}

class HolidayFileParser : public EventsFileTest
{
protected:
    // A holiday file with the mark or in the ANSI code page.
    QString WriteFile(const QString &AText, bool AWithMark)
    {
        // The counter gives each file its own name (test1.vhl, test2.vhl and so on), so the files
        // of one test do not overwrite each other.
        const QString name = FDir.filePath(QStringLiteral("test%1.vhl").arg(++FFiles));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes as it goes out of scope on return, so the whole text is on disk before
        // the caller parses it.
        file.write(AWithMark ? QByteArray("\xEF\xBB\xBF") + AText.toUtf8() : TCodePage::ToAnsi(AText));
        return name;
    }

    static int GregorianID() { return Calendars().GetGregorianCalendarID(); }

    QTemporaryDir FDir;
    int FFiles = 0;
};

TEST_F(HolidayFileParser, SpecificationsOfEachSection)
{
    const int gregorian = GregorianID();
    // Worked dates for 2024: 2.-2 is one day before February's last day, the 29th, so the 28th;
    // 11.4Thu is the fourth Thursday of a November that starts on a Friday, the 28th; 2.5Fri falls
    // back to the fourth Friday, the 23rd; Easter fell on 31 March, so Easter-2 is 29 March and
    // Easter+49 is 19 May. With an odd item count, not even the first pair of the value is kept.
    const QList<TParseCase> cases = {
        {"two pairs", "Gregorian", "1.1,New Year,12.25,Christmas",
         {{"New Year", Day(1, 1), rpAnnually, rapOneDayOfMonth}, {"Christmas", Day(12, 25), rpAnnually, rapOneDayOfMonth}}},
        {"an odd count drops the whole value", "Gregorian", "1.1,New Year,12.25", {}},
        {"last day of the month", "Gregorian", "5.-1,Month's End", {{"Month's End", Day(5, 31), rpAnnually, rapLastOneDayOfMonth}}},
        {"second day from the end", "Gregorian", "2.-2,Late", {{"Late", Day(2, 28), rpAnnually, rapLastOneDayOfMonth}}},
        {"fourth Thursday", "Gregorian", "11.4Thu,Thanksgiving", {{"Thanksgiving", Day(11, 28), rpAnnually, rapOneWeekOfMonth}}},
        {"last Monday", "Gregorian", "5.-1Mon,Memorial Day", {{"Memorial Day", Day(5, 27), rpAnnually, rapLastWeekOfMonth}}},
        {"a longer weekday word in any case", "Gregorian", "9.1monday,Labour Day",
         {{"Labour Day", Day(9, 2), rpAnnually, rapOneWeekOfMonth}}},
        {"a fifth weekday that does not exist gives the fourth", "Gregorian", "2.5Fri,Fifth",
         {{"Fifth", Day(2, 23), rpAnnually, rapOneWeekOfMonth}}},
        {"blanks around the parts", "Gregorian", "7.4 , Independence Day", {{"Independence Day", Day(7, 4), rpAnnually, rapOneDayOfMonth}}},
        {"impossible or malformed entries are skipped", "Gregorian",
         "2.30,A,13.1,B,0.1,C,1.0,D,1.0Mon,E,1.2.3,F,7,G,3.2Xyz,H,x.1,I,3.Mon,J,10.31,Kept",
         {{"Kept", Day(10, 31), rpAnnually, rapOneDayOfMonth}}},
        {"Easter and days around it", "Special", "Easter-2,Good Friday,Easter,Easter Day,Easter+1,Easter Monday,easter+49,Whit Sunday",
         {{"Good Friday", Day(3, 29), rpRegular, rapOneDayOfMonth},
          {"Easter Day", Day(3, 31), rpRegular, rapOneDayOfMonth},
          {"Easter Monday", Day(4, 1), rpRegular, rapOneDayOfMonth},
          {"Whit Sunday", Day(5, 19), rpRegular, rapOneDayOfMonth}}},
        {"other festivals and offsets that are no integer are skipped", "Special",
         "Easterish,A,Easter+1.5,B,Pentecost,C,12.25,D", {}},
        {"lunar new year", "Lunar", "1.1,Spring Festival,8.15,Mid-Autumn",
         {{"Spring Festival", Day(2, 10), rpAnnually, rapOneDayOfMonth},
          {"Mid-Autumn", Day(9, 17), rpAnnually, rapOneDayOfMonth}}},
    };
    // Needed for the expected calendar ID of the Lunar case.
    const TCalendar *lunar = Calendars().ItemByCalendarGUID(CLunarCalendarGUID);
    ASSERT_NE(lunar, nullptr);
    for (const TParseCase &c : cases) {
        SCOPED_TRACE(c.Title);
        // Each case is a file with a single section whose one key holds the whole value; the key's
        // name plays no part.
        const QString text = QStringLiteral("[%1]\r\nHolidays=%2\r\n").arg(QLatin1String(c.Section), c.Value);
        const IHolidayFileInfoPtr info = THolidayFileParser::Parse(WriteFile(text, true), CurrentYear);
        const QList<THolidayInfo> &holidays = info->GetHolidayInfos();
        // ASSERT ends the case on a wrong count, because the loop below indexes Expected by the
        // same positions.
        ASSERT_EQ(holidays.size(), c.Expected.size());
        const bool lunarSection = QLatin1String(c.Section) == QLatin1String("Lunar");
        for (qsizetype i = 0; i < holidays.size(); ++i) {
            const THolidayInfo &h = holidays[i];
            const TExpectedHoliday &e = c.Expected[i];
            EXPECT_EQ(h.HolidayName, e.Name);
            EXPECT_EQ(h.RecurrenceStartDate, e.Start) << e.Name.toStdString();
            EXPECT_EQ(h.RecurrencePattern, e.Pattern);
            EXPECT_EQ(h.CalendarID, lunarSection ? lunar->GetKey() : gregorian);
            // Easter-based holidays carry FestivalIdentifier 1 and no annual pattern; date-based
            // ones carry NullID.
            if (e.Pattern == rpRegular) {
                EXPECT_EQ(h.FestivalIdentifier, 1);
            } else {
                EXPECT_EQ(h.AnnuallyPattern, e.AnnuallyPattern);
                EXPECT_EQ(h.FestivalIdentifier, NullID);
            }
            // The parser leaves each holiday unticked; the importer writes only the ticked ones.
            EXPECT_FALSE(h.Checked);
        }
    }
}

TEST_F(HolidayFileParser, InfoSectionAndSectionOrder)
{
    // Folder ends with a backslash, and in the Gregorian section key b comes before key a.
    const QString text = QStringLiteral(
        "[Info]\r\nTitle=France\r\nLocation=Paris\r\nFolder=Holidays\\Europe\\\r\nLangID=1036\r\n"
        "[Special]\r\n1=Easter+1,Lundi de Pâques\r\n"
        "[Gregorian]\r\nb=7.14,Fête nationale\r\na=1.1,Jour de l'an\r\n");
    // Both encodings must read the accented names the same way.
    for (const bool withMark : {true, false}) {
        SCOPED_TRACE(withMark ? "UTF-8 with the mark" : "ANSI code page");
        const IHolidayFileInfoPtr info = THolidayFileParser::Parse(WriteFile(text, withMark), CurrentYear);
        EXPECT_EQ(info->GetTitle(), QStringLiteral("France"));
        EXPECT_EQ(info->GetLocation(), QStringLiteral("Paris"));
        // The folder path splits at the backslashes, and the empty part after the trailing one is
        // dropped.
        EXPECT_EQ(info->GetFolderPath(), QStringList({QStringLiteral("Holidays"), QStringLiteral("Europe")}));
        EXPECT_EQ(info->GetLangID(), 1036);
        QStringList names;
        for (const THolidayInfo &h : info->GetHolidayInfos())
            names.append(h.HolidayName);
        // Gregorian values first, in the order of the file, whatever their keys.
        EXPECT_EQ(names, QStringList({QStringLiteral("Fête nationale"), QStringLiteral("Jour de l'an"),
                                      QStringLiteral("Lundi de Pâques")}));
    }
}

TEST_F(HolidayFileParser, FilesWithoutHolidays)
{
    // A language identifier that is no number reads 0.
    const IHolidayFileInfoPtr noNumber =
        THolidayFileParser::Parse(WriteFile(QStringLiteral("[Info]\r\nLangID=English\r\n"), true), CurrentYear);
    EXPECT_EQ(noNumber->GetLangID(), 0);
    EXPECT_TRUE(noNumber->GetHolidayInfos().isEmpty());
    // A file that does not exist still yields an info object, with an empty title and no holidays.
    const IHolidayFileInfoPtr missing = THolidayFileParser::Parse(FDir.filePath(QStringLiteral("none.vhl")), CurrentYear);
    EXPECT_TRUE(missing->GetTitle().isEmpty());
    EXPECT_TRUE(missing->GetHolidayInfos().isEmpty());
    // Text that is no INI at all.
    QFile binary(FDir.filePath(QStringLiteral("binary.vhl")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // The explicit size of 16 keeps the null bytes; without it, QByteArray would stop at the first
    // one.
    binary.write(QByteArray("\x00\xFF\xFE[Gregorian\x00=1.1", 16));
    binary.close();
    EXPECT_TRUE(THolidayFileParser::Parse(binary.fileName(), CurrentYear)->GetHolidayInfos().isEmpty());
}

TEST_F(HolidayFileParser, LunarSectionNeedsTheLunarCalendar)
{
    const QString file =
        WriteFile(QStringLiteral("[Lunar]\r\n1=1.1,Spring Festival\r\n[Gregorian]\r\n1=1.1,New Year\r\n"), true);
    TCalendar *lunar = Calendars().ItemByCalendarGUID(CLunarCalendarGUID);
    ASSERT_NE(lunar, nullptr);
    // The file's calendar rows without the lunar one.
    Calendars().Remove(lunar);
    const IHolidayFileInfoPtr info = THolidayFileParser::Parse(file, CurrentYear);
    // The calendar list is reloaded right after parsing, before any ASSERT can end the test, so
    // later tests see the lunar calendar again.
    Calendars().LoadCalendars();
    // Without the lunar calendar the Lunar section is skipped, while the Gregorian one still
    // parses.
    ASSERT_EQ(info->GetHolidayInfos().size(), 1);
    EXPECT_EQ(info->GetHolidayInfos().first().HolidayName, QStringLiteral("New Year"));
}

} // namespace HolidayFileParserTest
