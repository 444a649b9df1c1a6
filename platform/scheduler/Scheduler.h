#pragma once

#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerTypes.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QSplitter;
class QStackedWidget;
class QToolButton;
class TImageList;
class TcxScheduler;
class TcxSchedulerControlBox;
class TcxSchedulerCustomView;
class TcxSchedulerDateNavigator;
class TcxSchedulerDayView;
class TcxSchedulerMonthView;
class TcxSchedulerStorage;
class TcxSchedulerTimeGridView;
class TcxSchedulerWeekView;
class TcxSchedulerYearView;

// Hooks of the scheduler control. The control asks and tells; it never
// moves, resizes, deletes or opens an item itself.
using TcxSchedulerAllowEventFunc = std::function<bool(TcxScheduler *ASender, TcxSchedulerEvent *AEvent)>;
using TcxSchedulerMoveEndFunc = std::function<void(TcxScheduler *ASender, const TcxSchedulerMoveResult &AResult)>;
using TcxSchedulerAfterEditingFunc =
    std::function<void(TcxScheduler *ASender, TcxSchedulerEvent *AEvent, const QString &AText)>;
using TcxSchedulerHitFunc = std::function<void(TcxScheduler *ASender, const TcxSchedulerHitTest &AHit)>;
using TcxSchedulerPopupFunc =
    std::function<void(TcxScheduler *ASender, const TcxSchedulerHitTest &AHit, const QPoint &AGlobalPos)>;
using TcxSchedulerNotifyFunc = std::function<void(TcxScheduler *ASender)>;
using TcxSchedulerMoreEventsFunc = std::function<bool(TcxScheduler *ASender, TDateTime ADate)>;
using TcxSchedulerEventImagesFunc =
    std::function<void(TcxScheduler *ASender, TcxSchedulerEvent *AEvent, TcxSchedulerEventImages &AImages)>;

// The scheduler control: the views of one widget (day with its work-week
// form, week, month, year, time grid) over a storage it does not own, a date
// navigator and a control box beside them, the selected days, the time
// selection, the selected items and the settings every view shares.
class TcxScheduler : public QWidget
{
    Q_OBJECT

public:
    explicit TcxScheduler(QWidget *AParent = nullptr);
    ~TcxScheduler() override;

    // --- Storage (not owned; may be replaced, or freed while shown).
    TcxSchedulerStorage *Storage() const;
    void SetStorage(TcxSchedulerStorage *AStorage);

    // --- Views
    TcxSchedulerDayView *ViewDay() const { return FViewDay; }
    TcxSchedulerWeekView *ViewWeek() const { return FViewWeek; }
    TcxSchedulerMonthView *ViewMonth() const { return FViewMonth; }
    TcxSchedulerYearView *ViewYear() const { return FViewYear; }
    TcxSchedulerTimeGridView *ViewTimeGrid() const { return FViewTimeGrid; }
    TcxSchedulerCustomView *ActiveView() const { return FActiveView; }
    // The active view, and for the day view whether it shows a work week.
    TcxSchedulerViewMode ViewMode() const;
    // Activates the view of the mode over the days it shows for the selected
    // days' first date (today without one).
    void SetViewMode(TcxSchedulerViewMode AMode);
    void SetActiveView(TcxSchedulerCustomView *AView);
    TcxSchedulerDateNavigator *DateNavigator() const { return FDateNavigator; }
    TcxSchedulerControlBox *ControlBox() const { return FControlBox; }
    // The splitter between the views and the side column, and the one
    // between the navigator and the control box (handles 6 pixels wide).
    QSplitter *MainSplitter() const { return FMainSplitter; }
    QSplitter *SideSplitter() const { return FSideSplitter; }

    // --- Going to a date: the view of the mode with the days it shows for
    // the date (the day; the work days or all days of its week; ...)
    // selected. Without a mode the current one.
    void GoToDate(TDateTime ADate);
    void GoToDate(TDateTime ADate, TcxSchedulerViewMode AMode);

    // --- Selected days: the days the active view is shown for. Sorted, at
    // 00:00, each once.
    const QList<TDateTime> &SelectedDays() const { return FSelectedDays; }
    void SetSelectedDays(const QList<TDateTime> &ADays);
    void SelectDays(TDateTime AStart, TDateTime AFinish);
    void ClearSelectedDays();
    TDateTime FirstSelectedDay() const;   // null without
    TDateTime LastSelectedDay() const;

    // --- Time selection (null start and finish without one).
    TDateTime SelStart() const { return FSelStart; }
    TDateTime SelFinish() const { return FSelFinish; }
    const Variant &SelResourceID() const { return FSelResourceID; }
    void SetTimeSelection(TDateTime AStart, TDateTime AFinish, const Variant &AResourceID = Variant());
    void ClearTimeSelection();

    // --- Selected items, in the order selected.
    int SelectedEventCount() const { return static_cast<int>(FSelectedEvents.size()); }
    TcxSchedulerEvent *SelectedEvents(int AIndex) const { return FSelectedEvents.value(AIndex); }
    const QList<TcxSchedulerEvent *> &SelectedEventList() const { return FSelectedEvents; }
    bool IsEventSelected(const TcxSchedulerEvent *AEvent) const;
    // With AAdd the item joins (or, when selected, leaves) the selection;
    // otherwise it becomes the selection alone.
    void SelectEvent(TcxSchedulerEvent *AEvent, bool AAdd = false);
    void UnselectEvents();

    // --- Hit test at a point of the control (the active view's answer).
    TcxSchedulerHitTest HitTest(const QPoint &APos) const;

    // --- Settings shared by the views.
    // The week's first day, 0 (Sunday) ... 6; -1: the process-wide default
    // (TSchedulerFormatController).
    int FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(int AValue);
    int StartOfWeek() const;   // resolved
    TcxSchedulerFirstWeekOfYear FirstWeekOfYear() const { return FFirstWeekOfYear; }
    void SetFirstWeekOfYear(TcxSchedulerFirstWeekOfYear AValue);
    int WeekNumber(TDateTime ADate) const;
    TcxSchedulerDays WorkDays() const { return FWorkDays; }
    void SetWorkDays(TcxSchedulerDays AValue);
    // Work hours as times of day (fractions of a day).
    TDateTime WorkStart() const { return FWorkStart; }
    void SetWorkStart(TDateTime AValue);
    TDateTime WorkFinish() const { return FWorkFinish; }
    void SetWorkFinish(TDateTime AValue);
    bool IsWorkTime(TDateTime ADateTime) const;
    // The pictures items show (not owned).
    TImageList *EventImages() const;
    void SetEventImages(TImageList *AValue);
    // Today as the views and the date navigator mark it: the program's
    // today (TDateTimeConv::Date(), read afresh, so that it moves on at
    // midnight) unless a day is set; the null date-time goes back to it.
    TDateTime Today() const;
    void SetToday(TDateTime AValue);

    // --- Resources: one per page; items without a resource show on every
    // page. Without resources there is one page showing every item.
    int ResourcePageCount() const;
    int ResourcePageIndex() const { return FResourcePageIndex; }
    void SetResourcePageIndex(int AValue);
    Variant CurrentResourceID() const;
    QString CurrentResourceName() const;

    // --- Updates of the control: layouts and repaints wait for the
    // outermost EndUpdate. FullRefresh lays every view out again.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }
    void FullRefresh();
    // Tells the views that the shown items or settings changed.
    void LayoutChanged();

    // --- Hooks (see the types above).
    TcxSchedulerHitFunc OnDblClick;                 // an item or free space (with its time)
    TcxSchedulerNotifyFunc OnDeleteEvents;          // the Delete key with items selected
    TcxSchedulerPopupFunc OnContentPopupMenu;       // free space
    TcxSchedulerPopupFunc OnEventPopupMenu;         // an item (selected first)
    TcxSchedulerPopupFunc OnTimeRulerPopupMenu;     // the time ruler
    TcxSchedulerAllowEventFunc OnBeforeEditing;     // in-place editing may start
    TcxSchedulerAfterEditingFunc OnAfterEditing;    // the text entered (Enter)
    TcxSchedulerAllowEventFunc OnBeforeDragEvent;   // a drag may start
    TcxSchedulerMoveEndFunc OnEndDrag;
    TcxSchedulerAllowEventFunc OnBeforeSizingEvent; // a resize may start
    TcxSchedulerMoveEndFunc OnEndSizing;
    TcxSchedulerMoreEventsFunc OnMoreEventsButtonClick;  // true: handled
    TcxSchedulerEventImagesFunc OnInitEventImages;

    // The pictures of an item, as the hook gives them.
    TcxSchedulerEventImages EventImagesOf(TcxSchedulerEvent *AEvent);
    // The items a view shows in [AStart, AFinish): the storage's accepted
    // items of the current resource page, in start order.
    QList<TcxSchedulerEvent *> VisibleEvents(TDateTime AStart, TDateTime AFinish) const;

signals:
    void ViewTypeChanged(TcxSchedulerCustomView *APrevious, TcxSchedulerCustomView *ACurrent);
    // The time selection changed.
    void SelectionChanged();
    void SelectedDaysChanged();
    void EventSelectionChanged();
    void StorageChanged();

protected:
    void changeEvent(QEvent *AEvent) override;

private:
    friend class TcxSchedulerCustomView;
    void StorageDestroyed();
    void EventDeleting(TcxSchedulerEvent *AEvent);
    void StorageContentChanged();
    void UpdateResourceBar();
    void DoSetSelectedDays(QList<TDateTime> ADays);

    QPointer<TcxSchedulerStorage> FStorage;
    QPointer<TImageList> FEventImages;
    QSplitter *FMainSplitter = nullptr;
    QSplitter *FSideSplitter = nullptr;
    QWidget *FViewArea = nullptr;
    QWidget *FResourceBar = nullptr;
    QToolButton *FPrevResource = nullptr;
    QToolButton *FNextResource = nullptr;
    QLabel *FResourceCaption = nullptr;
    QStackedWidget *FViewStack = nullptr;
    TcxSchedulerDayView *FViewDay = nullptr;
    TcxSchedulerWeekView *FViewWeek = nullptr;
    TcxSchedulerMonthView *FViewMonth = nullptr;
    TcxSchedulerYearView *FViewYear = nullptr;
    TcxSchedulerTimeGridView *FViewTimeGrid = nullptr;
    TcxSchedulerCustomView *FActiveView = nullptr;
    TcxSchedulerDateNavigator *FDateNavigator = nullptr;
    TcxSchedulerControlBox *FControlBox = nullptr;

    QList<TDateTime> FSelectedDays;
    TDateTime FSelStart = NullDateTime;
    TDateTime FSelFinish = NullDateTime;
    Variant FSelResourceID;
    QList<TcxSchedulerEvent *> FSelectedEvents;

    int FFirstDayOfWeek = -1;
    TcxSchedulerFirstWeekOfYear FFirstWeekOfYear = TcxSchedulerFirstWeekOfYear::fwySystem;
    TcxSchedulerDays FWorkDays = cxDefaultWorkDays;
    TDateTime FWorkStart = 8.0 / 24.0;
    TDateTime FWorkFinish = 17.0 / 24.0;
    TDateTime FToday = NullDateTime;
    int FResourcePageIndex = 0;
    int FUpdateCount = 0;
    bool FLayoutPending = false;
};
