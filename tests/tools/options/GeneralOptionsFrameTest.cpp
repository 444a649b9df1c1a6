/*
 * Checks the general options page, whose settings land in different stores: checkboxes under
 * section General, the backup folder through TOptions, the run-at-startup box as a startup shell
 * link, and the start-up page in the file's general options. Each change is saved and reported as
 * okGeneral once, and search and recycle-bin start-up pages keep no record type. The
 * reading-direction group hides in a left-to-right locale and keeps a stored mode it does not
 * offer, and the backup folder box takes no typing.
 */
#include "tests/tools/options/OptionsPageStoresTestSupport.h"

#include "tests/support/ReadOnlyBox.h"

#include "foundation/app/AppInfo.h"
#include "foundation/system/ShellUtils.h"
#include "records/contacts/Contact.h"
#include "tools/options/GeneralOptionsFrame.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <functional>

namespace {

class GeneralOptionsFrameTest : public OptionsPageStoresTest
{
protected:
    // The list entry of a page kind.
    static int EntryOf(TGeneralOptionsFrame &APage, TWorkPageKind AKind)
    {
        // The list's item data is an index into GetWorkPageKindInfos, so the kind is first found
        // in that array and then the list row carrying its index is looked up; the result is -1 if
        // either step finds nothing.
        const TWorkPageKindInfoDynArray infos = GetWorkPageKindInfos();
        for (int i = 0; i < infos.size(); ++i)
            if (infos[i].WorkPageKind == AKind)
                return APage.cbWorkPageList->findData(i);
        return -1;
    }
};

// Stored is a check rather than a key because each setting is read back from its own store.
struct TGeneralChange
{
    const char *Name;
    std::function<void(TGeneralOptionsFrame &)> Change;
    std::function<bool()> Stored;
};

} // namespace

TEST_F(GeneralOptionsFrameTest, EachChangeIsStoredAndAnnouncedOnce)
{
    const QList<TGeneralChange> cases = {
        {"tray", [](TGeneralOptionsFrame &p) { p.cbMinimizeToSystemTray->setChecked(true); },
         [] { return Stored("General", "MinimizeToSystemTray") == QLatin1String("1"); }},
        {"close", [](TGeneralOptionsFrame &p) { p.cbCloseButtonToMinimize->setChecked(true); },
         [] { return Stored("General", "MinimizeOnClose") == QLatin1String("1"); }},
        {"login", [](TGeneralOptionsFrame &p) { p.cbRequireLoginFromMinimum->setChecked(true); },
         [] { return Stored("General", "RequireLoginFromMinimum") == QLatin1String("1"); }},
        {"updates", [](TGeneralOptionsFrame &p) { p.cbCheckForUpdatesAtStartup->setChecked(false); },
         [] { return Stored("General", "CheckForUpdatesAtStartup") == QLatin1String("0"); }},
        {"instances", [](TGeneralOptionsFrame &p) { p.cbAllowMultipleInstances->setChecked(true); },
         [] { return Stored("General", "AllowMultipleInstances") == QLatin1String("1"); }},
        {"backup", [](TGeneralOptionsFrame &p) { p.cbAutoBackup->setChecked(false); },
         [] { return Stored("General", "AutoBackup") == QLatin1String("0"); }},
        {"backup folder",
         [](TGeneralOptionsFrame &p) { p.edtAutoBackupFolder->setText(TAppInfo::AppDataPath() + "Elsewhere/"); },
         [] { return TOptions::Sole()->GetAutoBackupPath(false) == TAppInfo::AppDataPath() + "Elsewhere/"; }},
        {"run at startup", [](TGeneralOptionsFrame &p) { p.cbRunOnWindowsStartup->setChecked(true); },
         [] { return TShellUtils::ShellLinkExists(slkStartup, TAppInfo::ProductName()); }},
        {"start-up page",
         [](TGeneralOptionsFrame &p) { p.cbWorkPageList->setCurrentIndex(EntryOf(p, wpkRecycleBin)); },
         [] { return TFileOptions::Sole()->GeneralFileOptionsObj()->StartupShowWorkPageKind() == wpkRecycleBin; }},
    };
    for (const TGeneralChange &change : cases) {
        SCOPED_TRACE(change.Name);
        // Each case starts from defaults, so only its own change differs.
        ResetStores();
        auto page = NewPage<TGeneralOptionsFrame>();
        EXPECT_TRUE(page->SaveData().IsEmpty());
        change.Change(*page);
        EXPECT_EQ(page->SaveData(), TOptionsKinds{okGeneral});
        EXPECT_TRUE(change.Stored());
        // The page compares with what it saved last.
        EXPECT_TRUE(page->SaveData().IsEmpty());
        // A page opened on the saved state has nothing to write either.
        EXPECT_TRUE(NewPage<TGeneralOptionsFrame>()->SaveData().IsEmpty());
    }
}

TEST_F(GeneralOptionsFrameTest, SearchPageOrRecycleBinAsStartupPageKeepNoRecordType)
{
    for (const TWorkPageKind kind : {wpkAdvancedFind, wpkRecycleBin}) {
        SCOPED_TRACE(int(kind));
        auto page = NewPage<TGeneralOptionsFrame>();
        // Guards against -1, which would leave the list without a current entry.
        const int entry = EntryOf(*page, kind);
        ASSERT_GE(entry, 0);
        page->cbWorkPageList->setCurrentIndex(entry);
        EXPECT_EQ(page->SaveData(), TOptionsKinds{okGeneral});
        // For these two kinds the stored record type is expected to be empty.
        EXPECT_EQ(TFileOptions::Sole()->GeneralFileOptionsObj()->StartupShowInfoTypeGUIDString(), QString());
        // The file options are saved and the page is dropped before reopening, so the checks below
        // read what the file held.
        ASSERT_TRUE(TFileOptions::Sole()->Save());
        page.reset();
        ReopenFile();

        // Read back, the empty record type gives way to the default one; the
        // page still knows its entry.
        EXPECT_EQ(TFileOptions::Sole()->GeneralFileOptionsObj()->StartupShowWorkPageKind(), kind);
        EXPECT_EQ(NewPage<TGeneralOptionsFrame>()->cbWorkPageList->currentIndex(), entry);
    }
    // The record list again stores its record type.
    auto page = NewPage<TGeneralOptionsFrame>();
    // Picking the record list again makes the page store a record type, here the contact type's
    // GUID.
    page->cbWorkPageList->setCurrentIndex(EntryOf(*page, wpkInfo));
    EXPECT_EQ(page->SaveData(), TOptionsKinds{okGeneral});
    EXPECT_EQ(TFileOptions::Sole()->GeneralFileOptionsObj()->StartupShowInfoTypeGUIDString(),
              static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeGUIDString());
}

TEST_F(GeneralOptionsFrameTest, ReadingDirectionShowsOnlyForRightToLeftLanguagesAndAModeNotOfferedStays)
{
    // Mode 3 is a mode that neither button stands for, so both buttons stay unchecked below.
    TOptions::Sole()->SetBiDiMode(3);
    auto page = NewPage<TGeneralOptionsFrame>();
    // The test runs in an English locale.
    EXPECT_TRUE(page->rgBiDiMode->isHidden());
    EXPECT_FALSE(page->rbLeftToRight->isChecked());
    EXPECT_FALSE(page->rbRightToLeft->isChecked());
    // Left untouched, the hidden group writes nothing, so the mode it does not offer survives.
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(TOptions::Sole()->GetBiDiMode(), 3);
    // Choosing right-to-left replaces that mode, and it is stored as 1.
    page->rbRightToLeft->setChecked(true);
    EXPECT_EQ(page->SaveData(), TOptionsKinds{okGeneral});
    EXPECT_EQ(Stored("General", "BiDiMode"), QStringLiteral("1"));
}

// The automatic-backup folder is chosen through its "..." button only, and
// its box shows so; nothing typed at it reaches the options.
TEST_F(GeneralOptionsFrameTest, TheBackupFolderBoxLooksReadOnly)
{
    auto page = NewPage<TGeneralOptionsFrame>();
    page->show();
    // The shown folder is kept so the test can show that typing leaves the option unchanged.
    const QString folder = page->edtAutoBackupFolder->text();
    ASSERT_FALSE(folder.isEmpty());
    // Tries typing into the box and checks that it shows as read-only.
    ExpectTakesNoTypingAndLooksReadOnly(page->edtAutoBackupFolder);
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(TOptions::Sole()->GetAutoBackupPath(false), folder);
}
