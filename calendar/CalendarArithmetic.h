#pragma once

#include "calendar/GetDayNameOptions.h"
#include "foundation/dates/CalendarTypes.h"
#include "platform/core/DateTime.h"
#include "platform/core/TObject.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <atomic>

// Date arithmetic that works the same in every calendar.
//
// Dates and date-times are Gregorian TDateTime values throughout; a calendar
// date is a triple (year, month, day) in the calendar's own numbering. Many
// operations come in two forms: the "triple form" on calendar triples and the
// "date form" on date-times. An operation that cannot give a date answers
// the null date (NullDateTime).
//
// A month number may carry a leap flag: the flagged month is the plain month
// number plus 65536 (see SetLeapInfoOfMonth). A month index counts the months
// of one calendar year from 1, leap months included.
//
// Subclasses override the abstract operations. C++ hides every overload of a
// name that a subclass overrides, so a subclass that overrides one form of an
// overloaded operation (SupportsMinDate, GetShortDateName, ...) brings the
// other forms back with `using TCalendarArithmetic::<name>;`.
class TCalendarArithmetic : public TObject
{
public:
    TCalendarArithmetic() = default;
    ~TCalendarArithmetic() override;

    // ---- Leap flag of month numbers ----------------------------------------
    // The low 16 bits of AMonth plus 65536.
    static int SetLeapInfoOfMonth(int AMonth);
    // The low 16 bits of AMonth.
    static int ClearLeapInfoOfMonth(int AMonth);
    // True when AMonth exceeds 65535.
    static bool IsLeapMonth(int AMonth);

    // ---- Identity and limits -----------------------------------------------
    virtual QUuid GetCalendarGUID() const = 0;
    virtual QString GetCalendarName() const = 0;
    virtual bool IsGregorianCalendar() const = 0;
    // The first and last calendar dates the calendar handles.
    virtual void SupportsMinDate(int &AYear, int &AMonth, int &ADay) const = 0;
    virtual void SupportsMaxDate(int &AYear, int &AMonth, int &ADay) const = 0;
    // Number of plain months of a year (leap months not counted).
    virtual int MonthCountExcludeLeapMonth() const = 0;
    // The longest month any year can have.
    virtual int MaxDaysPerMonth() const = 0;
    // The longest length month number AMonth can have.
    virtual int MaxDaysOfMonth(int AMonth) const = 0;

    // ---- Festivals (days the calendar defines by rule) -----------------------
    // Every festival identifier (positive, unique in this calendar), ascending.
    virtual QList<int> GetFestivalIdentifiers() const = 0;
    // True when the festival's day is given as a Gregorian month and day; its
    // dates and year numbers are then Gregorian.
    virtual bool IsGregorianFestival(int AIdentifier) const = 0;
    virtual QString GetFestivalName(int AIdentifier) const = 0;
    // The first and last day for which the festival is computed, as triples
    // (Gregorian for a Gregorian festival).
    virtual void FestivalSupportsMinDate(int AIdentifier, int &AYear, int &AMonth, int &ADay) const = 0;
    virtual void FestivalSupportsMaxDate(int AIdentifier, int &AYear, int &AMonth, int &ADay) const = 0;
    // The festival's month and day in AYear; false when it cannot be computed.
    virtual bool FestivalDayOfYear(int AYear, int AIdentifier, int &AMonth, int &ADay) const = 0;

    // ---- Months and conversion -------------------------------------------------
    // Months in AYear, a leap month included.
    virtual int MonthsOfYear(int AYear) const = 0;
    virtual int DaysOfMonth(int AYear, int AMonth) const = 0;
    virtual int MonthOfYearFromMonthIndex(int AYear, int AIndex) const = 0;
    virtual int MonthIndexOfYearFromMonth(int AYear, int AMonth) const = 0;
    // Whether that month exists in that year.
    virtual bool ContainsMonth(int AYear, int AMonth) const = 0;
    virtual void ToGregorian(int AYear, int AMonth, int ADay,
                             int &AGregorianYear, int &AGregorianMonth, int &AGregorianDay) const = 0;
    virtual void FromGregorian(int AGregorianYear, int AGregorianMonth, int AGregorianDay,
                               int &AYear, int &AMonth, int &ADay) const = 0;

    // ---- Names -------------------------------------------------------------------
    virtual QString GetMonthName(int AMonth) const = 0;
    virtual QString GetShortDateName(int AYear, int AMonth, int ADay) const = 0;
    virtual QString GetLongDateName(int AYear, int AMonth, int ADay, bool AUseTraditional) const = 0;
    // Base: the catalogue format GeneralAppendCalendarNameOnDateNameFmt
    // ("%0:s %1:s") with the calendar name and ADateName.
    virtual QString AppendCalendarNameOnDateName(const QString &ADateName) const;
    virtual QString GetDayName(int AYear, int AMonth, int ADay, TGetDayNameOptions AOptions) const = 0;
    // How date editors lay out year, month and day. Base: cokUseSystem.
    virtual TCalendarYMDOrderKind GetYMDOrderKind() const;

    // ---- Date forms with a base body ---------------------------------------------
    // The triple forms converted with the date form of ToGregorian.
    virtual TDateTime SupportsMinDate() const;
    virtual TDateTime SupportsMaxDate() const;
    // The date converted with the date form of FromGregorian, then the triple
    // form.
    virtual QString GetShortDateName(TDateTime ADate) const;
    virtual QString GetLongDateName(TDateTime ADate, bool AUseTraditional) const;

    // ---- Calendar steps ----------------------------------------------------------
    // Adds ACount calendar months / years to ADate.
    virtual TDateTime IncMonth(int ACount, TDateTime ADate) const = 0;
    virtual TDateTime IncYear(int ACount, TDateTime ADate) const = 0;
    // Whole calendar months between the two dates, never negative.
    virtual int MonthsBetween(TDateTime ADate1, TDateTime ADate2) const = 0;

    // ---- Non-virtual helpers (Gregorian date-times in and out) ------------------
    // The triple form, then the Gregorian triple encoded; EConvertError when
    // that triple is not a Gregorian date.
    TDateTime ToGregorian(int AYear, int AMonth, int ADay) const;
    // The date decoded, then the triple form.
    void FromGregorian(TDateTime ADate, int &AYear, int &AMonth, int &ADay) const;
    // The days (midnight) of SupportsMinDate and SupportsMaxDate, worked out
    // on first use and kept: a calendar's range never changes. They raise
    // what the date forms raise.
    TDateTime SupportsMinDay() const
    {
        if (!FRangeDaysMade.load(std::memory_order_acquire))
            MakeRangeDays();
        return FMinDay.load(std::memory_order_relaxed);
    }
    TDateTime SupportsMaxDay() const
    {
        if (!FRangeDaysMade.load(std::memory_order_acquire))
            MakeRangeDays();
        return FMaxDay.load(std::memory_order_relaxed);
    }
    // True when the day of ADate lies between SupportsMinDate and
    // SupportsMaxDate, both included (time of day ignored).
    bool InRange(TDateTime ADate) const;
    // False unless both dates are InRange; then whether their calendar (year,
    // month) / calendar year agree.
    bool InSameMonth(TDateTime ADate1, TDateTime ADate2) const;
    bool InSameYear(TDateTime ADate1, TDateTime ADate2) const;
    // Absolute difference of the calendar year numbers.
    int YearsBetween(TDateTime ADate1, TDateTime ADate2) const;
    // ADate plus ADays days, time of day kept. With AInSameYear, a result in
    // another calendar year becomes the last day (ADays > 0) or the first day
    // (ADays <= 0) of ADate's calendar year, at midnight.
    TDateTime IncDay(int ADays, bool AInSameYear, TDateTime ADate) const;
    // The name of ADate's calendar month.
    QString GetMonthName(TDateTime ADate) const;
    // The date converted, then the triple form.
    QString GetDayName(TDateTime ADate, TGetDayNameOptions AOptions) const;

    // The festival's day in AYear (a Gregorian year for a Gregorian festival,
    // else a calendar year); the null date when it cannot be computed.
    TDateTime FestivalDayOfYear(int AYear, int AIdentifier) const;
    // The same in the year of ADate (Gregorian year for a Gregorian festival,
    // calendar year otherwise). Note the order: identifier first.
    TDateTime FestivalDayOfYear(int AIdentifier, TDateTime ADate) const;
    // The triple forms as dates.
    TDateTime FestivalSupportsMinDate(int AIdentifier) const;
    TDateTime FestivalSupportsMaxDate(int AIdentifier) const;
    // Their days (midnight), worked out once for every festival of
    // GetFestivalIdentifiers and kept: a calendar's festivals never change.
    // A festival whose range raises is worked out afresh on each call (and
    // raises again).
    TDateTime FestivalSupportsMinDay(int AIdentifier) const;
    TDateTime FestivalSupportsMaxDay(int AIdentifier) const;
    // Whether the festival falls on (AMonth, ADay) of AYear.
    bool IsFestivalDay(int AYear, int AMonth, int AIdentifier, int ADay) const;
    // Whether the festival falls on the day of ADate.
    bool IsFestivalDay(int AIdentifier, TDateTime ADate) const;
    // The festivals falling on the day of ADate, in GetFestivalIdentifiers order.
    QList<int> CorrespondingFestivalsOfDay(TDateTime ADate) const;
    // Whether AIdentifier is one of GetFestivalIdentifiers, which is asked
    // once and kept: a calendar's festivals never change.
    bool HasFestival(int AIdentifier) const;
    bool HasGregorianFestival() const;
    bool HasNonGregorianFestival() const;
    QList<int> GetGregorianFestivalIdentifiers() const;
    QList<int> GetNonGregorianFestivalIdentifiers() const;

private:
    // The first and last day of each festival whose range could be worked out.
    struct TFestivalRangeDays;
    // The kept table, made on first use.
    const TFestivalRangeDays &FestivalRangeDays() const;

    // Fills FMinDay and FMaxDay once.
    void MakeRangeDays() const;

    // Two threads may both work them out; they store the same values.
    mutable std::atomic<bool> FRangeDaysMade = false;
    mutable std::atomic<TDateTime> FMinDay = 0;
    mutable std::atomic<TDateTime> FMaxDay = 0;
    // GetFestivalIdentifiers once asked; owned (the first one stored wins).
    mutable std::atomic<const QList<int> *> FFestivalIdentifiers = nullptr;
    // FestivalRangeDays once made; owned (the first one stored wins).
    mutable std::atomic<const TFestivalRangeDays *> FFestivalRangeDays = nullptr;

    // The festival's triple converted to a date (Gregorian triple for a
    // Gregorian festival, else through ToGregorian).
    TDateTime FestivalTripleToDate(int AIdentifier, int AYear, int AMonth, int ADay) const;
};
