/*
 * Lists the view commands as a constant table exposed read-only by MainFormViewCommandInfos. It
 * covers window, toolbar and status-bar visibility, hiding other users' data, password hiding,
 * record-list modes and layouts, sorting, the details and comment panes, the calendar's views and
 * task pad, and the diary's views. Each row gives an object name, a category string, a caption
 * with an & access key, a shortcut text, two integers and, in many rows, a flag.
 */
#include "shell/mainform/MainFormCommandInfo.h"

namespace {

using ViewCmd = TMainFormCommandInfo;

// A nonzero first integer is shared only by sibling rows. It is 3 for the two details-position
// rows, 5 for the two comment-position rows, 7 for the six calendar rows from Day to Time Grid,
// and 10 for the two diary rows; every other row has 0. cfAutoCheck marks the reminder, toolbar
// and status-bar toggles, the sort directions, and the show and position choices for details and
// comment. The view-mode, card-layout, task-pad and hide options use cfCheckable. Only
// actViewRefresh has a shortcut, F5. Rows split over two source lines are ordinary rows whose flag
// is still the seventh value.
const TMainFormCommandInfo CViewCommands[] = {
    {"actViewReminder", "View", "&Reminders Window", "", 0, 69, ViewCmd::cfAutoCheck},
    {"actViewToolbar", "View", "&Toolbar", "", 0, -1, ViewCmd::cfAutoCheck},
    {"actViewStatusBar", "View", "&Status Bar", "", 0, -1, ViewCmd::cfAutoCheck},
    {"actViewMinimize", "View", "Mi&nimize", "", 0, -1},
    {"actViewRestore", "View", "&Restore", "", 0, -1},
    {"actViewRefresh", "View", "Re&fresh", "F5", 0, 15},
    {"actViewInterfaceStyle", "View", "&Interface Style", "", 0, -1},
    {"actViewHideOtherUsersPrivateData", "View", "Hide Other Users' &Private Data", "", 0, -1, ViewCmd::cfCheckable},
    {"actViewHideOtherUsersTasks", "View", "Hide Other Users' &Tasks", "", 0, -1, ViewCmd::cfCheckable},
    // Lists of passwords and accounts.
    {"actViewPasswordHidePassword", "ViewPassword", "&Hide Password", "", 0, 73, ViewCmd::cfCheckable},
    // Record lists.
    {"actViewInfoEditMode", "ViewInfo", "&Edit Mode", "", 0, 23, ViewCmd::cfCheckable},
    {"actViewInfoBrowseMode", "ViewInfo", "&Browse Mode", "", 0, 67, ViewCmd::cfCheckable},
    {"actViewInfoShowRecordsOfSubFolders", "ViewInfo", "Records in Sub&groups", "", 0, 18, ViewCmd::cfCheckable},
    {"actViewInfoFields", "ViewInfo", "Show &Fields...", "", 0, 64},
    {"actViewInfoTableView", "ViewInfo", "T&able View", "", 0, 64, ViewCmd::cfCheckable},
    {"actViewInfoCardView", "ViewInfo", "&Card View", "", 0, 67, ViewCmd::cfCheckable},
    {"actViewInfoTreeView", "ViewInfo", "T&ree View", "", 0, 68, ViewCmd::cfCheckable},
    {"actViewInfoCardLayoutDirection", "ViewInfo", "Card &Layout Direction", "", 0, -1},
    {"actViewInfoCardLayoutDirectionHorizontal", "ViewInfo", "&Horizontal", "", 0, -1, ViewCmd::cfCheckable},
    {"actViewInfoCardLayoutDirectionVertical", "ViewInfo", "&Vertical", "", 0, -1, ViewCmd::cfCheckable},
    {"actViewInfoExpandAll", "ViewInfo", "E&xpand All", "", 0, -1},
    {"actViewInfoCollapseAll", "ViewInfo", "C&ollapse All", "", 0, -1},
    {"actViewInfoSort", "ViewInfo", "S&ort By", "", 0, 50},
    {"actViewInfoSortBy", "ViewInfo", "Sort By", "", 0, -1},
    {"actViewInfoSortAscending", "ViewInfo", "&Ascending", "", 0, 50, ViewCmd::cfAutoCheck},
    {"actViewInfoSortDescending", "ViewInfo", "&Descending", "", 0, 51, ViewCmd::cfAutoCheck},
    {"actViewInfoSortRemoveSorting", "ViewInfo", "&Remove Sorting", "", 0, -1},
    {"actViewInfoDetails", "ViewInfo", "&Details", "", 0, 64},
    {"actViewInfoDetailsShow", "ViewInfo", "&Show Details", "", 0, -1, ViewCmd::cfAutoCheck},
    {"actViewInfoDetailsLeft", "ViewInfo", "&Left", "", 3, -1, ViewCmd::cfAutoCheck},
    {"actViewInfoDetailsRight", "ViewInfo", "&Right", "", 3, -1, ViewCmd::cfAutoCheck},
    {"actViewInfoDetailsFields", "ViewInfo", "Fields", "", 0, -1},
    {"actViewInfoComment", "ViewInfo", "C&omment", "", 0, 36},
    {"actViewInfoCommentShow", "ViewInfo", "&Show Comment", "", 0, -1, ViewCmd::cfAutoCheck},
    {"actViewInfoCommentLeft", "ViewInfo", "&Left", "", 5, -1, ViewCmd::cfAutoCheck},
    {"actViewInfoCommentRight", "ViewInfo", "&Right", "", 5, -1, ViewCmd::cfAutoCheck},
    // The calendar.
    {"actViewCalendarDay", "ViewCalendar", "&Day", "", 7, 24},
    {"actViewCalendarWorkWeek", "ViewCalendar", "W&ork Week", "", 7, 24},
    {"actViewCalendarWeek", "ViewCalendar", "&Week", "", 7, 24},
    {"actViewCalendarMonth", "ViewCalendar", "&Month", "", 7, 24},
    {"actViewCalendarYear", "ViewCalendar", "&Year", "", 7, 24},
    {"actViewCalendarTimeGrid", "ViewCalendar", "&Time Grid", "", 7, 24},
    {"actViewCalendarDateNavigator", "ViewCalendar", "Date &Navigator", "", 0, -1, ViewCmd::cfCheckable},
    {"actViewCalendarTaskPane", "ViewCalendar", "Tas&kPad", "", 0, 27, ViewCmd::cfCheckable},
    {"actViewCalendarTaskPaneView", "ViewCalendar", "TaskPad &View", "", 0, -1},
    {"actViewCalendarTaskPaneViewAll", "ViewCalendar", "&All Tasks", "", 0, -1, ViewCmd::cfCheckable},
    {"actViewCalendarTaskPaneViewToday", "ViewCalendar", "&Today's Tasks", "", 0, -1, ViewCmd::cfCheckable},
    {"actViewCalendarTaskPaneViewSelectedDays", "ViewCalendar", "Tasks of the &Selected Days", "", 0, -1,
     ViewCmd::cfCheckable},
    {"actViewCalendarTaskPaneViewNext7Days", "ViewCalendar", "Tasks of the &Next 7 Days", "", 0, -1, ViewCmd::cfCheckable},
    {"actViewCalendarTaskPaneViewNext30Days", "ViewCalendar", "Tasks of the Next &30 Days", "", 0, -1,
     ViewCmd::cfCheckable},
    {"actViewCalendarTaskPaneViewOverdue", "ViewCalendar", "&Overdue Tasks", "", 0, -1, ViewCmd::cfCheckable},
    {"actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays", "ViewCalendar",
     "&Completed Tasks of the Selected Days", "", 0, -1, ViewCmd::cfCheckable},
    {"actViewCalendarTaskPaneViewNoDueDate", "ViewCalendar", "Tasks without &Due Date", "", 0, -1, ViewCmd::cfCheckable},
    {"actViewCalendarTaskPaneViewIncludeNoEndTimeTasks", "ViewCalendar", "&Include Tasks without Due Date", "", 0,
     -1, ViewCmd::cfCheckable},
    {"actViewCalendarTaskPaneViewHideCompletedTasks", "ViewCalendar", "&Hide Completed Tasks", "", 0, -1,
     ViewCmd::cfCheckable},
    // The diary.
    {"actViewDiaryDateView", "ViewDiary", "&Date View", "", 10, 24},
    {"actViewDiaryFolderView", "ViewDiary", "&Group View", "", 10, 18},
};

} // namespace

// Returns a span over the whole table without copying, and its size is fixed by the array's
// compile-time extent.
std::span<const TMainFormCommandInfo> MainFormViewCommandInfos()
{
    // The array has static storage duration, so the view stays valid after return.
    return CViewCommands;
}
