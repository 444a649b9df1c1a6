#pragma once

#include "ui/dates/KwDateEditTypes.h"

#include <QtWidgets/QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TkwDateEditBase;
class TUpDown;

// The drop-down of a date edit in a calendar other than the Gregorian one:
// the calendar's name, its year (with an up-down), month and day lists in
// the order the calendar writes dates, the Gregorian date of the choice, and
// "Today", "Clear" and "OK". Every list item carries its number in the
// calendar's numbering (leap months flagged) as its data.
class TkwDateEditPopupControl : public QWidget
{
    Q_OBJECT

public:
    // ADateEdit owns the control and receives the chosen date.
    explicit TkwDateEditPopupControl(TkwDateEditBase *ADateEdit);
    ~TkwDateEditPopupControl() override;

    // Fills the lists for ADate (clamped into [AMinDate, AMaxDate] and the
    // calendar's range) in the calendar ACalendarID.
    void Init(int ACalendarID, TkwDateButtons ADateButtons, TDateTime ADate, TDateTime AMinDate,
              TDateTime AMaxDate);

    // The date the lists name.
    TDateTime SelectedDate() const;
    int CurrentYear() const;
    int SelectedMonth() const;
    int SelectedDay() const;

    // The year list's up-down moved to AValue; false when refused.
    bool UpDownChange(int AValue);

    QLabel *FCalendarName = nullptr;
    QComboBox *FYearList = nullptr;
    TUpDown *FYearUpDown = nullptr;
    QComboBox *FMonthList = nullptr;
    QComboBox *FDayList = nullptr;
    QLabel *FCorrespondingGregorianDateTitle = nullptr;
    QLabel *FCorrespondingGregorianDate = nullptr;
    QPushButton *FToday = nullptr;
    QPushButton *FClear = nullptr;
    QPushButton *FOK = nullptr;

private:
    void FillMonths();
    void FillDays();
    void SelectYear(int AYear);
    void SelectMonth(int AMonth);
    void SelectDay(int ADay);
    void RefreshGregorianDate();
    void ArrangeLists();
    void YearChanged();
    void MonthChanged();
    void DayChanged();
    void TodayClick();
    void ClearClick();
    void OKClick();
    void CloseDropDown();
    int MinYear() const;
    int MaxYear() const;

    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    // The lists are being filled: their change handlers stay silent.
    int FSuppressed = 0;
    TkwDateEditBase *FDateEdit;
    int FCalendarID = 0;
    int FCurrMonth = 0;
    int FCurrDay = 0;
    QHBoxLayout *FListsRow = nullptr;
    QWidget *FYearGroup = nullptr;
};
