/*
 * Turns one holiday file, held as an INI object, into holiday records at construction time.
 * ReadInfo reads the "Info" section, then each month-day section whose calendar has arithmetic,
 * then "Special". ReadListValues yields the text after each "=", and the section readers split it
 * into specification and name pairs. ParseMonthDay and ParseSpecial turn a specification into a
 * start date in the year before FYear and an annual pattern kind. Any pair that fails to parse is
 * dropped without notice.
 */
#include "calendar/holidays/HolidayFileInfo.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarMgr.h"
#include "calendar/DateHelper.h"
#include "calendar/EasterCalc.h"
#include "foundation/data/DBUtils.h"
#include "platform/core/Exception.h"
#include "platform/ini/CustomIniFile.h"

#include <array>

namespace {

const QString CHolidayInfoSection = QStringLiteral("Info");
// The festival identifier of Easter in the Gregorian calendar.
constexpr int HolidayEasterFestivalID = 1;

// The weekday (1 Monday .. 7 Sunday) whose short English name starts
// AWord, ignoring case; 0 for none.
int HolidayWeekdayOfWord(const QString &AWord)
{
    // The index plus one gives the weekday, so "Thursday" matches "Thu" at index 3 and returns 4.
    // Because the match is by prefix of these three letters, "Th" alone gives 0.
    static const std::array<QLatin1String, 7> names = {
        QLatin1String("Mon"), QLatin1String("Tue"), QLatin1String("Wed"), QLatin1String("Thu"),
        QLatin1String("Fri"), QLatin1String("Sat"), QLatin1String("Sun")};
    for (int i = 0; i < int(names.size()); ++i)
        if (AWord.startsWith(names[i], Qt::CaseInsensitive))
            return i + 1;
    return 0;
}

// The text is trimmed, and toInt accepts a sign, so " -1 " gives -1 and "+3" gives 3. On failure
// AValue is left untouched.
bool HolidayTextToInt(const QString &AText, int &AValue)
{
    bool ok = false;
    const int value = AText.trimmed().toInt(&ok);
    if (ok)
        AValue = value;
    return ok;
}

} // namespace

THolidayFileInfo::THolidayFileInfo(std::unique_ptr<TCustomIniFile> AIniFile, int AYear)
    : FIniFile(std::move(AIniFile)), FYear(AYear)
{
    ReadInfo();
}

THolidayFileInfo::~THolidayFileInfo() = default;

void THolidayFileInfo::ReadInfo()
{
    // A null INI object leaves the title and folder path empty and gives no holidays.
    if (!FIniFile)
        return;
    FTitle = FIniFile->ReadString(CHolidayInfoSection, QStringLiteral("Title"), QString());
    FLocation = FIniFile->ReadString(CHolidayInfoSection, QStringLiteral("Location"), QString());
    // "A\\B" gives ["A", "B"]; empty pieces, such as those from a leading or doubled backslash,
    // are dropped.
    FFolderPath = FIniFile->ReadString(CHolidayInfoSection, QStringLiteral("Folder"), QString())
                      .split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    FLangID = FIniFile->ReadInteger(CHolidayInfoSection, QStringLiteral("LangID"), 0);

    // Without a calendar manager no section is read, but the Info values above are kept.
    const TCalendarMgr *calendars = TCalendarMgr::Sole(false);
    const TCalendar *gregorian = calendars ? calendars->GetGregorianCalendar() : nullptr;
    const TCalendar *lunar = calendars ? calendars->ItemByCalendarGUID(CLunarCalendarGUID) : nullptr;
    if (gregorian && gregorian->GetCalendarArithmetic())
        ReadMonthDaySection(QStringLiteral("Gregorian"), gregorian->GetKey(), gregorian->GetCalendarArithmetic());
    if (lunar && lunar->GetCalendarArithmetic())
        ReadMonthDaySection(QStringLiteral("Lunar"), lunar->GetKey(), lunar->GetCalendarArithmetic());
    // Easter is computed directly, so this section needs only the Gregorian row and no arithmetic.
    if (gregorian)
        ReadSpecialSection(gregorian->GetKey());
}

QStringList THolidayFileInfo::ReadListValues(const QString &ASection) const
{
    QStringList values;
    // Only the first "=" splits, so any later "=" stays part of the value.
    for (const QString &line : FIniFile->ReadSectionValues(ASection)) {
        // A line without a key is no value.
        if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals >= 0)
            values.append(line.mid(equals + 1));
    }
    return values;
}

void THolidayFileInfo::ReadMonthDaySection(const QString &ASection, int ACalendarID,
                                           const TCalendarArithmetic *AArithmetic)
{
    for (const QString &value : ReadListValues(ASection)) {
        const QStringList parts = value.split(QLatin1Char(','));
        // "1.1,New Year,12.25" has three parts and is skipped as a whole, including its good first
        // pair.
        if (parts.size() % 2 != 0)
            continue;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            THolidayInfo info;
            if (!ParseMonthDay(parts[i].trimmed(), AArithmetic, info))
                continue;
            info.HolidayName = parts[i + 1].trimmed();
            info.RecurrencePattern = rpAnnually;
            info.CalendarID = ACalendarID;
            info.FestivalIdentifier = NullID;
            FHolidayInfos.append(info);
        }
    }
}

bool THolidayFileInfo::ParseMonthDay(const QString &ASpecification, const TCalendarArithmetic *AArithmetic,
                                     THolidayInfo &AInfo) const
{
    const QStringList monthAndDay = ASpecification.split(QLatin1Char('.'));
    if (monthAndDay.size() != 2)
        return false;
    int month = 0;
    // The month must lie between 1 and the calendar's month count without a leap month.
    if (!HolidayTextToInt(monthAndDay[0], month) || month < 1 || month > AArithmetic->MonthCountExcludeLeapMonth())
        return false;
    const QString dayPart = monthAndDay[1].trimmed();
    // Yearly holidays start one year before FYear.
    const int year = FYear - 1;
    TDateTime date = NullDateTime;
    try {
        int day = 0;
        // A plain number is a day, counted from the start or, when negative, from the end. "3.-1"
        // is index 1 from the end, the last day of month 3.
        if (HolidayTextToInt(dayPart, day)) {
            if (day > 0) {
                date = AArithmetic->ToGregorian(year, month, day);
                AInfo.AnnuallyPattern = rapOneDayOfMonth;
            } else if (day < 0) {
                // The helper counts from the first day of the month.
                const TDateHelper helper(AArithmetic, AArithmetic->ToGregorian(year, month, 1));
                date = helper.GetDayOfMonthByReverseIndex(-day);
                AInfo.AnnuallyPattern = rapLastOneDayOfMonth;
            } else {
                return false;
            }
        } else {
            // The ordinal runs up to the last decimal digit, the weekday word follows.
            qsizetype lastDigit = dayPart.size() - 1;
            while (lastDigit >= 0 && !dayPart[lastDigit].isDigit())
                --lastDigit;
            int ordinal = 0;
            // An ordinal of 0 is rejected just like a day of 0.
            if (lastDigit < 0 || !HolidayTextToInt(dayPart.left(lastDigit + 1), ordinal) || ordinal == 0)
                return false;
            const int weekday = HolidayWeekdayOfWord(dayPart.mid(lastDigit + 1).trimmed());
            if (weekday == 0)
                return false;
            const TDateHelper helper(AArithmetic, AArithmetic->ToGregorian(year, month, 1));
            if (ordinal > 0) {
                date = helper.GetWeekdayOfMonthByIndex(weekday, ordinal);
                AInfo.AnnuallyPattern = rapOneWeekOfMonth;
            } else {
                date = helper.GetWeekdayOfMonthByReverseIndex(weekday, -ordinal);
                AInfo.AnnuallyPattern = rapLastWeekOfMonth;
            }
        }
    } catch (const std::exception &) {
        // An impossible date (2.30 in the Gregorian calendar, say).
        return false;
    }
    // A null date from the conversion or the helper rejects the specification as well.
    if (TDBUtils::IsNullDateTime(date))
        return false;
    AInfo.RecurrenceStartDate = date;
    return true;
}

void THolidayFileInfo::ReadSpecialSection(int AGregorianCalendarID)
{
    for (const QString &value : ReadListValues(QStringLiteral("Special"))) {
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() % 2 != 0)
            continue;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            THolidayInfo info;
            if (!ParseSpecial(parts[i].trimmed(), info))
                continue;
            info.HolidayName = parts[i + 1].trimmed();
            // Easter-relative holidays are stored as festival rules of the Gregorian calendar with
            // festival identifier 1.
            info.RecurrencePattern = rpRegular;
            info.CalendarID = AGregorianCalendarID;
            info.AnnuallyPattern = rapOneDayOfMonth;
            info.FestivalIdentifier = HolidayEasterFestivalID;
            FHolidayInfos.append(info);
        }
    }
}

bool THolidayFileInfo::ParseSpecial(const QString &ASpecification, THolidayInfo &AInfo) const
{
    const QLatin1String easter("Easter");
    if (!ASpecification.startsWith(easter, Qt::CaseInsensitive))
        return false;
    // "Easter+1" leaves "+1", giving 1; "Easter-2" gives -2; a bare "Easter" gives 0. "Eastern"
    // leaves "rn" and fails.
    const QString rest = ASpecification.mid(easter.size()).trimmed();
    int offset = 0;
    if (!rest.isEmpty() && !HolidayTextToInt(rest, offset))
        return false;
    const TDateTime easterSunday = TEasterCalc::Calc(FYear - 1);
    if (TDBUtils::IsNullDateTime(easterSunday))
        return false;
    // The offset is added as whole days to Easter Sunday of FYear − 1.
    AInfo.RecurrenceStartDate = easterSunday + offset;
    return true;
}
