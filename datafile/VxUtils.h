#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class TImageComboBoxProperties;

// The record groups that can carry a module password.
enum TVxModuleKind : int { mkDiary, mkNotes, mkPasswordManager };

// The panels of the main window's navigation bar.
enum TNavBarPanelKind : int {
    nbpkToday,
    nbpkCalendar,
    nbpkContacts,
    nbpkEvents,
    nbpkTasks,
    nbpkDiary,
    nbpkNotes,
    nbpkStickyNotes,
    nbpkPasswordManager,
    nbpkFavoriteURLs,
    nbpkSearch,
    nbpkRecycleBin
};

// One record type as the record-type lists show it.
struct TInfoTypeIconItem
{
    QString Name;       // the type's name
    int InfoTypeID;     // its record type ID in the open file
    int ImageIndex;     // its picture in the shared small images
};

// What several windows need about the open data file (TVxDBFileBase::Sole).
class TVxUtils
{
public:
    TVxUtils() = delete;

    // Splits a data source into server and database file
    // (TDBUtils::ExtractDataSource). For a local file user name and password
    // are empty; for a server file they are the credentials remembered for
    // that server and file (TVxRememberedPasswordManager), empty when none
    // are. The credentials are never part of the text.
    static void ExtractDataSource(const QString &ADataSource, QString &AServer, QString &ADatabaseFile,
                                  QString &AUsername, QString &AUserPassword);

    // The stored form of a user password (column C_Password of T_User): AES
    // with a 128-bit key over the UTF-8 bytes of the password, as
    // hexadecimal text; the key text is the platform setting
    // UserPasswordKeyText. An empty password gives an empty text.
    static QString EncryptPassword(const QString &APassword);
    // The reverse; an empty text for anything that is not such cipher text.
    static QString DecryptPassword(const QString &APassword);

    // The registered data-file class's default extension (with its dot)
    // followed by "bak"; EInvalidOperation when no class is registered.
    static QString GetDefaultBackupFileExt();
    static QString GetDefaultBackupFileExtWithoutDot();

    // Whether the file's extension (letter case ignored) is one of the data
    // files of the older, Access-based generation: ".vxf", ".vkt" and those
    // of the maker's other products of that generation.
    static bool VxDBFileExtMatches(const QString &AFileName);

    // Clears the image combo box's items and adds one per active user of the
    // open file, ordered by display name: description = the full name, or
    // the user name when it is empty; value = the user's key. The drop-down
    // shows as many rows as there are users, at most 10. EInvalidOperation
    // when no file is open.
    static void FillUserList(TImageComboBoxProperties &AProperties);
    // Clears the items and adds one per record type of the open file, in
    // the record-type manager's order: description = the type's name,
    // value = its record type ID, image = its picture. No items while no
    // file is open or before the records layer registered its list.
    static void FillInfoTypeIconList(TImageComboBoxProperties &AItems);
    // The record types as the records layer lists them (it registers the
    // function at start-up; an empty one withdraws it).
    using TInfoTypeIconListProvider = std::function<QList<TInfoTypeIconItem>()>;
    static void RegisterInfoTypeIconListProvider(TInfoTypeIconListProvider AProvider);

    // For a super user on a shared file whose settings hide other users'
    // private data: the source filter limited to the user's own and public
    // rows; otherwise the source filter unchanged.
    static QString ApplyHideOtherUsersPrivateDataFilter(const QString &ASourceFilter);
    // On a shared file whose settings hide other users' tasks: the source
    // filter limited to the user's own rows; otherwise unchanged.
    static QString ApplyHideOtherUsersTasksFilter(const QString &ASourceFilter);

    // The minimised program waits for the file password before it shows
    // itself again.
    static bool AppLocked();
    // False in this edition.
    static bool CanSetIsPureFirebirdFileOption() { return false; }

    // The caption of the module's navigation panel; empty for another value.
    static QString GetModuleName(TVxModuleKind AModule);
    // True for the panels this edition offers: contacts, search, recycle bin.
    static bool GetNavBarPanelActive(TNavBarPanelKind APanel);
};

// Start-up routines of the program.

// The first character of AFormat that is punctuation (connector, dash,
// brackets, quotes, other) or a separator (space, no-break space, line,
// paragraph); ADefault when there is none.
QChar FirstSeparatorChar(const QString &AFormat, QChar ADefault);
// Repairs the locale's date and time separators: when the short date format
// does not show the date separator (neither the separator itself nor the
// format's "/" that stands for it), the separator becomes the first
// separator character of the format (the current one when it has none); the
// same for the short time format and the time separator (":"). Then the
// calendar controls' first day of the week follows the option
// FirstDayOfWeek ([Calendar], default 7). Null variants already convert to
// zero or an empty text here.
void RepairLocaleSettings();
// Gives the calendar controls their start of week from the options' weekday
// (1 = Monday ... 7 = Sunday): 7 is passed as 0, every other value as it is.
void SetSchedulerFirstDayOfWeek(int ADay);
