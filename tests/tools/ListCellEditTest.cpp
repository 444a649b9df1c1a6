// In-place edits of the contact list and of its details pane. Enter that
// ends one stores the value at once, opens nothing and leaves the list on
// the contact; a later Enter opens the contact editor on the stored value,
// whose save stays. A command that acts on the contact while an edit of it
// is pending (its box still open, or its value taken and not yet stored)
// stores the edit first; when the record check or the file refuses the
// edit, the person is told why, the edit stays, and the command does
// nothing.
#include "tests/tools/ContactListFixture.h"

#include "editors/EditContactForm.h"
#include "editors/KwDBEdit.h"
#include "persistence/domain/DomainClipboard.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridDataModel.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/contacts/Contact.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/infoview/InfoAllFieldsFrame.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTime>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <string>

namespace ListCellEditTest {

class ListCellEditTest : public ContactListTest
{
protected:
    void SetUp() override
    {
        ContactListTest::SetUp();
        Exec(QStringLiteral("UPDATE T_Contact SET C_HomePhone = '08-555555', C_Priority = 2 WHERE C_ID = %1")
                 .arg(Alice));
    }

    static QString Stored(int AKey, const char *AField)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(QLatin1String(AField)).arg(AKey))
            .toString();
    }
    TDataSetState RowState() const { return Page()->dsInfo.DataSet()->State(); }
    // Whether the details pane shows the row of AField.
    bool PaneShowsRowOf(const char *AField) const
    {
        const auto *pane = qobject_cast<const TInfoAllFieldsFrame *>(Page()->InfoDetailsFrame());
        if (!pane)
            return false;
        for (int i = 0; i < pane->grdAllFields->RowCount(); ++i)
            if (auto *row = qobject_cast<TcxEditorRow *>(pane->grdAllFields->Rows(i));
                row && row->FieldName().compare(QLatin1String(AField), Qt::CaseInsensitive) == 0)
                return row->Visible();
        return false;
    }

    // The contact's cell of AField in the list, its column shown in the
    // table; in the cards, the card's row of AField.
    QModelIndex Cell(int AKey, const char *AField)
    {
        TcxCustomGridTableView *view = View();
        TcxCustomGridTableItem *item =
            view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QLatin1String(AField)));
        if (!item)
            return QModelIndex();
        if (Page()->GetViewType() == gvtTable && !item->Visible()) {
            item->SetVisible(true);
            Settle();
        }
        return view->SiteIndex(RowOf(AKey), view->Model()->ColumnOf(item));
    }
    // The contact clicked (unless the list stands on it: a click on the
    // highlighted record starts an edit of its own), F2 on its cell of
    // AField (on its card, which edits its first field that can be edited)
    // and AText typed over what the box shows: the box, still open.
    QWidget *StartCellEdit(int AKey, const char *AField, const QString &AText)
    {
        Activate();
        if (FocusedKey() != AKey)
            ClickRow(AKey);
        const QModelIndex cell = Cell(AKey, AField);
        QAbstractItemView *site = View()->Site();
        site->setFocus();
        site->setCurrentIndex(Page()->GetViewType() == gvtCard ? NameIndex(AKey) : cell);
        QTest::keyClick(site, Qt::Key_F2);
        QWidget *box = site->indexWidget(cell);
        if (!box)
            return nullptr;
        QMetaObject::invokeMethod(box, "selectAll");
        QTest::keyClicks(box, AText);
        return box;
    }
    // The main window active again, as it is after a window or message over
    // it closed: the edit commands and the focus work only then.
    void Activate()
    {
        const auto active = [this] {
            return QGuiApplication::focusWindow() == FMainForm->windowHandle()
                   && QApplication::activeWindow() == FMainForm;
        };
        Settle();
        if (!active()) {
            FMainForm->activateWindow();
            FMainForm->windowHandle()->requestActivate();
        }
        EXPECT_TRUE(QTest::qWaitFor(active));
    }
    // Enter on the box, as a person presses it there.
    static void PressEnterOn(QWidget *ABox)
    {
        QTest::keyClick(ABox, Qt::Key_Return);
        Settle();
    }
    // F2 on the details pane's value of AField, the contact's shown there:
    // the box, open.
    QWidget *StartPaneEdit(const char *AField)
    {
        Activate();
        auto *pane = qobject_cast<TInfoAllFieldsFrame *>(Page()->InfoDetailsFrame());
        if (!pane)
            return nullptr;
        TcxEditorRow *row = nullptr;
        for (int i = 0; i < pane->grdAllFields->RowCount() && !row; ++i)
            if (auto *editorRow = qobject_cast<TcxEditorRow *>(pane->grdAllFields->Rows(i));
                editorRow && editorRow->FieldName() == QLatin1String(AField))
                row = editorRow;
        if (!row)
            return nullptr;
        QTreeWidget *tree = pane->grdAllFields->Tree();
        const QModelIndex value = tree->indexFromItem(row->TreeItem(), 1);
        tree->setFocus();
        tree->setCurrentIndex(value);
        QTest::keyClick(tree, Qt::Key_F2);
        return tree->indexWidget(value);
    }
    // The list's pending edit given up as the person does it, with Esc on
    // the list.
    void GiveUpTheEdit()
    {
        if (RowState() != TDataSetState::dsBrowse)
            PressOnList(Qt::Key_Escape);
    }
    // The value taken from the box, which closes, and not yet stored: the
    // person clicked into the toolbar's box and back onto the list.
    void LeaveTheBox()
    {
        FMainForm->cbiLocateOrFilterText->setFocus();
        Settle();
        View()->Site()->setFocus();
        Settle();
    }

    // The contact editors shown.
    static QList<TEditInfoBaseForm *> ShownEditors()
    {
        QList<TEditInfoBaseForm *> shown;
        for (TEditInfoBaseForm *form : TEditInfoFormRegistry::Sole()->Forms())
            if (form->isVisible())
                shown << form;
        return shown;
    }
    static TEditContactForm *ShownContactEditor()
    {
        const QList<TEditInfoBaseForm *> shown = ShownEditors();
        return shown.size() == 1 ? qobject_cast<TEditContactForm *>(shown.front()) : nullptr;
    }
    void CloseEditors()
    {
        for (TEditInfoBaseForm *form : ShownEditors())
            form->alMain()->ActionByName(QStringLiteral("actFileClose"))->trigger();
        Activate();
    }

    // A command chosen as a person chooses it: enabled as the window, when
    // it idles, finds it.
    void RunCommand(const char *AName)
    {
        Activate();
        FMainForm->alMain->UpdateActions();
        Command(AName);
    }
    // How a command ended: "aborted" for EAbort, which the program's event
    // loop takes silently, the message of another error, which it shows;
    // empty when it ended without one.
    std::string Failure(const char *AName)
    {
        try {
            RunCommand(AName);
        } catch (const EAbort &) {
            Settle();
            return "aborted";
        } catch (const Exception &AError) {
            Settle();
            return AError.Message().toStdString();
        }
        return std::string();
    }
};

// The program closes its data file when its window goes: a suite per test.
class CellEnterTest : public ListCellEditTest
{};
class CellEditThenEditorTest : public ListCellEditTest
{};
class CardValueClickTest : public ListCellEditTest
{};
class PaneEnterTest : public ListCellEditTest
{};
class PendingEditCommandTest : public ListCellEditTest
{};
class RefusedEditTest : public ListCellEditTest
{};
class BoxSavedElsewhereTest : public ListCellEditTest
{};
// The file itself refuses a Home Phone (a trigger raises an error, as a
// server may refuse a save).
class FailedSaveTest : public ListCellEditTest
{
protected:
    void SetUp() override
    {
        ListCellEditTest::SetUp();
        Exec(QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'The server refused the change.'"));
        Exec(QStringLiteral("CREATE TRIGGER TR_TEST_REFUSE FOR T_Contact BEFORE UPDATE AS "
                            "BEGIN IF (NEW.C_HomePhone = '08-999999') THEN EXCEPTION E_TEST_REFUSED; END"));
    }
    void TearDown() override
    {
        Exec(QStringLiteral("DROP TRIGGER TR_TEST_REFUSE"));
        Exec(QStringLiteral("DROP EXCEPTION E_TEST_REFUSED"));
        ListCellEditTest::TearDown();
    }
};

} // namespace ListCellEditTest

using namespace ListCellEditTest;

// In the table and in the cards (where F2 edits the card's first field that
// can be edited, the company).
TEST_F(CellEnterTest, EnterEndingACellEditStoresItAndOpensNothing)
{
    struct TCase
    {
        const char *Name;
        TGridViewType Type;
        const char *Field;
        const char *Typed;
        // A field emptied (Enter stored) before the one typed, or none.
        const char *Emptied;
    };
    const TCase cases[] = {
        {"table, Home Phone", gvtTable, "C_HomePhone", "08-111111", nullptr},
        {"table, business phone filled, home phone emptied", gvtTable, "C_BusinessPhone", "08-444444",
         "C_HomePhone"},
        {"cards, company", gvtCard, "C_Company", "Quelmarin Ltd", nullptr},
    };
    ASSERT_NE(ShownContactList(), nullptr);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Page()->SetViewType(c.Type);
        Settle();
        if (c.Emptied) {
            QWidget *emptied = StartCellEdit(Alice, c.Emptied, QString());
            ASSERT_NE(emptied, nullptr) << "F2 opened no box";
            QTest::keyClick(emptied, Qt::Key_Delete);
            PressEnterOn(emptied);
            ASSERT_EQ(Stored(Alice, c.Emptied).toStdString(), "");
        }
        QWidget *box = StartCellEdit(Alice, c.Field, QString::fromLatin1(c.Typed));
        ASSERT_NE(box, nullptr) << "F2 opened no box";
        PressEnterOn(box);
        EXPECT_EQ(View()->Site()->indexWidget(Cell(Alice, c.Field)), nullptr) << "the box stayed open";
        EXPECT_TRUE(ShownEditors().isEmpty());
        EXPECT_EQ(Stored(Alice, c.Field).toStdString(), c.Typed);
        EXPECT_EQ(RowState(), TDataSetState::dsBrowse);
        EXPECT_EQ(Shows().toStdString(), ShowsOnly(Alice).toStdString());
        EXPECT_TRUE(View()->Site()->hasFocus());
        // The pane shows the field filled, and no longer the one emptied.
        EXPECT_TRUE(PaneShowsRowOf(c.Field)) << "the pane shows no row of the field filled";
        if (c.Emptied)
            EXPECT_FALSE(PaneShowsRowOf(c.Emptied)) << "the pane still shows the row of the field emptied";

        // A later Enter opens the contact.
        PressOnList(Qt::Key_Return);
        EXPECT_EQ(OpenInEditors().join(u'|').toStdString(), NameOf(Alice).toStdString());
        CloseEditors();
    }
}

// In the cards, a click on the Company value of the one selected card
// edits the company, in a box over the value (not over the card); what is
// typed there, ended with Enter, is what the file holds.
TEST_F(CardValueClickTest, AClickOnACardsCompanyEditsItAndEnterStoresIt)
{
    ASSERT_NE(ShownContactList(), nullptr);
    Page()->SetViewType(gvtCard);
    Settle();
    Activate();
    ClickRow(Alice);
    ASSERT_EQ(Shows().toStdString(), ShowsOnly(Alice).toStdString());

    // Where the card shows the company's value: right of the captions, on
    // the company's line.
    TcxGridCardView *cards = Page()->grdListCardView;
    const TcxCustomGridTableItem *company =
        cards->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(cards, QStringLiteral("C_Company")));
    ASSERT_NE(company, nullptr);
    QAbstractItemView *site = cards->Site();
    const QRect card = site->visualRect(NameIndex(Alice));
    QRect line;
    for (const TcxCardRowPlace &place : cards->RowPlaces())
        if (place.Row == company)
            line = QRect(card.left() + 1, card.top() + 3 + place.Top, card.width() - 2, cards->LineHeight());
    ASSERT_TRUE(line.isValid()) << "the cards show no company";
    QTest::mouseClick(site->viewport(), Qt::LeftButton, {},
                      QPoint(line.left() + cards->LabelWidth() + 12, line.center().y()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return CellEditor() != nullptr; }, QApplication::doubleClickInterval() + 5000))
        << "the click opened no box";
    auto *box = qobject_cast<QLineEdit *>(CellEditor());
    ASSERT_NE(box, nullptr) << "the box is no text box";
    EXPECT_EQ(site->indexWidget(Cell(Alice, "C_Company")), box);
    EXPECT_TRUE(line.contains(box->geometry())) << "the box is not over the company's value";
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("Quelmarin Ltd"));
    if (qEnvironmentVariableIsSet("QAB_SAVE_SHOTS"))
        FMainForm->grab().save(QDir::temp().filePath(QStringLiteral("contact-card-edit.png")));
    PressEnterOn(box);

    EXPECT_EQ(CellEditor(), nullptr) << "the box stayed open";
    EXPECT_TRUE(ShownEditors().isEmpty());
    EXPECT_EQ(Stored(Alice, "C_Company").toStdString(), "Quelmarin Ltd");
    EXPECT_EQ(RowState(), TDataSetState::dsBrowse);
    EXPECT_EQ(Shows().toStdString(), ShowsOnly(Alice).toStdString());
    EXPECT_TRUE(site->hasFocus());
}

TEST_F(CellEditThenEditorTest, TheEditorOpenedAfterACellEditShowsItAndItsOwnSaveStays)
{
    ASSERT_NE(ShownContactList(), nullptr);
    QWidget *box = StartCellEdit(Alice, "C_HomePhone", QStringLiteral("08-111111"));
    ASSERT_NE(box, nullptr);
    PressEnterOn(box);
    // The person opens the contact with Enter, unless an editor opened
    // already.
    if (ShownEditors().isEmpty())
        PressOnList(Qt::Key_Return);
    TEditContactForm *editor = ShownContactEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(NameOf(editor->InfoID()), NameOf(Alice));
    EXPECT_EQ(editor->edtHomePhone->text().toStdString(), "08-111111");

    editor->edtHomePhone->setText(QStringLiteral("08-222222"));
    editor->edtHomePhone->setModified(true);
    emit editor->edtHomePhone->editingFinished();
    editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndClose"))->trigger();
    Settle();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Stored(Alice, "C_HomePhone").toStdString(), "08-222222");
    TcxCustomGridTableItem *column = View()->Model()->ItemOfColumn(Cell(Alice, "C_HomePhone").column());
    EXPECT_EQ(View()->RecordDisplayText(RowOf(Alice), column).toStdString(), "08-222222");
    ClickRow(Bob);
    EXPECT_EQ(Stored(Alice, "C_HomePhone").toStdString(), "08-222222");
}

TEST_F(PaneEnterTest, EnterEndingAnEditOfTheDetailsPaneStoresIt)
{
    ASSERT_NE(ShownContactList(), nullptr);
    ClickRow(Alice);
    auto *pane = qobject_cast<TInfoAllFieldsFrame *>(Page()->InfoDetailsFrame());
    ASSERT_NE(pane, nullptr);
    QTreeWidget *tree = pane->grdAllFields->Tree();
    auto *box = qobject_cast<QLineEdit *>(StartPaneEdit("C_HomePhone"));
    ASSERT_NE(box, nullptr);
    const QModelIndex value = tree->currentIndex();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("08-333333"));
    PressEnterOn(box);
    EXPECT_EQ(tree->indexWidget(value), nullptr);
    EXPECT_TRUE(ShownEditors().isEmpty());
    EXPECT_EQ(Stored(Alice, "C_HomePhone").toStdString(), "08-333333");
    EXPECT_EQ(RowState(), TDataSetState::dsBrowse);
    EXPECT_EQ(Shows().toStdString(), ShowsOnly(Alice).toStdString());
}

// The text typed into a box of the list (or of the details pane) that is
// still open is the person's change: a save of the contact made elsewhere
// (another window, another user, a synchronisation) that writes the box's
// field, or only another field, leaves it in the box, and Enter stores it
// beside what the other save wrote. So also while the row is being edited
// (an edit of another field taken from its box, not yet stored), and for a
// date half typed in its box. Text typed back to what the box showed is no
// change: the box shows the other save's value.
TEST_F(BoxSavedElsewhereTest, TextBeingTypedInABoxStaysThroughASaveMadeElsewhere)
{
    enum TPlace
    {
        bpList,
        bpRowBeingEdited,
        bpPane
    };
    struct TCase
    {
        const char *Name;
        TPlace Place;
        const char *Field;
        bool SameField;           // the other save writes the box's field besides the company
        const char *Typed;        // none: the date of the box's field, half typed
        const char *Shown;        // what the box shows after the other save; none: what was typed
        const char *Stored;       // what the file holds after Enter
    };
    const TCase cases[] = {
        {"list, same field", bpList, "C_HomePhone", true, "08-111111", nullptr, "08-111111"},
        {"list, another field", bpList, "C_HomePhone", false, "08-111111", nullptr, "08-111111"},
        {"list typed back, same field", bpList, "C_HomePhone", true, "08-555555", "08-999999", "08-999999"},
        {"row being edited, same field", bpRowBeingEdited, "C_HomePhone", true, "08-111111", nullptr, "08-111111"},
        {"row being edited, another field", bpRowBeingEdited, "C_HomePhone", false, "08-111111", nullptr,
         "08-111111"},
        {"list, date half typed, same field", bpList, "C_Birthday", true, nullptr, nullptr, "1990-01-14"},
        {"list, date half typed, another field", bpList, "C_Birthday", false, nullptr, nullptr, "1990-01-14"},
        {"pane, same field", bpPane, "C_HomePhone", true, "08-111111", nullptr, "08-111111"},
        {"pane, another field", bpPane, "C_HomePhone", false, "08-111111", nullptr, "08-111111"},
    };
    ASSERT_NE(ShownContactList(), nullptr);
    TMessageScript dialogs;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        {
            auto start = TDomainObject::New<TContact>(Alice);
            start->SetHomePhone(QStringLiteral("08-555555"));
            start->SetBusinessPhone(QStringLiteral("08-000000"));
            start->SetCompany(QStringLiteral("Acme"));
            start->SetBirthday(TDateTimeConv::EncodeDate(1980, 1, 1));
            start->Save();
        }
        Settle();
        if (FocusedKey() != Alice)
            ClickRow(Alice);
        if (c.Place == bpRowBeingEdited) {
            QWidget *other = StartCellEdit(Alice, "C_BusinessPhone", QStringLiteral("08-222222"));
            ASSERT_NE(other, nullptr);
            LeaveTheBox();
            ASSERT_EQ(RowState(), TDataSetState::dsEdit);
        }
        const bool date = QByteArray(c.Field) == "C_Birthday";
        QWidget *box = nullptr;
        if (c.Place == bpPane) {
            box = StartPaneEdit(c.Field);
        } else {
            Activate();
            const QModelIndex cell = Cell(Alice, c.Field);
            QAbstractItemView *site = View()->Site();
            site->setFocus();
            site->setCurrentIndex(cell);
            QTest::keyClick(site, Qt::Key_F2);
            box = site->indexWidget(cell);
        }
        ASSERT_NE(box, nullptr) << "F2 opened no box";
        const QPointer<QWidget> open(box);
        QString typedAfter;
        if (date) {
            // The day typed, and two digits of the year.
            auto *dateBox = qobject_cast<QDateTimeEdit *>(box);
            ASSERT_NE(dateBox, nullptr) << "the date's box is " << box->metaObject()->className();
            dateBox->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClicks(box, QStringLiteral("14"));
            dateBox->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(box, QStringLiteral("19"));
            typedAfter = QStringLiteral("90");
        } else {
            QMetaObject::invokeMethod(box, "selectAll");
            QTest::keyClicks(box, QString::fromLatin1(c.Typed));
        }
        const auto boxText = [box] {
            if (auto *line = qobject_cast<QLineEdit *>(box))
                return line->text();
            return qobject_cast<QAbstractSpinBox *>(box)->text();
        };
        const QString before = boxText();

        auto elsewhere = TDomainObject::New<TContact>(Alice);
        elsewhere->SetCompany(QStringLiteral("Beta"));
        if (c.SameField) {
            if (date)
                elsewhere->SetBirthday(TDateTimeConv::EncodeDate(1985, 2, 2));
            else
                elsewhere->FieldByName(QString::fromLatin1(c.Field))->SetAsString(QStringLiteral("08-999999"));
        }
        elsewhere->Save();
        Settle();
        if (!open || !open->isVisible()) {
            ADD_FAILURE() << "the box closed";
            GiveUpTheEdit();
            continue;
        }
        EXPECT_EQ(boxText().toStdString(), c.Shown ? std::string(c.Shown) : before.toStdString());
        if (!typedAfter.isEmpty())
            QTest::keyClicks(box, typedAfter);   // on from where the person stopped
        PressEnterOn(box);
        if (c.Place == bpRowBeingEdited)
            ClickRow(Bob);   // the row stored as the person leaves it
        EXPECT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join(u'\n').toStdString();
        dialogs.Messages.clear();
        EXPECT_EQ(RowState(), TDataSetState::dsBrowse);
        const QVariant stored = Scalar(
            QStringLiteral("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(QLatin1String(c.Field)).arg(Alice));
        EXPECT_EQ((date ? stored.toDate().toString(Qt::ISODate) : stored.toString()).toStdString(), c.Stored);
        EXPECT_EQ(Stored(Alice, "C_Company").toStdString(), "Beta");
        if (c.Place == bpRowBeingEdited) {
            EXPECT_EQ(Stored(Alice, "C_BusinessPhone").toStdString(), "08-222222");
        }
    }
}

// Each command on a pending edit of Alice's Home Phone: its value taken
// from the box, or the box still open (the edit commands then act on the
// box's text, and are not run so).
TEST_F(PendingEditCommandTest, ACommandOnTheContactStoresItsPendingEditFirst)
{
    struct TCase
    {
        const char *Name;
        bool BoxOpen;
        std::function<void()> Run;
    };
    const auto command = [this](const char *AName) { return [this, AName] { RunCommand(AName); }; };
    const auto clickBob = [this] { ClickRow(Bob); };
    const TCase cases[] = {
        {"Open", false, command("actEditInfoEdit")},
        {"Open, the box open", true, command("actEditInfoEdit")},
        {"a click on another contact", false, clickBob},
        {"a click on another contact, the box open", true, clickBob},
        {"Copy", false, command("actEditCopy")},
        {"Cut, not confirmed", false, command("actEditCut")},
        {"Delete, not confirmed", false, command("actEditDelete")},
        {"Groups, cancelled", false, command("actEditInfoFolders")},
        {"Groups, cancelled, the box open", true, command("actEditInfoFolders")},
        {"Export, cancelled", false, command("actToolsExport")},
        {"Export, cancelled, the box open", true, command("actToolsExport")},
        {"Print Preview", false, command("actFilePrintPreview")},
    };
    ASSERT_NE(ShownContactList(), nullptr);
    TMessageScript dialogs;
    int round = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString typed = QStringLiteral("08-10%1").arg(++round, 4, 10, QLatin1Char('0'));
        QWidget *box = StartCellEdit(Alice, "C_HomePhone", typed);
        ASSERT_NE(box, nullptr);
        if (!c.BoxOpen)
            LeaveTheBox();
        c.Run();
        EXPECT_EQ(Stored(Alice, "C_HomePhone"), typed);
        if (TEditContactForm *editor = ShownContactEditor()) {
            EXPECT_EQ(editor->edtHomePhone->text(), typed);
        }
        CloseEditors();
        EXPECT_EQ(Stored(Alice, "C_HomePhone"), typed);
        EXPECT_EQ(RowState(), TDataSetState::dsBrowse);
    }
}

// A Home Phone longer than the file holds: Enter leaves it in the row, the
// record check says why; Open, Copy, Delete, Groups, Export and a click on
// another contact say it again and do nothing; Esc on the list gives the
// edit up.
TEST_F(RefusedEditTest, AnEditTheCheckRefusesIsToldAndTheCommandsDoNothing)
{
    ASSERT_NE(ShownContactList(), nullptr);
    TMessageScript dialogs;
    const QString tooLong(70, QLatin1Char('1'));
    TDomainClipboard::Sole()->ClearAll();
    QWidget *box = StartCellEdit(Alice, "C_HomePhone", tooLong);
    ASSERT_NE(box, nullptr);
    PressEnterOn(box);
    EXPECT_EQ(dialogs.Messages.size(), 1) << dialogs.Messages.join(u'\n').toStdString();
    EXPECT_TRUE(ShownEditors().isEmpty());
    EXPECT_EQ(Stored(Alice, "C_HomePhone").toStdString(), "08-555555");
    EXPECT_EQ(RowState(), TDataSetState::dsEdit);
    EXPECT_EQ(Page()->dsInfo.DataSet()->FieldByName(u"C_HomePhone")->AsString(), tooLong);

    for (const char *name : {"actEditInfoEdit", "actEditCopy", "actEditDelete", "actEditInfoFolders", "actToolsExport"}) {
        SCOPED_TRACE(name);
        dialogs.Messages.clear();
        EXPECT_EQ(Failure(name), "aborted");
        EXPECT_EQ(dialogs.Messages.size(), 1) << dialogs.Messages.join(u'\n').toStdString();
        EXPECT_TRUE(ShownEditors().isEmpty());
        EXPECT_EQ(RowState(), TDataSetState::dsEdit);
    }
    // A click on another contact: told again, the list stays on Alice.
    dialogs.Messages.clear();
    ClickRow(Bob);
    EXPECT_EQ(dialogs.Messages.size(), 1) << dialogs.Messages.join(u'\n').toStdString();
    EXPECT_EQ(Shows().toStdString(), ShowsOnly(Alice).toStdString());
    EXPECT_EQ(RowState(), TDataSetState::dsEdit);
    EXPECT_FALSE(TDomainClipboard::Sole()->CanPaste(static_cast<const TInfoObjectClass &>(TContact::ClassType())));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Contact WHERE C_ID = %1").arg(Alice)).toInt(), 0);

    PressOnList(Qt::Key_Escape);
    EXPECT_EQ(RowState(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored(Alice, "C_HomePhone").toStdString(), "08-555555");
}


// Enter stores nothing and says why, the value stays in the row; Open and
// Copy end with the error (which the program shows) and do nothing; a click
// on another contact says why and leaves the list on Alice.
TEST_F(FailedSaveTest, AnEditTheFileRefusesIsToldAndStaysPending)
{
    ASSERT_NE(ShownContactList(), nullptr);
    TMessageScript dialogs;
    TDomainClipboard::Sole()->ClearAll();
    QWidget *box = StartCellEdit(Alice, "C_HomePhone", QStringLiteral("08-999999"));
    ASSERT_NE(box, nullptr);
    PressEnterOn(box);
    EXPECT_TRUE(dialogs.Messages.join(u'\n').contains(QStringLiteral("The server refused the change.")))
        << dialogs.Messages.join(u'\n').toStdString();
    EXPECT_TRUE(ShownEditors().isEmpty());
    EXPECT_EQ(Stored(Alice, "C_HomePhone").toStdString(), "08-555555");
    EXPECT_EQ(RowState(), TDataSetState::dsEdit);
    EXPECT_EQ(Page()->dsInfo.DataSet()->FieldByName(u"C_HomePhone")->AsString(), QStringLiteral("08-999999"));

    for (const char *name : {"actEditInfoEdit", "actEditCopy"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(Failure(name).find("The server refused the change."), std::string::npos);
        EXPECT_TRUE(ShownEditors().isEmpty());
        EXPECT_EQ(RowState(), TDataSetState::dsEdit);
    }
    EXPECT_FALSE(TDomainClipboard::Sole()->CanPaste(static_cast<const TInfoObjectClass &>(TContact::ClassType())));

    dialogs.Messages.clear();
    ClickRow(Bob);
    EXPECT_TRUE(dialogs.Messages.join(u'\n').contains(QStringLiteral("The server refused the change.")))
        << dialogs.Messages.join(u'\n').toStdString();
    EXPECT_EQ(Shows().toStdString(), ShowsOnly(Alice).toStdString());
    EXPECT_EQ(RowState(), TDataSetState::dsEdit);

    PressOnList(Qt::Key_Escape);
    EXPECT_EQ(RowState(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored(Alice, "C_HomePhone").toStdString(), "08-555555");
}
