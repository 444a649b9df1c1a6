/*
 * Parses a typed time of day with a scanner over an index that small helpers advance. Each helper
 * either consumes its match and moves the index, or returns false. TryReadLocaleTime chains the
 * helpers and fails on the first missing part or on any leftover text.
 */
#include "calendar/eventtask/LocaleTimeText.h"

#include "platform/core/DateTimeFormat.h"

namespace {

// Reads up to five digits at AIndex; false when there is none.
bool ScanTimeNumber(const QString &AText, qsizetype &AIndex, int &AValue)
{
    const qsizetype start = AIndex;
    int value = 0;
    // The five-digit cap keeps the value within int, at most 99999.
    while (AIndex < AText.size() && AText.at(AIndex).isDigit() && AIndex - start < 5) {
        value = value * 10 + AText.at(AIndex).digitValue();
        ++AIndex;
    }
    // A sixth digit makes the scan fail instead of splitting the number, so "123456" is not read
    // as 12345 followed by text.
    if (AIndex == start || (AIndex < AText.size() && AText.at(AIndex).isDigit()))
        return false;
    AValue = value;
    return true;
}

bool ScanTimeText(const QString &AText, qsizetype &AIndex, const QString &AWhat)
{
    // An empty target never matches, so an empty locale am/pm text falls through to "AM" or "PM".
    if (AWhat.isEmpty() || AText.size() - AIndex < AWhat.size())
        return false;
    if (QStringView(AText).mid(AIndex, AWhat.size()).compare(AWhat, Qt::CaseInsensitive) != 0)
        return false;
    AIndex += AWhat.size();
    return true;
}

void ScanTimeBlanks(const QString &AText, qsizetype &AIndex)
{
    while (AIndex < AText.size() && AText.at(AIndex).isSpace())
        ++AIndex;
}

// 0 for a morning text, 12 for an afternoon text, -1 when none is there.
int ScanAmPm(const QString &AText, qsizetype &AIndex, const TDateFormatSettings &ASettings)
{
    // The locale's texts are tried before the English ones.
    if (ScanTimeText(AText, AIndex, ASettings.TimeAMString) || ScanTimeText(AText, AIndex, QStringLiteral("AM")))
        return 0;
    if (ScanTimeText(AText, AIndex, ASettings.TimePMString) || ScanTimeText(AText, AIndex, QStringLiteral("PM")))
        return 12;
    return -1;
}

} // namespace

bool TryReadLocaleTime(const QString &AText, const TDateFormatSettings &ASettings, QChar ADecimalSeparator,
                       TDateTime &AResult)
{
    const QString separator = ASettings.TimeSeparator.isEmpty() ? QStringLiteral(":") : ASettings.TimeSeparator;
    qsizetype i = 0;
    ScanTimeBlanks(AText, i);
    int baseHour = ScanAmPm(AText, i, ASettings);
    if (baseHour >= 0)
        ScanTimeBlanks(AText, i);
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    if (!ScanTimeNumber(AText, i, hour))
        return false;
    if (ScanTimeText(AText, i, separator)) {
        if (!ScanTimeNumber(AText, i, minute))
            return false;
        if (ScanTimeText(AText, i, separator)) {
            if (!ScanTimeNumber(AText, i, second))
                return false;
            if (i < AText.size() && AText.at(i) == ADecimalSeparator) {
                ++i;
                if (!ScanTimeNumber(AText, i, msec))
                    return false;
            }
        }
    }
    ScanTimeBlanks(AText, i);
    // An am/pm text after the number is read only when none came before it. A second one would be
    // left over and fail the end check.
    if (baseHour < 0) {
        baseHour = ScanAmPm(AText, i, ASettings);
        ScanTimeBlanks(AText, i);
    }
    if (i != AText.size())
        return false;
    if (baseHour >= 0) {
        // Example: "3:05 pm" gives 3 % 12 + 12 = 15:05, "12 am" gives 0 and "12 pm" gives 12. An
        // hour of 0 or 13 with am/pm fails.
        if (hour == 0 || hour > 12)
            return false;
        hour = hour % 12 + baseHour;
    }
    // The numbers' ranges are not checked here; TryEncodeTime receives them and its result is
    // returned.
    return TDateTimeConv::TryEncodeTime(hour, minute, second, msec, AResult);
}
