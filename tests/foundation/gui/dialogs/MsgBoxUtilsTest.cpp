/*
 * Tests TMsgBoxUtils from the outside. Each Show function is checked for the buttons, default
 * button, icon, title and text of its box, and for how the answer given to the box maps to its
 * return value. Further tests check how the owner and modality are chosen and what the
 * modal-window monitor of TkwUiServices is told before and after the box. The fixture installs a
 * TBoxAnswerer, which runs each box in a real modal loop and then answers it, and a TSpyUiServices
 * that records the monitor calls. Both are removed in TearDown, together with the application name
 * and any main form a test set. The owner-gone test skips the fixture and installs a
 * TOwnerDestroyer instead.
 */
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "tests/foundation/gui/GuiTestSupport.h"
#include "tests/foundation/gui/MessageBoxTestSupport.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Every box title is expected to equal this, while SetUp makes the application name a prefix plus
// this, so the prefix must not reach the title.
const QString ProductName = QStringLiteral("Quelmarin Address Book");

class MsgBoxUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSavedAppName = QCoreApplication::applicationName();
        // The application name is global to the process, so SetUp saves it first and TearDown puts
        // it back.
        QCoreApplication::setApplicationName(QStringLiteral("Contacts - ") + ProductName);
        TkwDialogPresenter::Install(&Presenter);
        TkwUiServices::Register(&Services);
    }
    void TearDown() override
    {
        TkwDialogPresenter::Install(nullptr);
        TkwUiServices::Register(nullptr);
        // A test can set a main form that lives on its stack; clearing it here keeps a dangling
        // pointer out of the next test.
        TUIUtils::SetMainForm(nullptr);
        QCoreApplication::setApplicationName(FSavedAppName);
    }

    TBoxAnswerer Presenter;
    TSpyUiServices Services;

private:
    QString FSavedAppName;
};

// --- How each kind of box looks, and which button is its default

struct TBoxLookCase
{
    const char *Name;
    // Show must open exactly one box; the test asserts ExecCount is 1 before reading Seen.
    std::function<void()> Show;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Default;
    QMessageBox::Icon Icon;
    friend void PrintTo(const TBoxLookCase &c, std::ostream *os) { *os << c.Name; }
};

class MsgBoxLookTest : public MsgBoxUtilsTest, public ::testing::WithParamInterface<TBoxLookCase>
{
};

TEST_P(MsgBoxLookTest, ButtonsDefaultIconAndCaption)
{
    const TBoxLookCase &c = GetParam();
    c.Show();
    ASSERT_EQ(Presenter.ExecCount, 1);
    EXPECT_EQ(Presenter.Seen.Buttons, c.Buttons);
    EXPECT_EQ(Presenter.Seen.Default, c.Default);
    EXPECT_EQ(Presenter.Seen.Icon, c.Icon);
    EXPECT_EQ(Presenter.Seen.Title, ProductName);
    EXPECT_EQ(Presenter.Seen.Text, QStringLiteral("The text"));
    if (c.Buttons.testFlag(QMessageBox::Yes)) {
        // The Yes caption comes from the program's string store, not from Qt's own text for the
        // button.
        EXPECT_EQ(Presenter.Seen.YesCaption, TkwRSStore::Sole()->MsgDlgYes());
    }
}

const QString Text = QStringLiteral("The text");
using SB = QMessageBox;

// The cases follow one rule of positions. mbrNo makes the second button the default and mbrCancel
// the third. mbrYes, mbrNone, or a position the box lacks leaves the first button as default. For
// example, ShowRetryCancel with mbrCancel has no third button, so Retry stays default, and
// ShowYesNoCancel with mbrRetry gets Yes.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MsgBoxLookTest,
    ::testing::Values(
        TBoxLookCase{"Info", [] { TMsgBoxUtils::ShowInfo(Text); }, SB::Ok, SB::Ok, SB::Information},
        TBoxLookCase{"Warning", [] { TMsgBoxUtils::ShowWarning(Text); }, SB::Ok, SB::Ok, SB::Warning},
        TBoxLookCase{"YesNoDefaultYes", [] { TMsgBoxUtils::ShowYesNo(Text, mbrYes); }, SB::Yes | SB::No, SB::Yes,
                     SB::NoIcon},
        TBoxLookCase{"YesNoDefaultNone", [] { TMsgBoxUtils::ShowYesNo(Text, mbrNone); }, SB::Yes | SB::No, SB::Yes,
                     SB::NoIcon},
        TBoxLookCase{"YesNoDefaultNo", [] { TMsgBoxUtils::ShowYesNo(Text, mbrNo); }, SB::Yes | SB::No, SB::No,
                     SB::NoIcon},
        TBoxLookCase{"YesNoCancelDefaultNo", [] { TMsgBoxUtils::ShowYesNoCancel(Text, mbrNo); },
                     SB::Yes | SB::No | SB::Cancel, SB::No, SB::NoIcon},
        TBoxLookCase{"YesNoCancelDefaultCancel", [] { TMsgBoxUtils::ShowYesNoCancel(Text, mbrCancel); },
                     SB::Yes | SB::No | SB::Cancel, SB::Cancel, SB::NoIcon},
        TBoxLookCase{"YesNoCancelDefaultRetry", [] { TMsgBoxUtils::ShowYesNoCancel(Text, mbrRetry); },
                     SB::Yes | SB::No | SB::Cancel, SB::Yes, SB::NoIcon},
        TBoxLookCase{"RetryCancelDefaultRetry", [] { TMsgBoxUtils::ShowRetryCancel(Text, mbrRetry); },
                     SB::Retry | SB::Cancel, SB::Retry, SB::NoIcon},
        // the rule counts positions: the second button is Cancel, a third there is not
        TBoxLookCase{"RetryCancelDefaultNo", [] { TMsgBoxUtils::ShowRetryCancel(Text, mbrNo); },
                     SB::Retry | SB::Cancel, SB::Cancel, SB::NoIcon},
        TBoxLookCase{"RetryCancelDefaultCancel", [] { TMsgBoxUtils::ShowRetryCancel(Text, mbrCancel); },
                     SB::Retry | SB::Cancel, SB::Retry, SB::NoIcon}),
    [](const ::testing::TestParamInfo<TBoxLookCase> &info) { return std::string(info.param.Name); });

// --- The answers

struct TBoxAnswerCase
{
    const char *Name;
    // Show returns the helper's result as an int, so results that are bool and results that are
    // mbr values fit one table.
    std::function<int()> Show;
    TBoxAnswer How;
    QMessageBox::StandardButton Click;
    int Expected;
    friend void PrintTo(const TBoxAnswerCase &c, std::ostream *os) { *os << c.Name; }
};

class MsgBoxAnswerTest : public MsgBoxUtilsTest, public ::testing::WithParamInterface<TBoxAnswerCase>
{
};

TEST_P(MsgBoxAnswerTest, MapsTheButtonThatClosedTheBox)
{
    const TBoxAnswerCase &c = GetParam();
    Presenter.How = c.How;
    // ClickButton matters only for Click; Escape and Close cases pass NoButton.
    Presenter.ClickButton = c.Click;
    EXPECT_EQ(c.Show(), c.Expected);
}

// These wrappers turn each helper's result into an int, so one case table can hold every kind of
// box.
int YesNoCancel()
{
    return TMsgBoxUtils::ShowYesNoCancel(Text, mbrYes);
}
int YesNo()
{
    return TMsgBoxUtils::ShowYesNo(Text, mbrYes) ? 1 : 0;
}
int RetryCancel()
{
    return TMsgBoxUtils::ShowRetryCancel(Text, mbrRetry) ? 1 : 0;
}

// Escape and closing the window both count as Cancel on a Yes/No/Cancel box. A Yes/No box answers
// false to Escape, and so does a Retry/Cancel box.
INSTANTIATE_TEST_SUITE_P(
    Answers, MsgBoxAnswerTest,
    ::testing::Values(TBoxAnswerCase{"YesNoCancelYes", YesNoCancel, TBoxAnswer::Click, SB::Yes, mbrYes},
                      TBoxAnswerCase{"YesNoCancelNo", YesNoCancel, TBoxAnswer::Click, SB::No, mbrNo},
                      TBoxAnswerCase{"YesNoCancelCancel", YesNoCancel, TBoxAnswer::Click, SB::Cancel, mbrCancel},
                      TBoxAnswerCase{"YesNoCancelEscape", YesNoCancel, TBoxAnswer::Escape, SB::NoButton, mbrCancel},
                      TBoxAnswerCase{"YesNoCancelClose", YesNoCancel, TBoxAnswer::Close, SB::NoButton, mbrCancel},
                      TBoxAnswerCase{"YesNoYes", YesNo, TBoxAnswer::Click, SB::Yes, 1},
                      TBoxAnswerCase{"YesNoNo", YesNo, TBoxAnswer::Click, SB::No, 0},
                      TBoxAnswerCase{"YesNoEscape", YesNo, TBoxAnswer::Escape, SB::NoButton, 0},
                      TBoxAnswerCase{"RetryCancelRetry", RetryCancel, TBoxAnswer::Click, SB::Retry, 1},
                      TBoxAnswerCase{"RetryCancelEscape", RetryCancel, TBoxAnswer::Escape, SB::NoButton, 0}),
    [](const ::testing::TestParamInfo<TBoxAnswerCase> &info) { return std::string(info.param.Name); });

// --- Owner, modality and the modal-window monitor

TEST_F(MsgBoxUtilsTest, TaskModalBoxHasNoOwnerEvenWhenOneIsPassed)
{
    // The passed widget is ignored for a task-modal box: it gets no parent and is modal to the
    // whole program. The monitor is first told of the window that was active, not of the passed
    // one, and then of no box.
    QWidget active;
    ASSERT_TRUE(ShowAndActivate(active));
    QWidget passed;
    TMsgBoxUtils::ShowInfo(Text, &passed, MsgBoxStyles({mbsTaskModal}));
    EXPECT_EQ(Presenter.Seen.Parent, nullptr);
    EXPECT_EQ(Presenter.Seen.Modality, Qt::ApplicationModal);
    EXPECT_FALSE(Presenter.Seen.TopMost);
    // the monitor hears of the active window, then of no box
    EXPECT_EQ(Services.OwnerCalls, (QList<QWidget *>{&active, nullptr}));
}

TEST_F(MsgBoxUtilsTest, TaskModalBoxWithoutActiveWindowTellsTheMonitorOnlyThatNoBoxShows)
{
    // Guards against a window left active by an earlier test, which would change the owner chosen.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    // mbsTopMost sets WindowStaysOnTopHint on the box. With no active window, the only monitor
    // call left is the final null.
    TMsgBoxUtils::ShowWarning(Text, nullptr, MsgBoxStyles({mbsTaskModal, mbsTopMost}));
    EXPECT_TRUE(Presenter.Seen.TopMost);
    EXPECT_EQ(Services.OwnerCalls, (QList<QWidget *>{nullptr}));
}

TEST_F(MsgBoxUtilsTest, OwnerIsThePassedWindowElseTheActiveWindowElseTheMainForm)
{
    // The order of steps shows the precedence. A passed widget wins and makes the box
    // window-modal. With nothing passed and no active window, the main form is the owner. Once a
    // window is active, it beats the main form.
    QWidget passed;
    TMsgBoxUtils::ShowInfo(Text, &passed);
    EXPECT_EQ(Presenter.Seen.Parent, &passed);
    EXPECT_EQ(Presenter.Seen.Modality, Qt::WindowModal);

    QMainWindow mainForm;
    TUIUtils::SetMainForm(&mainForm);
    TMsgBoxUtils::ShowInfo(Text);
    EXPECT_EQ(Presenter.Seen.Parent, &mainForm);

    QWidget active;
    ASSERT_TRUE(ShowAndActivate(active));
    TMsgBoxUtils::ShowYesNo(Text, mbrYes);
    EXPECT_EQ(Presenter.Seen.Parent, &active);
}

// While a window modal to the whole program shows (a dialog in its modal
// loop), a box is modal to the whole program too, whoever owns it: another
// window of the program that is activated meanwhile then hands the keyboard
// to the box, not to the dialog under it. Without such a window the box is
// modal to its owner's window only.
TEST_F(MsgBoxUtilsTest, ABoxWhileADialogIsModalToTheWholeProgramIsModalToTheWholeProgram)
{
    // The dialog is only shown, not run in a loop, yet its application modality is enough to make
    // every box modal to the whole program, whether it is owned by the dialog or by the main
    // window. Hiding the dialog brings back window modality.
    QWidget mainWindow;
    QDialog dialog(&mainWindow);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    TMsgBoxUtils::ShowInfo(Text, &dialog);
    EXPECT_EQ(Presenter.Seen.Parent, &dialog);
    EXPECT_EQ(Presenter.Seen.Modality, Qt::ApplicationModal);
    TMsgBoxUtils::ShowYesNo(Text, mbrYes, &mainWindow);
    EXPECT_EQ(Presenter.Seen.Modality, Qt::ApplicationModal);

    dialog.hide();
    TMsgBoxUtils::ShowInfo(Text, &mainWindow);
    EXPECT_EQ(Presenter.Seen.Modality, Qt::WindowModal);
}

TEST_F(MsgBoxUtilsTest, MonitorReportsTheOwnerWhileTheBoxShowsAndNoneAfterwards)
{
    QWidget owner;
    QWidget *duringShow = nullptr;
    // The hook runs inside the modal loop, so it catches what the monitor holds while the box is
    // up.
    Presenter.WhileShowing = [&] { duringShow = Services.ShowingOwner; };
    Presenter.ClickButton = QMessageBox::No;
    TMsgBoxUtils::ShowYesNo(Text, mbrYes, &owner);
    EXPECT_EQ(duringShow, &owner);
    EXPECT_EQ(Services.ShowingOwner, nullptr);
    // Two calls in all: the owner before the box shows and null after it closes.
    EXPECT_EQ(Services.OwnerCalls.size(), 2);
}

TEST_F(MsgBoxUtilsTest, BoxWithoutAnyOwnerStillCountsAsShowing)
{
    // No active window and, after TearDown, no main form, so the box gets no owner at all.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QWidget *duringShow = nullptr;
    Presenter.WhileShowing = [&] { duringShow = Services.ShowingOwner; };
    TMsgBoxUtils::ShowInfo(Text);
    EXPECT_EQ(Presenter.Seen.Parent, nullptr);
    EXPECT_EQ(Presenter.Seen.Modality, Qt::ApplicationModal);
    // Even without an owner, the monitor is given some non-null widget while the box shows; the
    // test checks only that it is not null.
    EXPECT_NE(duringShow, nullptr);
    EXPECT_EQ(Services.ShowingOwner, nullptr);
}

// The owner window goes while its box shows (and takes the box with it): the
// box counts as closed unanswered, and nothing is freed twice.
TEST(MsgBoxUtilsOwnerGone, BoxAnswersAsClosed)
{
    // Each entry shows one kind of box with the given owner and returns its answer as an int;
    // ShowInfo returns nothing, so its entry returns 0.
    const std::vector<std::pair<const char *, std::function<int(QWidget *)>>> shows = {
        {"Info", [](QWidget *AOwner) { TMsgBoxUtils::ShowInfo(Text, AOwner); return 0; }},
        {"YesNo", [](QWidget *AOwner) { return int(TMsgBoxUtils::ShowYesNo(Text, mbrYes, AOwner)); }},
        {"YesNoCancel", [](QWidget *AOwner) { return int(TMsgBoxUtils::ShowYesNoCancel(Text, mbrYes, AOwner)); }},
        {"RetryCancel", [](QWidget *AOwner) { return int(TMsgBoxUtils::ShowRetryCancel(Text, mbrRetry, AOwner)); }},
    };
    // The expected answers as if each box were closed unanswered: false for Yes/No and
    // Retry/Cancel, mbrCancel for Yes/No/Cancel.
    const int expected[] = {0, int(false), int(mbrCancel), int(false)};
    for (size_t i = 0; i < shows.size(); ++i) {
        SCOPED_TRACE(shows[i].first);
        // The owner is never deleted here: the destroyer's queued call frees it inside the box's
        // modal loop, taking the box along as its child.
        auto *owner = new QMainWindow;
        owner->show();
        // Each destroyer installs itself as the presenter and uninstalls at the end of its
        // iteration, so every kind of box gets a fresh one.
        TOwnerDestroyer presenter(owner);
        EXPECT_EQ(shows[i].second(owner), expected[i]);
        EXPECT_TRUE(presenter.DialogWentWithOwner);
    }
}

TEST_F(MsgBoxUtilsTest, WorksWithoutWindowLayerServices)
{
    // With no services registered, the box still shows and answers, and the spy receives no
    // monitor calls.
    TkwUiServices::Register(nullptr);
    Presenter.ClickButton = QMessageBox::Retry;
    EXPECT_TRUE(TMsgBoxUtils::ShowRetryCancel(Text));
    EXPECT_TRUE(Services.OwnerCalls.isEmpty());
}

} // namespace
