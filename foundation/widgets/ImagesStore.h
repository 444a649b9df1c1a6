/*
 * Gives each picture of the shared small-image list a named constexpr function, so callers ask by
 * meaning and the numbers live in one place. Several names share a number: a record type uses one
 * picture for a single record, for its all-records node and for that node selected. The recycle
 * bin shares 20 with the deleted-items defaults. Being constexpr, the functions can serve in
 * constant expressions such as case labels. TSchedulerImagesStore does the same for the calendar's
 * flag pictures.
 */
#pragma once

#include "foundation/widgets/DiaryIconKind.h"

// Fixed indexes into the program's shared list of small images; -1 is no
// image. Code never names a picture by number: it asks here.
class TImagesStore
{
public:
    // The deleted constructor leaves the class as a mere holder of its constants.
    TImagesStore() = delete;

    // Folder trees and the recycle bin
    static constexpr int DefaultImageIndexOfDeletedInfos() { return 20; }
    static constexpr int DefaultSelectedIndexOfDeletedInfos() { return 20; }
    static constexpr int DefaultImageIndexOfRootFolder() { return 43; }
    static constexpr int DefaultSelectedIndexOfRootFolder() { return 43; }
    static constexpr int DefaultImageIndexOfSubFolder() { return 18; }
    // The only pair whose selected picture differs from the normal one: a sub-folder shows 18, and
    // 19 when selected.
    static constexpr int DefaultSelectedIndexOfSubFolder() { return 19; }
    static constexpr int ImageIndexOfRecycleBin() { return 20; }

    // Record types: one record, the all-records node, that node selected
    static constexpr int ImageIndexOfContact() { return 21; }
    static constexpr int ImageIndexOfAllContacts() { return 21; }
    static constexpr int SelectedIndexOfAllContacts() { return 21; }
    static constexpr int ImageIndexOfEvent() { return 26; }
    static constexpr int ImageIndexOfAllEvents() { return 26; }
    static constexpr int SelectedIndexOfAllEvents() { return 26; }
    static constexpr int ImageIndexOfTask() { return 27; }
    static constexpr int ImageIndexOfAllTasks() { return 27; }
    static constexpr int SelectedIndexOfAllTasks() { return 27; }
    static constexpr int ImageIndexOfDiary() { return 25; }
    static constexpr int ImageIndexOfAllDiaries() { return 25; }
    static constexpr int SelectedIndexOfAllDiaries() { return 25; }
    static constexpr int ImageIndexOfNote() { return 36; }
    static constexpr int ImageIndexOfAllNotes() { return 36; }
    static constexpr int SelectedIndexOfAllNotes() { return 36; }
    static constexpr int ImageIndexOfStickyNote() { return 45; }
    static constexpr int ImageIndexOfAllStickyNotes() { return 45; }
    static constexpr int SelectedIndexOfAllStickyNotes() { return 45; }
    static constexpr int ImageIndexOfPassword() { return 37; }
    static constexpr int ImageIndexOfAllPasswords() { return 37; }
    static constexpr int SelectedIndexOfAllPasswords() { return 37; }
    static constexpr int ImageIndexOfSoftRegCode() { return 46; }
    static constexpr int ImageIndexOfAllSoftRegCodes() { return 46; }
    static constexpr int SelectedIndexOfAllSoftRegCodes() { return 46; }
    static constexpr int ImageIndexOfEmailAccount() { return 47; }
    static constexpr int ImageIndexOfAllEmailAccounts() { return 47; }
    static constexpr int SelectedIndexOfAllEmailAccounts() { return 47; }
    static constexpr int ImageIndexOfFTPAccount() { return 48; }
    static constexpr int ImageIndexOfAllFTPAccounts() { return 48; }
    static constexpr int SelectedIndexOfAllFTPAccounts() { return 48; }
    static constexpr int ImageIndexOfFavoriteURL() { return 39; }
    static constexpr int ImageIndexOfAllFavoriteURLs() { return 39; }
    static constexpr int SelectedIndexOfAllFavoriteURLs() { return 39; }

    // Pages and commands
    static constexpr int ImageIndexOfCopy() { return 8; }
    static constexpr int ImageIndexOfCalendar() { return 24; }
    static constexpr int ImageIndexOfVxToday() { return 35; }
    // Shares 43 with the root folder.
    static constexpr int ImageIndexOfOptionsSubType() { return 43; }
    static constexpr int ImageIndexOfAdvancedFind() { return 44; }

    // Priorities
    static constexpr int ImageIndexOfLowestPriority() { return 79; }
    static constexpr int ImageIndexOfLowPriority() { return 66; }
    // Normal priority has no picture. The other four numbers do not follow rank order, so a
    // priority cannot be turned into an index by arithmetic.
    static constexpr int ImageIndexOfNormalPriority() { return -1; }
    static constexpr int ImageIndexOfHighPriority() { return 65; }
    static constexpr int ImageIndexOfHighestPriority() { return 78; }

    // Diary entries: weather 53 to 57, moods 58 to 63; the general kind has
    // no picture.
    static constexpr int ImageIndexOfDiaryIconKind(TDiaryIconKind AKind)
    {
        // The pictures do not follow the enum order: dikCloudy is ordinal 1 but picture 54, and
        // dikPartlyCloudy is ordinal 2 but 53. So the index is not the ordinal plus a fixed
        // offset.
        switch (AKind) {
        case dikPartlyCloudy: return 53;
        case dikCloudy: return 54;
        case dikFine: return 55;
        case dikRain: return 56;
        case dikSnow: return 57;
        case dikHappy: return 58;
        case dikSad: return 59;
        case dikDoubt: return 60;
        case dikSigh: return 61;
        case dikIdea: return 62;
        case dikLove: return 63;
        case dikGeneral: break;
        }
        // Reached for dikGeneral and for any value cast to the enum outside its list; both give no
        // picture.
        return -1;
    }
};

// Fixed indexes into the calendar's flag pictures.
class TSchedulerImagesStore
{
public:
    TSchedulerImagesStore() = delete;

    // These count in the calendar's own flag pictures, so 0 and 1 here do not name pictures 0 and
    // 1 of TImagesStore.
    static constexpr int ImageIndexOfCalendarAttachmentFlag() { return 0; }
    static constexpr int ImageIndexOfCalendarTaskFlag() { return 1; }
};
