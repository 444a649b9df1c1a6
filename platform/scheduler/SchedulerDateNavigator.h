#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class TcxScheduler;
class TcxSchedulerSideLayout;

// The small month calendars beside the scheduler: RowCount x ColCount months
// shown row by row, a selection of days made by a click, a Shift-click, a
// drag or the keyboard, and today marked.
//
// Dates travel as TDateTime at midnight; an empty selection reads as
// NullDate. A selection the user makes is told by SelectionChanged (start,
// finish: the first and the last selected day); selections and dates set by
// code are not told, their caller knows them.
//
// The navigator of a scheduler shows the scheduler's selected days, its
// first day of the week and its today, and a selection the user makes
// brings the scheduler to those days before it is told (see
// ShowSelectionInScheduler); its splitters move in whole months.
class TcxSchedulerDateNavigator : public QWidget
{
    Q_OBJECT

public:
    // Brings the week rows and today's frame up to the scheduler's settings;
    // the scheduler calls it on every change of them (a painted view does
    // too, for a today that moved on by itself).
    void FollowSchedulerSettings();
    // An empty selection's start and finish: the null date-time, as the
    // scheduler's empty time selection.
    static constexpr TDateTime NullDate = NullDateTime;

    enum class THitKind { None, Day, PrevButton, NextButton, Header };
    struct THitTest
    {
        THitKind Kind = THitKind::None;
        QDate Date;          // the day under the point (Day), the month (Header)
    };

    explicit TcxSchedulerDateNavigator(QWidget *AParent = nullptr);
    TcxSchedulerDateNavigator(TcxScheduler *AScheduler, QWidget *AParent);
    ~TcxSchedulerDateNavigator() override;

    TcxScheduler *Scheduler() const { return FScheduler; }

    // --- Months shown (at least 1 x 1; the whole months move)
    int RowCount() const { return FRowCount; }
    void SetRowCount(int AValue);
    int ColCount() const { return FColCount; }
    void SetColCount(int AValue);
    int MonthCount() const { return FRowCount * FColCount; }
    // The size of one month, which the splitters step by.
    QSize MonthSize() const;
    // The first month shown (its first day) and the displayed dates: the
    // first and last day drawn, the days of the neighbour months in the
    // first and the last month's week rows included.
    QDate FirstMonth() const { return FFirstMonth; }
    void SetFirstMonth(const QDate &AMonth);
    TDateTime FirstDate() const;
    TDateTime LastDate() const;
    QDate FirstDisplayedDay() const;
    QDate LastDisplayedDay() const;

    // --- The focused date: shown (the months scroll to it when it is not)
    TDateTime Date() const;
    void SetDate(TDateTime AValue);

    // --- Selection (code: nothing is told)
    TDateTime SelectionStart() const;    // first selected day; NullDate when none
    TDateTime SelectionFinish() const;   // last selected day; NullDate when none
    // The days from one date to the other (either order), the focused date
    // moved to the first of them.
    void SetSelection(TDateTime AStart, TDateTime AFinish);
    // Any set of days (the order and repeats do not matter).
    void SetSelectedDays(const QList<TDateTime> &ADays);
    QList<TDateTime> SelectedDays() const;
    const QList<QDate> &SelectedDates() const { return FSelection; }
    bool IsSelected(const QDate &ADate) const;
    void ClearSelection();

    // --- Week conventions: the first day of the week as Sunday 0 ... Saturday
    // 6; -1 takes the process-wide one of TSchedulerFormatController.
    int StartOfWeek() const { return FStartOfWeek; }
    void SetStartOfWeek(int AValue);
    int ActualStartOfWeek() const;

    // --- Week numbers in a column before the days (the scheduler's rule for
    // the first week of the year; the locale's without a scheduler).
    bool ShowWeekNumbers() const { return FShowWeekNumbers; }
    void SetShowWeekNumbers(bool AValue);

    // --- Updates: painting waits for the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    // Where a point falls.
    THitTest HitTest(const QPoint &APos) const;
    // The rectangle of a day in the month it belongs to (or as a neighbour
    // day of the first or last month); empty when not drawn.
    QRect DayRect(const QDate &ADate) const;
    QRect MonthRect(int AIndex) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The short mark of a weekday (0 Sunday ... 6 Saturday) above a column
    // of days: the locale's narrow name, or the first letter of its short
    // name where the narrow one is no letter.
    static QString WeekdayLetter(int ADayOfWeek);

    static TDateTime ToDateTime(const QDate &ADate);
    static QDate ToDate(TDateTime AValue);

    // The scheduler shows the days from AStart to AFinish as the user asks
    // for them in the navigator: whole weeks in the week view (one) or the
    // month view (several); other selections of up to 14 days in the day
    // view, a column each; longer ones in the month view. The year and the
    // time-grid view stay and move to the start.
    static void ShowSelectionInScheduler(TcxScheduler *AScheduler, TDateTime AStart, TDateTime AFinish);

signals:
    // The user made a selection (the scheduler already shows it).
    void SelectionChanged(TDateTime AStart, TDateTime AFinish);
    // The months shown changed (scroll buttons, keyboard, code).
    void PeriodChanged();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    struct TMetrics
    {
        int Margin = 0;
        int HeaderHeight = 0;
        int DayNamesHeight = 0;
        int CellWidth = 0;
        int CellHeight = 0;
        int DaysLeft = 0;    // from a month's left edge to its first column of days
    };
    TMetrics Metrics() const;
    int WeekNumberOf(const QDate &ARowStart) const;
    QPoint Origin() const;
    // The first day of the week row that holds the first of a month.
    QDate GridStart(const QDate &AMonth) const;
    QDate MonthOfIndex(int AIndex) const { return FFirstMonth.addMonths(AIndex); }
    QDate Today() const;
    void SchedulerDaysChanged();
    void PaintMonth(QPainter &APainter, int AIndex) const;
    void SelectRange(const QDate &AFrom, const QDate &ATo);
    void ScrollToShow(const QDate &ADate);
    void ScrollMonths(int AMonths);
    // The user changed the selection: told now, or after the drag.
    void TellUserSelection();
    void Changed();

    QPointer<TcxScheduler> FScheduler;
    TcxSchedulerSideLayout *FSideLayout = nullptr;
    int FRowCount = 2;
    int FColCount = 1;
    int FStartOfWeek = -1;
    QDate FFirstMonth;
    QDate FDate;
    QDate FAnchor;                 // the fixed end of Shift and drag selections
    QList<QDate> FSelection;       // sorted, no repeats
    int FUpdateCount = 0;
    int FShownStartOfWeek = -1;
    bool FShowWeekNumbers = false;
    QDate FShownToday;
    bool FDragging = false;
    bool FDragChanged = false;
};
