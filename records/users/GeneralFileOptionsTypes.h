#pragma once

#include "datafile/picklists/DiaryDateRangeKind.h"  // the date range the diary shows
#include "datafile/services/WorkPageKind.h"  // the work page shown after the file opens

// The kinds of values the user's settings of a data file keep for the
// windows (TGeneralFileOptions). They are stored by their ordinal values.

// Records open for editing, or for viewing only.
enum TInfoViewMode : int { ivmEdit, ivmBrowse };
// How a folder tree is ordered.
enum TInfoFolderSortKind : int { ifskByName, ifskByOrder };
// The calendar's view.
enum TCalendarViewKind : int { cvkDay, cvkWeek, cvkMonth, cvkWorkWeek, cvkYear, cvkTimeGrid };
// The tasks the calendar's task pane lists.
enum TCalendarTaskPaneViewKind : int {
    ctpvkAllTasks,
    ctpvkTasksOfToday,
    ctpvkTasksOfSelectedDays,
    ctpvkTaskOfNext7Days,
    ctpvkOverdueTasks,
    ctpvkCompletedTasksOfSelectedDays,
    ctpvkTaskOfNext30Days,
    ctpvkNoDueDate
};
// How the diary lists its entries.
enum TDiaryViewKind : int { dvkDateView, dvkFolderView };
