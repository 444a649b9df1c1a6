/*
 * Tests the options dialog: which page it opens on, which nodes its tree lists, and how OK and
 * Apply check every page, save it, flush the options file and announce the changed kinds.
 * TOptionsScript runs each dialog's scripted steps instead of its modal loop and answers messages.
 * TRecordingObserver logs announcements into the same event log, so the tests can check the order
 * of flush, announcement and message. TTestOptionsForm builds a TTestOptionsPage for every
 * subtype; each page counts its calls, can refuse its value or raise while saving, and the form
 * logs its flush, which can be told to fail. The last tests run the real pages through
 * TOptionsForm::Execute.
 */
#include "tools/options/OptionsForm.h"

#include "tests/tools/ToolsTestSupport.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/options/OptionsObserver.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "platform/core/Exception.h"
#include "platform/grid/Grid.h"
#include "platform/ini/IniFileException.h"
#include "records/secrets/Password.h"
#include "records/notes/StickyNote.h"
#include "tools/options/CalendarOptionsFrame.h"
#include "tools/options/FontOptionsFrame.h"
#include "tools/options/GeneralOptionsFrame.h"
#include "tools/options/OptionsBaseFrame.h"
#include "shell/infoview/ContactViewForm.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwFontDialog.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

namespace OptionsFormTest {

// What happened, in order: flushes, announcements and messages.
using TEventLog = QStringList;

// The names array is indexed by the kind's value, so its entries must follow the enum order from
// okGeneral to okTasksInCalendarView. For example, {okGeneral, okFont} gives "general font", in
// enum order whatever order the set was built in.
QString KindsText(TOptionsKinds AKinds)
{
    static const char *const names[] = {"general", "contact", "calendar", "today", "eventlabel", "tasklabel",
                                        "stickynote", "font", "calendarviewkind", "hidepassword", "infoviewmode",
                                        "tasksincalendarview"};
    QStringList result;
    for (int kind = okGeneral; kind <= okTasksInCalendarView; ++kind) {
        if (AKinds.Contains(TOptionsKind(kind)))
            result.append(QLatin1String(names[kind]));
    }
    return result.join(QLatin1Char(' '));
}

// Logs every announcement of the hub.
class TRecordingObserver : public IOptionsObserver
{
public:
    // Attaches in the constructor and detaches in the destructor, so only announcements made while
    // the fixture holds it are logged.
    explicit TRecordingObserver(TEventLog &ALog)
        : FLog(ALog)
    {
        TOptionsNotificationMgr::Sole()->AttachObserver(this);
    }
    ~TRecordingObserver() override { TOptionsNotificationMgr::Sole()->DetachObserver(this); }
    TRecordingObserver(const TRecordingObserver &) = delete;
    TRecordingObserver &operator=(const TRecordingObserver &) = delete;

    void OptionsModified(TOptionsKinds AKinds) override { FLog.append(QStringLiteral("announce ") + KindsText(AKinds)); }

private:
    // The log belongs to the fixture. Log is declared before Observer and Script, so it outlives
    // both.
    TEventLog &FLog;
};

// Answers every message with OK (logging its text) and runs the options
// dialog's steps in place of its modal loop; a dialog the steps leave open
// is cancelled.
class TOptionsScript : public IkwDialogPresenter
{
public:
    explicit TOptionsScript(TEventLog &ALog)
        : FLog(ALog)
    {
        // While installed, every dialog's Exec comes here; the destructor installs nullptr again.
        TkwDialogPresenter::Install(this);
    }
    ~TOptionsScript() override { TkwDialogPresenter::Install(nullptr); }
    TOptionsScript(const TOptionsScript &) = delete;
    TOptionsScript &operator=(const TOptionsScript &) = delete;

    int Exec(QDialog *ADialog) override
    {
        if (auto *form = qobject_cast<TOptionsForm *>(ADialog)) {
            // Counted so a test can check that one Execute opened exactly one options dialog.
            ++Dialogs;
            // Read before the steps run, so it is the page the dialog chose to open on.
            OpenedOn = TOptionsForm::SubTypeOfNode(form->tvOptionsSubType->currentItem());
            Title = form->pnlOptionsSubTypeTitle->Caption();
            if (Steps)
                Steps(form);
            // A dialog the steps left open or cancelled is rejected, so Execute always gets a
            // definite result back.
            if (form->result() != QDialog::Accepted)
                form->reject();
            return form->result();
        }
        if (auto *fonts = qobject_cast<TkwFontDialog *>(ADialog)) {
            // Without a preset answer the font dialog is treated as cancelled. With one, that font
            // is set as the start font and the dialog is accepted, just as if the user had picked
            // it.
            if (!FontAnswer)
                return QDialog::Rejected;
            fonts->SetStartFont(*FontAnswer);
            fonts->accept();
            return QDialog::Accepted;
        }
        // Any other dialog is a message: a QMessageBox is logged by its text, a dialog with a
        // "Message" label by that label, and anything else by its object name. Each of them is
        // answered as accepted.
        if (auto *box = qobject_cast<QMessageBox *>(ADialog))
            FLog.append(QStringLiteral("message ") + box->text());
        else if (auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message")))
            FLog.append(QStringLiteral("message ") + label->text());
        else
            FLog.append(QStringLiteral("dialog ") + ADialog->objectName());
        return QDialog::Accepted;
    }

    // When empty, the options dialog is rejected at once; Execute then returns false.
    std::function<void(TOptionsForm *)> Steps;
    // What the user picks in a font dialog (none: Cancel).
    std::optional<QFont> FontAnswer;
    TOptionsSubType OpenedOn = ostGeneral;
    QString Title;
    int Dialogs = 0;

private:
    TEventLog &FLog;
};

// A page that stands for any of the twelve: it reports what the test sets,
// refuses its value or raises while saving when told to.
class TTestOptionsPage : public TOptionsBaseFrame
{
public:
    TTestOptionsPage(QWidget *AOwner, TOptionsSubType ASubType)
        : TOptionsBaseFrame(AOwner)
        , FSubType(ASubType)
    {
        // The single line edit gives CheckData something to focus and select when the value is
        // refused.
        edtValue = new QLineEdit(this);
        edtValue->setObjectName(QStringLiteral("edtValue"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edtValue);
        layout->addStretch(1);
    }

    // The number is the subtype's value, so ostCalendar is titled "Page 3" and ostDialogs "Page
    // 9". The tests find pages in the tree and in messages through these titles.
    QString GetTitle() const override { return QStringLiteral("Page %1").arg(int(FSubType)); }
    void CheckData(const TShowOptionsFrameProc &AShowOptionsFrameProc) override
    {
        // Counted before the early return, so a test can tell whether a page was checked at all.
        ++Checks;
        if (!BadValue)
            return;
        // The page first asks the dialog to bring it to the front, then shows its message (logged
        // by the script). EAbort ends the dialog's check at this page.
        AShowOptionsFrameProc(this);
        TMsgBoxUtils::ShowInfo(QStringLiteral("Bad value on page %1").arg(int(FSubType)), this);
        edtValue->setFocus();
        edtValue->selectAll();
        throw EAbort();
    }
    void Initialize() override { ++Initializes; }
    // Saves is counted before the throw, so a raising page still counts as saved. The returned
    // kinds are what the dialog collects and announces; an empty set means nothing changed.
    TOptionsKinds SaveData() override
    {
        ++Saves;
        if (RaiseOnSave)
            throw Exception(QStringLiteral("Page %1 could not be saved").arg(int(FSubType)));
        // An empty StoredValue writes nothing, so the options file stays as it was.
        if (!StoredValue.isEmpty())
            TOptions::Sole()->WriteString(QStringLiteral("OptionsFormTest"), QStringLiteral("Value"), StoredValue);
        return Kinds;
    }

    QLineEdit *edtValue = nullptr;
    bool BadValue = false;
    bool RaiseOnSave = false;
    TOptionsKinds Kinds;
    QString StoredValue;
    int Checks = 0;
    int Initializes = 0;
    int Saves = 0;

private:
    TOptionsSubType FSubType;
};

// The dialog over test pages, with a flush that is logged and may fail.
class TTestOptionsForm : public TOptionsForm
{
public:
    TTestOptionsForm(QWidget *AOwner, TOptionsSubType ADefaultSubType, TEventLog &ALog)
        : TOptionsForm(AOwner, ADefaultSubType)
        , FLog(ALog)
    {
    }

    TTestOptionsPage *Page(TOptionsSubType ASubType) const
    {
        // The cast holds because CreateOptionsFrame builds only TTestOptionsPage.
        return static_cast<TTestOptionsPage *>(OptionsFrame(ASubType));
    }
    int Saves() const
    {
        int saves = 0;
        // Sums over every subtype from ostGeneral to ostNetworkEdition, twelve pages in all. Pages
        // missing from the tree are included too.
        for (int subType = ostGeneral; subType <= ostNetworkEdition; ++subType)
            saves += Page(TOptionsSubType(subType))->Saves;
        return saves;
    }

    bool FailFlush = false;

protected:
    TOptionsBaseFrame *CreateOptionsFrame(TOptionsSubType ASubType) override
    {
        // Every page is parented to the page panel, including pages the tree does not list.
        return CreateForm<TTestOptionsPage>(pnlOptionsSubType, ASubType);
    }
    void FlushOptions() override
    {
        // The failure is logged before the throw, so the log shows the flush was tried.
        if (FailFlush) {
            FLog.append(QStringLiteral("flush failed"));
            throw EIniFileException(QStringLiteral("The options file cannot be written"));
        }
        FLog.append(QStringLiteral("flush"));
        TOptionsForm::FlushOptions();
    }

private:
    TEventLog &FLog;
};

class OptionsFormTest : public ToolsFileTest
{
protected:
    void SetUp() override
    {
        ToolsFileTest::SetUp();
        // Observer and script are created after the base setup and destroyed in reverse order in
        // TearDown.
        Observer = std::make_unique<TRecordingObserver>(Log);
        Script = std::make_unique<TOptionsScript>(Log);
    }
    void TearDown() override
    {
        Script.reset();
        Observer.reset();
        // Undoes the program-path override set by the portable test, so the portable mode it sets
        // up does not carry over.
        TAppInfo::OverrideExePath(QString());
        ToolsFileTest::TearDown();
    }

    std::unique_ptr<TTestOptionsForm> NewTestForm(TOptionsSubType ADefaultSubType = ostGeneral)
    {
        // Builds the dialog directly, without Execute. No modal loop runs, and the caller owns the
        // dialog and clicks its buttons itself.
        return std::unique_ptr<TTestOptionsForm>(
            CreateForm<TTestOptionsForm>(static_cast<QWidget *>(nullptr), ADefaultSubType, Log));
    }

    static QStringList NodeTitles(QTreeWidgetItem *AParent)
    {
        QStringList titles;
        for (int i = 0; i < AParent->childCount(); ++i)
            titles.append(AParent->child(i)->text(0));
        return titles;
    }

    static QByteArray OptionsFileBytes()
    {
        QFile file(TOptions::Sole()->FileName());
        // An unreadable file reads as empty, so a comparison of bytes before and after still
        // catches any write.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static int TypeIDOf(const TDomainClass &AClass)
    {
        return static_cast<const TInfoObjectClass &>(AClass).InfoTypeID();
    }

    TEventLog Log;
    std::unique_ptr<TRecordingObserver> Observer;
    std::unique_ptr<TOptionsScript> Script;
};

// ---- Which page the dialog opens on --------------------------------------------------

TEST_F(OptionsFormTest, ExecuteOpensOnTheRequestedPageOrOnTheFirstNode)
{
    struct TCase
    {
        const char *Name;
        std::function<bool()> Execute;
        TOptionsSubType Expected;
    };
    // Type IDs of real record classes, used to ask for work pages over one record type.
    const int contacts = TypeIDOf(TContact::ClassType());
    const int stickyNotes = TypeIDOf(TStickyNote::ClassType());
    const int passwords = TypeIDOf(TPassword::ClassType());
    // Any page that this edition or mode leaves out of the tree falls back to ostGeneral, and so
    // do work pages over types with no page of their own, such as passwords.
    const TCase cases[] = {
        {"calendar page", [] { return TOptionsForm::Execute(ostCalendar); }, ostCalendar},
        {"address layout", [] { return TOptionsForm::Execute(ostContactAddressOrder); }, ostContactAddressOrder},
        {"portable page outside portable mode", [] { return TOptionsForm::Execute(ostPortable); }, ostGeneral},
        {"network page on a local file", [] { return TOptionsForm::Execute(ostNetworkEdition); }, ostGeneral},
        {"Today page, not in this edition", [] { return TOptionsForm::Execute(ostToday); }, ostGeneral},
        {"sticky notes, not in this edition", [] { return TOptionsForm::Execute(ostStickyNote); }, ostGeneral},
        {"Today work page", [] { return TOptionsForm::Execute(wpkToday, NullID); }, ostGeneral},
        {"calendar work page", [=] { return TOptionsForm::Execute(wpkCalendar, contacts); }, ostCalendar},
        {"contact list", [=] { return TOptionsForm::Execute(wpkInfo, contacts); }, ostContact},
        {"contacts in the recycle bin", [=] { return TOptionsForm::Execute(wpkRecycleBin, contacts); }, ostContact},
        {"search page over contacts", [=] { return TOptionsForm::Execute(wpkAdvancedFind, contacts); }, ostContact},
        {"search page over all types", [] { return TOptionsForm::Execute(wpkAdvancedFind, NullID); }, ostGeneral},
        {"password list", [=] { return TOptionsForm::Execute(wpkInfo, passwords); }, ostGeneral},
        {"sticky-note list", [=] { return TOptionsForm::Execute(wpkInfo, stickyNotes); }, ostGeneral},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Reset for each case, so the count covers only that case's Execute.
        Script->Dialogs = 0;
        // No steps are set, so the script cancels and Execute returns false.
        EXPECT_FALSE(c.Execute());  // left open: cancelled
        EXPECT_EQ(Script->Dialogs, 1);
        EXPECT_EQ(Script->OpenedOn, c.Expected);
    }
    // The sticky-note list asks for its own page; this edition's tree does
    // not list it.
    EXPECT_EQ(TOptionsForm::SubTypeOfWorkPage(wpkInfo, stickyNotes), ostStickyNote);
    // The Today work page maps to ostToday whatever type ID it is given.
    EXPECT_EQ(TOptionsForm::SubTypeOfWorkPage(wpkToday, contacts), ostToday);

    // Execute returns true only when the steps close the dialog with OK.
    Script->Steps = [](TOptionsForm *AForm) { AForm->btnOK->click(); };
    EXPECT_TRUE(TOptionsForm::Execute(ostGeneral));
    Script->Steps = [](TOptionsForm *AForm) { AForm->btnCancel->click(); };
    EXPECT_FALSE(TOptionsForm::Execute(ostGeneral));
}

TEST_F(OptionsFormTest, TheTreeListsThePagesOfThisEditionAndModeAndAllPagesAreLoaded)
{
    std::unique_ptr<TTestOptionsForm> form = NewTestForm(ostContactCustomFields);
    QTreeWidget *tree = form->tvOptionsSubType;
    QStringList topLevel;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        topLevel.append(tree->topLevelItem(i)->text(0));
    // Pages 1 (portable), 2 (Today), 7 and 11 are missing from the top level; 5 and 6 hang under
    // Contact instead.
    EXPECT_EQ(topLevel, (QStringList{QStringLiteral("Page 0"), QStringLiteral("Page 3"), QStringLiteral("Page 4"),
                                     QStringLiteral("Page 8"), QStringLiteral("Page 9"), QStringLiteral("Page 10")}));
    EXPECT_TRUE(NodeTitles(form->NodeOf(ostGeneral)).isEmpty());
    EXPECT_EQ(NodeTitles(form->NodeOf(ostContact)), (QStringList{QStringLiteral("Page 5"), QStringLiteral("Page 6")}));
    for (TOptionsSubType left : {ostPortable, ostToday, ostStickyNote, ostNetworkEdition})
        EXPECT_EQ(form->NodeOf(left), nullptr) << left;
    // Every page is created and initialized exactly once, and parented to the panel, even when it
    // has no node.
    for (int subType = ostGeneral; subType <= ostNetworkEdition; ++subType) {
        SCOPED_TRACE(subType);
        EXPECT_EQ(form->Page(TOptionsSubType(subType))->Initializes, 1);
        EXPECT_EQ(form->Page(TOptionsSubType(subType))->parentWidget(), form->pnlOptionsSubType);
    }
    // Top-level nodes start expanded, so the child page the dialog opened on is visible in the
    // tree.
    EXPECT_TRUE(form->NodeOf(ostContact)->isExpanded());

    // Opened on a child page: that page shows, titled by its node, alone.
    EXPECT_EQ(tree->currentItem(), form->NodeOf(ostContactCustomFields));
    EXPECT_EQ(form->ShowingFrame(), form->Page(ostContactCustomFields));
    // The caption is the node's text with a leading space.
    EXPECT_EQ(form->pnlOptionsSubTypeTitle->Caption(), QStringLiteral(" Page 5"));
    for (int subType = ostGeneral; subType <= ostNetworkEdition; ++subType)
        EXPECT_EQ(form->Page(TOptionsSubType(subType))->isVisibleTo(form.get()), subType == ostContactCustomFields)
            << subType;
}

TEST_F(OptionsFormTest, InPortableModeThePortablePageHangsUnderGeneral)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    // The trailing slash keeps the path usable as a folder prefix; TearDown clears the override.
    TAppInfo::OverrideExePath(program.path() + QLatin1Char('/'));
    // An empty marker file next to the program is what puts the application into portable mode.
    QFile marker(TAppInfo::PortableEditionFile());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    std::unique_ptr<TTestOptionsForm> form = NewTestForm(ostPortable);
    // In portable mode the portable page (Page 1) is General's only child, and General expands to
    // show it.
    EXPECT_EQ(NodeTitles(form->NodeOf(ostGeneral)), QStringList{QStringLiteral("Page 1")});
    EXPECT_EQ(form->tvOptionsSubType->currentItem(), form->NodeOf(ostPortable));
    EXPECT_TRUE(form->NodeOf(ostGeneral)->isExpanded());

    // Once the page is listed, Execute opens on it rather than falling back to ostGeneral.
    EXPECT_FALSE(TOptionsForm::Execute(ostPortable));
    EXPECT_EQ(Script->OpenedOn, ostPortable);
}

TEST_F(OptionsFormTest, TopLevelNodesDoNotCollapse)
{
    std::unique_ptr<TTestOptionsForm> form = NewTestForm(ostContact);
    // Shown so the key and mouse events below reach the tree.
    form->show();
    QTreeWidget *tree = form->tvOptionsSubType;
    QTreeWidgetItem *contact = form->NodeOf(ostContact);
    ASSERT_TRUE(contact->isExpanded());

    tree->setCurrentItem(contact);
    QTest::keyClick(tree, Qt::Key_Left);
    EXPECT_TRUE(contact->isExpanded());
    QTest::keyClick(tree, Qt::Key_Minus);
    EXPECT_TRUE(contact->isExpanded());
    // A double click, the Left and Minus keys, and a direct collapseItem call all leave the node
    // expanded.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(contact).center());
    EXPECT_TRUE(contact->isExpanded());
    tree->collapseItem(contact);
    EXPECT_TRUE(contact->isExpanded());
    EXPECT_TRUE(form->NodeOf(ostGeneral)->isExpanded());
    EXPECT_EQ(NodeTitles(contact).size(), 2);
}

// ---- Check, save, flush and announce ------------------------------------------------

TEST_F(OptionsFormTest, OKAndApplyCheckEveryPageThenSaveFlushAndAnnounceOnce)
{
    struct TCase
    {
        const char *Name;
        bool Apply;
        QList<TOptionsSubType> BadPages;
        QList<QPair<TOptionsSubType, TOptionsKinds>> Changes;
        // An int, not a subtype, so that -1 can mean no raising page while ostGeneral (0) stays a
        // valid choice.
        int RaisingPage;
        bool FailFlush;
        // Expected: the dialog closed with OK, SaveData calls, the page in
        // front and the flushes, announcements and messages in order.
        bool Closed;
        int Saves;
        TOptionsSubType Front;
        TEventLog Events;
    };
    // The cases show the order of work. Every page is checked in subtype order, and the first
    // refusal stops everything before any save. The pages are then saved, and the kinds saved so
    // far are flushed and announced even when a save raises or the flush fails; the error message
    // comes last. If nothing is saved before a page raises, or every page returns empty kinds,
    // there is no flush and no announcement. For example, with ostDialogs raising, Saves is 10
    // (pages 0 to 9) and Privacy's kind is never announced.
    const TCase cases[] = {
        {"OK, nothing changed", false, {}, {}, -1, false, true, 12, ostGeneral, {}},
        {"OK, two pages changed",
         false,
         {},
         {{ostGeneral, {okGeneral}}, {ostFont, {okFont}}, {ostDialogs, {}}},
         -1,
         false,
         true,
         12,
         ostGeneral,
         {QStringLiteral("flush"), QStringLiteral("announce general font")}},
        {"Apply, one page changed",
         true,
         {},
         {{ostCalendar, {okCalendar}}},
         -1,
         false,
         false,
         12,
         ostGeneral,
         {QStringLiteral("flush"), QStringLiteral("announce calendar")}},
        {"a bad value on a page not showing",
         false,
         {ostCalendar},
         {{ostGeneral, {okGeneral}}},
         -1,
         false,
         false,
         0,
         ostCalendar,
         {QStringLiteral("message Bad value on page 3")}},
        {"a bad value on a page the tree leaves out",
         true,
         {ostToday},
         {},
         -1,
         false,
         false,
         0,
         ostToday,
         {QStringLiteral("message Bad value on page 2")}},
        {"the first bad page stops the check",
         false,
         {ostFont, ostContact},
         {},
         -1,
         false,
         false,
         0,
         ostContact,
         {QStringLiteral("message Bad value on page 4")}},
        {"a page raising while saving",
         false,
         {},
         {{ostContact, {okContact}}, {ostFont, {okFont}}, {ostPrivacy, {okGeneral}}},
         ostDialogs,
         false,
         false,
         10,
         ostGeneral,
         {QStringLiteral("flush"), QStringLiteral("announce contact font"),
          QStringLiteral("message Page 9 could not be saved")}},
        {"the first page raising while saving",
         true,
         {},
         {{ostFont, {okFont}}},
         ostGeneral,
         false,
         false,
         1,
         ostGeneral,
         {QStringLiteral("message Page 0 could not be saved")}},
        {"a failing flush",
         false,
         {},
         {{ostToday, {okToday}}},
         -1,
         true,
         false,
         12,
         ostGeneral,
         {QStringLiteral("flush failed"), QStringLiteral("announce today"),
          QStringLiteral("message The options file cannot be written")}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        // A fresh dialog for each case, so counters and flags do not carry over.
        std::unique_ptr<TTestOptionsForm> form = NewTestForm(ostGeneral);
        for (TOptionsSubType bad : c.BadPages)
            form->Page(bad)->BadValue = true;
        for (const auto &change : c.Changes)
            form->Page(change.first)->Kinds = change.second;
        if (c.RaisingPage >= 0)
            form->Page(TOptionsSubType(c.RaisingPage))->RaiseOnSave = true;
        form->FailFlush = c.FailFlush;

        (c.Apply ? form->btnApply : form->btnOK)->click();
        // Apply never closes the dialog, and OK closes it only when every step succeeds.
        EXPECT_EQ(form->result() == QDialog::Accepted, c.Closed);
        EXPECT_EQ(form->Saves(), c.Saves);
        EXPECT_EQ(form->ShowingFrame(), form->Page(c.Front));
        EXPECT_TRUE(form->Page(c.Front)->isVisibleTo(form.get()));
        EXPECT_EQ(Log, c.Events);
    }
}

TEST_F(OptionsFormTest, APageACheckBringsToTheFrontTakesTheTitleAndTheTreeNode)
{
    std::unique_ptr<TTestOptionsForm> form = NewTestForm(ostGeneral);
    // Shown so that isVisibleTo reflects which page is in front.
    form->show();
    form->Page(ostCalendar)->BadValue = true;
    form->btnOK->click();
    EXPECT_EQ(form->ShowingFrame(), form->Page(ostCalendar));
    // The refusing page takes over the tree's current node and the title, not just the panel.
    EXPECT_EQ(form->tvOptionsSubType->currentItem(), form->NodeOf(ostCalendar));
    EXPECT_EQ(form->pnlOptionsSubTypeTitle->Caption(), QStringLiteral(" Page 3"));
    EXPECT_FALSE(form->Page(ostGeneral)->isVisibleTo(form.get()));
    EXPECT_EQ(Log, TEventLog{QStringLiteral("message Bad value on page 3")});

    // Mended, the next OK goes through.
    form->Page(ostCalendar)->BadValue = false;
    // No stale state is left from the refused OK; the second OK checks and saves again.
    form->btnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(OptionsFormTest, ABadValueOnTheShowingPageRefusesAnotherNode)
{
    std::unique_ptr<TTestOptionsForm> form = NewTestForm(ostCalendar);
    // Shown and activated so that the real mouse click is delivered and the focus check means
    // something.
    form->show();
    form->activateWindow();
    QTreeWidget *tree = form->tvOptionsSubType;
    TTestOptionsPage *calendar = form->Page(ostCalendar);
    calendar->BadValue = true;

    // A click on another node, as the user makes it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(form->NodeOf(ostFont)).center());
    EXPECT_EQ(Log, TEventLog{QStringLiteral("message Bad value on page 3")});
    EXPECT_EQ(form->ShowingFrame(), calendar);
    // Lets any queued reselection of the refused node settle before the tree is inspected.
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->currentItem(), form->NodeOf(ostCalendar));
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem *>{form->NodeOf(ostCalendar)});
    EXPECT_EQ(form->pnlOptionsSubTypeTitle->Caption(), QStringLiteral(" Page 3"));
    // The focus is where the refusing page's CheckData left it.
    EXPECT_EQ(QApplication::focusWidget(), calendar->edtValue);
    // Switching checks only the showing page, so the target page was never checked.
    EXPECT_EQ(form->Page(ostFont)->Checks, 0);

    // By the keyboard, once the value is good.
    calendar->BadValue = false;
    tree->setFocus();
    // Down moves from Calendar to Contact, the next top-level node.
    QTest::keyClick(tree, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ShowingFrame(), form->Page(ostContact));
    EXPECT_EQ(tree->currentItem(), form->NodeOf(ostContact));
    EXPECT_EQ(form->pnlOptionsSubTypeTitle->Caption(), QStringLiteral(" Page 4"));
    EXPECT_FALSE(calendar->isVisibleTo(form.get()));
    // The only entry left is the earlier message: the good switch logged nothing.
    EXPECT_EQ(Log.size(), 1);
}

// ---- The real pages ------------------------------------------------------------------

TEST_F(OptionsFormTest, OKWithoutChangesLeavesTheOptionsFileAndTellsNobody)
{
    // A first OK stores whatever the pages store on every save.
    Script->Steps = [](TOptionsForm *AForm) { AForm->btnOK->click(); };
    // Pages may store values on their first save; this OK lets those writes happen before the
    // baseline is taken.
    ASSERT_TRUE(TOptionsForm::Execute(ostGeneral));
    Log.clear();
    const QByteArray before = OptionsFileBytes();

    ASSERT_TRUE(TOptionsForm::Execute(ostGeneral));
    // With no page reporting a change there is no flush, so the file bytes stay the same.
    EXPECT_EQ(OptionsFileBytes(), before);
    EXPECT_TRUE(Log.isEmpty()) << Log.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OptionsFormTest, BadWorkTimesOnTheCalendarPageBlockOKFromAnotherPage)
{
    // Starts from a known value, so the final check can only pass through the checkbox.
    TOptions::Sole()->SetMinimizeToSystemTray(false);
    const QByteArray before = OptionsFileBytes();
    Script->Steps = [&](TOptionsForm *AForm) {
        auto *general = static_cast<TGeneralOptionsFrame *>(AForm->OptionsFrame(ostGeneral));
        auto *calendar = static_cast<TCalendarOptionsFrame *>(AForm->OptionsFrame(ostCalendar));
        ASSERT_EQ(AForm->ShowingFrame(), general);
        general->cbMinimizeToSystemTray->setChecked(true);
        // Equal start and finish times are refused by the Calendar page's check.
        calendar->cbWorkStart->setEditText(QStringLiteral("8:00 AM"));
        calendar->cbWorkFinish->setEditText(QStringLiteral("8:00 AM"));

        AForm->btnOK->click();
        EXPECT_NE(AForm->result(), QDialog::Accepted);
        EXPECT_EQ(AForm->ShowingFrame(), calendar);
        EXPECT_TRUE(calendar->isVisibleTo(AForm));
        EXPECT_FALSE(general->isVisibleTo(AForm));
        EXPECT_EQ(AForm->tvOptionsSubType->currentItem(), AForm->NodeOf(ostCalendar));
        EXPECT_EQ(Log, TEventLog{QStringLiteral("message The end time must be later than the start time.")});
        // The check runs before any save, so even the General page's change is not written yet.
        EXPECT_EQ(OptionsFileBytes(), before);

        // Once the times are mended, the same dialog's OK goes through.
        calendar->cbWorkFinish->setEditText(QStringLiteral("5:00 PM"));
        AForm->btnOK->click();
    };
    EXPECT_TRUE(TOptionsForm::Execute(ostGeneral));
    EXPECT_TRUE(TOptions::Sole()->GetMinimizeToSystemTray());
    // The first entry is the message and the second is the single announcement.
    EXPECT_EQ(Log.size(), 2);
    EXPECT_EQ(Log.value(1), QStringLiteral("announce general"));
}

TEST_F(OptionsFormTest, ApplyOnARealPageThenCancelKeepsWhatApplyStored)
{
    TOptions::Sole()->SetMinimizeToSystemTray(false);
    TOptions::Sole()->SetAllowMultipleInstances(false);
    Script->Steps = [&](TOptionsForm *AForm) {
        auto *general = static_cast<TGeneralOptionsFrame *>(AForm->OptionsFrame(ostGeneral));
        general->cbMinimizeToSystemTray->setChecked(true);
        // Apply saves and announces at once but keeps the dialog open.
        AForm->btnApply->click();
        EXPECT_NE(AForm->result(), QDialog::Accepted);
        EXPECT_TRUE(TOptions::Sole()->GetMinimizeToSystemTray());
        // A second Apply without further edits reports nothing.
        AForm->btnApply->click();
        general->cbAllowMultipleInstances->setChecked(true);
        // Cancel drops the later, unapplied edit; what Apply stored stays.
        AForm->btnCancel->click();
    };
    EXPECT_FALSE(TOptionsForm::Execute(ostGeneral));
    EXPECT_TRUE(TOptions::Sole()->GetMinimizeToSystemTray());
    EXPECT_FALSE(TOptions::Sole()->GetAllowMultipleInstances());
    // Only the first Apply is announced; the second had nothing to report.
    EXPECT_EQ(Log, TEventLog{QStringLiteral("announce general")});
}

TEST_F(OptionsFormTest, TheRecordListTakesTheFontChosenOnTheFontsPageAtOnce)
{
    TOptions::Sole()->SetRecordListFontString(QStringLiteral("\"DejaVu Sans\", 9, [], [clWindowText]"));
    // A record list opened before the dialog, to show that an open view follows the change.
    std::unique_ptr<TContactViewForm> list(CreateForm<TContactViewForm>());
    ASSERT_NE(list->grdList->font().family(), QStringLiteral("DejaVu Serif"));

    Script->FontAnswer = QFont(QStringLiteral("DejaVu Serif"), 15);
    Script->Steps = [](TOptionsForm *AForm) {
        auto *fonts = static_cast<TFontOptionsFrame *>(AForm->OptionsFrame(ostFont));
        ASSERT_EQ(AForm->ShowingFrame(), fonts);
        // The script answers the font dialog with the preset font, DejaVu Serif at 15 points.
        fonts->ModifyButtons[TFontOptionsFrame::pfRecordListFont]->click();
        AForm->btnOK->click();
    };
    EXPECT_TRUE(TOptionsForm::Execute(ostFont));
    EXPECT_EQ(Log, TEventLog{QStringLiteral("announce font")});
    // Set by the font announcement that OK sent, without reopening the list.
    EXPECT_EQ(list->grdList->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(list->grdList->font().pointSize(), 15);
}

TEST_F(OptionsFormTest, EveryPageFitsTheDialog)
{
    Script->Steps = [](TOptionsForm *AForm) {
        AForm->show();
        // When this variable is set, each page is also saved as an image into that folder.
        const QString folder = qEnvironmentVariable("QAB_OPTIONS_GRAB_DIR");
        for (int subType = ostGeneral; subType <= ostNetworkEdition; ++subType) {
            SCOPED_TRACE(subType);
            TOptionsBaseFrame *page = AForm->OptionsFrame(TOptionsSubType(subType));
            // Pages with a node are shown through the tree; the others are shown by setting the
            // panel layout's currentIndex to the subtype's value.
            if (QTreeWidgetItem *node = AForm->NodeOf(TOptionsSubType(subType)))
                AForm->tvOptionsSubType->setCurrentItem(node);
            else
                AForm->pnlOptionsSubType->layout()->setProperty("currentIndex", subType);
            QCoreApplication::processEvents();
            EXPECT_TRUE(page->isVisible());
            // The page's minimum size hint must fit within the page panel, in both width and
            // height.
            const QSize needed = page->minimumSizeHint();
            EXPECT_LE(needed.width(), AForm->pnlOptionsSubType->width());
            EXPECT_LE(needed.height(), AForm->pnlOptionsSubType->height());
            if (!folder.isEmpty())
                AForm->grab().save(QDir(folder).filePath(QStringLiteral("options-%1.png").arg(subType)));
        }
    };
    // The steps never close the dialog, so it is cancelled and its result does not matter.
    TOptionsForm::Execute(ostGeneral);
}

} // namespace OptionsFormTest
