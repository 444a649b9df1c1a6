/*
 * Lists the main form's commands for creating records, arranging list records and their groups, a
 * contact's related records, the diary, calendar creation and navigation, and desktop notes as one
 * constant table, handed out read-only through MainFormActionCommandInfos. Each row is a
 * TMainFormCommandInfo built by aggregate initialisation. A row gives an object name, a category
 * string, a menu caption whose & marks the access key, a shortcut text, two integers and, in some
 * rows, a flag.
 */
#include "shell/mainform/MainFormCommandInfo.h"

namespace {

using ActionCmd = TMainFormCommandInfo;

// Rows are grouped by their category string, and the comment lines only split the table visually.
// The first integer is 0 in every row here. The second is -1 in the rows that give no number, such
// as the group move-to, expand, collapse and sort rows. Only the hidden, sort-by-name,
// sort-by-order and show-hidden group rows carry ActionCmd::cfCheckable. Rows without a seventh
// value leave that member as aggregate initialisation sets it. Ctrl+N appears under both the
// Action and ActionInfo categories.
const TMainFormCommandInfo CActionCommands[] = {
    {"actActionNewInfo", "Action", "&New", "Ctrl+N", 0, 0},
    // Records of a list.
    {"actActionInfoInsert", "ActionInfo", "&New", "Ctrl+N", 0, 0},
    {"actActionInfoInsertChild", "ActionInfo", "New Su&btask", "", 0, 22},
    {"actActionInfoInsertSameLevel", "ActionInfo", "New Si&bling Task", "", 0, 22},
    {"actActionInfoImportFromFile", "ActionInfo", "Import from &File...", "", 0, 42},
    {"actActionInfoExportToFile", "ActionInfo", "E&xport to File...", "", 0, 49},
    {"actActionInfoIndent", "ActionInfo", "&Indent", "", 0, 30},
    {"actActionInfoOutdent", "ActionInfo", "&Outdent", "", 0, 29},
    {"actActionInfoMoveUp", "ActionInfo", "Move &Up", "", 0, 32},
    {"actActionInfoMoveDown", "ActionInfo", "Move &Down", "", 0, 33},
    {"actActionInfoAttachFile", "ActionInfo", "Add &Attachment...", "", 0, 70},
    {"actActionInfoAddLinkToFile", "ActionInfo", "Add File &Link...", "", 0, 70},
    {"actActionInfoViewAttachment", "ActionInfo", "&View Attachment", "", 0, 70},
    {"actActionInfoFolder", "ActionInfo", "&Group", "", 0, 18},
    {"actActionInfoFolderNew", "ActionInfo", "&New Group...", "", 0, 18},
    {"actActionInfoFolderNewSub", "ActionInfo", "New &Subgroup...", "", 0, 18},
    {"actActionInfoFolderDelete", "ActionInfo", "&Delete Group", "", 0, 10},
    {"actActionInfoFolderProperties", "ActionInfo", "&Rename Group...", "", 0, 6},
    {"actActionInfoFolderHidden", "ActionInfo", "&Hidden", "", 0, -1, ActionCmd::cfCheckable},
    {"actActionInfoFolderMoveUp", "ActionInfo", "Move &Up", "", 0, 32},
    {"actActionInfoFolderMoveDown", "ActionInfo", "Move Do&wn", "", 0, 33},
    {"actActionInfoFolderMoveTo", "ActionInfo", "&Move to...", "", 0, -1},
    {"actActionInfoFolderExpandAll", "ActionInfo", "E&xpand All", "", 0, -1},
    {"actActionInfoFolderCollapseAll", "ActionInfo", "C&ollapse All", "", 0, -1},
    {"actActionInfoFolderSortByName", "ActionInfo", "Sort by N&ame", "", 0, -1, ActionCmd::cfCheckable},
    {"actActionInfoFolderSortByOrder", "ActionInfo", "Sort by &Order", "", 0, -1, ActionCmd::cfCheckable},
    {"actActionInfoFolderShowHidden", "ActionInfo", "Show Hidden &Groups", "", 0, -1, ActionCmd::cfCheckable},
    // A contact's related records.
    {"actActionContactNewEvent", "ActionContact", "New &Event for Contact", "", 0, 26},
    {"actActionContactNewTask", "ActionContact", "New &Task for Contact", "", 0, 27},
    {"actActionContactNewDiary", "ActionContact", "New &Diary Entry for Contact", "", 0, 25},
    {"actActionContactNewNote", "ActionContact", "New N&ote for Contact", "", 0, 36},
    // The diary.
    {"actActionDiaryNewBypast", "ActionDiary", "New Diary Entry for a &Previous Day...", "", 0, 25},
    // The calendar's new records.
    {"actCalendarViewActionNewEvent", "CalendarViewAction", "New &Event", "", 0, 26},
    {"actCalendarViewActionNewWholeDayEvent", "CalendarViewAction", "New &All-Day Event", "", 0, 26},
    {"actCalendarViewActionNewRecurrenceEvent", "CalendarViewAction", "New &Recurring Event", "", 0, 26},
    {"actCalendarViewActionNewTask", "CalendarViewAction", "New &Task", "", 0, 27},
    {"actCalendarViewActionNewDiary", "CalendarViewAction", "New &Diary Entry", "", 0, 25},
    // Moving through the calendar.
    {"actActionCalendarToday", "ActionCalendar", "Go to &Today", "", 0, 34},
    {"actActionCalendarGotoDate", "ActionCalendar", "&Go to Date...", "", 0, 24},
    {"actActionCalendarGotoPreviousDay", "ActionCalendar", "Previous Da&y", "", 0, 29},
    {"actActionCalendarGotoNextDay", "ActionCalendar", "Next &Day", "", 0, 30},
    {"actActionCalendarGotoPreviousWeek", "ActionCalendar", "Previous W&eek", "", 0, 29},
    {"actActionCalendarGotoNextWeek", "ActionCalendar", "Next &Week", "", 0, 30},
    {"actActionCalendarGotoPreviousMonth", "ActionCalendar", "Previous Mont&h", "", 0, 29},
    {"actActionCalendarGotoNextMonth", "ActionCalendar", "Next &Month", "", 0, 30},
    // Desktop notes.
    {"actActionStickyNotesEnsureItVisible", "ActionStickyNotes", "&Ensure It Is Visible", "", 0, 45},
};

} // namespace

// Returns a view of the whole table without copying any row, and its size is fixed by the array's
// compile-time extent.
std::span<const TMainFormCommandInfo> MainFormActionCommandInfos()
{
    // The array converts implicitly to the span, and because it has static storage duration the
    // view stays valid after the call returns.
    return CActionCommands;
}
