/*
 * Tests TMsgBoxWithDontShowAgainOptionUtils on two paths. While a TkwUiServices is registered,
 * each helper calls KwMessageDlgWithDontShowAgain once with a message type and button set, hands
 * over the caller's flag, and maps the form's modal result to its own return value; no box goes
 * through the presenter then. With no services registered, a QMessageBox with a check box goes
 * through the presenter. That box starts ticked as the flag is, and the check box state is written
 * back when the box is answered but not when its owner is deleted. The fixture installs a
 * TBoxAnswerer and a TSpyUiServices and removes both in TearDown.
 */
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/ModalResult.h"
#include "foundation/dialogs/MsgBoxWithDontShowAgainOptionUtils.h"
#include "tests/foundation/gui/GuiTestSupport.h"
#include "tests/foundation/gui/MessageBoxTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace MsgBoxWithDontShowAgainOptionUtilsTests {

namespace {

using TUtils = TMsgBoxWithDontShowAgainOptionUtils;
// The spy's FormMsg is compared with this to show the text reaches the form unchanged.
const QString Text = QStringLiteral("Delete it?");

class DontShowAgainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TkwDialogPresenter::Install(&Presenter);
        TkwUiServices::Register(&Services);
    }
    void TearDown() override
    {
        TkwDialogPresenter::Install(nullptr);
        TkwUiServices::Register(nullptr);
    }

    TBoxAnswerer Presenter;
    TSpyUiServices Services;
};

// --- Through the window layer's message form

struct TFormCase
{
    const char *Name;
    std::function<int(bool &)> Show;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    // FormAnswer is the modal result the spy's form returns; Expected is the helper's result after
    // mapping it.
    int FormAnswer;
    int Expected;
    friend void PrintTo(const TFormCase &c, std::ostream *os) { *os << c.Name; }
};

class DontShowAgainFormTest : public DontShowAgainTest, public ::testing::WithParamInterface<TFormCase>
{
};

TEST_P(DontShowAgainFormTest, PassesKindAndButtonsAndWritesTheCheckBoxBack)
{
    const TFormCase &c = GetParam();
    Services.FormAnswer = c.FormAnswer;
    // The spy ticks the flag whatever came in. With the caller's false passed in and true read
    // back, both directions of the flag are shown.
    Services.TickOnShow = true;
    bool dontShowAgain = false;
    EXPECT_EQ(c.Show(dontShowAgain), c.Expected);
    ASSERT_EQ(Services.FormCalls, 1);
    EXPECT_EQ(Services.FormMsg, Text);
    EXPECT_EQ(Services.FormType, c.Type);
    EXPECT_EQ(Services.FormButtons, c.Buttons);
    EXPECT_FALSE(Services.FormDontShowAgainIn);
    EXPECT_TRUE(dontShowAgain);
    // No exec means the fallback box was not shown as well.
    EXPECT_EQ(Presenter.ExecCount, 0);
}

// Information and warning forms get an OK button only, and the question forms get mtConfirmation.
// ShowYesNo passed mbrNo still sends the same Yes/No buttons and answers false on mrNo. For
// Yes/No/Cancel, mrCancel and mrNo map to mbrCancel and mbrNo, and a result outside the three
// buttons, here mrClose, maps to mbrNone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DontShowAgainFormTest,
    ::testing::Values(
        TFormCase{"Info", [](bool &b) { TUtils::ShowInfo(Text, b); return 0; }, mtInformation,
                  MsgDlgButtons({mbOK}), mrOk, 0},
        TFormCase{"Warning", [](bool &b) { TUtils::ShowWarning(Text, b); return 0; }, mtWarning,
                  MsgDlgButtons({mbOK}), mrOk, 0},
        TFormCase{"YesNoYes", [](bool &b) { return int(TUtils::ShowYesNo(Text, b)); }, mtConfirmation,
                  MsgDlgButtons({mbYes, mbNo}), mrYes, 1},
        TFormCase{"YesNoNoDespiteDefaultNo", [](bool &b) { return int(TUtils::ShowYesNo(Text, b, mbrNo)); },
                  mtConfirmation, MsgDlgButtons({mbYes, mbNo}), mrNo, 0},
        TFormCase{"YesNoCancelCancel", [](bool &b) { return int(TUtils::ShowYesNoCancel(Text, b)); },
                  mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel}), mrCancel, mbrCancel},
        TFormCase{"YesNoCancelNo", [](bool &b) { return int(TUtils::ShowYesNoCancel(Text, b)); }, mtConfirmation,
                  MsgDlgButtons({mbYes, mbNo, mbCancel}), mrNo, mbrNo},
        TFormCase{"YesNoCancelOtherAnswer", [](bool &b) { return int(TUtils::ShowYesNoCancel(Text, b)); },
                  mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel}), mrClose, mbrNone}),
    [](const ::testing::TestParamInfo<TFormCase> &info) { return std::string(info.param.Name); });

// The form's owner is the passed widget, else the active window, as in the plain message boxes.
TEST_F(DontShowAgainTest, OwnerIsThePassedWidgetElseTheActiveWindow)
{
    bool dontShowAgain = false;
    QWidget passed;
    TUtils::ShowInfo(Text, dontShowAgain, &passed);
    EXPECT_EQ(Services.FormOwner, &passed);

    QWidget active;
    ASSERT_TRUE(ShowAndActivate(active));
    TUtils::ShowInfo(Text, dontShowAgain);
    EXPECT_EQ(Services.FormOwner, &active);
}

// --- Without the window layer: a plain box with the check box

TEST_F(DontShowAgainTest, FallbackBoxWritesTheTickedCheckBoxBack)
{
    TkwUiServices::Register(nullptr);
    // The answerer ticks the check box during the show; Seen.Checked records the state before
    // that, so false here means the box started unticked like the flag.
    Presenter.SetCheckBox = true;
    Presenter.ClickButton = QMessageBox::Yes;
    bool dontShowAgain = false;
    EXPECT_TRUE(TUtils::ShowYesNo(Text, dontShowAgain));
    EXPECT_TRUE(dontShowAgain);
    EXPECT_TRUE(Presenter.Seen.HasCheckBox);
    EXPECT_FALSE(Presenter.Seen.Checked);
    EXPECT_EQ(Presenter.Seen.CheckBoxText, TkwRSStore::Sole()->MsgDlgDontShowAgain());
    EXPECT_EQ(Presenter.Seen.Icon, QMessageBox::Question);
    EXPECT_EQ(Presenter.Seen.Buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Presenter.Seen.Default, QMessageBox::Yes);
}

// The flag is true, so the box starts ticked. The answerer unticks it and presses Escape: the
// result is mbrCancel and the flag is written back as false even though no button was clicked.
TEST_F(DontShowAgainTest, FallbackBoxStartsAsTheBooleanAndWritesBackOnEscape)
{
    TkwUiServices::Register(nullptr);
    Presenter.SetCheckBox = false;
    Presenter.How = TBoxAnswer::Escape;
    bool dontShowAgain = true;
    EXPECT_EQ(TUtils::ShowYesNoCancel(Text, dontShowAgain), mbrCancel);
    EXPECT_TRUE(Presenter.Seen.Checked);
    EXPECT_FALSE(dontShowAgain);
}

// The owner goes while the box shows and takes it along: answered as closed,
// the caller's flag as it was.
TEST_F(DontShowAgainTest, FallbackBoxWhoseOwnerGoesAnswersAsClosed)
{
    TkwUiServices::Register(nullptr);
    // Not deleted in the test: the destroyer frees the owner inside the box's modal loop.
    auto *owner = new QWidget;
    owner->show();
    TOwnerDestroyer destroyer(owner);
    bool dontShowAgain = true;
    EXPECT_EQ(TUtils::ShowYesNoCancel(Text, dontShowAgain, mbrYes, owner), mbrCancel);
    EXPECT_TRUE(destroyer.DialogWentWithOwner);
    // The box went with its owner, so the caller's true flag is left as it was.
    EXPECT_TRUE(dontShowAgain);
}

TEST_F(DontShowAgainTest, FallbackInformationBox)
{
    TkwUiServices::Register(nullptr);
    bool dontShowAgain = false;
    // With SetCheckBox unset the answerer leaves the check box alone, so the flag stays false
    // after OK.
    TUtils::ShowInfo(Text, dontShowAgain);
    EXPECT_EQ(Presenter.Seen.Icon, QMessageBox::Information);
    EXPECT_EQ(Presenter.Seen.Buttons, QMessageBox::Ok);
    EXPECT_FALSE(dontShowAgain);
}

} // namespace

} // namespace MsgBoxWithDontShowAgainOptionUtilsTests
