#pragma once

#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/dates/DaysOfWeek.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/core/TObject.h"

#include <QtCore/QtGlobal>

#include <cmath>

class TCalendarArithmetic;

// Turns a recurrence rule into dates: the first due date on or after a
// moment, the next one strictly after it, the previous one before it,
// whether a day is a due date, the date of the n-th occurrence and the number
// of occurrences between two dates. One subclass per kind of rule supplies
// the steps; this class holds the range and boundary logic.
//
// Dates are Gregorian date-times; due dates are days (midnight); the null
// date (NullDateTime) stands for "no date". Months, years and day numbers are
// those of the rule's calendar. The first occurrence S is the rule's start
// date adjusted to the first day of the rule's shape; every search is
// anchored there.
//
// No operation raises: a rule that cannot produce dates (a calendar the open
// file lacks, an empty weekday set, a sub-pattern out of range, an interval
// below 1) answers the null date everywhere and counts 0; an n-th occurrence
// past the calendar's end answers the last supported date.
//
// The rule is read through its interface afresh on every question, its
// values in one call (nothing is kept between questions); it is not owned
// and must outlive the engine.
class TRecurrencePatternBase : public TObject
{
public:
    explicit TRecurrencePatternBase(const IRecurrenceInfo *ARecurrenceInfo);
    ~TRecurrencePatternBase() override;

    const IRecurrenceInfo *RecurrenceInfo() const { return FRecurrenceInfo; }

    // The first day from ADate on (ADate's day included, never before the
    // calendar's first supported day) that has the rule's shape; the null
    // date when there is none.
    TDateTime GetAdjustedRecurrenceStartDate(TDateTime ADate) const;

    // The first occurrence that has not ended at AFromDateTime: one starting
    // at that very moment counts, and so does one in progress. Without an
    // argument: now.
    TDateTime GetThisOrNextDueDate() const;
    TDateTime GetThisOrNextDueDate(TDateTime AFromDateTime) const;
    // The first occurrence starting strictly after AFromDateTime.
    TDateTime GetNextDueDate() const;
    TDateTime GetNextDueDate(TDateTime AFromDateTime) const;
    bool HasThisOrNextDueDate() const;
    bool HasThisOrNextDueDate(TDateTime AFromDateTime) const;
    bool HasNextDueDate() const;
    bool HasNextDueDate(TDateTime AFromDateTime) const;
    // Whether an occurrence falls on the day of ADate.
    bool IsADueDate(TDateTime ADate) const;
    // The last occurrence on a day before the day of AFromDateTime.
    TDateTime GetPrevDueDate() const;
    TDateTime GetPrevDueDate(TDateTime AFromDateTime) const;

    // The date of the ATimes-th occurrence of the rule anchored at
    // AStartDate (adjusted; it is the first); a count below 1 counts as 1.
    // Past the calendar's end: the last supported date.
    TDateTime GetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const;
    // The number of occurrences from AStartDate (adjusted) to the day of
    // AEndDate, both included; 0 when the end lies before the start.
    int GetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const;

protected:
    // The last / first day the rule can reach: the by-calendar's range.
    virtual TDateTime GetRecurrenceMaxDate() const;
    virtual TDateTime GetRecurrenceMinDate() const;
    // The first due date on or after day ADate, knowing that AStartDate is a
    // due date before ADate.
    virtual TDateTime DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const = 0;
    // The last due date before day ADate; AStartDate < ADate.
    virtual TDateTime DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const = 0;
    // The number of due dates from AStartDate (a due date) to day AEndDate,
    // both included; AStartDate <= AEndDate.
    virtual int DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const = 0;
    // The date of the ATimes-th occurrence (ATimes >= 1) counting AStartDate
    // as the first; a date past GetRecurrenceMaxDate when it lies beyond.
    virtual TDateTime DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const = 0;
    // Whether day ADate has the shape of a due date, ignoring the interval.
    virtual bool IsCandidateDate(TDateTime ADate) const = 0;
    // The first day from ADate on within the rule's range that passes
    // IsCandidateDate; the null date past GetRecurrenceMaxDate.
    virtual TDateTime GetFirstCandidateDate(TDateTime ADate) const;
    // Whether the rule can produce any date at all.
    virtual bool IsValidPattern() const = 0;
    // The interval of a rule that can produce dates and has a due date on
    // every n-th day from the first occurrence, any day being a candidate,
    // within its calendar's range: the searches then step the days without
    // asking the engine's shape. 0 for every other rule (base: 0).
    virtual int EveryNthDay() const;

    // ---- Read from the rule once per question ------------------------------
    // Within one public question these are looked up once (a question may
    // ask for them many times); between questions nothing is kept.
    // The rule's values: read when the question starts (outside a question,
    // on every call).
    const TRecurrenceValues &Rule() const
    {
        if (FQuestionDepth == 0)
            FRecurrenceInfo->GetRecurrenceValues(FValues);
        return FValues;
    }
    // The rule's own calendar; nullptr when the open file lacks it.
    TCalendarArithmetic *CalendarArithmetic() const;
    // The calendar in which the rule steps from year to year.
    TCalendarArithmetic *ByCalendarArithmetic() const;
    // GetRecurrenceMinDate and GetRecurrenceMaxDate.
    TDateTime RecurrenceMinDate() const;
    TDateTime RecurrenceMaxDate() const;
    // The days from the festival to the rule's start in the start's year.
    int FestivalOffset() const;
    // A number an engine derives from a date (the first occurrence's place
    // in its month) and keeps for the rest of the question: false when none
    // is kept for ADate.
    bool FindKeptPosition(TDateTime ADate, int &APosition) const;
    void KeepPosition(TDateTime ADate, int APosition) const;
    // The interval; values below 1 make the interval-based rules invalid.
    int Frequency() const { return Rule().RecurrenceFrequency; }
    TDaysOfWeek Workdays() const { return Rule().Workdays; }
    TDaysOfWeek Workends() const { return TCalendarUtils::GetOtherDaysOfWeek(Rule().Workdays); }

    // ---- Day arithmetic shared by the engines ------------------------------
    static constexpr qint64 CMSecsPerDay = 86400000;
    static constexpr qint64 CMSecsPerMinute = 60000;
    // The candidate search gives up after this many days: every valid shape
    // occurs within a few weeks.
    static constexpr int CMaxCandidateSteps = 400;
    // The null date, or no finite date at all.
    static bool IsNullDate(TDateTime ADate)
    {
        return !std::isfinite(ADate) || ADate >= NullDateTime;
    }
    // A date-time as milliseconds on one straight line.
    static qint64 MomentOf(TDateTime ADateTime)
    {
        // Before 30 December 1899 the day counts down while the time of day
        // still counts up, so the two parts are taken apart first.
        const qint64 day = qint64(ADateTime);  // truncated, as TDateUtils::DateOf
        return day * CMSecsPerDay + qint64(std::fabs(ADateTime - double(day)) * CMSecsPerDay + 0.5);
    }
    // Whole days from ADate1 to ADate2 (negative when ADate2 is earlier).
    static qint64 DaysBetween(TDateTime ADate1, TDateTime ADate2)
    {
        // Whole days: the truncated values, as TDateUtils::DateOf.
        return qint64(ADate2) - qint64(ADate1);
    }
    static int WeekdayOf(TDateTime ADate)
    {
        // Day 0, 30 December 1899, was a Saturday (6).
        const qint64 rest = (qint64(ADate) + 5) % 7;
        return int(rest < 0 ? rest + 7 : rest) + 1;
    }
    // The day of a date-time (time of day dropped), as TDateUtils::DateOf.
    static TDateTime DayOf(TDateTime ADateTime) { return std::trunc(ADateTime); }
    // Days from AFirst to ALast (both included) whose weekday is in ADays.
    static qint64 CountDaysInSet(TDaysOfWeek ADays, TDateTime AFirst, TDateTime ALast);
    // The first / last day from AFirst to ALast (at most a week apart) whose
    // weekday is in ADays; the null date when there is none.
    static TDateTime FirstDayInSet(TDaysOfWeek ADays, TDateTime AFirst, TDateTime ALast);
    static TDateTime LastDayInSet(TDaysOfWeek ADays, TDateTime AFirst, TDateTime ALast);
    // The first day from ADate on that lies a multiple of AStep (at least 1)
    // days after AStartDate, which is not later than ADate.
    static TDateTime FirstDayInStep(TDateTime ADate, TDateTime AStartDate, int AStep)
    {
        const qint64 rest = DaysBetween(AStartDate, ADate) % AStep;
        return rest == 0 ? ADate : AddDays(ADate, AStep - rest);
    }
    // ADate plus ADays days as a date-time; ADays may lie far beyond any
    // supported date (the caller compares with GetRecurrenceMaxDate).
    static TDateTime AddDays(TDateTime ADate, qint64 ADays) { return ADate + double(ADays); }
    // ACount as a step count for the calendar's month and year steps; false
    // when it does not fit.
    static bool FitsStep(qint64 ACount);

private:
    // Marks the span of one public question; the outermost one forgets what
    // the question looked up when it ends.
    class TQuestion
    {
    public:
        explicit TQuestion(const TRecurrencePatternBase &AEngine);
        ~TQuestion();
        TQuestion(const TQuestion &) = delete;
        TQuestion &operator=(const TQuestion &) = delete;

    private:
        const TRecurrencePatternBase &FEngine;
    };
    // What the question has looked up so far: a bit for each value of
    // TLookups (the values themselves are not cleared).
    enum TLookup : unsigned {
        lkCalendar = 1,
        lkByCalendar = 2,
        lkMinDate = 4,
        lkMaxDate = 8,
        lkFestivalOffset = 16,
        lkPosition = 32
    };
    struct TLookups
    {
        TCalendarArithmetic *Calendar = nullptr;
        TCalendarArithmetic *ByCalendar = nullptr;
        TDateTime MinDate = 0;
        TDateTime MaxDate = 0;
        int FestivalOffset = 0;
        TDateTime PositionDate = 0;
        int Position = 0;
    };

    // The rule has a calendar and the engine's shape can produce dates.
    bool CanProduceDates() const;
    // GetAdjustedRecurrenceStartDate within known limits; may raise.
    TDateTime Adjust(TDateTime ADate, TDateTime AMinDate, TDateTime AMaxDate) const;
    TDateTime SearchDueDate(TDateTime AFromDateTime, bool ANextOnly) const;
    // The search's step 6: the null date for a date outside the rule's range.
    // ABeginTime: the rule's begin time in milliseconds from midnight.
    TDateTime DropOutOfRange(TDateTime ADate, TDateTime AMinDate, TDateTime AMaxDate, qint64 ABeginTime) const;
    // The last moment at which a day may start (its midnight) whose
    // occurrence has ended (ANextOnly: has started) at AFrom (a moment): the
    // occurrence on day D is still ahead when DayMoment(D) lies later.
    // ABeginTime as above.
    qint64 PassedUntil(qint64 AFrom, qint64 ABeginTime, bool ANextOnly) const;
    // The midnight of a whole day as a moment (MomentOf without a time part).
    static qint64 DayMoment(TDateTime ADay) { return qint64(ADay) * CMSecsPerDay; }
    // The rule's begin time in milliseconds from midnight.
    qint64 BeginTimeOfDay() const
    {
        // The time part, as TDateUtils::TimeOf, in milliseconds as MomentOf
        // gives them (the part is below one day).
        const TDateTime begin = Rule().BeginTime;
        return qint64(std::fabs(begin - std::trunc(begin)) * CMSecsPerDay + 0.5);
    }
    bool Has(TLookup ALookup) const { return (FLooked & ALookup) != 0; }
    // Marks a value as looked up, within a question only.
    bool Keep(TLookup ALookup) const
    {
        if (FQuestionDepth == 0)
            return false;
        FLooked |= ALookup;
        return true;
    }

    const IRecurrenceInfo *FRecurrenceInfo;
    mutable int FQuestionDepth = 0;
    mutable unsigned FLooked = 0;
    mutable TLookups FLookups;
    mutable TRecurrenceValues FValues;
};
