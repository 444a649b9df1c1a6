#pragma once

#include "datafile/services/HelpManager.h"
#include "datafile/services/OptionsSubType.h"

#include <QtCore/QString>

class IAppStatusShower;
class IVxDBFileMgrClient;
class TDomainClass;

// What the data-file layer needs of the main window and the record views.
// The main window registers its implementation when it starts; until then
// every answer is that of a program with no window: no status shower, no
// caption to update, no default layouts.
class IMainWindowServices
{
public:
    virtual ~IMainWindowServices() = default;
    virtual IVxDBFileMgrClient *GetDBFileMgrClient() = 0;
    virtual IAppStatusShower *GetAppStatusShower() = 0;
    // The application title changed (UpdateApplicationTitle): the main
    // window's caption and the tray icon's hint take it.
    virtual void UpdateApplicationTitle() = 0;
    // The default grid layout (XML text) of the calendar's task pane.
    virtual QString GetCalendarTaskPaneDefaultGridViewSetting() = 0;
    // The caption of a navigation panel ("pnlDiary", "pnlNote",
    // "pnlPassword"): the name of a protected module in the current language.
    virtual QString GetNavigationPanelCaption(const QString &APanelName) = 0;
    // A new file was reopened through this computer's database server as
    // its administrator: the main window opens the user management once the
    // current command is over.
    virtual void PostOpenUserManagement() = 0;
};

class TMainWindowServices
{
public:
    TMainWindowServices() = delete;
    // The registered implementation, or nullptr.
    static IMainWindowServices *Get();
    // Not owned; nullptr withdraws it.
    static void Register(IMainWindowServices *AServices);
};

// The main window as the status shower; nullptr while there is none.
IAppStatusShower *GetAppStatusShower();
// Sets the application title (QCoreApplication::applicationName): with an
// open data file its file name (on a server: the catalogue's
// ConnectToServerInfoFmt of the login user and the server's data source of
// that file name), " - " and the product name; else the product name alone.
// Then the main window, when there is one, shows it.
void UpdateApplicationTitle();

// What this edition offers: one record type (the contacts; the program
// registers the record class at start-up, since the record classes live
// above this layer) and every options page except those of the Today page
// and the desktop notes.
class TAppSplitUtils
{
public:
    TAppSplitUtils() = delete;
    // The record type of the default page; nullptr before it is registered.
    static const TDomainClass *GetDefaultInfoType();
    // True only for the edition's record type itself (not a class derived
    // from it).
    static bool SupportsInfoType(const TDomainClass &AInfoType);
    // False for ostToday and ostStickyNote, true for every other page.
    static bool SupportsOptionsSubType(TOptionsSubType ASubType);
    // The edition's record type (nullptr withdraws it).
    static void RegisterDefaultInfoType(const TDomainClass *AInfoType);
};

class TCalendarTaskPaneDefaults
{
public:
    TCalendarTaskPaneDefaults() = delete;
    // The default layout (XML text) of the calendar's task pane for a new
    // file's settings row: the main window's answer (the task pane frame's
    // own grid), empty without a main window; the reader of a stored layout
    // then falls back to its own default.
    static QString GetDefaultGridViewSetting();
};

// The English captions of the navigation panels, the names of the protected
// modules when no main window answers: "Diary", "Notes", "Password Manager".
QString NavigationPanelCaption(const QString &APanelName);
