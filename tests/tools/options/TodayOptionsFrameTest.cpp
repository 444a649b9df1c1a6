/*
 * Checks that each setting on the Today page reaches the per-user general options row in the
 * database and is announced as okToday. After each save, the data file is closed and opened again,
 * so the assertions read what was stored rather than the object kept in memory. A second test
 * shows the page writes the row even when nothing changed. Whatever another page put into the
 * shared options object is then stored as well.
 */
#include "tests/tools/options/OptionsPageStoresTestSupport.h"

#include "tools/options/TodayOptionsFrame.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <functional>

namespace {

using TodayOptionsFrameTest = OptionsPageStoresTest;

// One case: a name for the trace, the edit made on the page, and a check on the row read back.
struct TTodayChange
{
    const char *Name;
    std::function<void(TTodayOptionsFrame &)> Change;
    std::function<bool(TGeneralFileOptions &)> Stored;
};

} // namespace

TEST_F(TodayOptionsFrameTest, EachChangeReachesTheFileRowAndIsAnnounced)
{
    const QList<TTodayChange> cases = {
        {"days", [](TTodayOptionsFrame &p) { p.edtShowDaysInToday->setValue(21); },
         [](TGeneralFileOptions &o) { return o.ShowDaysInToday() == 21; }},
        {"no due date", [](TTodayOptionsFrame &p) { p.cbShowNoEndTimeTaskInTodayTaskView->setChecked(false); },
         [](TGeneralFileOptions &o) { return !o.ShowNoEndTimeTaskInTodayTaskView(); }},
        {"completed", [](TTodayOptionsFrame &p) { p.cbHideCompletedTask->setChecked(true); },
         [](TGeneralFileOptions &o) { return o.HideCompletedTaskInTodayTaskView(); }},
        {"start date", [](TTodayOptionsFrame &p) { p.rbShowStartTimeInTaskList->setChecked(true); },
         [](TGeneralFileOptions &o) { return o.ShowStartTimeInTodayTaskList(); }},
    };
    for (const TTodayChange &change : cases) {
        SCOPED_TRACE(change.Name);
        // Each case starts from the default row, so an earlier case's stored change cannot satisfy
        // a later one.
        ResetStores();
        auto page = NewPage<TTodayOptionsFrame>();
        change.Change(*page);
        EXPECT_EQ(page->SaveData(), TOptionsKinds{okToday});
        // The page compares against what it last saved, so a second save announces nothing.
        EXPECT_TRUE(page->SaveData().IsEmpty());
        page.reset();
        // The row is read anew from the database, so the check below sees what was stored.
        ReopenFile();
        EXPECT_TRUE(change.Stored(*TFileOptions::Sole()->GeneralFileOptionsObj()));
        // A page loaded from the stored row shows it as it is, so saving announces nothing.
        EXPECT_TRUE(NewPage<TTodayOptionsFrame>()->SaveData().IsEmpty());
    }
}

TEST_F(TodayOptionsFrameTest, TheRowIsSavedEvenWithoutAChange)
{
    auto page = NewPage<TTodayOptionsFrame>();
    // What a page before this one wrote into the row's settings.
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetDayViewTimeScale(15);
    // No kind is announced, yet the row is still written.
    EXPECT_TRUE(page->SaveData().IsEmpty());
    page.reset();
    ReopenFile();
    // The 15 survives the reopen, so SaveData stored the row although it reported no change.
    EXPECT_EQ(TFileOptions::Sole()->GeneralFileOptionsObj()->DayViewTimeScale(), 15);
}
