/*
 * Lists the main form's editing commands as a constant table of TMainFormCommandInfo rows, exposed
 * read-only by MainFormEditCommandInfos. It covers clipboard and selection commands, opening,
 * deleting, restoring and sharing records, locating and filtering, global-search results, and
 * event and task properties such as state and percent complete. Each row gives an object name, a
 * category string, a caption with an & access key, a shortcut text, two integers and sometimes a
 * flag.
 */
#include "shell/mainform/MainFormCommandInfo.h"

namespace {

using EditCmd = TMainFormCommandInfo;

// The Locate and Filter rows are the only ones with a nonzero first integer, both 6, and the only
// ones with cfAutoCheck. The access, task-state and percent rows use cfCheckable instead, and
// actEditDelete and actEditFind carry cfHidden. Ctrl+D is given to both actEditDelete and
// actEditInfoDelete, and Ctrl+O to both actEditInfoEdit and actEditGlobalSearchEdit, each pair
// under different categories.
const TMainFormCommandInfo CEditCommands[] = {
    // Edit.
    {"actEditCut", "Edit", "Cu&t", "Ctrl+X", 0, 7},
    {"actEditCopy", "Edit", "&Copy", "Ctrl+C", 0, 8},
    {"actEditPaste", "Edit", "&Paste", "Ctrl+V", 0, 9},
    {"actEditDelete", "Edit", "&Delete", "Ctrl+D", 0, 10, EditCmd::cfHidden},
    {"actEditSelectAll", "Edit", "Select &All", "Ctrl+A", 0, 11},
    {"actEditFind", "Edit", "&Find...", "Ctrl+F", 0, 14, EditCmd::cfHidden},
    // Records of a list.
    {"actEditInfoEdit", "EditInfo", "&Open", "Ctrl+O", 0, 23},
    {"actEditInfoDelete", "EditInfo", "&Delete", "Ctrl+D", 0, 10},
    {"actEditInfoUndelete", "EditInfo", "&Restore", "", 0, 12},
    {"actEditInfoFolders", "EditInfo", "Owning &Groups...", "", 0, 18},
    {"actEditInfoCopyTo", "EditInfo", "Cop&y to Group...", "", 0, 8},
    {"actEditInfoAccess", "EditInfo", "Acc&ess", "", 0, 73},
    {"actEditInfoAccessPublic", "EditInfo", "&Public", "", 0, -1, EditCmd::cfCheckable},
    {"actEditInfoAccessPrivate", "EditInfo", "P&rivate", "", 0, -1, EditCmd::cfCheckable},
    {"actEditInfoModifier", "EditInfo", "Assi&gn To", "", 0, 71},
    {"actEditInfoLocateOrFilter", "EditInfo", "&Locate or Filter", "", 0, 14},
    {"actEditInfoLocate", "EditInfo", "&Locate", "", 6, 14, EditCmd::cfAutoCheck},
    {"actEditInfoFilter", "EditInfo", "&Filter", "", 6, 52, EditCmd::cfAutoCheck},
    {"actEditInfoCancelLocate", "EditInfo", "&Cancel Locate", "", 0, 76},
    {"actEditInfoCancelFilter", "EditInfo", "&Cancel Filter", "", 0, 76},
    // Results of the global search.
    {"actEditGlobalSearchEdit", "EditGlobalSearch", "&Open", "Ctrl+O", 0, 23},
    // Events.
    {"actEditEventEditSeries", "EditEvent", "Open the &Series", "", 0, 23},
    {"actEditEventEditThisOccurence", "EditEvent", "Open &This Occurrence", "", 0, 26},
    {"actEditEventLabel", "EditEvent", "&Label", "", 0, -1},
    {"actEditEventPriority", "EditEvent", "&Importance", "", 0, 65},
    // Tasks.
    {"actEditTaskMarkComplete", "EditTask", "&Mark Complete", "", 0, 27},
    {"actEditTaskPriority", "EditTask", "&Priority", "", 0, 65},
    {"actEditTaskState", "EditTask", "&State", "", 0, -1},
    {"actEditTaskCompletionPercent", "EditTask", "Percent &Complete", "", 0, -1},
    {"actEditTaskLabel", "EditTask", "&Label", "", 0, -1},
    {"actEditTaskNotStarted", "EditTask", "&Not Started", "", 0, -1, EditCmd::cfCheckable},
    {"actEditTaskInProgress", "EditTask", "&In Progress", "", 0, -1, EditCmd::cfCheckable},
    {"actEditTaskCompleted", "EditTask", "&Completed", "", 0, -1, EditCmd::cfCheckable},
    {"actEditTaskAwaiting", "EditTask", "&Waiting on Someone Else", "", 0, -1, EditCmd::cfCheckable},
    {"actEditTaskPostponed", "EditTask", "&Deferred", "", 0, -1, EditCmd::cfCheckable},
    {"actEditTaskCompletionPercent0", "EditTask", "&0%", "", 0, -1, EditCmd::cfCheckable},
    {"actEditTaskCompletionPercent25", "EditTask", "&25%", "", 0, -1, EditCmd::cfCheckable},
    {"actEditTaskCompletionPercent50", "EditTask", "&50%", "", 0, -1, EditCmd::cfCheckable},
    {"actEditTaskCompletionPercent75", "EditTask", "&75%", "", 0, -1, EditCmd::cfCheckable},
    {"actEditTaskCompletionPercent100", "EditTask", "&100%", "", 0, -1, EditCmd::cfCheckable},
};

} // namespace

// Returns the whole table as a span over the array, without copying rows.
std::span<const TMainFormCommandInfo> MainFormEditCommandInfos()
{
    // Static storage keeps the viewed array alive after the call returns.
    return CEditCommands;
}
