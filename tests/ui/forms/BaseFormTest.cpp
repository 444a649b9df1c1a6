/*
 * Tests base forms, frames and data modules: when the shared engine TkwMultiLang::Sole()
 * translates them, and how base forms act as windows. The spy classes append to the global g_log,
 * and tests clear it before acting, so whole sequences such as constructed, begin, end, changed
 * can be compared at once. The localize test is parameterized over a table of rows. Each row gives
 * a factory built on CreateForm, a Localize call that asks for the language-changed notification,
 * and the log expected after each phase. The window tests create and show forms, then check owner
 * windows, shortcut scope, Escape handling and mouse-wheel routing.
 */
#include "tests/ui/UiTestSupport.h"

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "foundation/i18n/KwLocalizable.h"
#include "ui/forms/KwAppWindowBaseForm.h"
#include "ui/forms/KwBaseDataModule.h"
#include "ui/forms/KwBaseForm.h"
#include "ui/forms/KwBaseFrame.h"
#include "ui/forms/KwBaseMainForm.h"
#include "ui/KwCreateForm.h"

#include <QtGui/QAction>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// What the spies below saw, in order.
QStringList g_log;

// A form that logs its translation hooks, and whether its own widgets existed
// when the translation began.
class TSpyForm : public TkwBaseForm, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    // ADestroyed lets a test learn that the form was deleted even when creation throws and no
    // pointer ever reaches the caller.
    explicit TSpyForm(QWidget *AOwner = nullptr, bool *ADestroyed = nullptr)
        : TkwBaseForm(AOwner)
        , FDestroyed(ADestroyed)
    {
        // The child edit is made in the most-derived constructor, so BeginLocalize can find it
        // only if translation starts after that constructor has finished.
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edtName"));
        g_log.append(QStringLiteral("constructed"));
    }
    // Sets the caller's flag, when one was given, so a failed creation can be shown to have freed
    // the half-made form.
    ~TSpyForm() override
    {
        if (FDestroyed)
            *FDestroyed = true;
    }
    void BeginLocalize() override
    {
        // Logs "begin too early" when edtName is not yet a child, which happens if translation
        // runs from inside a base-class constructor.
        g_log.append(findChild<QLineEdit *>(QStringLiteral("edtName")) ? QStringLiteral("begin")
                                                                        : QStringLiteral("begin too early"));
    }
    void EndLocalize() override { g_log.append(QStringLiteral("end")); }
    void AppLanguageChanged() override { g_log.append(QStringLiteral("changed")); }

private:
    // Not owned and may be null, in which case destruction records nothing.
    bool *FDestroyed;
};

// Frame counterpart of TSpyForm: it logs construction and each hook, so the frame row of the table
// can expect the same sequence as the form row.
class TSpyFrame : public TkwBaseFrame, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TSpyFrame(QWidget *AOwner = nullptr)
        : TkwBaseFrame(AOwner)
    {
        g_log.append(QStringLiteral("constructed"));
    }
    void BeginLocalize() override { g_log.append(QStringLiteral("begin")); }
    void EndLocalize() override { g_log.append(QStringLiteral("end")); }
    void AppLanguageChanged() override { g_log.append(QStringLiteral("changed")); }
};

// A data module gets no begin and end hooks, even when it has them.
class TSpyDataModule : public TkwBaseDataModule, public IkwLocalizable, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    // Logs construction like the other spies; the table expects its begin and end entries never to
    // appear.
    TSpyDataModule() { g_log.append(QStringLiteral("constructed")); }
    void BeginLocalize() override { g_log.append(QStringLiteral("begin")); }
    void EndLocalize() override { g_log.append(QStringLiteral("end")); }
    void AppLanguageChanged() override { g_log.append(QStringLiteral("changed")); }
};

// One row of BaseFormLocalize: a label, a factory, the localize call that raises
// AppLanguageChanged, and the log expected after creation and after that call.
struct TLocalizeCase
{
    const char *Name;
    // Returns a QObject so one unique_ptr type can hold a form, a frame or a data module.
    std::function<QObject *()> Create;
    // Forms go to the QWidget overload with an empty section name, frames to the two-argument
    // QWidget overload, and data modules to the QObject overload; true asks for the
    // language-changed call.
    std::function<void(QObject *)> LocalizeWithLanguageChanged;
    QStringList OnCreate;
    QStringList OnLanguageChanged;
    // Lets gtest print a case by its Name when an expectation fails.
    friend void PrintTo(const TLocalizeCase &c, std::ostream *os) { *os << c.Name; }
};

const QStringList CHooks = {QStringLiteral("begin"), QStringLiteral("end")};
const QStringList CHooksAndChanged = {QStringLiteral("begin"), QStringLiteral("end"), QStringLiteral("changed")};

// The Form row expects constructed, begin, end after creation, then begin, end, changed after the
// explicit call. The DataModule row expects only constructed, then only changed.
const TLocalizeCase CLocalizeCases[] = {
    {"Form", [] { return static_cast<QObject *>(CreateForm<TSpyForm>()); },
     [](QObject *o) { TkwMultiLang::Sole()->Localize(static_cast<QWidget *>(o), true, QString()); },
     QStringList{QStringLiteral("constructed")} + CHooks, CHooksAndChanged},
    {"Frame", [] { return static_cast<QObject *>(CreateForm<TSpyFrame>()); },
     [](QObject *o) { TkwMultiLang::Sole()->Localize(static_cast<QWidget *>(o), true); },
     QStringList{QStringLiteral("constructed")} + CHooks, CHooksAndChanged},
    {"DataModule", [] { return static_cast<QObject *>(CreateForm<TSpyDataModule>()); },
     [](QObject *o) { TkwMultiLang::Sole()->Localize(o, true); }, QStringList{QStringLiteral("constructed")},
     QStringList{QStringLiteral("changed")}},
};

class BaseFormLocalize : public ::testing::TestWithParam<TLocalizeCase>
{
protected:
    // g_log is global, so it is cleared before each row to keep entries from earlier tests out of
    // the comparison.
    void SetUp() override { g_log.clear(); }
};

// Translated once, after the most-derived constructor, without the
// language-changed call; a later translation asked to raise it calls it last.
TEST_P(BaseFormLocalize, TranslatedOnceAfterConstructionThenOnRequest)
{
    const TLocalizeCase &c = GetParam();
    // The unique_ptr deletes the object at the end of the test through QObject's virtual
    // destructor.
    std::unique_ptr<QObject> object(c.Create());
    EXPECT_EQ(g_log, c.OnCreate);
    // Cleared between the two phases so the second expectation sees only what the explicit call
    // logged.
    g_log.clear();
    c.LocalizeWithLanguageChanged(object.get());
    EXPECT_EQ(g_log, c.OnLanguageChanged);
}

// The name generator uses the row's Name, so each instance is reported as Form, Frame or
// DataModule.
INSTANTIATE_TEST_SUITE_P(Kinds, BaseFormLocalize, ::testing::ValuesIn(CLocalizeCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(BaseFormLocalizeWalk, FormCaptionFromItsClassSectionOrTheGivenOne)
{
    TScopedLanguageFile file;
    // Set takes a section, a key and a value. The caption key is the class name without its
    // leading T.
    file.Set(QStringLiteral("TSpyForm"), QStringLiteral("SpyForm"), QStringLiteral("Spion"));
    file.Set(QStringLiteral("TLoginForm"), QStringLiteral("LoginForm"), QStringLiteral("Anmelden"));
    // Creation alone translates, so the title is already taken from the TSpyForm section.
    std::unique_ptr<TSpyForm> form(CreateForm<TSpyForm>());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Spion"));
    // A form sharing another form's texts names that form's section.
    TkwMultiLang::Sole()->Localize(form.get(), false, QStringLiteral("TLoginForm"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Anmelden"));
    // An empty value leaves the caption alone.
    file.Set(QStringLiteral("TSpyForm"), QStringLiteral("SpyForm"), QString());
    TkwMultiLang::Sole()->Localize(form.get(), false, QString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Anmelden"));
}

TEST(BaseFormLocalizeWalk, EnglishWithoutFileLeavesTheCaption)
{
    // No TScopedLanguageFile is made here, so the engine works without a language file, and a
    // title set after creation must survive a translation.
    std::unique_ptr<TSpyForm> form(CreateForm<TSpyForm>());
    form->setWindowTitle(QStringLiteral("Designed"));
    TkwMultiLang::Sole()->Localize(form.get(), true, QString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Designed"));
}

// A failing walk still ends the bracket, skips the language-changed call, and
// makes the creation fail with the half-made form freed.
TEST(BaseFormLocalizeWalk, FailingWalkStillRunsEndLocalizeAndFreesTheForm)
{
    TScopedLanguageFile file;
    // Fail makes reads from the file throw Exception partway through the walk, after BeginLocalize
    // has run.
    file.File->Fail = true;
    g_log.clear();
    bool destroyed = false;
    // Creation throws, so no pointer comes back; only the destroyed flag can show that the form
    // was freed.
    EXPECT_THROW(CreateForm<TSpyForm>(nullptr, &destroyed), Exception);
    // "end" still follows "begin" although the walk threw, and "changed" is absent because
    // creation never asks for it.
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("constructed"), QStringLiteral("begin"), QStringLiteral("end")}));
    EXPECT_TRUE(destroyed);

    // Reads are allowed again so a good form can be made; then they fail again to test a direct
    // Localize call that asks for the change notification.
    file.File->Fail = false;
    std::unique_ptr<TSpyForm> form(CreateForm<TSpyForm>());
    file.File->Fail = true;
    g_log.clear();
    EXPECT_THROW(TkwMultiLang::Sole()->Localize(form.get(), true, QString()), Exception);
    // Only begin and end appear: the throw comes before the changed call would have been made.
    EXPECT_EQ(g_log, CHooks);
}

TEST(BaseFormLocalizeWalk, NullTargetsDoNothing)
{
    TkwMultiLang *engine = TkwMultiLang::Sole();
    // Every Localize overload and both mark functions accept null, and IsLocalized(nullptr)
    // answers false.
    EXPECT_NO_THROW(engine->Localize(static_cast<QWidget *>(nullptr), true, QString()));
    EXPECT_NO_THROW(engine->Localize(static_cast<QWidget *>(nullptr), true));
    EXPECT_NO_THROW(engine->Localize(static_cast<QObject *>(nullptr), true));
    EXPECT_FALSE(engine->IsLocalized(nullptr));
    EXPECT_NO_THROW(engine->SuppressLocalize(nullptr));
}

// A form marked during a language switch and closed before the switch ends
// leaves nothing behind: a new form, even at the same address, is not marked.
TEST(BaseFormLocalizeMarks, ClosedFormLeavesNoMark)
{
    TkwMultiLang *engine = TkwMultiLang::Sole();
    auto *marked = new TSpyForm();
    std::unique_ptr<TSpyForm> other(new TSpyForm());
    // Marking the same form twice does not throw and leaves it marked.
    engine->SuppressLocalize(marked);
    engine->SuppressLocalize(marked);
    EXPECT_TRUE(engine->IsLocalized(marked));
    // Marks belong to one object: the other form stays unmarked.
    EXPECT_FALSE(engine->IsLocalized(other.get()));

    // The address is kept only as an untyped pointer for comparison and is never dereferenced
    // after the delete.
    const void *oldAddress = marked;
    delete marked;
    std::unique_ptr<TSpyForm> reborn(new TSpyForm());
    // Whether the address is reused is up to the allocator, so the test only prints a note; the
    // expectation below must hold either way.
    if (static_cast<const void *>(reborn.get()) != oldAddress)
        std::cout << "note: the new form got another address\n";
    // Deleting a marked form has to drop its mark, or a new object at a reused address would read
    // as marked.
    EXPECT_FALSE(engine->IsLocalized(reborn.get()));
    engine->SuppressLocalize(reborn.get());
    EXPECT_TRUE(engine->IsLocalized(reborn.get()));
    reborn.reset();
    other.reset();
}

TEST(BaseFormWindows, OwnedFormStaysAboveItsOwner)
{
    std::unique_ptr<TkwBaseMainForm> owner(CreateForm<TkwBaseMainForm>());
    // The owner is shown first so it has a native window, which transientParent is compared
    // against.
    owner->show();
    // The test does not delete this form itself; it is created with the owner passed to it.
    auto *form = CreateForm<TkwBaseForm>(owner.get());
    form->show();
    ASSERT_NE(form->windowHandle(), nullptr);
    // The owned form's window is transient for its owner's window, which keeps it above the owner.
    EXPECT_EQ(form->windowHandle()->transientParent(), owner->windowHandle());
}

TEST(BaseFormWindows, AppWindowHasNoOwnerWindowButIsFreedByItsOwner)
{
    std::unique_ptr<TkwBaseMainForm> owner(CreateForm<TkwBaseMainForm>());
    owner->show();
    // QPointer watches the form without owning it, so the test can see it vanish when the owner is
    // deleted.
    QPointer<TkwAppWindowBaseForm> form(CreateForm<TkwAppWindowBaseForm>(owner.get()));
    form->show();
    ASSERT_NE(form->windowHandle(), nullptr);
    // An app window has no transient parent and stays a top-level Qt::Window, yet the last check
    // expects its owner to free it.
    EXPECT_EQ(form->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(form->windowType(), Qt::Window);
    EXPECT_TRUE(form->IsAppWindow());
    owner.reset();
    EXPECT_TRUE(form.isNull());
}

// A page form placed in the main window reacts to its shortcuts only while the
// focus is inside it; the main window's own shortcuts work everywhere in it.
TEST(BaseFormWindows, EmbeddedFormShortcutsOnlyWithFocusInside)
{
    std::unique_ptr<TkwBaseMainForm> main(CreateForm<TkwBaseMainForm>());
    auto *central = new QWidget(main.get());
    auto *layout = new QVBoxLayout(central);
    auto *mainEdit = new QLineEdit(central);
    layout->addWidget(mainEdit);
    auto *page = CreateForm<TkwBaseForm>();
    // Qt::Widget clears the window flag, so the form becomes a plain child inside central instead
    // of a window of its own.
    page->setParent(central, Qt::Widget);
    auto *pageEdit = new QLineEdit(page);
    (new QVBoxLayout(page))->addWidget(pageEdit);
    layout->addWidget(page);
    main->setCentralWidget(central);

    // The action belongs to the page and is added to it, so its shortcut is expected to fire only
    // while focus is inside the page.
    auto *pageAction = new QAction(page);
    pageAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    page->addAction(pageAction);
    auto *mainAction = new QAction(main.get());
    mainAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    main->addAction(mainAction);
    int pageFired = 0;
    int mainFired = 0;
    QObject::connect(pageAction, &QAction::triggered, [&] { ++pageFired; });
    QObject::connect(mainAction, &QAction::triggered, [&] { ++mainFired; });

    main->show();
    main->activateWindow();
    // Shortcuts act only in the active window; without this wait the key clicks could arrive
    // before activation and fire nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    mainEdit->setFocus();
    // With focus in main's own edit, Ctrl+K must not reach the page action, while Ctrl+M fires the
    // main action.
    QTest::keyClick(mainEdit, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(mainEdit, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(pageFired, 0);
    EXPECT_EQ(mainFired, 1);

    pageEdit->setFocus();
    // With focus inside the page both shortcuts fire, which brings the main count to 2.
    QTest::keyClick(pageEdit, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(pageEdit, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(pageFired, 1);
    EXPECT_EQ(mainFired, 2);
}

// Esc closes a form of its own as a dialog; a form placed inside another
// window, and a form inside that one, stay where they are.
TEST(BaseFormWindows, EscapeClosesADialogButNeverAnEmbeddedForm)
{
    std::unique_ptr<TkwBaseForm> dialog(CreateForm<TkwBaseForm>());
    auto *dialogEdit = new QLineEdit(dialog.get());
    (new QVBoxLayout(dialog.get()))->addWidget(dialogEdit);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialogEdit->setFocus();
    // The key is sent to whichever widget has focus, so it takes the normal focus path to the
    // form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // The standalone form is hidden, and its result() equals QDialog::Rejected.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    std::unique_ptr<TkwBaseMainForm> main(CreateForm<TkwBaseMainForm>());
    auto *page = CreateForm<TkwBaseForm>();
    // Page sits in main and pane sits in page, so Escape is tried at two depths of embedding.
    page->setParent(main.get(), Qt::Widget);
    auto *pane = CreateForm<TkwBaseForm>();
    pane->setParent(page, Qt::Widget);
    auto *pageEdit = new QLineEdit(page);
    auto *paneEdit = new QLineEdit(pane);
    (new QVBoxLayout(pane))->addWidget(paneEdit);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(pageEdit);
    pageLayout->addWidget(pane);
    main->setCentralWidget(page);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Escape is sent once with focus in the page's edit and once in the pane's edit; after each,
    // neither form nor the main window may be hidden.
    for (QLineEdit *edit : {pageEdit, paneEdit}) {
        edit->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(page->isVisible());
        EXPECT_TRUE(pane->isVisible());
        EXPECT_TRUE(main->isVisible());
    }
}

// Records each control reported to DoMouseWheelRouted instead of acting on it.
class TWheelSpyForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TWheelSpyForm()
    {
        List = new QListWidget(this);
        // The list spans 10 to 110 on both axes of a 300 by 300 form, which leaves the lower right
        // as bare form background.
        List->setGeometry(10, 10, 100, 100);
        resize(300, 300);
    }
    void DoMouseWheelRouted(QWidget *AControl) override { Routed.append(AControl); }

    QListWidget *List;
    QList<QWidget *> Routed;
};

TEST(BaseFormWindows, WheelOverAControlIsReportedToItsForm)
{
    std::unique_ptr<TWheelSpyForm> form(CreateForm<TWheelSpyForm>());
    form->move(50, 50);
    form->show();
    // The form is placed, shown and exposed first so the wheel events land on a window that is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The wheel is turned over the list's viewport, the child that actually receives mouse events,
    // and that same widget must be the one reported.
    QWidget *viewport = form->List->viewport();
    TurnWheelOver(viewport, viewport->rect().center());
    ASSERT_EQ(form->Routed.size(), 1);
    EXPECT_EQ(form->Routed.first(), viewport);

    form->Routed.clear();
    // The point (250, 250) lies outside the list's 10 to 110 area, so no control is under the
    // cursor and nothing may be reported.
    TurnWheelOver(form.get(), QPoint(250, 250)); // the form's own background
    EXPECT_TRUE(form->Routed.isEmpty());
}

} // namespace

#include "BaseFormTest.moc"
