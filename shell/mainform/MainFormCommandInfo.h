#pragma once

#include <QtCore/QString>

#include <span>
#include <vector>

class TBarAction;
class TBarActionList;

// One command of the main window as its table row: the name the code and
// the language files use, its family (which decides where it shows), the
// English caption, the shortcut in portable text ("Ctrl+Shift+F"), the
// radio group (0: none), the picture in the shared small images (-1: none)
// and its flags.
struct TMainFormCommandInfo
{
    enum TFlag : unsigned {
        cfNone = 0,
        cfAutoCheck = 1,  // checks and unchecks itself when run
        cfCheckable = 2,  // shows a check mark that its owner sets
        cfHidden = 4      // hidden from the start
    };

    const char *Name;
    const char *Category;
    const char *Caption;
    const char *ShortCut = "";
    int GroupIndex = 0;
    int ImageIndex = -1;
    unsigned Flags = cfNone;
};

// The rows of each family, in menu order.
std::span<const TMainFormCommandInfo> MainFormFileCommandInfos();
std::span<const TMainFormCommandInfo> MainFormEditCommandInfos();
std::span<const TMainFormCommandInfo> MainFormViewCommandInfos();
std::span<const TMainFormCommandInfo> MainFormToolsCommandInfos();
std::span<const TMainFormCommandInfo> MainFormActionCommandInfos();
std::span<const TMainFormCommandInfo> MainFormHelpCommandInfos();

// The main window's command set: every family's rows, made into actions.
class TMainFormCommands
{
public:
    TMainFormCommands() = delete;

    // Every row of every family, in order.
    static const std::vector<TMainFormCommandInfo> &Infos();
    // Makes one TBarAction per row in AList (owned by it).
    static void Create(TBarActionList &AList);
    // Makes the action of one row.
    static TBarAction *CreateAction(TBarActionList &AList, const TMainFormCommandInfo &AInfo);
};
