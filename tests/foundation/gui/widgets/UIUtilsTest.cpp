/*
 * Covers TUIUtils: disabling events, the busy cursor, focus, posting pending edits, forms and
 * owners, caret and selection state, enabled and read-only edits, and sizes and positions.
 * DisableEvent keeps one stack of saved handlers shared by every object and event: disabling
 * pushes the handler and clears it, and restoring pops the top into whatever event is named, so
 * restores must mirror the disables in reverse. Tests that read focus or the active window first
 * need a window shown and activated by ShowAndActivate. Tests that set a main form set it back to
 * null so later tests find one themselves. Small local classes give the helpers a data link, event
 * properties and the rich-text editor class name to find.
 */
#include "foundation/data/DataLinkControl.h"
#include "foundation/widgets/EventProperties.h"
#include "foundation/xml/PublishedPropItem.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "tests/foundation/gui/GuiTestSupport.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>

// The data-aware rich-text editor of the window layer, as far as the
// foundation knows it: a widget of that class name.
class TkwDBRichViewEdit : public QTextEdit
{
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;
};

// A QObject whose events are properties of type TMethod.
class TEventHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TMethod OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(TMethod OnClick READ OnClick WRITE SetOnClick)
public:
    TMethod OnChange() const { return FOnChange; }
    void SetOnChange(const TMethod &AValue) { FOnChange = AValue; }
    TMethod OnClick() const { return FOnClick; }
    void SetOnClick(const TMethod &AValue) { FOnClick = AValue; }

private:
    TMethod FOnChange;
    TMethod FOnClick;
};

namespace {

// --- Detached event handlers

using TNotifyEvent = TDelegate<void(TObject *)>;

struct TListener
{
    // Three separate methods, so the handlers A, B and C built from them compare unequal.
    void First(TObject *) {}
    void Second(TObject *) {}
    void Third(TObject *) {}
};

// A plain object whose event is registered by its accessors.
class TPlainEventSource : public TObject
{
public:
    const TNotifyEvent &OnValue() const { return FOnValue; }
    void SetOnValue(const TNotifyEvent &AValue) { FOnValue = AValue; }

private:
    TNotifyEvent FOnValue;
};

// The static local runs its initializer once, so the event is registered only once however many
// tests call this.
void RegisterPlainEventSource()
{
    static const bool registered = [] {
        TkwEventProperties::Register(QStringLiteral("OnValue"), &TPlainEventSource::OnValue,
                                     &TPlainEventSource::SetOnValue);
        return true;
    }();
    (void)registered;
}

class DisableEventTest : public ::testing::Test
{
protected:
    TListener Listener;
    // Each handler is kept as a TMethod taken from a delegate; SetUp puts A on OnChange and B on
    // OnClick.
    TMethod A = TNotifyEvent(&Listener, &TListener::First).Method();
    TMethod B = TNotifyEvent(&Listener, &TListener::Second).Method();
    TMethod C = TNotifyEvent(&Listener, &TListener::Third).Method();
    TEventHolder Holder;

    void SetUp() override
    {
        Holder.SetOnChange(A);
        Holder.SetOnClick(B);
    }
};

TEST_F(DisableEventTest, RestoringInReverseOrderGivesEveryHandlerBack)
{
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnChange"), true);
    // The lower-case "onclick" shows that event names are matched without regard to case.
    TUIUtils::DisableEvent(&Holder, QStringLiteral("onclick"), true);
    EXPECT_FALSE(Holder.OnChange().IsAssigned());
    EXPECT_FALSE(Holder.OnClick().IsAssigned());
    // OnClick is restored first, in reverse order, so each pop returns the handler that event gave
    // up.
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnClick"), false);
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnChange"), false);
    EXPECT_EQ(Holder.OnChange(), A);
    EXPECT_EQ(Holder.OnClick(), B);
}

TEST_F(DisableEventTest, RestoringInAnyOtherOrderSwapsTheHandlers)
{
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnChange"), true);
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnClick"), true);
    // The stack holds A and then B, so restoring OnChange first pops B into it, and OnClick then
    // gets A.
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnChange"), false);
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnClick"), false);
    EXPECT_EQ(Holder.OnChange(), B);
    EXPECT_EQ(Holder.OnClick(), A);
}

TEST_F(DisableEventTest, OneStackServesRegisteredEventsOfPlainObjectsAndDataSets)
{
    RegisterPlainEventSource();
    TPlainEventSource source;
    // FromMethod turns the stored C back into a notify event for the plain object.
    source.SetOnValue(TNotifyEvent::FromMethod(C));
    TDataSet dataSet;
    dataSet.SetBeforeScroll(TDataSetNotifyEvent::FromMethod(A));

    // A data-set event, a registered event of a plain object and a property event share one stack,
    // so the reverse order must hold across all three.
    TUIUtils::DisableEvent(&dataSet, QStringLiteral("BeforeScroll"), true);
    TUIUtils::DisableEvent(&source, QStringLiteral("OnValue"), true);
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnClick"), true);
    EXPECT_FALSE(static_cast<bool>(dataSet.BeforeScroll()));
    EXPECT_FALSE(static_cast<bool>(source.OnValue()));
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnClick"), false);
    TUIUtils::DisableEvent(&source, QStringLiteral("OnValue"), false);
    TUIUtils::DisableEvent(&dataSet, QStringLiteral("BeforeScroll"), false);
    EXPECT_EQ(dataSet.BeforeScroll().Method(), A);
    EXPECT_EQ(source.OnValue().Method(), C);
    EXPECT_EQ(Holder.OnClick(), B);
}

TEST_F(DisableEventTest, UnknownEventOrMissingObjectRaisesAndLeavesTheStackAlone)
{
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnChange"), true);
    // An unknown event raises EPropertyError in both directions without pushing or popping, so A
    // is still on top for the restore at the end.
    EXPECT_THROW(TUIUtils::DisableEvent(&Holder, QStringLiteral("OnMissing"), true), EPropertyError);
    EXPECT_THROW(TUIUtils::DisableEvent(&Holder, QStringLiteral("OnMissing"), false), EPropertyError);
    // A null object raises the same error.
    EXPECT_THROW(TUIUtils::DisableEvent(static_cast<QObject *>(nullptr), QStringLiteral("OnChange"), true),
                 EPropertyError);
    TDataSet dataSet;  // a registered class, but not the event's
    EXPECT_THROW(TUIUtils::DisableEvent(&dataSet, QStringLiteral("OnValue"), true), EPropertyError);
    TUIUtils::DisableEvent(&Holder, QStringLiteral("OnChange"), false);
    EXPECT_EQ(Holder.OnChange(), A);
}

TEST_F(DisableEventTest, RestoringWithNothingSavedRaises)
{
    // Restoring with an empty stack raises EListError and leaves the handler in place.
    EXPECT_THROW(TUIUtils::DisableEvent(&Holder, QStringLiteral("OnChange"), false), EListError);
    EXPECT_EQ(Holder.OnChange(), A);
}

// --- Busy cursor

Qt::CursorShape OverrideShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BlankCursor;  // Blank: no override cursor
}

class BusyCursorTest : public ::testing::Test
{
protected:
    // Clears any main form set by a test so later tests find the main window themselves.
    void TearDown() override { TUIUtils::SetMainForm(nullptr); }
};

TEST_F(BusyCursorTest, NestedCallsRestoreTheCursorsOfBeforeTheFirstCall)
{
    QMainWindow mainForm;
    mainForm.setCursor(Qt::CrossCursor);
    TUIUtils::SetMainForm(&mainForm);
    // An override cursor already exists before the first busy call, and it must be the one that
    // comes back.
    QGuiApplication::setOverrideCursor(Qt::IBeamCursor);

    TUIUtils::DoBusy(true);
    // Busy calls nest: the second call changes nothing, and the first false still leaves the wait
    // cursor.
    TUIUtils::DoBusy(true);
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    EXPECT_EQ(mainForm.cursor().shape(), Qt::WaitCursor);
    TUIUtils::DoBusy(false);
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    EXPECT_EQ(mainForm.cursor().shape(), Qt::WaitCursor);
    // Only the false that matches the first true brings back the I-beam override and the form's
    // cross cursor.
    TUIUtils::DoBusy(false);
    EXPECT_EQ(OverrideShape(), Qt::IBeamCursor);
    EXPECT_EQ(mainForm.cursor().shape(), Qt::CrossCursor);
    TUIUtils::DoBusy(false);  // one too many: nothing of others is taken away
    EXPECT_EQ(OverrideShape(), Qt::IBeamCursor);

    // The test removes its own override, leaving none at all.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(OverrideShape(), Qt::BlankCursor);
}

TEST_F(BusyCursorTest, MainFormWithoutItsOwnCursorGetsNoneBack)
{
    QMainWindow mainForm;  // found as the first top-level main window
    ASSERT_EQ(TUIUtils::MainForm(), &mainForm);
    TUIUtils::DoBusy(true);
    EXPECT_EQ(mainForm.cursor().shape(), Qt::WaitCursor);
    TUIUtils::DoBusy(false);
    // The form had no cursor of its own before, so afterwards it is unset and reads as the default
    // arrow.
    EXPECT_EQ(mainForm.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(OverrideShape(), Qt::BlankCursor);
}

TEST_F(BusyCursorTest, ProcedureRunsUnderTheHourglassWhichGoesAlsoWhenItRaises)
{
    Qt::CursorShape during = Qt::BlankCursor;
    // The exception passes through DoBusy unchanged, and the wait cursor is gone afterwards
    // anyway.
    EXPECT_THROW(TUIUtils::DoBusy([&] {
        during = OverrideShape();
        throw EConvertError(QStringLiteral("bad"));
    }),
                 EConvertError);
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(OverrideShape(), Qt::BlankCursor);

    struct TReceiver
    {
        QVariant Got;
        Qt::CursorShape Shape = Qt::BlankCursor;
        void Take(const QVariant &AValue)
        {
            Got = AValue;
            Shape = OverrideShape();
        }
    } receiver;
    // The value is handed through to the bound member unchanged, and the member runs under the
    // wait cursor.
    TUIUtils::DoBusy(TVarParaProc(&receiver, &TReceiver::Take), QVariant(42));
    EXPECT_EQ(receiver.Got, QVariant(42));
    EXPECT_EQ(receiver.Shape, Qt::WaitCursor);
    EXPECT_EQ(OverrideShape(), Qt::BlankCursor);
}

// --- Focus

struct TPageCase
{
    const char *Name;
    // Puts an edit on a page that is not the current one; returns the edit.
    std::function<QLineEdit *(QWidget *AWindow)> Build;
    // The pages that hold the edit are the current ones.
    std::function<bool(QWidget *AWindow)> PagesShown;
    friend void PrintTo(const TPageCase &c, std::ostream *os) { *os << c.Name; }
};

class FocusPageTest : public ::testing::TestWithParam<TPageCase>
{
};

TEST_P(FocusPageTest, FocusSwitchesToThePageOfTheControl)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Build leaves one container as the window's only direct child widget, which is then put into
    // the layout.
    QLineEdit *edit = GetParam().Build(&window);
    layout->addWidget(window.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).value(0));
    ASSERT_TRUE(ShowAndActivate(window));
    // The edit sits on a page that is not current, so it is hidden until Focus switches pages.
    ASSERT_FALSE(edit->isVisible());

    // Focus makes every enclosing page current, the outer ones too, as the nested-tabs case
    // checks.
    TUIUtils::Focus(edit);
    EXPECT_TRUE(GetParam().PagesShown(&window));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

template <typename T>
T *Named(QWidget *AWindow, const char *AName)
{
    return AWindow->findChild<T *>(QLatin1String(AName));
}

// The first tab holds a line edit; the second page gets a layout and is returned through
// ASecondPage, and the first tab stays current.
QTabWidget *AddTabs(QWidget *AParent, const char *AName, QWidget *&ASecondPage)
{
    auto *tabs = new QTabWidget(AParent);
    tabs->setObjectName(QLatin1String(AName));
    tabs->addTab(new QLineEdit, QStringLiteral("First"));
    ASecondPage = new QWidget;
    new QVBoxLayout(ASecondPage);
    tabs->addTab(ASecondPage, QStringLiteral("Second"));
    return tabs;
}

// The edit goes into the page's layout when there is one; a page without a layout holds it by
// parentage alone.
QLineEdit *AddEdit(QWidget *APage)
{
    auto *edit = new QLineEdit(APage);
    if (APage->layout())
        APage->layout()->addWidget(edit);
    return edit;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FocusPageTest,
    ::testing::Values(
        TPageCase{"TabWidget",
                  [](QWidget *w) {
                      QWidget *page = nullptr;
                      AddTabs(w, "tabs", page);
                      return AddEdit(page);
                  },
                  [](QWidget *w) { return Named<QTabWidget>(w, "tabs")->currentIndex() == 1; }},
        TPageCase{"StackedWidget",
                  [](QWidget *w) {
                      auto *stack = new QStackedWidget(w);
                      stack->setObjectName(QStringLiteral("stack"));
                      stack->addWidget(new QLabel(QStringLiteral("first")));
                      auto *page = new QWidget;
                      stack->addWidget(page);
                      return AddEdit(page);
                  },
                  [](QWidget *w) { return Named<QStackedWidget>(w, "stack")->currentIndex() == 1; }},
        TPageCase{"ToolBox",
                  [](QWidget *w) {
                      auto *box = new QToolBox(w);
                      box->setObjectName(QStringLiteral("box"));
                      box->addItem(new QLabel(QStringLiteral("first")), QStringLiteral("First"));
                      auto *page = new QWidget;
                      new QVBoxLayout(page);
                      box->addItem(page, QStringLiteral("Second"));
                      return AddEdit(page);
                  },
                  [](QWidget *w) { return Named<QToolBox>(w, "box")->currentIndex() == 1; }},
        TPageCase{"TabsOnATab",
                  [](QWidget *w) {
                      QWidget *outerPage = nullptr;
                      AddTabs(w, "outer", outerPage);
                      QWidget *innerPage = nullptr;
                      // The inner tab widget goes into the outer second page, so the edit is two
                      // hidden pages deep.
                      outerPage->layout()->addWidget(AddTabs(outerPage, "inner", innerPage));
                      return AddEdit(innerPage);
                  },
                  [](QWidget *w) {
                      return Named<QTabWidget>(w, "outer")->currentIndex() == 1 &&
                             Named<QTabWidget>(w, "inner")->currentIndex() == 1;
                  }}),
    [](const ::testing::TestParamInfo<TPageCase> &info) { return std::string(info.param.Name); });

TEST(UIUtilsFocusTest, DisabledControlGetsItsPageShownButNoFocus)
{
    QWidget window;
    QWidget *page = nullptr;
    QTabWidget *tabs = AddTabs(&window, "tabs", page);
    QLineEdit *edit = AddEdit(page);
    edit->setEnabled(false);
    ASSERT_TRUE(ShowAndActivate(window));
    QWidget *focusedBefore = QApplication::focusWidget();
    TUIUtils::Focus(edit);
    // The disabled edit's page is still made current, but the focus stays where it was.
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), focusedBefore);
    // Focus is also called with null and must return without raising.
    TUIUtils::Focus(nullptr);
}

TEST(UIUtilsFocusTest, FocusAndSelectAllSelectsTheWholeText)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(QStringLiteral("hello world"));
    auto *combo = new QComboBox;
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("typed"));
    layout->addWidget(edit);
    layout->addWidget(combo);
    ASSERT_TRUE(ShowAndActivate(window));
    TUIUtils::FocusAndSelectAll(edit);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("hello world"));
    // For an editable combo box the selection is made in its line edit, which is where it is read.
    TUIUtils::FocusAndSelectAll(combo);
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("typed"));
}

// --- Posting pending edits

class TFakeLink : public IkwEditDataLink
{
public:
    // IsEditing decides whether posting writes, and Updates counts how many times UpdateRecord was
    // called.
    bool IsEditing = true;
    int Updates = 0;
    bool Editing() const override { return IsEditing; }
    void UpdateRecord() override { ++Updates; }
};

template <typename W>
class TLinked : public W, public IkwDataLinkControl
{
public:
    using W::W;
    // A null Link means the control is data-aware but has no link.
    TFakeLink *Link = nullptr;
    IkwEditDataLink *GetDataLink() override { return Link; }
};

// Counts the focus-out events each watched object receives.
class TFocusOutCounter : public QObject
{
public:
    QHash<QObject *, int> Counts;
    void Watch(QObject *AObj) { AObj->installEventFilter(this); }
    // Returns false so each event still reaches the watched object after being counted.
    bool eventFilter(QObject *AObj, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::FocusOut)
            ++Counts[AObj];
        return false;
    }
};

TEST(UIUtilsPostEditValueTest, FieldLinkOfTheControlWritesOnlyWhileEditing)
{
    TFakeLink link;
    TLinked<QLineEdit> edit;
    edit.Link = &link;
    TFocusOutCounter counter;
    counter.Watch(&edit);

    // While editing, posting calls UpdateRecord once; when not editing it writes nothing.
    TUIUtils::PostEditValue(&edit);
    EXPECT_EQ(link.Updates, 1);
    link.IsEditing = false;
    TUIUtils::PostEditValue(&edit);
    EXPECT_EQ(link.Updates, 1);
    // Where a link serves, no focus-out is sent to the control; a null control is also accepted.
    EXPECT_EQ(counter.Counts.value(&edit), 0);
    TUIUtils::PostEditValue(nullptr);
}

TEST(UIUtilsPostEditValueTest, FieldLinkOfAParentServesItsChildren)
{
    TFakeLink link;
    TLinked<QWidget> editor;
    editor.Link = &link;
    auto *inner = new QLineEdit(&editor);
    // The inner edit has no link of its own, so the parent's link is the one used.
    TUIUtils::PostEditValue(inner);
    EXPECT_EQ(link.Updates, 1);
}

TEST(UIUtilsPostEditValueTest, WithoutFieldLinkTheControlAndItsRichTextParentAreTold)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *rich = new QTextEdit;
    layout->addWidget(rich);
    auto *edit = new QLineEdit(rich);
    TLinked<QWidget> unlinked(rich);  // a data-aware control without a link does not count
    // The edit now sits under the unlinked data-aware widget inside the rich-text edit, so the
    // walk upward passes a null link before reaching the rich-text edit.
    edit->setParent(&unlinked);
    ASSERT_TRUE(ShowAndActivate(window));
    edit->setFocus();
    edit->setText(QStringLiteral("pending"));
    int finished = 0;
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { ++finished; });
    TFocusOutCounter counter;
    counter.Watch(edit);
    counter.Watch(rich);

    // With no link found, exactly one focus-out goes to the focused edit and one to its rich-text
    // ancestor; editingFinished fires once, and the focus stays on the edit.
    TUIUtils::PostEditValueOfActiveControl();
    EXPECT_EQ(counter.Counts.value(edit), 1);
    EXPECT_EQ(counter.Counts.value(rich), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST(UIUtilsPostEditValueTest, InnerEditOfAComboBoxTellsTheComboBox)
{
    QComboBox combo;
    combo.setEditable(true);
    TFocusOutCounter counter;
    counter.Watch(&combo);
    counter.Watch(combo.lineEdit());
    // Posting to the inner line edit sends the focus-out to the combo box itself.
    TUIUtils::PostEditValue(combo.lineEdit());
    EXPECT_EQ(counter.Counts.value(&combo), 1);
}

// --- Forms and owners

TEST(UIUtilsFormsTest, FormOfAControlIsItsOutermostForm)
{
    QMainWindow mainForm;
    auto *central = new QWidget;
    mainForm.setCentralWidget(central);
    auto *docked = new QDialog(central);
    docked->setWindowFlags(Qt::Widget);  // a form placed inside another
    auto *dockedEdit = new QLineEdit(docked);
    QDialog dialog(&mainForm);  // a window of its own
    auto *dialogEdit = new QLineEdit(&dialog);
    QObject plain(&dialog);

    // The dialog flagged as a plain widget is not a window of its own, so the outermost form above
    // it is the main window.
    EXPECT_EQ(TUIUtils::GetFormOfControlAt(dockedEdit), &mainForm);
    EXPECT_EQ(TUIUtils::GetFormOfControlAt(docked), &mainForm);
    // A dialog that is its own window is the form of its children and of itself; null gives null.
    EXPECT_EQ(TUIUtils::GetFormOfControlAt(dialogEdit), &dialog);
    EXPECT_EQ(TUIUtils::GetFormOfControlAt(&dialog), &dialog);
    EXPECT_EQ(TUIUtils::GetFormOfControlAt(nullptr), nullptr);
    EXPECT_EQ(TUIUtils::GetFormOfComponentAt(dialogEdit), &dialog);
    // A plain QObject is not a control, so it has no form even though its parent is a dialog.
    EXPECT_EQ(TUIUtils::GetFormOfComponentAt(&plain), nullptr);
}

TEST(UIUtilsFormsTest, OwnerIsTheGivenOneElseTheMainOrTheActiveForm)
{
    QWidget given;
    QMainWindow mainForm;
    QDialog active;
    // A given owner is used whatever the kind asked for.
    EXPECT_EQ(TUIUtils::GetOwner(&given, aoActiveForm), &given);
    EXPECT_EQ(TUIUtils::GetOwner(nullptr, aoMainForm), &mainForm);
    // With no given owner and no active window, asking for the active form gives null until the
    // dialog is activated.
    EXPECT_EQ(TUIUtils::GetOwner(nullptr, aoActiveForm), nullptr);
    ASSERT_TRUE(ShowAndActivate(active));
    EXPECT_EQ(TUIUtils::GetOwner(nullptr, aoActiveForm), &active);
    EXPECT_EQ(TUIUtils::GetActualActiveForm(), &active);

    {
        QMainWindow chosen;
        TUIUtils::SetMainForm(&chosen);
        // A main form that was set takes precedence over the one found by searching.
        EXPECT_EQ(TUIUtils::GetOwner(nullptr, aoMainForm), &chosen);
    }
    EXPECT_EQ(TUIUtils::MainForm(), &mainForm);  // the chosen one is gone
    TUIUtils::SetMainForm(nullptr);
}

TEST(UIUtilsFormsTest, ShowFormRestoresAMinimisedForm)
{
    QWidget form;
    form.showMinimized();
    ASSERT_TRUE(form.isMinimized());
    // ShowForm also undoes minimising and leaves the form visible.
    TUIUtils::ShowForm(&form);
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.isVisible());
}

TEST(UIUtilsFormsTest, BringToFrontRaisesAFormPlacedInAnother)
{
    QWidget outer;
    auto *first = new QDialog(&outer);
    first->setWindowFlags(Qt::Widget);
    auto *second = new QDialog(&outer);
    second->setWindowFlags(Qt::Widget);
    second->raise();
    // The order of the children follows the stacking, so the raised dialog is last, and bringing
    // the first dialog to front makes it last instead.
    ASSERT_EQ(outer.children().last(), second);
    TUIUtils::BringToFront(first);
    EXPECT_EQ(outer.children().last(), first);
}

class TSelfAwareForm : public QWidget
{
public:
    // Reference is the variable CreateForm fills, and Fail makes the next construction throw.
    static inline TSelfAwareForm *Reference = nullptr;
    static inline bool Fail = false;
    bool SawItself = false;
    explicit TSelfAwareForm(QWidget *AOwner) : QWidget(AOwner)
    {
        // Records whether Reference already points at this object while the constructor runs.
        SawItself = Reference == this;
        if (Fail)
            throw EConvertError(QStringLiteral("cannot build"));
    }
};

TEST(UIUtilsFormsTest, CreateFormSetsTheReferenceBeforeTheConstructorAndClearsItOnFailure)
{
    QWidget owner;
    TSelfAwareForm::Fail = false;
    // Reference is set before the constructor body runs, and the owner becomes the parent widget.
    TUIUtils::CreateForm(&owner, TSelfAwareForm::Reference);
    ASSERT_NE(TSelfAwareForm::Reference, nullptr);
    EXPECT_TRUE(TSelfAwareForm::Reference->SawItself);
    EXPECT_EQ(TSelfAwareForm::Reference->parentWidget(), &owner);

    TSelfAwareForm::Fail = true;
    // On a throw Reference is reset to null, and the owner still has just the one form from
    // before.
    EXPECT_THROW(TUIUtils::CreateForm(&owner, TSelfAwareForm::Reference), EConvertError);
    EXPECT_EQ(TSelfAwareForm::Reference, nullptr);
    EXPECT_EQ(owner.findChildren<TSelfAwareForm *>().size(), 1);
    TSelfAwareForm::Fail = false;
}

TEST(UIUtilsFormsTest, EnableSysMenuItemTogglesTheTitleBarButton)
{
    QDialog dialog;
    dialog.show();
    // Only the close-button hint is removed, and the title hint stays; Qt hides a widget whose
    // window flags change, so the visibility check shows the dialog is shown again.
    EXPECT_TRUE(TUIUtils::EnableSysMenuItem(&dialog, scClose, false));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(TUIUtils::EnableSysMenuItem(&dialog, scClose, true));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    auto *child = new QPushButton(&dialog);
    // A child that is not a window returns false, as does null.
    EXPECT_FALSE(TUIUtils::EnableSysMenuItem(child, scClose, false));
    EXPECT_FALSE(TUIUtils::EnableSysMenuItem(nullptr, scClose, false));
}

// --- The focused control: caret, selection, rich-text editor

struct TCaretCase
{
    const char *Name;
    std::function<QWidget *()> Build;
    bool Select;  // some text is selected once the control has the focus
    // Expected answers of HasShowingCaretWindow, FocusedWindowIsReadOnly and GetSelTextState for
    // the focused control.
    bool Caret;
    bool ReadOnly;
    TSelTextState State;
    friend void PrintTo(const TCaretCase &c, std::ostream *os) { *os << c.Name; }
};

class CaretTest : public ::testing::TestWithParam<TCaretCase>
{
};

template <typename E>
void SelectSomeText(E *AEdit)
{
    // Selects the first four characters, with the anchor at 0.
    QTextCursor cursor = AEdit->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    AEdit->setTextCursor(cursor);
}

void SelectSomeText(QWidget *AControl)
{
    // An editable combo box keeps its text and selection in its line edit.
    if (auto *combo = qobject_cast<QComboBox *>(AControl))
        AControl = combo->lineEdit();
    if (auto *edit = qobject_cast<QLineEdit *>(AControl))
        edit->setSelection(0, 4);
    else if (auto *text = qobject_cast<QTextEdit *>(AControl))
        SelectSomeText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(AControl))
        SelectSomeText(plain);
}

TEST_P(CaretTest, FocusedControlShowsCaretAndSelection)
{
    const TCaretCase &c = GetParam();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // A button placed first gives the window another control that could take the focus.
    layout->addWidget(new QPushButton(QStringLiteral("other")));
    QWidget *control = c.Build();
    layout->addWidget(control);
    ASSERT_TRUE(ShowAndActivate(window));
    control->setFocus();
    ASSERT_TRUE(control->hasFocus());
    if (c.Select)
        SelectSomeText(control);
    EXPECT_EQ(TUIUtils::HasShowingCaretWindow(), c.Caret);
    EXPECT_EQ(TUIUtils::FocusedWindowIsReadOnly(), c.ReadOnly);
    EXPECT_EQ(TUIUtils::GetSelTextState(), c.State);
}

QLineEdit *LineEdit(bool AReadOnly)
{
    auto *edit = new QLineEdit(QStringLiteral("some text"));
    edit->setReadOnly(AReadOnly);
    return edit;
}

template <typename E>
E *TextEdit(bool AReadOnly, Qt::TextInteractionFlags AFlags = {})
{
    auto *edit = new E;
    edit->setPlainText(QStringLiteral("some text"));
    edit->setReadOnly(AReadOnly);
    if (AFlags)
        edit->setTextInteractionFlags(AFlags);
    return edit;
}

// A read-only QTextEdit is selectable only by mouse by default and so shows no caret, while
// allowing keyboard selection gives it a caret and makes it read as read-only. A read-only line
// edit still has a caret, and a button never has one.
INSTANTIATE_TEST_SUITE_P(
    Controls, CaretTest,
    ::testing::Values(
        TCaretCase{"LineEdit", [] { return LineEdit(false); }, false, true, false, stsNoSelText},
        TCaretCase{"LineEditWithSelection", [] { return LineEdit(false); }, true, true, false, stsHasSelText},
        TCaretCase{"ReadOnlyLineEdit", [] { return LineEdit(true); }, true, true, true, stsHasSelText},
        TCaretCase{"TextEditWithSelection", [] { return TextEdit<QTextEdit>(false); }, true, true, false,
                   stsHasSelText},
        TCaretCase{"ReadOnlyTextEditSelectableByMouseOnly", [] { return TextEdit<QTextEdit>(true); }, false, false,
                   false, stsNoCaret},
        TCaretCase{"ReadOnlyTextEditSelectableByKeyboard",
                   [] { return TextEdit<QTextEdit>(true, Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse); },
                   false, true, true, stsNoSelText},
        TCaretCase{"PlainTextEdit", [] { return TextEdit<QPlainTextEdit>(false); }, false, true, false, stsNoSelText},
        TCaretCase{"EditableComboWithSelection",
                   [] {
                       auto *combo = new QComboBox;
                       combo->setEditable(true);
                       combo->setEditText(QStringLiteral("typed"));
                       return combo;
                   },
                   true, true, false, stsHasSelText},
        TCaretCase{"SpinBox", [] { return new QSpinBox; }, false, true, false, stsNoSelText},
        TCaretCase{"Button", [] { return new QPushButton(QStringLiteral("press")); }, false, false, false,
                   stsNoCaret}),
    [](const ::testing::TestParamInfo<TCaretCase> &info) { return std::string(info.param.Name); });

TEST(UIUtilsFocusedControlTest, NoActiveWindowMeansNoCaret)
{
    // Requires that no window is active when this runs.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(TUIUtils::GetSelTextState(), stsNoCaret);
    EXPECT_FALSE(TUIUtils::HasShowingCaretWindow());
    EXPECT_EQ(TUIUtils::FindActiveKwDBRichViewEdit(), nullptr);
}

TEST(UIUtilsFocusedControlTest, ActiveControlAndRichTextEditorAreFoundFromTheFocus)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *panel = new QWidget;
    new QVBoxLayout(panel);
    auto *plain = new QLineEdit;
    panel->layout()->addWidget(plain);
    auto *rich = new TkwDBRichViewEdit;
    auto *insideRich = new QLineEdit(rich);
    layout->addWidget(panel);
    layout->addWidget(rich);
    ASSERT_TRUE(ShowAndActivate(window));

    plain->setFocus();
    // The focused edit counts as active, and so does each of its ancestors; a sibling and null do
    // not.
    EXPECT_TRUE(TUIUtils::WinControlIsActive(plain));
    EXPECT_TRUE(TUIUtils::WinControlIsActive(panel));
    EXPECT_TRUE(TUIUtils::WinControlIsActive(&window));
    EXPECT_FALSE(TUIUtils::WinControlIsActive(rich));
    EXPECT_FALSE(TUIUtils::WinControlIsActive(nullptr));
    // A plain edit has the focus, so no rich-text editor is found.
    EXPECT_EQ(TUIUtils::FindActiveKwDBRichViewEdit(), nullptr);

    rich->setFocus();
    EXPECT_EQ(TUIUtils::FindActiveKwDBRichViewEdit(), rich);
    insideRich->setFocus();
    // Focus inside the rich-text editor's child still finds the editor, by walking up from the
    // focus.
    EXPECT_EQ(TUIUtils::FindActiveKwDBRichViewEdit(), rich);
}

// --- Enabled and read-only edits

TEST(UIUtilsEditsTest, DisableControlReachesEveryDepthOnlyWhenRecursive)
{
    QWidget panel;
    auto *child = new QWidget(&panel);
    auto *grandChild = new QLineEdit(child);

    // Disabling and enabling without recursion leaves the grandchild enabled.
    TUIUtils::DisableControl(&panel, true, false);
    TUIUtils::DisableControl(&panel, false, false);
    EXPECT_TRUE(grandChild->isEnabled());

    TUIUtils::DisableControl(&panel, true, true);
    // A recursive disable reaches every depth, but a non-recursive enable afterwards re-enables
    // only the panel.
    TUIUtils::DisableControl(&panel, false, false);
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_FALSE(child->isEnabled());
    EXPECT_FALSE(grandChild->isEnabled());

    // A recursive enable brings back the whole tree.
    TUIUtils::DisableControl(&panel, false, true);
    EXPECT_TRUE(grandChild->isEnabled());
}

TEST(UIUtilsEditsTest, DisabledAndReadOnlyEditsTakeTheButtonFaceColour)
{
    const QPalette standard = QApplication::palette();
    QLineEdit first;
    QTextEdit second;
    // Disabled edits take the palette's Window colour as their Base colour, and re-enabling them
    // brings back the standard Base colour.
    TUIUtils::DisableEdits({&first, &second}, true);
    EXPECT_FALSE(first.isEnabled());
    EXPECT_EQ(second.palette().color(QPalette::Base), standard.color(QPalette::Window));
    TUIUtils::DisableEdits({&first, &second}, false);
    EXPECT_TRUE(second.isEnabled());
    EXPECT_EQ(first.palette().color(QPalette::Base), standard.color(QPalette::Base));

    QPushButton button;
    // Read-only edits stay enabled but take the same colour; the button in the list is skipped and
    // gains no dynamic property.
    TUIUtils::SetEditCtrlsReadOnly({&first, &second, &button}, true);
    EXPECT_TRUE(first.isReadOnly());
    EXPECT_TRUE(second.isReadOnly());
    EXPECT_TRUE(first.isEnabled());
    EXPECT_EQ(first.palette().color(QPalette::Base), standard.color(QPalette::Window));
    EXPECT_TRUE(button.dynamicPropertyNames().isEmpty());
    // The single-control form undoes read-only and gives back the standard colour.
    TUIUtils::SetEditCtrlReadOnly(&first, false);
    EXPECT_FALSE(first.isReadOnly());
    EXPECT_EQ(first.palette().color(QPalette::Base), standard.color(QPalette::Base));
}

// --- Sizes and positions

struct TIntCase
{
    const char *Name;
    int Value;
    int Expected;
    friend void PrintTo(const TIntCase &c, std::ostream *os) { *os << c.Name; }
};

class DropDownRowsTest : public ::testing::TestWithParam<TIntCase>
{
};

TEST_P(DropDownRowsTest, KeepsTheSuggestionBetween8And64)
{
    // The result is clamped to 8..64: -5 and 3 give 8, 20 stays 20, and 100 gives 64.
    EXPECT_EQ(TUIUtils::GetBestDropDownRows(GetParam().Value), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, DropDownRowsTest,
                         ::testing::Values(TIntCase{"Negative", -5, 8}, TIntCase{"Three", 3, 8},
                                           TIntCase{"Eight", 8, 8}, TIntCase{"Twenty", 20, 20},
                                           TIntCase{"SixtyFour", 64, 64}, TIntCase{"Hundred", 100, 64}),
                         [](const ::testing::TestParamInfo<TIntCase> &info) { return std::string(info.param.Name); });

struct TPointCase
{
    const char *Name;
    quint32 Packed;
    QPoint Expected;
    friend void PrintTo(const TPointCase &c, std::ostream *os) { *os << c.Name; }
};

class MakePointTest : public ::testing::TestWithParam<TPointCase>
{
};

TEST_P(MakePointTest, LowWordIsXHighWordIsYBothUnsigned)
{
    // The low 16 bits are x and the high 16 bits are y, both read unsigned, so 0x80000002 gives y
    // 32768 rather than a negative value.
    EXPECT_EQ(TUIUtils::MakePoint(GetParam().Packed), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Points, MakePointTest,
                         ::testing::Values(TPointCase{"Plain", 0x00320064u, QPoint(100, 50)},
                                           TPointCase{"HighBitOfX", 0x0001FFFFu, QPoint(65535, 1)},
                                           TPointCase{"HighBitOfY", 0x80000002u, QPoint(2, 32768)}),
                         [](const ::testing::TestParamInfo<TPointCase> &info) { return std::string(info.param.Name); });

struct TPosCase
{
    const char *Name;
    QPoint InParent;
    bool Expected;
    friend void PrintTo(const TPosCase &c, std::ostream *os) { *os << c.Name; }
};

class PosAboveCtrlTest : public ::testing::TestWithParam<TPosCase>
{
};

TEST_P(PosAboveCtrlTest, PointOverALabelInItsParent)
{
    // In parent coordinates the label covers x 100 to 140 and y 50 to 70 with both edges counted,
    // so (140, 70) is above it while x 141 and y 71 are not.
    QWidget parent;
    parent.setGeometry(200, 150, 400, 300);
    auto *label = new QLabel(QStringLiteral("label"), &parent);
    label->setGeometry(100, 50, 40, 20);
    parent.show();
    const QPoint screen = parent.mapToGlobal(GetParam().InParent);
    EXPECT_EQ(TUIUtils::PosAboveCtrl(screen, label), GetParam().Expected);
    // The packed form puts x in the low word and y in the high word, as MakePoint reads it.
    const quint32 packed = (static_cast<quint32>(screen.y()) << 16) | static_cast<quint32>(screen.x());
    EXPECT_EQ(TUIUtils::PosAboveCtrl(packed, label), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Points, PosAboveCtrlTest,
                         ::testing::Values(TPosCase{"Inside", QPoint(120, 60), true},
                                           TPosCase{"LeftOfIt", QPoint(90, 60), false},
                                           TPosCase{"TopLeftCorner", QPoint(100, 50), true},
                                           TPosCase{"BottomRightEdge", QPoint(140, 70), true},
                                           TPosCase{"JustRightOfIt", QPoint(141, 60), false},
                                           TPosCase{"JustBelowIt", QPoint(120, 71), false}),
                         [](const ::testing::TestParamInfo<TPosCase> &info) { return std::string(info.param.Name); });

TEST(UIUtilsSizesTest, BestSizeOfACheckBoxIsItsCaptionWidthPlus32)
{
    QCheckBox check(QStringLiteral("&Private"));
    const QFontMetrics metrics(check.font());
    // The width is the caption without its mnemonic "&" (with "&&" counting as one "&"), plus 32.
    EXPECT_EQ(TUIUtils::GetBestSizeOfCtrl(&check), metrics.horizontalAdvance(QStringLiteral("Private")) + 32);
    check.setText(QStringLiteral("Fish && Chips"));
    EXPECT_EQ(TUIUtils::GetBestSizeOfCtrl(&check), metrics.horizontalAdvance(QStringLiteral("Fish & Chips")) + 32);

    QPushButton button(QStringLiteral("A long caption of a button"));
    button.resize(77, 30);
    // A control that is not a check box gives its current width, 77 here; null gives 0.
    EXPECT_EQ(TUIUtils::GetBestSizeOfCtrl(&button), 77);
    EXPECT_EQ(TUIUtils::GetBestSizeOfCtrl(nullptr), 0);
}

TEST(UIUtilsSizesTest, TextWidthUsesTheFontAndGivesTheCanvasItsFontBack)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QFont canvasFont = painter.font();
    QFont big = canvasFont;
    big.setPixelSize(40);
    const QString text = QStringLiteral("Hello");
    // The text is measured in the given font on the painter's device, and the painter gets its own
    // font back afterwards.
    EXPECT_EQ(TUIUtils::GetTextWidth(&painter, big, text), QFontMetrics(big, &image).horizontalAdvance(text));
    EXPECT_EQ(painter.font(), canvasFont);
    // Without a painter the given 40-pixel font is still used, so the result is wider than the
    // canvas font would give.
    EXPECT_GT(TUIUtils::GetTextWidth(nullptr, big, text), QFontMetrics(canvasFont).horizontalAdvance(text));
}

TEST(UIUtilsSizesTest, ScrollBarCountsOnlyWhenAskedForAndUsable)
{
    QListWidget list;
    for (int i = 0; i < 100; ++i)
        list.addItem(QStringLiteral("item %1").arg(i));
    list.resize(200, 100);
    list.show();
    // Processing events lets the 100-row list lay out, so its vertical scroll bar exists before
    // the checks.
    QCoreApplication::processEvents();
    // With the first flag false the list's bar is not counted; switching the vertical bar off
    // makes it no longer count either, and a button has no bar at all.
    EXPECT_TRUE(TUIUtils::HasScrollBar(&list, true, false));
    EXPECT_TRUE(TUIUtils::HasScrollBar(&list, true, true));
    EXPECT_FALSE(TUIUtils::HasScrollBar(&list, false, true));
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(TUIUtils::HasScrollBar(&list, true, false));
    QPushButton button;
    EXPECT_FALSE(TUIUtils::HasScrollBar(&button, true, true));
}

} // namespace

#include "UIUtilsTest.moc"
