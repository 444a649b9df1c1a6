#pragma once

#include "datafile/options/OptionsObserver.h"
#include "platform/core/DateTime.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "shell/workpage/WorkPageCommandTargets.h"

class QLabel;
class QSplitter;
class TKwPanel;
class TTodayEventViewFrame;
class TTodayLinkLabel;
class TTodayTaskViewFrame;
class TWorkPageClass;

// The Today page of the main window: a caption with today's long date and
// its week and day numbers, the events of today and the following days on
// the left, the tasks due or under way in the same days on the right, links
// to the calendar, the event list and the task list, and links that make a
// new event or task. The number of days is the file option ShowDaysInToday.
class TTodayForm : public TWorkPageBaseForm, public ICalendarViewAction, private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TTodayForm(QWidget *AOwner = nullptr);
    ~TTodayForm() override;

    // The page's class, as the Today pane asks the main window for it.
    static const TWorkPageClass &Class();

    void AfterConstruction() override;

    // --- TWorkPageBaseForm
    void AppLanguageChanged() override;
    void SetWorkPageCaption(const QString &AValue) override;
    QObject *GetComponentToPrint(bool APreview) override;
    // Both lists can be printed; which one the user picks when printing.
    bool HasComponentToPrint() override { return FTodayEventViewFrame || FTodayTaskViewFrame; }
    void RefreshView() override;
    bool NeedRefreshViewWhenDateChanges() const override { return true; }
    void SetActiveControl() override;

    // --- ICalendarViewAction
    void NewEvent() override;
    void NewWholeDayEvent() override;
    void NewRecurrenceEvent() override;
    void NewTask() override;
    void NewDiary() override;

    TDateTime Today() const { return FToday; }
    TTodayEventViewFrame *EventViewFrame() const { return FTodayEventViewFrame; }
    TTodayTaskViewFrame *TaskViewFrame() const { return FTodayTaskViewFrame; }

    // The splitter was moved: the share of the events is stored.
    void spltrTaskMoved();

    // --- Designed controls
    QLabel *lblWeekYearMonthDayInfo = nullptr;
    QLabel *lblWeekNumDayNumInfo = nullptr;
    QSplitter *spltrTask = nullptr;
    TKwPanel *pnlEvent = nullptr;
    TKwPanel *pnlEventCaption = nullptr;
    QWidget *pnlEventView = nullptr;
    TKwPanel *pnlTask = nullptr;
    TKwPanel *pnlTaskCaption = nullptr;
    QWidget *pnlTaskView = nullptr;
    TTodayLinkLabel *lblGotoCalendar = nullptr;
    TTodayLinkLabel *lblGotoEvent = nullptr;
    TTodayLinkLabel *lblNewEvent = nullptr;
    TTodayLinkLabel *lblGotoTask = nullptr;
    TTodayLinkLabel *lblNewTask = nullptr;

protected:
    bool event(QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    // --- controls (TodayFormLayout.cpp)
    void CreateControls();
    void CreateCaptionBar();
    TKwPanel *CreateSidePanel(const char *AName, TKwPanel *&ACaptionPanel, QWidget *&AViewPanel);
    void PlaceLinks();
    void ApplyFonts();
    void ApplyCaptionLabelFonts();
    // The splitter in the theme's splitter colour.
    void ColorSplitter();

    // --- captions (TodayFormCaptions.cpp)
    void UpdateCaptionLabels();
    void PlaceCaptionLabels();

    // --- the rest
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    void FormResize();
    void lblGotoCalendarClick();
    void lblGotoEventClick();
    void lblGotoTaskClick();

    TDateTime FToday = 0;
    TTodayEventViewFrame *FTodayEventViewFrame = nullptr;
    TTodayTaskViewFrame *FTodayTaskViewFrame = nullptr;
    bool FObservingOptions = false;
};
