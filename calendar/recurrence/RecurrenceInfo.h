#pragma once

#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "foundation/collections/NoRefInterfacedObject.h"

#include <QtCore/QString>

class TCalendar;

// A recurrence rule as a plain value: filled through its writable interface,
// compared, copied into a record and freed by its creator. It holds no
// reference to a record or a calendar; the calendar is looked up in the
// calendar manager on each question.
//
// The class operations (static members) work on any implementation of the
// interfaces, records included.
class TRecurrenceInfo : public TNoRefInterfacedObject, public IWritableRecurrenceInfo
{
public:
    // The smallest and largest interval, repeat count and duration amount the
    // checks accept.
    static constexpr int MinRecurrenceFrequency = 1;
    static constexpr int MaxRecurrenceFrequency = 32767;
    static constexpr int MinRecurrenceTimes = 1;
    static constexpr int MaxRecurrenceTimes = 32767;
    static constexpr qint64 MinDurationTimeAmount = 0;
    static constexpr qint64 MaxDurationTimeAmount = 32767;

    // A copy of ASource, or for nullptr the default rule of this class
    // (SetAsDefault with GetDefaultDurationMinutes and GetDefaultNextDueTime).
    explicit TRecurrenceInfo(const IRecurrenceInfo *ASource = nullptr);
    ~TRecurrenceInfo() override;
    TRecurrenceInfo(const TRecurrenceInfo &) = delete;
    TRecurrenceInfo &operator=(const TRecurrenceInfo &) = delete;

    // ---- Class defaults ------------------------------------------------------
    // Today at hh:30 when the current minute is below 30, else the next full
    // hour (tomorrow 0:00 after 23:30).
    static TDateTime GetDefaultNextDueTime();
    // 30 minutes.
    static qint64 GetDefaultDurationMinutes();
    // The defaults of the object's own class (a task rule answers its own).
    virtual TDateTime DefaultNextDueTime() const;
    virtual qint64 DefaultDurationMinutes() const;

    // ---- IRecurrenceInfo -----------------------------------------------------
    TRecurrencePattern GetRecurrencePattern() const override;
    TDateTime GetBeginTime() const override;
    qint64 GetDurationMinutes() const override;
    TRecurrenceRangeType GetRecurrenceRangeType() const override;
    TDateTime GetRecurrenceStartDate() const override;
    TDateTime GetRecurrenceEndDate() const override;
    int GetRecurrenceTimes() const override;
    int GetRecurrenceFrequency() const override;
    int GetCalendarID() const override;
    // The arithmetic of the calendar row GetCalendarID of the open file,
    // looked up on each call; nullptr when there is no such row or the row
    // names no built-in calendar.
    TCalendarArithmetic *GetCalendarArithmetic() const override;
    TDaysOfWeek GetWorkdays() const override;
    int GetFirstDayOfWeek() const override;
    TRecurrenceDailyPattern GetDailyPattern() const override;
    TRecurrenceWeeklyPattern GetWeeklyPattern() const override;
    TRecurrenceMonthlyPattern GetMonthlyPattern() const override;
    TRecurrenceAnnuallyPattern GetAnnuallyPattern() const override;
    int GetFestivalIdentifier() const override;
    // The fields copied at once.
    void GetRecurrenceValues(TRecurrenceValues &AValues) const override;

    // ---- IWritableRecurrenceInfo: values are stored unchecked ----------------
    void SetRecurrencePattern(TRecurrencePattern AValue) override;
    void SetBeginTime(TDateTime AValue) override;
    void SetDurationMinutes(qint64 AValue) override;
    void SetRecurrenceRangeType(TRecurrenceRangeType AValue) override;
    void SetRecurrenceStartDate(TDateTime AValue) override;
    void SetRecurrenceEndDate(TDateTime AValue) override;
    void SetRecurrenceTimes(int AValue) override;
    void SetRecurrenceFrequency(int AValue) override;
    void SetFirstDayOfWeek(int AValue) override;
    void SetWorkdays(TDaysOfWeek AValue) override;
    void SetCalendarID(int AValue) override;
    void SetDailyPattern(TRecurrenceDailyPattern AValue) override;
    void SetWeeklyPattern(TRecurrenceWeeklyPattern AValue) override;
    void SetMonthlyPattern(TRecurrenceMonthlyPattern AValue) override;
    void SetAnnuallyPattern(TRecurrenceAnnuallyPattern AValue) override;
    void SetFestivalIdentifier(int AValue) override;

    // ---- Copy, equality, defaults --------------------------------------------
    // Copies, in this order, kind, begin time, duration, range type, start
    // date, end date, times, interval, work days, first day of week, calendar
    // ID, and then only the sub-pattern of the source's kind (daily pattern,
    // weekday set, monthly pattern, annual pattern, festival identifier;
    // nothing more for rpOnce).
    static void CopyRecurrenceInfo(const IRecurrenceInfo &ASource, IWritableRecurrenceInfo &ADest);
    // CopyRecurrenceInfo into this rule.
    virtual void CopyFrom(const IRecurrenceInfo &ASource);

    // Two rules of kind rpOnce are equal. Otherwise kind, begin time (time of
    // day), duration, range type, start and end date (day), times, interval,
    // calendar, work days, first day of week and the sub-pattern of ARule1's
    // kind must agree. Calendars agree when both have the same arithmetic or
    // arithmetic of the same GUID; when either has none (a row missing from
    // the file or not a built-in calendar) their calendar IDs must be equal.
    static bool SameRecurrenceInfo(const IRecurrenceInfo &ARule1, const IRecurrenceInfo &ARule2);
    // SameRecurrenceInfo of both; false for nullptr.
    virtual bool Equals(const TRecurrenceInfo *AValue) const;

    // The default rule of a new recurring item starting at ADateTime: weekly
    // every week on the start's weekday, beginning at its time of day and
    // lasting ADurationMinutes, no end date, 10 times (the end date that of
    // the tenth occurrence), the Gregorian calendar row, work days and first
    // day of week from the calendar options, the other sub-patterns at their
    // first value and no festival.
    static void SetAsDefault(IWritableRecurrenceInfo &ADest, qint64 ADurationMinutes, TDateTime ADateTime);
    // The default rule with this object's class defaults.
    void SetAsDefault();

    // ---- Calendars -----------------------------------------------------------
    // The calendar in which the rule steps from year to year: the Gregorian
    // calendar for an rpRegular rule whose festival is Gregorian-dated in the
    // rule's calendar, else the rule's own calendar (nullptr when the file
    // lacks it). The arithmetic form answers TGregorianCalendar::Sole, the
    // calendar form the Gregorian row of the calendar manager.
    static TCalendarArithmetic *GetRecurrenceByCalendarArithmetic(const IRecurrenceInfo &ARule);
    static TCalendar *GetRecurrenceByCalendar(const IRecurrenceInfo &ARule);
    TCalendarArithmetic *GetRecurrenceByCalendarArithmetic() const;
    TCalendar *GetRecurrenceByCalendar() const;

    // Signed whole days from the festival's date in the start date's year to
    // the start date (negative when the start lies before the festival); 0
    // when the calendar is missing or the festival's date cannot be computed.
    static int GetDaysBetweenRecurrenceStartDateAndFestivalDate(const IRecurrenceInfo &ARule);

    // The time of day at which an occurrence ends: the begin time when the
    // duration is -1, else the time part of begin time + duration.
    TDateTime GetEndTime() const;
    static TDateTime GetEndTime(TDateTime ABeginTime, qint64 ADurationMinutes);

    // ---- Checks ----------------------------------------------------------------
    // 0 to 32767 / 1 to 32767 / 1 to 32767, else the matching Deal* raises.
    static void CheckDurationTimeAmount(qint64 AAmount);
    static void CheckRecurrenceFrequency(int AFrequency);
    static void CheckRecurrenceTimes(int ATimes);
    // EInvalidRecurrenceInfoException for a weekly rule without weekdays.
    virtual void CheckData() const;
    // Raise EInvalidRecurrenceInfoException with the catalogue's message.
    [[noreturn]] static void DealInvalidRecurrenceInfo();
    [[noreturn]] static void DealInvalidDurationTimeAmount();
    [[noreturn]] static void DealInvalidRecurrenceFrequency();
    [[noreturn]] static void DealInvalidRecurrenceTimes();

    // ---- Descriptions ----------------------------------------------------------
    // The text of one monthly / annual sub-pattern for the day of ADate in
    // that calendar (long form starting a sentence, or the short form used
    // inside one); weekend days are the weekdays outside AWorkdays. Empty for
    // a sub-pattern outside 0 to 7 or without a calendar.
    static QString GetDescriptionOfMonthlyPattern(TRecurrenceMonthlyPattern APattern,
                                                  const TCalendarArithmetic *ACalendarArithmetic, bool AShort,
                                                  TDateTime ADate, TDaysOfWeek AWorkdays);
    static QString GetDescriptionOfAnnuallyPattern(TRecurrenceAnnuallyPattern APattern,
                                                   const TCalendarArithmetic *ACalendarArithmetic, bool AShort,
                                                   TDateTime ADate, TDaysOfWeek AWorkdays);
    // The same with the rule's calendar and work days.
    QString GetDescriptionOfMonthlyPattern(TRecurrenceMonthlyPattern APattern, bool AShort, TDateTime ADate) const;
    QString GetDescriptionOfAnnuallyPattern(TRecurrenceAnnuallyPattern APattern, bool AShort,
                                            TDateTime ADate) const;
    // The same for the rule's own sub-pattern and start date.
    QString GetDescriptionOfMonthlyPattern(bool AShort) const;
    QString GetDescriptionOfAnnuallyPattern(bool AShort) const;
    // "every 2 weeks on Monday, Friday": the pattern alone; empty for rpOnce.
    QString GetDescriptionOfPatternInfo() const;
    // The pattern and the range ("... effective 05/01/2024 to ..."); empty for
    // rpOnce.
    virtual QString GetDescriptionOfRecurrenceInfo() const;

protected:
    // Construction with given defaults, for subclasses whose class defaults
    // differ (a constructor cannot reach a subclass's override).
    TRecurrenceInfo(const IRecurrenceInfo *ASource, qint64 ADefaultDurationMinutes,
                    TDateTime ADefaultNextDueTime);

    // The calendar the texts are written in: the rule's own, or the
    // Gregorian calendar when the file lacks the rule's calendar, so that a
    // description can always be given.
    const TCalendarArithmetic *DescriptionCalendarArithmetic() const;
    const TCalendarArithmetic *DescriptionByCalendarArithmetic() const;
    // ADateText, followed by the time range of an occurrence when it ends at
    // another time of day than it begins.
    QString AppendTimeRangeInfo(const QString &ADateText) const;
    // The full text from the pattern and the range text.
    static QString JoinPatternAndRangeInfo(const QString &APatternInfo, const QString &ARangeInfo);

private:
    TRecurrencePattern FRecurrencePattern = rpOnce;
    TDateTime FBeginTime = 0;
    qint64 FDurationMinutes = 0;
    TRecurrenceRangeType FRecurrenceRangeType = rrtNoEndDate;
    TDateTime FRecurrenceStartDate = 0;
    TDateTime FRecurrenceEndDate = 0;
    int FRecurrenceTimes = 0;
    int FRecurrenceFrequency = 0;
    int FCalendarID = 0;
    TDaysOfWeek FWorkdays;
    int FFirstDayOfWeek = 0;
    TRecurrenceDailyPattern FDailyPattern = rdpEveryDay;
    TRecurrenceWeeklyPattern FWeeklyPattern;
    TRecurrenceMonthlyPattern FMonthlyPattern = rmpOneDay;
    TRecurrenceAnnuallyPattern FAnnuallyPattern = rapOneDayOfMonth;
    int FFestivalIdentifier = -1;
};
