// The contact list highlights the contact the page calls focused, and the
// details pane shows it: after a filter leaves the focused contact out,
// after the Import wizard, the Search page and a language switch, after the
// jump keys pressed with Ctrl, after the cards give way to the table, after
// a click inside a selection of several contacts, and as Page Down and Page
// Up leaf through the cards.
#include "tests/tools/ContactListFixture.h"

#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "platform/navbar/NavBar.h"
#include "tests/support/EventWait.h"
#include "tools/import/ImportForm.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

namespace ListHighlightTest {

// Runs the Import wizard as a person does: the file chosen, Next, Next,
// Import, Close.
class TImportWizardRun : public IkwDialogPresenter
{
public:
    explicit TImportWizardRun(const QString &AFile) : FFile(AFile) { TkwDialogPresenter::Install(this); }
    ~TImportWizardRun() override { TkwDialogPresenter::Install(nullptr); }
    TImportWizardRun(const TImportWizardRun &) = delete;
    TImportWizardRun &operator=(const TImportWizardRun &) = delete;

    int Exec(QDialog *ADialog) override
    {
        if (auto *files = qobject_cast<QFileDialog *>(ADialog)) {
            files->selectFile(FFile);
            return QDialog::Accepted;
        }
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Messages << box->text();
            return QMessageBox::Ok;
        }
        QTimer::singleShot(0, ADialog, [ADialog] {
            auto *wizard = static_cast<TImportForm *>(ADialog);
            wizard->actNextStep->trigger();
            wizard->actNextStep->trigger();
            wizard->actStartImport->trigger();
            wizard->actClose->trigger();
        });
        return ADialog->exec();
    }

    QStringList Messages;

private:
    QString FFile;
};

class ListHighlightTest : public ContactListTest
{
protected:
    void Import(int ACount)
    {
        ASSERT_TRUE(QDir().mkpath(TAppInfo::DefaultImportRulePath()));
        QFile::copy(QStringLiteral(QAB_PROGRAM_LANGUAGE_DIR "/../DefaultImportRule/Contact.ini"),
                    TAppInfo::DefaultImportRulePath() + QStringLiteral("Contact.ini"));
        QByteArray text = "Name\r\n";
        for (int i = 0; i < ACount; ++i)
            text += QStringLiteral("Imported %1\r\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        const QString path = FFiles.filePath(QStringLiteral("contacts.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        const int before = Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt();
        TImportWizardRun run(path);
        Command("actToolsImport");
        EXPECT_TRUE(run.Messages.isEmpty()) << run.Messages.join(u'\n').toStdString();
        ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), before + ACount);
    }
    void ShowGroup(const char *AName)
    {
        TNavBar *bar = FMainForm->nbMain;
        QTest::mouseClick(bar->ButtonOf(bar->GroupByName(QString::fromLatin1(AName))), Qt::LeftButton);
        Settle();
    }

    QTemporaryDir FFiles;
};

// One suite for each test: the main window closes the data file of its suite
// as it goes.
class FilterHighlightTest : public ListHighlightTest {};
class ReloadHighlightTest : public ListHighlightTest {};
class JumpKeyHighlightTest : public ListHighlightTest {};
class CardsBackHighlightTest : public ListHighlightTest {};
class SearchBackHighlightTest : public ListHighlightTest {};
class ClickInSelectionTest : public ListHighlightTest {};
class CardsPagingTest : public ListHighlightTest {};

// Bob focused, then a filter that leaves him out: the contact the list
// stands on (the first listed) is highlighted and shown, and the commands
// act on her; cancelled, the filter leaves the contact focused last
// focused, highlighted and in view.
TEST_F(FilterHighlightTest, AFilterThatLeavesTheFocusedContactOutHighlightsTheContactTheListStandsOn)
{
    ASSERT_NE(ShownContactList(), nullptr);
    RunSteps({
        {"a click on Bob", [&] { ClickRow(Bob); }, Bob},
        {"Filter \"A\"",
         [&] {
             Command("actEditInfoFilter");
             TypeInBox(QStringLiteral("A"));
         },
         Aaron},
        {"Filter \"Al\"", [&] { TypeInBox(QStringLiteral("l")); }, Alice},
        {"Filter chosen again", [&] { Command("actEditInfoFilter"); }, Alice},
    });

    // Cut, Copy, Open and Delete are offered for her, and Enter opens her.
    bool cut = false, copy = false, paste = false, erase = false, selectAll = false;
    Page()->GetEditState(cut, copy, paste, erase, selectAll);
    EXPECT_TRUE(cut);
    EXPECT_TRUE(copy);
    EXPECT_TRUE(erase);
    EXPECT_TRUE(Page()->CanOpenEditForms());
    EXPECT_TRUE(Page()->CanDeleteInfo());
    EXPECT_EQ(Page()->SelectedRecordIDs(), QList<int>{Alice});
    PressOnList(Qt::Key_Return);
    EXPECT_EQ(OpenInEditors().join(u'|').toStdString(), NameOf(Alice).toStdString());
    TEditInfoFormRegistry::Sole()->CloseAll();
    Settle();

    const int name070 = Numbered.at(70);
    const int name075 = Numbered.at(75);
    RunSteps({
        {"Cancel Filter", [&] { Command("actEditInfoCancelFilter"); }, Alice},
        {"Filter \"Name 07\"", [&] { TypeInBox(QStringLiteral("Name 07")); }, name070},
        {"a click on Name 075", [&] { ClickRow(name075); }, name075},
        // Far down the whole list again.
        {"Cancel Filter again", [&] { Command("actEditInfoCancelFilter"); }, name075},
    });
}

// A contact far down the list focused: after the Import wizard put sixty
// contacts above it, after the Search page and after a language switch, it
// is still the one highlighted and shown.
TEST_F(ReloadHighlightTest, TheFocusedContactStaysHighlightedAfterImportSearchAndALanguageSwitch)
{
    ASSERT_NE(ShownContactList(), nullptr);
    // Each step starts from a click on the contact.
    const int focused = Numbered.at(70);
    RunSteps({
        {"Tools > Import of 60 contacts",
         [&] {
             ClickRow(focused);
             Import(60);
         },
         focused},
        {"the Search page and back to Contacts",
         [&] {
             ClickRow(focused);
             ShowGroup("pnlAdvancedFind");
             ShowGroup("pnlContact");
         },
         focused},
        {"Tools > Language > Chinese",
         [&] {
             ClickRow(focused);
             ChooseLanguage(QStringLiteral("Chinese_Simpl.lng"));
         },
         focused},
        {"Tools > Language > English", [&] { ChooseLanguage(QStringLiteral("English.lng")); }, focused},
    });
}

// Ctrl with Home, End, Page Up and Page Down moves the highlight with the
// focused contact in the table and in the cards, as Home, End and the keys
// without Ctrl do, and Enter opens what is highlighted. Ctrl with the arrows
// moves the keyboard frame alone, for Ctrl+Space to pick rows; Ctrl+click
// and Shift ranges keep working.
TEST_F(JumpKeyHighlightTest, TheJumpKeysMoveTheHighlightWithTheFocusedContact)
{
    ASSERT_NE(ShownContactList(), nullptr);
    const int first = Aaron;
    const int last = Numbered.last();
    struct TKey
    {
        const char *Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Row;  // the row it lands on; -1: further down, -2: further up, -3: the same row
    };
    const TKey keys[] = {
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 102},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0},
        {"Page Down", Qt::Key_PageDown, {}, -1},
        {"Ctrl+Page Down", Qt::Key_PageDown, Qt::ControlModifier, -1},
        {"Ctrl+Page Up", Qt::Key_PageUp, Qt::ControlModifier, -2},
        {"Page Up", Qt::Key_PageUp, {}, -2},
        {"End", Qt::Key_End, {}, -3},
        {"Home", Qt::Key_Home, {}, -3},
    };
    for (const TGridViewType type : {gvtTable, gvtCard}) {
        SCOPED_TRACE(type == gvtTable ? "table" : "cards");
        Page()->SetViewType(type);
        Settle();
        ClickRow(Numbered.at(50));
        ASSERT_EQ(Shows().toStdString(), ShowsOnly(Numbered.at(50)).toStdString());
        for (const TKey &key : keys) {
            SCOPED_TRACE(key.Name);
            const int before = View()->FocusedRecordIndex();
            PressOnList(key.Key, key.Modifiers);
            const int row = View()->FocusedRecordIndex();
            // Where the paging keys and Home and End go is the table's own
            // (the cards page across their columns).
            if (key.Row >= 0)
                EXPECT_EQ(row, key.Row);
            else if (key.Row == -1 && type == gvtTable)
                EXPECT_GT(row, before);
            else if (key.Row == -2 && type == gvtTable)
                EXPECT_LT(row, before);
            else if (type == gvtTable)  // Home and End move within the row
                EXPECT_EQ(row, before);
            EXPECT_EQ(Shows().toStdString(), ShowsOnly(KeyOfRow(row)).toStdString());
        }
    }
    Page()->SetViewType(gvtTable);
    Settle();

    // Enter opens the contact Ctrl+End went to.
    ClickRow(Numbered.at(50));
    PressOnList(Qt::Key_End, Qt::ControlModifier);
    PressOnList(Qt::Key_Return);
    EXPECT_EQ(OpenInEditors().join(u'|').toStdString(), NameOf(last).toStdString());
    TEditInfoFormRegistry::Sole()->CloseAll();
    Settle();

    // Ctrl+Down moves the frame alone and Ctrl+Space picks its row; Ctrl+End
    // then highlights the last contact alone.
    PressOnList(Qt::Key_Home, Qt::ControlModifier);
    PressOnList(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Shows().toStdString(),
              QStringLiteral("%1 | highlighted %2 | pane hidden | in view").arg(NameOf(Alice), NameOf(first)).toStdString());
    PressOnList(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(View()->SelectedRecordCount(), 2);
    PressOnList(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Shows().toStdString(), ShowsOnly(last).toStdString());

    // Ctrl+click adds a row, a Shift+click then adds the range from it.
    ClickRow(Bob);
    ClickRow(Numbered.at(2), Qt::ControlModifier);
    EXPECT_EQ(View()->SelectedRecordCount(), 2);
    ClickRow(Numbered.at(5), Qt::ShiftModifier);
    EXPECT_EQ(View()->SelectedRecordCount(), 5);  // Bob, Name 002 to Name 005
    EXPECT_EQ(FocusedKey(), Numbered.at(5));
}

// From the cards back to the table: the focused contact far down the list
// is the row highlighted and in view.
TEST_F(CardsBackHighlightTest, BackFromTheCardsTheTableShowsTheFocusedRow)
{
    ASSERT_NE(ShownContactList(), nullptr);
    const int focused = Numbered.at(80);
    RunSteps({
        {"a click on Name 080", [&] { ClickRow(focused); }, focused},
        {"the cards and back to the table",
         [&] {
             Page()->SetViewType(gvtCard);
             Settle();
             Page()->SetViewType(gvtTable);
             Settle();
         },
         focused},
    });
}

// The last contact of the list focused, the Search page and back through
// the navigation pane: its row is highlighted, shown and in view (the list,
// made lower while the Search page came and higher again, kept its top row).
TEST_F(SearchBackHighlightTest, BackFromTheSearchPageTheLastContactIsInView)
{
    ASSERT_NE(ShownContactList(), nullptr);
    const int last = Numbered.last();
    RunSteps({
        {"Ctrl+End", [&] { PressOnList(Qt::Key_End, Qt::ControlModifier); }, last},
        {"the Search page and back to Contacts",
         [&] {
             ShowGroup("pnlAdvancedFind");
             ShowGroup("pnlContact");
         },
         last},
        {"Ctrl+Home", [&] { PressOnList(Qt::Key_Home, Qt::ControlModifier); }, Aaron},
        {"a click on the last contact", [&] { ClickRow(last); }, last},
        {"the Search page and back again",
         [&] {
             ShowGroup("pnlAdvancedFind");
             ShowGroup("pnlContact");
         },
         last},
    });
}

// Three contacts and more highlighted, a plain click on one of them (on
// its name in the table, on its card): that contact alone is highlighted and
// shown, and nothing is edited. A click on the name of the one contact
// highlighted then edits it in place.
TEST_F(ClickInSelectionTest, AClickInsideASelectionOfSeveralLeavesThatContactAloneHighlighted)
{
    ASSERT_NE(ShownContactList(), nullptr);
    const auto clickName = [&](int AKey, Qt::KeyboardModifiers AModifiers = {}) {
        const QModelIndex index = NameIndex(AKey);
        QAbstractItemView *site = View()->Site();
        site->scrollTo(index);
        QTest::mouseClick(site->viewport(), Qt::LeftButton, AModifiers, site->visualRect(index).center());
        Settle();
    };
    const int clicked = Numbered.at(1);
    for (const TGridViewType type : {gvtTable, gvtCard}) {
        SCOPED_TRACE(type == gvtTable ? "table" : "cards");
        Page()->SetViewType(type);
        Settle();
        clickName(Bob);
        clickName(Numbered.at(3), Qt::ShiftModifier);
        ASSERT_EQ(View()->SelectedRecordCount(), 5);  // Bob, Name 000 to Name 003
        clickName(clicked);
        // The list edits a clicked cell once no double click can follow.
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        Settle();
        EXPECT_EQ(Shows().toStdString(), ShowsOnly(clicked).toStdString());
        EXPECT_EQ(CellEditor(), nullptr);
    }

    Page()->SetViewType(gvtTable);
    Settle();
    clickName(clicked);
    ASSERT_TRUE(WaitUntil([&] { return CellEditor() != nullptr; }));
    auto *edit = qobject_cast<QLineEdit *>(CellEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), NameOf(clicked).toStdString());
    QTest::keyClick(edit, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(CellEditor(), nullptr);
    EXPECT_EQ(Shows().toStdString(), ShowsOnly(clicked).toStdString());
}

// In the cards, Page Down moves on by a page of cards at each press until
// the last contact, and Page Up back until the first, alone and with Ctrl;
// the card reached is highlighted, shown and in view.
TEST_F(CardsPagingTest, PageDownAndPageUpLeafThroughTheCardsToTheLastAndBack)
{
    ASSERT_NE(ShownContactList(), nullptr);
    Page()->SetViewType(gvtCard);
    Settle();
    const int last = View()->RecordCount() - 1;
    // The list lays its cards out a hundred at a time.
    ASSERT_TRUE(WaitUntil([&] { return !View()->Site()->visualRect(View()->SiteIndex(last, 0)).isEmpty(); }));
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        SCOPED_TRACE(modifiers ? "with Ctrl" : "alone");
        PressOnList(Qt::Key_Home, Qt::ControlModifier);
        ASSERT_EQ(FocusedKey(), Aaron);
        const auto leaf = [&](Qt::Key AKey, int AEnd) {
            // A card further at each press, and no more presses than cards.
            for (int presses = 0; View()->FocusedRecordIndex() != AEnd && presses <= last; ++presses) {
                const int before = View()->FocusedRecordIndex();
                PressOnList(AKey, modifiers);
                const int row = View()->FocusedRecordIndex();
                ASSERT_TRUE(AKey == Qt::Key_PageDown ? row > before : row < before) << "from card " << before;
                EXPECT_EQ(Shows().toStdString(), ShowsOnly(KeyOfRow(row)).toStdString());
            }
        };
        leaf(Qt::Key_PageDown, last);
        EXPECT_EQ(FocusedKey(), Numbered.last());
        leaf(Qt::Key_PageUp, 0);
        EXPECT_EQ(FocusedKey(), Aaron);
    }
}

} // namespace ListHighlightTest
