/*
 * Checks, with the contact type registered as the default info type, which work pages this edition
 * lists, with their captions, images and shortcuts. It also checks which info types it supports
 * and that the work-page shower registry starts empty, returns what was registered and is cleared
 * by nullptr. Each test first builds a TEditionScope, which registers the type on construction and
 * resets it on destruction, so the setting ends with the test.
 */
#include "calendar/tasks/Task.h"
#include "datafile/services/MainWindowServices.h"
#include "foundation/widgets/ImagesStore.h"
#include "records/contacts/Contact.h"
#include "shell/workpage/WorkPageShower.h"

#include <gtest/gtest.h>

namespace {

// Scope guard for the default info type: it sets the contact class on construction and nullptr on
// destruction, so one test's edition never leaks into the next.
class TEditionScope
{
public:
    TEditionScope() { TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType()); }
    ~TEditionScope() { TAppSplitUtils::RegisterDefaultInfoType(nullptr); }
};

// Stub shower whose methods do nothing of use; only its address matters when the registry test
// stores and reads it back.
class TShower : public IWorkPageShower
{
public:
    void ShowWorkPage(TWorkPageKind, int) override {}
    void GetCurrWorkPageInfo(TWorkPageKind &AKind, int &AID) override
    {
        AKind = wpkRecycleBin;
        AID = 0;
    }
};

} // namespace

TEST(WorkPageShowerTest, ThisEditionListsContactsSearchAndTheRecycleBin)
{
    const TEditionScope edition;
    const TWorkPageKindInfoDynArray pages = GetWorkPageKindInfos();
    // ASSERT rather than EXPECT so the test stops before the at() calls below could run past a
    // shorter list.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages.at(0).WorkPageKind, wpkInfo);
    EXPECT_EQ(pages.at(0).InfoClass, &TContact::ClassType());
    EXPECT_EQ(pages.at(0).WorkPageCaption, QStringLiteral("Contacts"));
    EXPECT_EQ(pages.at(0).ImageIndex, TImagesStore::ImageIndexOfContact());
    // The cast reaches GotoShortCut through the info-object class of the contact type, the same
    // value the page entry must carry.
    EXPECT_EQ(pages.at(0).GotoShortCut, static_cast<const TInfoObjectClass &>(TContact::ClassType()).GotoShortCut());
    EXPECT_EQ(pages.at(1).WorkPageKind, wpkAdvancedFind);
    // The search page belongs to no record type, so its info class is null.
    EXPECT_EQ(pages.at(1).InfoClass, nullptr);
    EXPECT_EQ(pages.at(1).WorkPageCaption, QStringLiteral("Search"));
    EXPECT_EQ(pages.at(1).ImageIndex, 44);
    EXPECT_EQ(pages.at(1).GotoShortCut, QStringLiteral("Shift+Ctrl+F"));
    EXPECT_EQ(pages.at(2).WorkPageKind, wpkRecycleBin);
    EXPECT_EQ(pages.at(2).WorkPageCaption, QStringLiteral("Recycle Bin"));
    EXPECT_EQ(pages.at(2).ImageIndex, 20);
    EXPECT_EQ(pages.at(2).GotoShortCut, QStringLiteral("Shift+Ctrl+R"));

    // The single entries carry no shortcut; Today and the calendar exist
    // for no list of this edition.
    EXPECT_TRUE(GetAdvancedFindWorkPageKindInfo().GotoShortCut.isEmpty());
    EXPECT_EQ(GetTodayWorkPageKindInfo().ImageIndex, 35);
    EXPECT_EQ(GetTodayWorkPageKindInfo().GotoShortCut, QStringLiteral("Ctrl+1"));
    EXPECT_EQ(GetCalendarWorkPageKindInfo().ImageIndex, 24);
    // The info classes are not cut down to this edition's list: eleven of them stay, with the
    // contact class first.
    EXPECT_EQ(GetWorkPageInfoClasses().size(), 11);
    EXPECT_EQ(GetWorkPageInfoClasses().first(), &TContact::ClassType());
}

TEST(WorkPageShowerTest, OnlyTheContactTypeIsOfferedAndTheShowerMayBeMissing)
{
    const TEditionScope edition;
    EXPECT_TRUE(TAppSplitUtils::SupportsInfoType(TContact::ClassType()));
    EXPECT_FALSE(TAppSplitUtils::SupportsInfoType(TTask::ClassType()));
    EXPECT_FALSE(TAppSplitUtils::SupportsInfoType(TInfoObject::ClassType()));  // its base neither

    // Expects that no earlier test left a shower registered; the nullptr registration below
    // restores that state for later tests.
    EXPECT_EQ(GetWorkPageShower(), nullptr);
    TShower shower;
    RegisterWorkPageShower(&shower);
    EXPECT_EQ(GetWorkPageShower(), &shower);
    RegisterWorkPageShower(nullptr);
    EXPECT_EQ(GetWorkPageShower(), nullptr);
}
