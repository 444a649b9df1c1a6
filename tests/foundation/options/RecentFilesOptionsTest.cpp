/*
 * Tests how recent files are written to and read from the "RecentFiles" section of an in-memory
 * INI file. Each test builds a TRecentFilesOptions over the fixture's FIni and a program folder,
 * then saves a TRecentFilesList into it or loads one back. Position one of the list is stored
 * under MRU1. A path inside the program folder is stored relative to that folder and gets the
 * folder given at load time put back in front of it.
 */
#include "foundation/options/RecentFilesOptions.h"

#include "foundation/options/RecentFilesList.h"
#include "platform/ini/MemIniFile.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {

class RecentFilesOptionsTest : public ::testing::Test
{
protected:
    // Starts empty in each test; tests that need earlier content fill it with SetText first.
    TMemIniFile FIni;
};

} // namespace

TEST_F(RecentFilesOptionsTest, PositionOneEndsOnTopAndOldKeysAreRead)
{
    // MRU2 is empty, so the older key File2 supplies the second file; MRU6 lies past the maximum
    // of 5 and is never read.
    FIni.SetText(S("[RecentFiles]\nMRU1=/data/a.vktw\nMRU2=\nFile2=/data/old.vktw\nMRU3=/data/c.vktw\n"
                   "MRU6=/data/beyond.vktw\n"));
    TRecentFilesList list;
    TRecentFilesOptions(FIni, S("/opt/book/")).LoadRecentFiles(list, 5);
    // The count passed to LoadRecentFiles also becomes the list's maximum.
    EXPECT_EQ(list.MaxCount(), 5);
    EXPECT_EQ(list.Files(), QStringList({S("/data/a.vktw"), S("/data/old.vktw"), S("/data/c.vktw")}));
}

TEST_F(RecentFilesOptionsTest, SavingFewerFilesDeletesTheKeysBeyond)
{
    // Five MRU keys are on disk but only three files will be saved; File5 is an older-style key.
    FIni.SetText(S("[RecentFiles]\nMRU1=/x\nMRU2=/y\nMRU3=/z\nMRU4=/old4\nMRU5=/old5\nFile5=/older5\n"));
    TRecentFilesList list;
    list.SetMaxCount(5);
    // Each Add puts its file on top, so "/a", added last, becomes MRU1.
    for (const char *file : {"/c", "/b", "/a"})
        list.Add(S(file));
    TRecentFilesOptions(FIni, S("/opt/book/")).SaveRecentFiles(list, 5);
    // MRU4 and MRU5 are deleted, while File5, not an MRU key, is left in place.
    EXPECT_EQ(FIni.ReadSectionValues(S("RecentFiles")),
              QStringList({S("MRU1=/a"), S("MRU2=/b"), S("MRU3=/c"), S("File5=/older5")}));
}

TEST_F(RecentFilesOptionsTest, AFileInsideTheProgramFolderTravelsWithIt)
{
    TRecentFilesList list;
    list.Add(S("/home/anna/book.vktw"));
    list.Add(S("/media/stick/Book/Data/My.vktw"));
    // The file under the program folder is added last, so it is MRU1 and is stored without the
    // folder prefix; the other keeps its full path.
    TRecentFilesOptions(FIni, S("/media/stick/Book/")).SaveRecentFiles(list, 5);
    EXPECT_EQ(FIni.ReadString(S("RecentFiles"), S("MRU1"), QString()), S("Data/My.vktw"));
    EXPECT_EQ(FIni.ReadString(S("RecentFiles"), S("MRU2"), QString()), S("/home/anna/book.vktw"));

    // Same INI, different program folder, as when the whole folder has been moved elsewhere.
    TRecentFilesOptions moved(FIni, S("/media/other/Book/"));
    // GetRecentFile gives the stored text as it is, and an empty string for a position with no
    // key.
    EXPECT_EQ(moved.GetRecentFile(1), S("Data/My.vktw"));
    EXPECT_EQ(moved.GetRecentFile(7), QString());
    TRecentFilesList loaded;
    moved.LoadRecentFiles(loaded, 5);
    // Loading puts the new program folder in front of the relative entry only; the full path is
    // kept.
    EXPECT_EQ(loaded.Files(), QStringList({S("/media/other/Book/Data/My.vktw"), S("/home/anna/book.vktw")}));
}

// A folder whose name differs from the program folder's only by letter case
// is another folder: its files keep their full paths and come back there.
TEST_F(RecentFilesOptionsTest, AFolderThatDiffersOnlyByLetterCaseIsAnotherFolder)
{
    TRecentFilesList list;
    list.Add(S("/opt/BOOK/Data/Other.vktw"));
    list.Add(S("/opt/Book/Data/Mine.vktw"));
    list.Add(S("/opt/book/Data/Inside.vktw"));
    TRecentFilesOptions options(FIni, S("/opt/book/"));
    // Only the folder spelled exactly like the program folder is made relative.
    options.SaveRecentFiles(list, 5);
    EXPECT_EQ(FIni.ReadSectionValues(S("RecentFiles")),
              QStringList({S("MRU1=Data/Inside.vktw"), S("MRU2=/opt/Book/Data/Mine.vktw"),
                           S("MRU3=/opt/BOOK/Data/Other.vktw")}));
    TRecentFilesList loaded;
    options.LoadRecentFiles(loaded, 5);
    // Loading gives back the same three paths in the same order.
    EXPECT_EQ(loaded.Files(), list.Files());
}

TEST_F(RecentFilesOptionsTest, TheMaximumCutsTheList)
{
    TRecentFilesList list;
    list.SetMaxCount(9);
    for (const char *file : {"/5", "/4", "/3", "/2", "/1"})
        list.Add(S(file));
    TRecentFilesOptions options(FIni, S("/opt/"));
    // Saving with a maximum of 3 trims the list object itself as well as limiting the keys
    // written.
    options.SaveRecentFiles(list, 3);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(FIni.ReadSection(S("RecentFiles")), QStringList({S("MRU1"), S("MRU2"), S("MRU3")}));
}
