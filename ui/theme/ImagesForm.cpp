/*
 * Creates the program's shared picture lists and records the newest form in a file-level pointer
 * that Current returns. The small main list is filled in order from theme icon names, so each
 * name's position is the index other code uses. The two navigation lists share one name sequence
 * at 24 and 16 pixels, and the scheduler list holds two flags. The destructor clears the pointer
 * only while it still points at this form, so destroying an older form leaves a newer one
 * reachable.
 */
#include "ui/theme/ImagesForm.h"

#include "platform/graphics/ImageList.h"
#include "ui/theme/KwIconTheme.h"

namespace {
// Null until the first form is built, and again after the current one is destroyed.
TImagesForm *g_currentImagesForm = nullptr;
} // namespace

TImagesForm::TImagesForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setObjectName(QStringLiteral("ImagesForm"));
    ilSmallMain = new TImageList(this, 16, 16);
    // The list filled next is addressed purely by position. Inserting or removing a name shifts
    // every later index, so "edit-copy" must stay at 8 for ImageIndexOfCopy.
    ilSmallMain->setObjectName(QStringLiteral("ilSmallMain"));
    // Index by index; the numbers that TImagesStore names are marked.
    TkwIconTheme::Fill(*ilSmallMain, {
        "document-new",            // 0
        "document-open",           // 1
        "document-save",           // 2
        "document-save-as",        // 3
        "document-print",          // 4
        "document-print-preview",  // 5
        "document-properties",     // 6
        "edit-cut",                // 7
        "edit-copy",               // 8 ImageIndexOfCopy
        "edit-paste",              // 9
        "edit-delete",             // 10
        "edit-select-all",         // 11
        "edit-undo",               // 12
        "edit-redo",               // 13
        "edit-find",               // 14
        "view-refresh",            // 15
        "help-contents",           // 16
        "help-about",              // 17
        "folder",                  // 18 sub-folder
        "folder-open",             // 19 sub-folder, selected
        "user-trash",              // 20 recycle bin, deleted records
        "view-pim-contacts",       // 21 contacts
        "list-add",                // 22
        "document-edit",           // 23
        "view-calendar",           // 24 calendar
        "view-pim-journal",        // 25 diary
        "appointment-new",         // 26 events
        "view-pim-tasks",          // 27 tasks
        "go-first",                // 28
        "go-previous",             // 29
        "go-next",                 // 30
        "go-last",                 // 31
        "go-up",                   // 32
        "go-down",                 // 33
        "go-home",                 // 34
        "view-pim-summary",        // 35 Today
        "view-pim-notes",          // 36 notes
        "dialog-password",         // 37 passwords
        "configure",               // 38
        "bookmarks",               // 39 favourite web addresses
        "mail-send",               // 40
        "internet-web-browser",    // 41
        "document-import",         // 42
        "folder-documents",        // 43 folder root, options pages
        "system-search",           // 44 search
        "knotes",                  // 45 sticky notes
        "document-encrypt",        // 46 software registration codes
        "mail-message",            // 47 e-mail accounts
        "network-server",          // 48 FTP accounts
        "document-export",         // 49
        "view-sort-ascending",     // 50
        "view-sort-descending",    // 51
        "view-filter",             // 52
        "weather-few-clouds",      // 53 partly cloudy
        "weather-clouds",          // 54 cloudy
        "weather-clear",           // 55 fine
        "weather-showers",         // 56 rain
        "weather-snow",            // 57 snow
        "face-smile",              // 58 happy
        "face-sad",                // 59 sad
        "face-uncertain",          // 60 doubt
        "face-plain",              // 61 sigh
        "help-hint",               // 62 idea
        "face-kiss",               // 63 love
        "view-list-details",       // 64
        "arrow-up",                // 65 high priority
        "arrow-down",              // 66 low priority
        "view-list-text",          // 67
        "view-list-tree",          // 68
        "preferences-desktop-notification-bell",  // 69
        "mail-attachment",         // 70 attachment flag
        "user-identity",           // 71
        "system-users",            // 72
        "object-locked",           // 73
        "network-connect",         // 74
        "network-disconnect",      // 75
        "window-close",            // 76
        "application-exit",        // 77
        "arrow-up-double",         // 78 highest priority
        "arrow-down-double",       // 79 lowest priority
    });

    // One picture per navigation panel, in TNavBarPanelKind order.
    const std::initializer_list<const char *> panels = {
        "view-pim-summary", "view-calendar",   "view-pim-contacts", "appointment-new",
        "view-pim-tasks",   "view-pim-journal", "view-pim-notes",   "knotes",
        "dialog-password",  "bookmarks",        "system-search",    "user-trash",
    };
    ilNavBarImages = new TImageList(this, 24, 24);
    ilNavBarImages->setObjectName(QStringLiteral("ilNavBarImages"));
    // Both sizes get the same twelve names, so a panel has the same picture in each list; index 2
    // is contacts in both.
    TkwIconTheme::Fill(*ilNavBarImages, panels);
    ilNavBarSmallImages = new TImageList(this, 16, 16);
    ilNavBarSmallImages->setObjectName(QStringLiteral("ilNavBarSmallImages"));
    TkwIconTheme::Fill(*ilNavBarSmallImages, panels);

    ilScheduler = new TImageList(this, 16, 16);
    ilScheduler->setObjectName(QStringLiteral("ilScheduler"));
    // Index 0 is the attachment flag and index 1 is the task flag.
    TkwIconTheme::Fill(*ilScheduler, {"mail-attachment", "view-pim-tasks"});

    // Set only after every list is filled. A form built later replaces this one here.
    g_currentImagesForm = this;
}

TImagesForm::~TImagesForm()
{
    if (g_currentImagesForm == this)
        g_currentImagesForm = nullptr;
}

TImagesForm *TImagesForm::Current()
{
    return g_currentImagesForm;
}
