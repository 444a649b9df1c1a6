#pragma once

#include "datafile/options/OptionsKind.h"
#include "datafile/services/WorkPageKind.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QList>

#include <functional>

class ICalendarViewAction;
class IWorkPageNavigator;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TGeneralFileOptions;
class TKwPanel;

// The body of the calendar and Today panes: a title bar, the links that make
// new events on the page being shown, and the view options of that page --
// for the calendar the one switch of its current view kind (and the column
// choice of the week view), for Today the number of days shown and its two
// task switches. Every click writes its setting into the data file's
// options at once and announces it, so the page follows. Create frames
// through CreateForm.
class TCalendarNavigatorFrame : public TkwBaseFrame
{
    Q_OBJECT

public:
    // AKind: wpkToday for the Today options, else the calendar's.
    TCalendarNavigatorFrame(QWidget *AOwner, TWorkPageKind AKind);
    ~TCalendarNavigatorFrame() override;
    void AfterConstruction() override;

    TWorkPageKind Kind() const { return FKind; }

    // The pane whose listener names the page being shown (not owned).
    IWorkPageNavigator *ParentWorkPageNavigator() const { return FParentWorkPageNavigator; }
    void SetParentWorkPageNavigator(IWorkPageNavigator *AValue) { FParentWorkPageNavigator = AValue; }

    // The title bar reads a blank followed by ATitle.
    void SetTitle(const QString &ATitle);
    // The height down to the bottom of the options panel that shows.
    int GetBestHeight() const;
    // Told whenever the best height may have changed.
    void SetOnBestHeightChanged(std::function<void()> AValue) { FOnBestHeightChanged = std::move(AValue); }

    // Lays out the calendar options for the view kind in the file's options
    // (calendar panes only) and sizes the link panel again; the parent hears
    // of the new height.
    void ArrangeControls();

    // --- Designed controls
    TKwPanel *pnlActionSepBar = nullptr;
    TKwPanel *pnlAction = nullptr;
    TKwPanel *pnlOptionsSepBar = nullptr;
    TKwPanel *pnlCalendarOptions = nullptr;
    TKwPanel *pnlTodayOptions = nullptr;
    QAction *actNewEvent = nullptr;
    QAction *actNewWholeDayEvent = nullptr;
    QAction *actNewRecurrenceEvent = nullptr;
    QAction *actNewTask = nullptr;
    QAction *actNewDiary = nullptr;
    QCheckBox *cbWorkTimeOnly = nullptr;
    QCheckBox *cbCompressWeekEnd = nullptr;
    QCheckBox *cbAllDayEventsOnly = nullptr;
    QRadioButton *rb1Column = nullptr;
    QRadioButton *rb2Columns = nullptr;
    QLabel *lblShowDaysInToday = nullptr;
    QComboBox *cbShowDaysInToday = nullptr;
    QCheckBox *cbShowNoEndTimeTask = nullptr;
    QCheckBox *cbHideCompletedTask = nullptr;

    // The link that runs the action.
    QToolButton *LinkOf(const QAction *AAction) const;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void CreateComponents();
    // The width the option texts may take.
    int OptionsRoom() const;
    QAction *NewItemAction(const char *AName, const QString &ACaption, void (ICalendarViewAction::*AMethod)());
    void ArrangeLinks();
    void LayoutCalendarOptions();
    void LoadTodayOptions();
    void NotifyBestHeightChanged();
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds);

    // The clicks.
    void WorkTimeOnlyClicked();
    void CompressWeekEndClicked();
    void AllDayEventsOnlyClicked();
    void ColumnsClicked(bool AOneColumn);
    void ShowDaysInTodayChanged(int AIndex);
    void TodayTaskOptionClicked();

    // Writes the file's options changed by AChange and announces AKind;
    // nothing while no data file is open.
    static void WriteOption(const std::function<void(TGeneralFileOptions &)> &AChange, TOptionsKind AKind);
    // The page being shown as the maker of new items; nullptr when it is
    // none.
    ICalendarViewAction *ShownPageAction() const;

    TWorkPageKind FKind;
    IWorkPageNavigator *FParentWorkPageNavigator = nullptr;
    bool FRequireRemoveOnOptionsModifiedEvent = false;
    std::function<void()> FOnBestHeightChanged;
    QList<QToolButton *> FLinks;
    // The option controls report nothing while positive.
    int FLoading = 0;
};
