/*
 * Tests the single modal-form monitor. Each test shows modal windows through a presenter whose
 * callback runs while the window is up. The callback takes StateNow snapshots or asks ancestor
 * questions, and the test checks those values after ShowModal or Execute returns. Most tests then
 * call ExpectIdle, or clear what they set, because every test shares the one monitor instance. The
 * spy forms and TActivationCounter record which window activations led to a request to bring the
 * current dialog to the front.
 */
#include "tests/ui/UiTestSupport.h"

#include "ui/forms/KwAppWindowBaseForm.h"
#include "ui/forms/KwBaseForm.h"
#include "ui/forms/KwBaseMainForm.h"
#include "ui/dialogs/KwColorDialog.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwFontDialog.h"
#include "ui/dialogs/KwOpenDialog.h"
#include "ui/dialogs/KwSaveDialog.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

namespace {

// Every query goes to the single instance that Sole returns, so state left behind by one test is
// seen by the next.
TModalFormMonitor *Monitor()
{
    return TModalFormMonitor::Sole();
}

// What the monitor says while a dialog shows.
struct TMonitorState
{
    // Count starts at -1 so that a snapshot never taken fails the EXPECT_EQ against 1 or 2 instead
    // of passing by chance.
    int Count = -1;
    QWidget *Top = nullptr;
    QDialog *Dialog = nullptr;
    bool HasCurrDialogWindow = false;
};

// The snapshot is taken inside a presenter callback, because once ShowModal returns the monitor is
// idle again and these values are gone.
TMonitorState StateNow()
{
    TMonitorState state;
    state.Count = Monitor()->ShowingModalFormCount();
    state.Top = Monitor()->GetShowingModalForm();
    state.Dialog = Monitor()->GetShowingDialog();
    state.HasCurrDialogWindow = Monitor()->HasCurrDialogWindow();
    return state;
}

// Checks each query the monitor offers for the idle case, which proves that a finished or failed
// modal run left no count, form, dialog or message box behind.
void ExpectIdle()
{
    EXPECT_EQ(Monitor()->ShowingModalFormCount(), 0);
    EXPECT_FALSE(Monitor()->GetHasShowingModalForm());
    EXPECT_EQ(Monitor()->GetShowingModalForm(), nullptr);
    EXPECT_FALSE(Monitor()->GetHasShowingDialog());
    EXPECT_FALSE(Monitor()->GetHasShowingMessageBox());
    EXPECT_FALSE(Monitor()->HasCurrDialogWindow());
}

TEST(ModalFormMonitor, NothingModalShows)
{
    std::unique_ptr<TkwBaseMainForm> main(CreateForm<TkwBaseMainForm>());
    main->show();
    ExpectIdle();
    // With no current dialog window, the ancestor query is false even for a shown main window, and
    // false for null.
    EXPECT_FALSE(Monitor()->IsAncestorOfCurrDialogWindow(main.get()));
    EXPECT_FALSE(Monitor()->IsAncestorOfCurrDialogWindow(nullptr));
    EXPECT_EQ(Monitor()->CurrDialogWindow(), nullptr);
}

// A modal base form is on the stack and counted exactly while it shows; its
// owners are its ancestors, other windows are not; nested forms stack.
TEST(ModalFormMonitor, ModalFormsWhileShowing)
{
    std::unique_ptr<TkwBaseMainForm> main(CreateForm<TkwBaseMainForm>());
    std::unique_ptr<TkwBaseMainForm> stranger(CreateForm<TkwBaseMainForm>());
    main->show();
    // outer is owned by main and inner by outer, giving the owner chain inner, outer, main that
    // the ancestor checks follow.
    auto *outer = CreateForm<TkwBaseForm>(main.get());
    auto *inner = CreateForm<TkwBaseForm>(outer);
    TMonitorState inOuter, inInner, backInOuter;
    // Each flag starts at the opposite of its expected value, so a callback that never runs makes
    // the test fail.
    bool outerIsAncestor = false, mainIsAncestor = false, strangerIsAncestor = true, innerIsAncestor = true;
    // One callback serves both forms. Called for outer, it shows inner from inside, so the nested
    // call takes the lower branch while both forms are on the stack.
    TExecPresenter presenter([&](QDialog *ADialog) {
        if (ADialog == outer) {
            inOuter = StateNow();
            // inner is not yet shown at this point, so it is not an ancestor of outer, the current
            // dialog window.
            innerIsAncestor = Monitor()->IsAncestorOfCurrDialogWindow(inner);
            inner->ShowModal();
            backInOuter = StateNow();
            return int(QDialog::Accepted);
        }
        inInner = StateNow();
        outerIsAncestor = Monitor()->IsAncestorOfCurrDialogWindow(outer);
        mainIsAncestor = Monitor()->IsAncestorOfCurrDialogWindow(main.get());
        strangerIsAncestor = Monitor()->IsAncestorOfCurrDialogWindow(stranger.get());
        return int(QDialog::Rejected);
    });
    // The Accepted result comes from the outer branch; inner's Rejected only ends the nested
    // ShowModal.
    EXPECT_EQ(outer->ShowModal(), int(QDialog::Accepted));

    EXPECT_EQ(inOuter.Count, 1);
    EXPECT_EQ(inOuter.Top, outer);
    EXPECT_TRUE(inOuter.HasCurrDialogWindow);
    EXPECT_FALSE(innerIsAncestor);
    EXPECT_EQ(inInner.Count, 2);
    EXPECT_EQ(inInner.Top, inner);
    EXPECT_TRUE(outerIsAncestor);
    EXPECT_TRUE(mainIsAncestor);
    EXPECT_FALSE(strangerIsAncestor);
    // After inner returns, the stack is back to one entry with outer on top.
    EXPECT_EQ(backInOuter.Count, 1);
    EXPECT_EQ(backInOuter.Top, outer);
    ExpectIdle();
}

TEST(ModalFormMonitor, FailedShowModalLeavesTheStack)
{
    std::unique_ptr<TkwBaseForm> form(CreateForm<TkwBaseForm>());
    // The presenter throws instead of answering. ShowModal must pass the exception on and still
    // leave the monitor idle, so the form pushed on the stack is removed on the failure path as
    // well.
    TTestPresenter presenter([](QDialog *) -> int { throw Exception(QStringLiteral("cannot show")); });
    EXPECT_THROW(form->ShowModal(), Exception);
    ExpectIdle();
}

// Modal windows that are no base forms (a Qt message box) count too, though
// they are not on the stack.
TEST(ModalFormMonitor, OtherModalWindowsCount)
{
    QMessageBox box;
    TMonitorState inside;
    bool anyAncestor = true;
    ExecAndAnswer(&box, [&](QDialog *) {
        inside = StateNow();
        // Expected false: the box is current, yet not even the box itself counts as an ancestor of
        // the current dialog window.
        anyAncestor = Monitor()->IsAncestorOfCurrDialogWindow(&box);
        return 0;
    });
    EXPECT_EQ(inside.Count, 1);
    EXPECT_EQ(inside.Top, nullptr);
    EXPECT_TRUE(inside.HasCurrDialogWindow);
    EXPECT_FALSE(anyAncestor);
    ExpectIdle();
}

TEST(ModalFormMonitor, MessageBoxOwner)
{
    std::unique_ptr<TkwBaseMainForm> main(CreateForm<TkwBaseMainForm>());
    std::unique_ptr<TkwBaseForm> other(CreateForm<TkwBaseForm>());
    {
        // The owner is set through the UI services inside a scoped layer, and the checks after the
        // block show that the setting stays in the monitor after the layer ends.
        TScopedUiLayer ui;
        TkwUiServices::Get()->SetOwnerOfShowingMessageBox(main.get());
    }
    EXPECT_TRUE(Monitor()->GetHasShowingMessageBox());
    EXPECT_TRUE(Monitor()->HasCurrDialogWindow());
    EXPECT_EQ(Monitor()->CurrDialogWindow(), main.get());
    EXPECT_TRUE(Monitor()->IsAncestorOfCurrDialogWindow(main.get()));
    EXPECT_FALSE(Monitor()->IsAncestorOfCurrDialogWindow(other.get()));
    // Clearing the owner with null is what returns the monitor to idle here.
    Monitor()->SetOwnerWndHandleOfShowingMessageBox(nullptr);
    ExpectIdle();

    // An owner that goes away ends the box's showing as far as the monitor is
    // concerned.
    Monitor()->SetOwnerWndHandleOfShowingMessageBox(other.get());
    // Only the owner widget is deleted, with no explicit reset, yet the monitor must report idle.
    other.reset();
    ExpectIdle();
}

// Describes one common dialog kind. Create makes a new dialog, and Execute casts it back to its
// concrete type to call that type's Execute, which returns whether the user accepted.
struct TCommonDialogCase
{
    const char *Name;
    std::function<QDialog *()> Create;
    std::function<bool(QDialog *)> Execute;
    // Lets gtest print a case by its name instead of its raw bytes.
    friend void PrintTo(const TCommonDialogCase &c, std::ostream *os) { *os << c.Name; }
};

const TCommonDialogCase CCommonDialogCases[] = {
    {"Open", [] { return new TkwOpenDialog(); }, [](QDialog *d) { return static_cast<TkwOpenDialog *>(d)->Execute(); }},
    {"Save", [] { return new TkwSaveDialog(); }, [](QDialog *d) { return static_cast<TkwSaveDialog *>(d)->Execute(); }},
    {"Color", [] { return new TkwColorDialog(); },
     [](QDialog *d) { return static_cast<TkwColorDialog *>(d)->Execute(); }},
    {"Font", [] { return new TkwFontDialog(); }, [](QDialog *d) { return static_cast<TkwFontDialog *>(d)->Execute(); }},
};

class ModalFormMonitorCommonDialog : public ::testing::TestWithParam<TCommonDialogCase>
{
};

// A common dialog is named while it runs (its modal loop counted too) and no
// longer afterwards; the answer is whether the user accepted.
TEST_P(ModalFormMonitorCommonDialog, NamedWhileItRuns)
{
    const TCommonDialogCase &c = GetParam();
    // The unique_ptr owns the dialog, so the same object serves both Execute runs below.
    std::unique_ptr<QDialog> dialog(c.Create());
    TMonitorState inside;
    bool isCurrent = false;
    {
        // The presenter lives only in this block, so the Rejected presenter below answers the
        // second run.
        TExecPresenter presenter([&](QDialog *) {
            inside = StateNow();
            isCurrent = Monitor()->IsAncestorOfCurrDialogWindow(dialog.get());
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(c.Execute(dialog.get()));
    }
    // GetShowingDialog names the common dialog while it runs, and Count is 1 although it is not a
    // base form.
    EXPECT_EQ(inside.Dialog, dialog.get());
    EXPECT_EQ(inside.Count, 1);
    EXPECT_TRUE(isCurrent);
    ExpectIdle();

    // The second run on the same dialog is answered Rejected, so Execute returns false and the
    // monitor ends idle.
    TTestPresenter cancel([](QDialog *) { return int(QDialog::Rejected); });
    EXPECT_FALSE(c.Execute(dialog.get()));
    ExpectIdle();
}

// The name generator labels each instance with the dialog kind, as in NamedWhileItRuns/Open.
INSTANTIATE_TEST_SUITE_P(Kinds, ModalFormMonitorCommonDialog, ::testing::ValuesIn(CCommonDialogCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(ModalFormMonitor, CommonDialogKeepsAnotherDialogNamedByThen)
{
    TkwOpenDialog dialog;
    TkwOpenDialog other;
    TTestPresenter presenter([&](QDialog *) {
        // A second dialog is named while the first runs; the check below requires that the first
        // dialog, on finishing, does not clear a dialog named by then.
        Monitor()->SetShowingDialog(&other);
        return int(QDialog::Rejected);
    });
    dialog.Execute();
    EXPECT_EQ(Monitor()->GetShowingDialog(), &other);
    // Cleared by hand, since the shared monitor would otherwise keep naming the dialog in later
    // tests.
    Monitor()->SetShowingDialog(nullptr);
}

// Counts the posted requests to bring the pending dialog to the front.
class TBringSpyMainForm : public TkwBaseMainForm
{
    Q_OBJECT

public:
    void BringCurrDialogToFront() override
    {
        ++Brought;
        TkwBaseMainForm::BringCurrDialogToFront();
    }
    // The tests read Brought to tell which window's activation asked for the dialog to be brought
    // back. Each override still calls the base, so the dialog is really raised.
    int Brought = 0;
};

class TBringSpyForm : public TkwBaseForm
{
    Q_OBJECT

public:
    using TkwBaseForm::TkwBaseForm;
    void BringCurrDialogToFront() override
    {
        ++Brought;
        TkwBaseForm::BringCurrDialogToFront();
    }
    int Brought = 0;
};

class TBringSpyAppWindow : public TkwAppWindowBaseForm
{
    Q_OBJECT

public:
    void BringCurrDialogToFront() override
    {
        ++Brought;
        TkwAppWindowBaseForm::BringCurrDialogToFront();
    }
    int Brought = 0;
};

// Counts the activations of a window.
class TActivationCounter : public QObject
{
public:
    // The filter returns false for every event, so counting never stops an event from reaching the
    // window.
    explicit TActivationCounter(QWidget *AWindow) { AWindow->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::WindowActivate)
            ++Count;
        return false;
    }
    int Count = 0;
};

// Activates a window and lets the events run.
void Activate(QWidget *AWindow)
{
    AWindow->activateWindow();
    // activateWindow only requests activation. The short wait lets the window system and any
    // queued bring-to-front work run before the active window is read.
    QTest::qWait(20);
}

// Activating the main window or an application window while a modal editor
// (without owner) shows brings the editor back; activating the editor itself
// posts nothing, nor does activating the main window when nothing modal shows.
TEST(ModalFormMonitorBringToFront, ActivatingTheMainWindowBringsTheDialogBack)
{
    std::unique_ptr<TBringSpyMainForm> main(CreateForm<TBringSpyMainForm>());
    std::unique_ptr<TBringSpyAppWindow> reminder(CreateForm<TBringSpyAppWindow>());
    main->show();
    reminder->show();
    TActivationCounter mainActivations(main.get());
    TActivationCounter reminderActivations(reminder.get());
    // The editor has no owner, so neither main nor reminder is its ancestor, and activating either
    // of them must bring the editor back.
    std::unique_ptr<TBringSpyForm> editor(CreateForm<TBringSpyForm>());
    QWidget *activeAfterMain = nullptr, *activeAfterReminder = nullptr;
    bool flagInside = true;
    TExecPresenter presenter([&](QDialog *ADialog) {
        Activate(ADialog);
        Activate(main.get());
        activeAfterMain = QApplication::activeWindow();
        Activate(reminder.get());
        activeAfterReminder = QApplication::activeWindow();
        // This is read after the requests have run. The flag must be false again, so it is set
        // only while a bring-to-front is in progress.
        flagInside = Monitor()->IsBringingCurrDialogWindowToFront();
        return int(QDialog::Accepted);
    });
    editor->ShowModal();
    // GE rather than EQ, because the window system may send more than one activation.
    EXPECT_GE(mainActivations.Count, 1);
    EXPECT_GE(reminderActivations.Count, 1);
    EXPECT_EQ(activeAfterMain, editor.get());
    EXPECT_EQ(activeAfterReminder, editor.get());
    EXPECT_FALSE(flagInside);
    EXPECT_GE(main->Brought, 1);
    EXPECT_GE(reminder->Brought, 1);
    EXPECT_EQ(editor->Brought, 0);

    // The editor has closed, so activating main must leave main active and must not add to
    // Brought.
    const int broughtBefore = main->Brought;
    Activate(main.get());
    EXPECT_EQ(QApplication::activeWindow(), main.get());
    EXPECT_EQ(main->Brought, broughtBefore);
}

// The owner of the current dialog is its ancestor: activating it posts nothing
// (the dialog stays above its owner by itself).
TEST(ModalFormMonitorBringToFront, OwnerOfTheDialogPostsNothing)
{
    std::unique_ptr<TBringSpyMainForm> main(CreateForm<TBringSpyMainForm>());
    main->show();
    // The editor is owned by main, so main is an ancestor of the current dialog window.
    auto *editor = CreateForm<TBringSpyForm>(main.get());
    TExecPresenter presenter([&](QDialog *ADialog) {
        Activate(ADialog);
        Activate(main.get());
        return int(QDialog::Accepted);
    });
    editor->ShowModal();
    EXPECT_EQ(main->Brought, 0);
}

TEST(ModalFormMonitorBringToFront, CommonDialogComesToFront)
{
    std::unique_ptr<TkwBaseMainForm> main(CreateForm<TkwBaseMainForm>());
    main->show();
    TkwColorDialog dialog;
    bool back = false;
    TExecPresenter presenter([&](QDialog *ADialog) {
        Activate(main.get());
        // Called directly rather than through an activation. qWaitFor then polls for up to 2000 ms
        // for the color dialog to become the active window.
        Monitor()->BringCurrDialogWindowToFront();
        back = QTest::qWaitFor([&] { return QApplication::activeWindow() == ADialog; }, 2000);
        return int(QDialog::Rejected);
    });
    dialog.Execute();
    EXPECT_TRUE(back);
}

} // namespace

#include "ModalFormMonitorTest.moc"
