#pragma once

#include "platform/scheduler/SchedulerCustomView.h"

class QScrollBar;

// The day view: one column per selected day (per resource page), a time
// ruler of slots of TimeScale minutes, rows from 00:00 to 24:00 or, with
// WorkTimeOnly, from the work start to the work finish, the work hours
// shaded, an all-day band over the columns for all-day and multi-day items,
// items that overlap side by side, and a time selection of slots made by a
// drag, Shift-click or the keyboard. In work-week form it shows the work
// days of the date's week.
class TcxSchedulerDayView : public TcxSchedulerCustomView
{
    Q_OBJECT

public:
    explicit TcxSchedulerDayView(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerDayView() override;

    TcxSchedulerViewMode ViewMode() const override;
    QList<TDateTime> DaysForDate(TDateTime ADate) const override;
    TDateTime FirstVisibleDate() const override;
    TDateTime LastVisibleDate() const override;
    bool IsTimeView() const override { return true; }

    // Minutes per row: 60, 30, 15, 10, 6 or 5 (other values are ignored).
    int TimeScale() const { return FTimeScale; }
    void SetTimeScale(int AValue);
    bool WorkTimeOnly() const { return FWorkTimeOnly; }
    void SetWorkTimeOnly(bool AValue);
    // Shows the work days of a week (set by the control's work-week mode).
    bool WorkWeek() const { return FWorkWeek; }
    void SetWorkWeek(bool AValue);

    // The shown rows: the first row's minute of the day and their count.
    int FirstRowMinute() const;
    int RowCount() const;
    // The first row scrolled into view, and scrolling to a time of day.
    int TopRow() const { return FTopRow; }
    void SetTopRow(int ARow);
    void MakeTimeVisible(TDateTime ATime);
    // The rectangle of a slot (a day column and a row) in view coordinates.
    QRect SlotRect(int ADayIndex, int ARow);
    // The laid-out columns: their days and the all-day band's rectangle.
    QList<TDateTime> ColumnDays();
    QRect AllDayBandRect();
    // Lanes of the all-day band: all of them, those shown, the first shown.
    int AllDayRowCount() const { return FAllDayRows; }
    int AllDayVisibleRowCount() const { return FAllDayVisibleRows; }
    int AllDayTopRow() const { return FAllDayTopRow; }
    void SetAllDayTopRow(int ARow);
    int TimeRulerWidth() const;

    TcxSchedulerHitTest HitTest(const QPoint &APos) override;

protected:
    void CalculateLayout() override;
    void PaintView(QPainter &APainter) override;
    TDateTime DragTimeAt(const QPoint &APos) override;
    TDateTime DragStep() const override;
    bool NavigationKey(QKeyEvent *AEvent) override;
    void ContentPressed(const TcxSchedulerHitTest &AHit, bool AExtend) override;
    void ContentDragged(const TcxSchedulerHitTest &AHit) override;
    void DragAutoScroll(const QPoint &APos) override;
    void BeginPagePaint() override
    {
        FSavedTopRow = FTopRow;
        FSavedAllDayTopRow = FAllDayTopRow;
    }
    void EndPagePaint() override
    {
        FTopRow = FSavedTopRow;
        FAllDayTopRow = FSavedAllDayTopRow;
    }
    void wheelEvent(QWheelEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    int MinimumRowHeight() const;
    int RowHeight() const;
    int HeaderHeight() const;
    int VisibleRowCount() const;
    TDateTime SlotTime(int ADayIndex, int ARow) const;
    int DayIndexOfX(int AX) const;
    int RowOfY(int AY) const;
    // An item within one day: its start and finish as minutes of that day.
    struct TTimedItem
    {
        TcxSchedulerEvent *Event;
        double From;
        double To;
    };
    // The items of a column, in start order; the band's items.
    void LayoutTimedItems(int ADayIndex, const QList<TTimedItem> &AItems);
    void LayoutAllDayItems(const QList<TcxSchedulerEvent *> &AEvents);
    void PaintHeaders(QPainter &APainter);
    void PaintTimeRuler(QPainter &APainter);
    void PaintContent(QPainter &APainter);
    void SelectSlots(TDateTime AAnchor, TDateTime ATo);
    void UpdateScrollBar();

    int FTimeScale = 30;
    bool FWorkTimeOnly = false;
    bool FWorkWeek = false;
    int FTopRow = -1;              // -1: scroll to the work start on the first layout
    int FSavedTopRow = -1;
    int FSavedAllDayTopRow = 0;
    QScrollBar *FScrollBar = nullptr;

    // Layout.
    QList<TDateTime> FDays;
    QList<int> FColumnLeft;        // one more than the days: the right edge
    int FAllDayRows = 0;
    int FAllDayVisibleRows = 1;
    int FAllDayTopRow = 0;
    QRect FAllDayBand;
    QRect FContentRect;            // the rows' area
    int FRowHeight = 0;
    mutable QFont FRulerFont;
    mutable int FRulerWidth = -1;
    TDateTime FSelAnchor = NullDateTime;
};
