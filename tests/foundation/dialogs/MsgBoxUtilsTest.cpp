// Message boxes and window helpers in a program without windows (a
// QCoreApplication only): nothing shows, nothing crashes.
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/dialogs/MsgBoxWithDontShowAgainOptionUtils.h"
#include "foundation/widgets/UIUtils.h"

#include <gtest/gtest.h>

namespace {

// Counts how often a dialog would be run; answering 0 never matters here, because the expected
// count is zero.
class TCountingPresenter : public IkwDialogPresenter
{
public:
    int Calls = 0;
    int Exec(QDialog *) override
    {
        ++Calls;
        return 0;
    }
};

TEST(MsgBoxWithoutWindowsTest, BoxesAnswerNoneWithoutShowing)
{
    TCountingPresenter presenter;
    // Installed as the global presenter so any dialog the helpers run goes through it, and
    // uninstalled at the end so later tests see no presenter.
    TkwDialogPresenter::Install(&presenter);
    TMsgBoxUtils::ShowInfo(QStringLiteral("info"));
    EXPECT_FALSE(TMsgBoxUtils::ShowYesNo(QStringLiteral("yes?"), mbrYes));
    EXPECT_FALSE(TMsgBoxUtils::ShowRetryCancel(QStringLiteral("retry?")));
    EXPECT_EQ(TMsgBoxUtils::ShowYesNoCancel(QStringLiteral("which?")), mbrNone);
    bool dontShowAgain = true;
    EXPECT_EQ(TMsgBoxWithDontShowAgainOptionUtils::ShowYesNoCancel(QStringLiteral("which?"), dontShowAgain), mbrNone);
    // When no box shows, the caller's flag is left as it was, not reset.
    EXPECT_TRUE(dontShowAgain);
    // Zero calls shows that every box answered without running a dialog at all.
    EXPECT_EQ(presenter.Calls, 0);
    TkwDialogPresenter::Install(nullptr);
}

TEST(UIUtilsWithoutWindowsTest, BusyCursorAndFocusQueriesDoNothing)
{
    int runs = 0;
    // The callback form still runs its work exactly once; DoBusy(true) and DoBusy(false) run
    // nothing.
    TUIUtils::DoBusy([&] { ++runs; });
    TUIUtils::DoBusy(true);
    TUIUtils::DoBusy(false);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(TUIUtils::MainForm(), nullptr);
    EXPECT_EQ(TUIUtils::GetOwner(nullptr, aoActiveForm), nullptr);
    EXPECT_EQ(TUIUtils::GetSelTextState(), stsNoCaret);
    EXPECT_EQ(TUIUtils::GetWorkAreaHeight(), 0);
    TUIUtils::PostEditValueOfActiveControl();
}

} // namespace
