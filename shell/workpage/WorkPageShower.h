#pragma once

#include "datafile/services/WorkPageKind.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TInfoObjectClass;

// One page of the main window's page list (the Go menu, the choice of the
// start-up page).
struct TWorkPageKindInfo
{
    TWorkPageKind WorkPageKind = wpkInfo;
    const TInfoObjectClass *InfoClass = nullptr;  // the record type of a wpkInfo page
    QString WorkPageCaption;
    int ImageIndex = -1;                          // in the shared small images
    QString GotoShortCut;                         // "Ctrl+1" form; empty for none
};

using TWorkPageKindInfoDynArray = QList<TWorkPageKindInfo>;

// Shows the pages of the main window; the main window and the navigator
// panes implement it.
class IWorkPageShower
{
public:
    virtual ~IWorkPageShower() = default;
    // Shows the page of a kind (for wpkInfo: of the record type AInfoTypeID).
    virtual void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) = 0;
    virtual void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) = 0;
};

// The main window as IWorkPageShower; nullptr before it exists and after it
// is gone (callers test for it).
IWorkPageShower *GetWorkPageShower();
// The main window registers itself (nullptr withdraws it).
void RegisterWorkPageShower(IWorkPageShower *AShower);

// The eleven record classes in the order of the page list and the New menus:
// contacts, events, tasks, diary, notes, sticky notes, passwords,
// registration codes, e-mail accounts, FTP accounts, favourite web addresses.
QList<const TInfoObjectClass *> GetWorkPageInfoClasses();

// The page list, built anew on every call: the record types this edition
// offers, in the order above (caption: the type's name, the diary's its
// module name; picture and shortcut: the type's own), then the search page
// ("Shift+Ctrl+F") and the recycle bin ("Shift+Ctrl+R"). In this edition:
// contacts, search, recycle bin.
TWorkPageKindInfoDynArray GetWorkPageKindInfos();
// The search page's entry: no record type, "Search", the search picture,
// no shortcut.
TWorkPageKindInfo GetAdvancedFindWorkPageKindInfo();
// The recycle bin's entry: no record type, "Recycle Bin", its picture, no
// shortcut.
TWorkPageKindInfo GetRecycleBinWorkPageKindInfo();
// The Today page's entry ("Today", "Ctrl+1") and the calendar's
// ("Calendar", no shortcut); no list of this edition uses them.
TWorkPageKindInfo GetTodayWorkPageKindInfo();
TWorkPageKindInfo GetCalendarWorkPageKindInfo();
