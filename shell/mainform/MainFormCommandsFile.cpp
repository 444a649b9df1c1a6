/*
 * Lists the file commands as a constant table and wires page setup, print and print preview to a
 * TMainFormPrintCommands object the form owns. Until ConnectPrintHandlers has created
 * FPrintCommands, those handlers do nothing, and UpdatePrintActionState returns false for every
 * action.
 */
#include "shell/mainform/MainFormCommandInfo.h"

#include "platform/bars/BarAction.h"
#include "shell/mainform/MainForm.h"
#include "shell/printing/MainFormPrintCommands.h"

namespace {

using FileCmd = TMainFormCommandInfo;

// actFileSaveAsQuelmarinPIMFile and actFilePassword carry cfHidden, and only actFilePrint has a
// shortcut.
const TMainFormCommandInfo CFileCommands[] = {
    {"actFileNew", "File", "&New...", "", 0, 0},
    {"actFileOpen", "File", "&Open...", "", 0, 1},
    {"actFileConnectToServer", "File", "Connect to &Server...", "", 0, 74},
    {"actFileSaveAs", "File", "Save &As...", "", 0, 3},
    {"actFileSaveAsQuelmarinPIMFile", "File", "Save as &QuelmarinPIM File...", "", 0, -1, FileCmd::cfHidden},
    {"actFileClose", "File", "&Close", "", 0, 76},
    {"actFilePassword", "File", "Change &Password...", "", 0, 73, FileCmd::cfHidden},
    {"actFilePasswordProtectedFile", "File", "Password to Open the &File...", "", 0, 73},
    {"actFilePasswordProtectedDiary", "File", "Password to Open the &Diary...", "", 0, 25},
    {"actFilePasswordProtectedNotes", "File", "Password to Open the &Notes...", "", 0, 36},
    {"actFilePasswordProtectedPasswordManager", "File", "Password to Open the &Password Manager...", "", 0, 37},
    {"actFileUsers", "File", "&Users...", "", 0, 72},
    {"actFileBackup", "File", "&Backup...", "", 0, 2},
    {"actFileRestore", "File", "&Restore...", "", 0, 42},
    {"actFileSynchronize", "File", "S&ynchronize...", "", 0, 15},
    {"actFilePageSetup", "File", "Page Set&up...", "", 0, 6},
    {"actFilePrint", "File", "&Print...", "Ctrl+P", 0, 4},
    {"actFilePrintPreview", "File", "Print Pre&view...", "", 0, 5},
    {"actFileExit", "File", "E&xit", "", 0, 77},
};

} // namespace

std::span<const TMainFormCommandInfo> MainFormFileCommandInfos()
{
    return CFileCommands;
}

void TMainForm::ConnectPrintHandlers()
{
    TMainFormPrintCommands::THost host;
    host.Owner = this;
    // The host gets lambdas rather than values, so each query reads the form's state when printing
    // asks for it.
    host.CurrWorkPage = [this] { return GetCurrWorkPage(); };
    host.CurrWorkPageKind = [this] {
        // kind stays wpkInfo unless GetCurrWorkPageInfo changes it; infoTypeID is only passed to
        // the call and then dropped.
        TWorkPageKind kind = wpkInfo;
        int infoTypeID = NullID;
        GetCurrWorkPageInfo(kind, infoTypeID);
        return kind;
    };
    host.CurrInfoTypeID = [this] { return GetCurrInfoTypeID(); };
    host.ActiveNavigator = [this] { return GetActiveNavigator(); };
    FPrintCommands = std::make_unique<TMainFormPrintCommands>(std::move(host));

    // Each handler checks FPrintCommands again and does nothing while it is empty.
    OnCommand("actFilePageSetup", [this] {
        if (FPrintCommands)
            FPrintCommands->PageSetup();
    });
    OnCommand("actFilePrint", [this] {
        if (FPrintCommands)
            FPrintCommands->Print();
    });
    OnCommand("actFilePrintPreview", [this] {
        if (FPrintCommands)
            FPrintCommands->PrintPreview();
    });
}

bool TMainForm::UpdatePrintActionState(TBarAction *AAction)
{
    const QString &name = AAction->objectName();
    const bool pageSetup = name == QLatin1String("actFilePageSetup");
    // Returns false and leaves the action untouched when there is no print object or the name is
    // none of the three print commands. True means the action was handled here.
    if (!FPrintCommands
        || (!pageSetup && name != QLatin1String("actFilePrint") && name != QLatin1String("actFilePrintPreview")))
        return false;
    // For example, actFilePrintPreview is enabled exactly when CanPrint() is true, while page
    // setup follows CanPageSetup.
    AAction->setEnabled(pageSetup ? FPrintCommands->CanPageSetup() : FPrintCommands->CanPrint());
    return true;
}
