/*
 * Lists the tools commands as a constant table exposed by MainFormToolsCommandInfos, and wires
 * actToolsExport to the form's print-commands object.
 */
#include "shell/mainform/MainFormCommandInfo.h"

#include "platform/bars/BarAction.h"
#include "shell/mainform/MainForm.h"
#include "shell/printing/MainFormPrintCommands.h"

namespace {

using ToolsCmd = TMainFormCommandInfo;

// Search and Global Search are the only checkable rows and the only rows with shortcuts.
const TMainFormCommandInfo CToolsCommands[] = {
    {"actToolsAdvancedFind", "Tools", "&Search...", "Ctrl+Shift+F", 0, 44, ToolsCmd::cfCheckable},
    {"actToolsGlobalSearch", "Tools", "&Global Search...", "Ctrl+Shift+G", 0, 44, ToolsCmd::cfCheckable},
    {"actToolsImport", "Tools", "&Import...", "", 0, 42},
    {"actToolsExport", "Tools", "&Export...", "", 0, 49},
    {"actToolsImportHolidays", "Tools", "Import &Holidays...", "", 0, 24},
    {"actToolsEmptyAllDeletedInfos", "Tools", "Empty &Recycle Bin", "", 0, 20},
    {"actToolsPasswordGenerator", "Tools", "&Password Generator...", "", 0, 37},
    {"actToolsOptions", "Tools", "&Options...", "", 0, 38},
    {"actToolsSpellingOptions", "Tools", "Spe&lling Options...", "", 0, -1},
};

} // namespace

std::span<const TMainFormCommandInfo> MainFormToolsCommandInfos()
{
    return CToolsCommands;
}

void TMainForm::ConnectExportHandler()
{
    // Export runs only if the print object exists and the action is visible at the moment it is
    // triggered. Otherwise the command does nothing.
    OnCommand("actToolsExport", [this] {
        if (FPrintCommands && Act("actToolsExport")->isVisible())
            FPrintCommands->Export();
    });
}
