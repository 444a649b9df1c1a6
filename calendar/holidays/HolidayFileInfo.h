#pragma once

#include "calendar/holidays/HolidayFileInfoIntf.h"

#include <memory>

class TCalendarArithmetic;
class TCustomIniFile;

// A holiday file read into memory (see THolidayFileParser for the format).
// The holidays are computed once, when the object is made, against the
// calendars of the open data file: the "Gregorian" and "Special" sections
// need its Gregorian calendar row, the "Lunar" section its lunar one, and a
// section whose calendar row is missing gives no holidays. Entries that
// cannot be read are left out without a word.
class THolidayFileInfo : public IHolidayFileInfo
{
public:
    // AIniFile is owned. AYear is the current year: yearly holidays start in
    // the year before it.
    THolidayFileInfo(std::unique_ptr<TCustomIniFile> AIniFile, int AYear);
    ~THolidayFileInfo() override;
    THolidayFileInfo(const THolidayFileInfo &) = delete;
    THolidayFileInfo &operator=(const THolidayFileInfo &) = delete;

    QString GetTitle() const override { return FTitle; }
    QString GetLocation() const override { return FLocation; }
    QStringList GetFolderPath() const override { return FFolderPath; }
    int GetLangID() const override { return FLangID; }
    QList<THolidayInfo> &GetHolidayInfos() override { return FHolidayInfos; }
    const QList<THolidayInfo> &GetHolidayInfos() const override { return FHolidayInfos; }

private:
    void ReadInfo();
    // Every value of the section, in file order.
    QStringList ReadListValues(const QString &ASection) const;
    // The pairs of every value of a month-day section in the calendar.
    void ReadMonthDaySection(const QString &ASection, int ACalendarID, const TCalendarArithmetic *AArithmetic);
    void ReadSpecialSection(int AGregorianCalendarID);
    // One specification of a month-day section; false when it is not one.
    bool ParseMonthDay(const QString &ASpecification, const TCalendarArithmetic *AArithmetic,
                       THolidayInfo &AInfo) const;
    bool ParseSpecial(const QString &ASpecification, THolidayInfo &AInfo) const;

    std::unique_ptr<TCustomIniFile> FIniFile;
    int FYear;
    QString FTitle;
    QString FLocation;
    QStringList FFolderPath;
    int FLangID = 0;
    QList<THolidayInfo> FHolidayInfos;
};
