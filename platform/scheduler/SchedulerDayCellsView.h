#pragma once

#include "platform/scheduler/SchedulerCustomView.h"
#include "platform/scheduler/SchedulerDates.h"

// The base of the views that show days as cells rather than on a time axis
// (week, month, year): each day a cell with a caption line and lines for
// its items (TcxSchedulerDayCellLayout), a "more" button on a day whose
// items do not all fit, today marked, the days of the time selection
// highlighted. Mouse: a click selects a day, Shift or a drag extends the
// selection. Keys: the arrows move the selected day (Up/Down by a week),
// Page Up/Down by the view's period, Home/End to the start and the end of
// the week; Shift extends. A day outside the view brings the view to it.
class TcxSchedulerDayCellsView : public TcxSchedulerCustomView
{
    Q_OBJECT

public:
    struct TDayCell
    {
        TDateTime Date = 0;
        QRect Rect;            // the whole cell
        QRect CaptionRect;     // its caption line
        QRect ContentRect;     // where its items go
        QRect MoreButtonRect;  // empty unless items are hidden
        int HiddenCount = 0;
    };

    TcxSchedulerDayCellsView(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerDayCellsView() override;

    TDateTime FirstVisibleDate() const override;
    TDateTime LastVisibleDate() const override;

    // The laid-out day cells, in date order.
    const QList<TDayCell> &DayCells();
    // The cell of a day; nullptr when the day is not shown.
    const TDayCell *DayCellOf(TDateTime ADate);

    TcxSchedulerHitTest HitTest(const QPoint &APos) override;

    // The first and the last day the view shows for the scheduler's state.
    virtual void ShownRange(TDateTime &AFirst, TDateTime &ALast) const = 0;

protected:
    // The cells (Date and Rect) for the layout size; the rest is filled here.
    virtual void CalculateDayCells(QList<TDayCell> &ACells) = 0;
    // Whether an item shows in this view (all by default), asked only while
    // FiltersEvents answers true.
    virtual bool AcceptsEvent(const TcxSchedulerEvent *AEvent) const;
    virtual bool FiltersEvents() const;
    virtual int CaptionHeight() const;
    virtual int LineHeight() const;
    // The caption of a day cell; the view's column headers and the like.
    virtual void PaintDayCaption(QPainter &APainter, const TDayCell &ACell, bool ASelected, bool AToday);
    virtual void PaintHeaders(QPainter &APainter);
    // The day Page Up (-1) or Page Down (+1) moves the selected day to.
    virtual TDateTime PeriodStep(TDateTime ADay, int ADirection) const = 0;
    // Shows the day when the view does not (default: the view's days for it).
    virtual void BringDayIntoView(TDateTime ADay);
    // A day a cell's caption text names (date formats of the view).
    virtual QString DayCaptionText(const TDayCell &ACell) const;
    // The mode to go to for a day (the view's own).
    bool IsDayShown(TDateTime ADay) const;
    // Whether the day lies in the time selection.
    bool IsDaySelected(TDateTime ADay) const;
    TDateTime TodayDate() const;
    // The day the keys move: the end of the time selection away from its
    // anchor (the first shown day without a selection).
    TDateTime CursorDay() const;
    // The caption colour of today (the day view's header has the same).
    static QColor TodayColor() { return QColor(0xF7, 0xD5, 0x8A); }

    void CalculateLayout() override;
    void PaintView(QPainter &APainter) override;
    bool NavigationKey(QKeyEvent *AEvent) override;
    void ContentPressed(const TcxSchedulerHitTest &AHit, bool AExtend) override;
    void ContentDragged(const TcxSchedulerHitTest &AHit) override;

    // Paints the caption text of a header-like caption with the alternate
    // text of the caption provider (AProviderText) as the calendar's
    // headers do: the alternate text left, the own text right-aligned.
    void PaintCaptionTexts(QPainter &APainter, const QRect &ARect, const QString &AText, const QString &AProviderText,
                           const QColor &ATextColor, const QColor &AProviderColor, Qt::Alignment AAlignment);

    QList<TDayCell> &MutableDayCells() { return FDayCells; }
    // Saturday's (upper) or Sunday's (lower) half of the place a compressed
    // weekend shares.
    static QRect WeekEndHalf(const QRect &APlace, bool ASaturday);
    // Days of the years 1 to 9999 get cells; a week row at either end
    // stops there.
    static bool IsSupportedDay(TDateTime ADay) { return TcxSchedulerDates::IsSupportedDay(ADay); }
    // The last day of the date's month (December 9999 included).
    static TDateTime MonthLastDay(TDateTime ADate);

private:
    void SelectDay(TDateTime ADay, bool AExtend);
    void PaintMoreButton(QPainter &APainter, const QRect &ARect);

    QList<TDayCell> FDayCells;
    TDateTime FSelAnchor = NullDateTime;
};
