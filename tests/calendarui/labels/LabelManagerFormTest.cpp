/*
 * Drives the label manager dialog against a real data file, one test per behaviour: which labels
 * it lists, which actions it enables, and what OK writes to the label table. Each test opens the
 * form through Open and acts on it through its public slots and actions. It then presses OK and
 * reads the stored rows back through the data gateway. SetUp keeps a snapshot of the event label
 * table so a test can show that nothing was written, and tests that do write put the changed
 * values back with Exec at their end. Message boxes go to TBoxRecorder instead of being shown.
 */
#include "calendarui/labels/LabelManagerForm.h"

#include "calendar/labels/EventLabel.h"
#include "calendar/labels/TaskLabel.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/dialogs/ModalResult.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/graphics/Color.h"
#include "tests/calendar/eventtask/EventTaskFile.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KwCreateForm.h"

#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace LabelManagerFormTests {

// Keeps the texts of the message boxes shown and closes each one unanswered.
class TBoxRecorder : public IkwDialogPresenter
{
public:
    // The recorder takes over the dialog presenter for as long as it lives, and the destructor
    // hands it back by installing null, so it must be created before any question it should see
    // and outlive it.
    TBoxRecorder() { TkwDialogPresenter::Install(this); }
    ~TBoxRecorder() override { TkwDialogPresenter::Install(nullptr); }

    // Dialogs that are not message boxes are not recorded but are also answered Rejected; for a
    // delete question a Rejected answer counts as No, which is why the label stays listed.
    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog))
            Texts.append(box->text());
        return QDialog::Rejected;
    }

    QStringList Texts;
};

class LabelManagerFormTest : public EventTaskFileTest
{
protected:
    // The snapshot is taken before the test touches the table, so comparing against FInitial shows
    // whether OK wrote anything.
    void SetUp() override { FInitial = Snapshot(QStringLiteral("T_EventLabel")); }

    // Reads rows by ID from 1 upward and stops at the first ID without an order value, so rows
    // after a gap in the IDs, or past 64, are never compared. Each row becomes
    // id|name|order|deleted flag; for example, a row 4 named Clients with order 7 gives
    // 4|Clients|7|0.
    static QStringList Snapshot(const QString &ATable)
    {
        QStringList rows;
        for (int id = 1; id <= 64; ++id) {
            const Variant order = TVxDataGateway::GetFieldValue(ATable, QStringLiteral("C_ID"), id,
                                                                QStringLiteral("C_Order"));
            if (order.isNull())
                break;
            rows.append(QStringLiteral("%1|%2|%3|%4")
                            .arg(id)
                            .arg(TVxDataGateway::GetFieldValue(ATable, QStringLiteral("C_ID"), id,
                                                               QStringLiteral("C_Name"))
                                     .toString())
                            .arg(order.toInt())
                            .arg(TVxDataGateway::GetFieldValue(ATable, QStringLiteral("C_ID"), id,
                                                               QStringLiteral("C_DeletedFlag"))
                                     .toInt()));
        }
        return rows;
    }

    static Variant Field(int AID, const QString &AField, const QString &ATable = QStringLiteral("T_EventLabel"))
    {
        return TVxDataGateway::GetFieldValue(ATable, QStringLiteral("C_ID"), AID, AField);
    }

    // Runs one statement in its own committed transaction; tests use it to set a row up or to put
    // back the values they changed, so the next test starts from the same table.
    static void Exec(const QString &ASQL)
    {
        TkwConnectionBase *conn = GetCurrConnection();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    // Linear search of the list by label key; -1 means not listed, which tests expect for the None
    // label and for a deleted one.
    static int RowOf(TLabelManagerForm &AForm, int AID)
    {
        for (int row = 0; row < AForm.LabelList()->count(); ++row)
            if (AForm.LabelOf(AForm.LabelList()->item(row))->GetKey() == AID)
                return row;
        return -1;
    }

    static void Select(TLabelManagerForm &AForm, int AID)
    {
        const int row = RowOf(AForm, AID);
        // An ASSERT inside a helper returns only from the helper, so after reporting the failure
        // the calling test goes on with the old selection.
        ASSERT_GE(row, 0) << "label " << AID << " is not listed";
        AForm.LabelList()->setCurrentRow(row);
    }

    // Opens a manager for event labels unless another label class is given; the unique_ptr owns
    // the form and deletes it when the test ends.
    static std::unique_ptr<TLabelManagerForm> Open(const TDomainClass &AClass = TEventLabel::ClassType())
    {
        return std::unique_ptr<TLabelManagerForm>(CreateForm<TLabelManagerForm>(AClass, nullptr));
    }

    QStringList FInitial;
};

TEST_F(LabelManagerFormTest, ListsTheLabelsInUseButNoneInOrder)
{
    // Order 100 puts label 3 past every other label, so being the last row shows the list is
    // sorted by order.
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Order = 100 WHERE C_ID = 3"));
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Event Labels"));
    ASSERT_GT(form->LabelList()->count(), 2);
    EXPECT_EQ(RowOf(*form, 1), -1) << "the None label is not managed";
    EXPECT_EQ(RowOf(*form, 3), form->LabelList()->count() - 1);
    EXPECT_EQ(form->LabelList()->item(0)->text(), QStringLiteral("Important"));
    EXPECT_FALSE(form->DeleteAction()->isEnabled()) << "nothing selected";
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Order = 3 WHERE C_ID = 3"));
}

TEST_F(LabelManagerFormTest, OkWithoutChangesClosesAsCancelAndStoresNothing)
{
    auto form = Open();
    // With no edit made, OK closes with mrCancel rather than mrOk, and the table still matches the
    // snapshot from SetUp.
    form->btnOKClick();
    EXPECT_EQ(form->result(), mrCancel);
    EXPECT_EQ(Snapshot(QStringLiteral("T_EventLabel")), FInitial);
}

// Birthday, anniversary and holiday event labels stay; any task label may go.
TEST_F(LabelManagerFormTest, DeleteFollowsTheLabelClass)
{
    struct TCase
    {
        const TDomainClass *Class;
        int ID;
        bool CanDelete;
    };
    // Takes the first ID from 1 to 64 whose label type is 8; the loop condition stops as soon as
    // one is found.
    int birthdayID = 0;
    for (int id = 1; id <= 64 && !birthdayID; ++id)
        if (Field(id, QStringLiteral("C_LabelType")).toInt() == 8)
            birthdayID = id;
    ASSERT_GT(birthdayID, 0);
    // The same ID 2 is tried in both the event and the task label tables, so only the class
    // decides whether Delete is enabled.
    const TCase cases[] = {
        {&TEventLabel::ClassType(), 2, true},
        {&TEventLabel::ClassType(), birthdayID, false},
        {&TTaskLabel::ClassType(), 2, true},
    };
    for (const TCase &c : cases) {
        auto form = Open(*c.Class);
        Select(*form, c.ID);
        EXPECT_EQ(form->DeleteAction()->isEnabled(), c.CanDelete) << c.Class->ClassName().toStdString() << c.ID;
        // Colour and name changes stay enabled for every label selected, whether it can be deleted
        // or not.
        EXPECT_TRUE(form->ChangeColorAction()->isEnabled());
        EXPECT_TRUE(form->ChangeNameAction()->isEnabled());
    }
}

// Enter and Escape in a name being edited end the edit, never the dialog.
TEST_F(LabelManagerFormTest, KeysInTheNameEditStayInTheEdit)
{
    auto form = Open();
    // The form is shown and exposed first because focus and key clicks need a visible window.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    struct TCase
    {
        Qt::Key Key;
        QString Typed;
        QString Shown;
    };
    // The cases run in order on the same label: Return commits Clients, then Escape drops Nobody,
    // so the list still shows the Clients of the first case.
    const TCase cases[] = {
        {Qt::Key_Return, QStringLiteral("Clients"), QStringLiteral("Clients")},
        {Qt::Key_Escape, QStringLiteral("Nobody"), QStringLiteral("Clients")},
    };
    for (const TCase &c : cases) {
        Select(*form, 2);
        form->ChangeNameAction()->trigger();
        // Triggering Change Name opens an inline editor that takes the focus, so the test finds it
        // as the focused widget.
        auto *editor = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<QLineEdit *>(editor), nullptr);
        qobject_cast<QLineEdit *>(editor)->setText(c.Typed);
        QTest::keyClick(editor, c.Key);
        QCoreApplication::processEvents(); // the list ends an edit after the key
        EXPECT_TRUE(form->isVisible()) << c.Typed.toStdString();
        // A result of 0 means the key neither accepted nor rejected the dialog.
        EXPECT_EQ(form->result(), 0);
        EXPECT_EQ(form->LabelList()->item(RowOf(*form, 2))->text(), c.Shown);
    }
    form->hide();
}

// Delete asks first; only Yes flags the label deleted, and OK stores it.
TEST_F(LabelManagerFormTest, DeleteAsksAndStoresOnOk)
{
    // The recorder exists before the form so the delete question reaches it.
    TBoxRecorder boxes;
    auto form = Open();
    Select(*form, 4);
    // The name is read before deleting because the question quotes it.
    const QString name = form->LabelList()->currentItem()->text();
    form->DeleteAction()->trigger();
    EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Are you sure you want to delete '%1'?").arg(name)});
    EXPECT_GE(RowOf(*form, 4), 0) << "No keeps the label";

    // The question is the catalogue's, in the current language.
    {
        // The scoped language file overrides one catalogue string for this block only; its %0:s
        // placeholder comes out filled with the label name.
        TScopedLanguageFile language;
        language.Set(QStringLiteral("Strings"), QStringLiteral("QueryDeleteFmt"),
                     QStringLiteral("Wirklich '%0:s' loeschen?"));
        form->DeleteAction()->trigger();
        EXPECT_EQ(boxes.Texts.last(), QStringLiteral("Wirklich '%1' loeschen?").arg(name));
    }

    // DeleteSelected removes the row even though the recorder would answer No, so it does not ask;
    // the label is only flagged in the list until OK.
    form->DeleteSelected();
    EXPECT_EQ(RowOf(*form, 4), -1);
    form->btnOKClick();
    EXPECT_EQ(form->result(), mrOk);
    // The label row stays in the table with its deleted flag at 1; the last line clears it again.
    EXPECT_EQ(Field(4, QStringLiteral("C_DeletedFlag")).toInt(), 1);
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 0 WHERE C_ID = 4"));
}

TEST_F(LabelManagerFormTest, AddedLabelLeftWithoutNameIsFlaggedDeletedAgain)
{
    auto form = Open();
    // AddLabel appends one row and selects it; the new label already has a key, its type is -1 and
    // its deleted flag is clear.
    const int listed = form->LabelList()->count();
    form->AddLabel();
    ASSERT_EQ(form->LabelList()->count(), listed + 1);
    TEventTaskLabelBase *added = form->LabelOf(form->LabelList()->currentItem());
    ASSERT_NE(added, nullptr);
    const int addedID = added->GetKey();
    EXPECT_EQ(added->GetLabelType(), -1);
    EXPECT_FALSE(added->GetDeletedFlag());

    // OK stores the unnamed label flagged deleted, keeping type -1, yet the dialog still closes
    // with mrOk.
    form->btnOKClick();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(Field(addedID, QStringLiteral("C_DeletedFlag")).toInt(), 1);
    EXPECT_EQ(Field(addedID, QStringLiteral("C_LabelType")).toInt(), -1);
}

TEST_F(LabelManagerFormTest, AddIsDisabledOnceEveryFreeRowIsInUse)
{
    auto form = Open();
    int added = 0;
    // Adds and names labels until Add turns off; the cap of 100 ends the loop if Add never does.
    while (form->AddAction()->isEnabled() && added < 100) {
        form->AddLabel();
        form->RenameSelected(QStringLiteral("Extra %1").arg(++added));
    }
    EXPECT_GT(added, 0);
    EXPECT_FALSE(form->AddAction()->isEnabled());
    // With Add disabled, a direct AddLabel call still leaves the selected label on the last row,
    // as the next check shows.
    form->AddLabel();
    EXPECT_EQ(form->LabelList()->count(), RowOf(*form, form->LabelOf(form->LabelList()->currentItem())->GetKey()) + 1);

    // The new labels come last, in the order they were added, and are stored.
    form->btnOKClick();
    ASSERT_EQ(form->result(), mrOk);
    // Reopening reads the labels back from the table: the last name added is last in the list, and
    // Add stays disabled because the stored labels still fill the rows.
    auto reopened = Open();
    EXPECT_EQ(reopened->LabelList()->item(reopened->LabelList()->count() - 1)->text(),
              QStringLiteral("Extra %1").arg(added));
    EXPECT_FALSE(reopened->AddAction()->isEnabled());
    // Flags every added label deleted so those rows are free again for later tests.
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 1 WHERE C_Name LIKE 'Extra %'"));
}

TEST_F(LabelManagerFormTest, ReorderingSavesBothOrders)
{
    auto form = Open();
    // Label 2 must be the first row: Move Up is disabled for it, and label 3 sits right below it.
    Select(*form, 2);
    const int orderOf2 = Field(2, QStringLiteral("C_Order")).toInt();
    const int orderOf3 = Field(3, QStringLiteral("C_Order")).toInt();
    ASSERT_EQ(RowOf(*form, 3), RowOf(*form, 2) + 1);
    EXPECT_FALSE(form->MoveUpAction()->isEnabled());
    // Moving by 1 swaps it with label 3, after which Move Up turns on.
    form->MoveSelected(1);
    EXPECT_EQ(RowOf(*form, 2), RowOf(*form, 3) + 1);
    EXPECT_TRUE(form->MoveUpAction()->isEnabled());

    // OK stores each of the two labels with the other's former order value; both are put back at
    // the end.
    form->btnOKClick();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(Field(2, QStringLiteral("C_Order")).toInt(), orderOf3);
    EXPECT_EQ(Field(3, QStringLiteral("C_Order")).toInt(), orderOf2);
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Order = %1 WHERE C_ID = 2").arg(orderOf2));
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Order = %1 WHERE C_ID = 3").arg(orderOf3));
}

// A new colour replaces the swatch; the no-colour value shows none.
TEST_F(LabelManagerFormTest, RecolouringStoresTheColour)
{
    // The stored colour is kept so it can be restored after OK.
    const int before = Field(5, QStringLiteral("C_Color")).toInt();
    auto form = Open();
    Select(*form, 5);
    QListWidgetItem *item = form->LabelList()->currentItem();
    ASSERT_FALSE(item->icon().isNull());
    // The no-colour value removes the icon. A real colour draws a swatch whose centre pixel, at
    // 8,8 of a 16 by 16 pixmap, is that colour.
    form->RecolourSelected(TColors::clNone);
    EXPECT_TRUE(item->icon().isNull());
    form->RecolourSelected(TColorText::RGB(0, 0, 255));
    const QImage swatch = item->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(swatch.pixelColor(8, 8), QColor(0, 0, 255));
    form->btnOKClick();
    EXPECT_EQ(form->result(), mrOk);
    // The stored C_Color is the same integer that TColorText::RGB produced.
    EXPECT_EQ(Field(5, QStringLiteral("C_Color")).toInt(), TColorText::RGB(0, 0, 255));
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Color = %1 WHERE C_ID = 5").arg(before));
}

TEST_F(LabelManagerFormTest, RenamingToTheCatalogueNameChangesNothing)
{
    // Label 2 has no stored name and is shown with its catalogue name, Important. The new text is
    // trimmed before comparing, so it matches and counts as no change: OK answers mrCancel and the
    // column stays empty.
    auto form = Open();
    Select(*form, 2);
    form->RenameSelected(QStringLiteral("  Important "));
    form->btnOKClick();
    EXPECT_EQ(form->result(), mrCancel);
    EXPECT_TRUE(Field(2, QStringLiteral("C_Name")).toString().isEmpty());

    auto again = Open();
    Select(*again, 2);
    // Trimmed to Clients, the name now differs and is stored without its spaces.
    again->RenameSelected(QStringLiteral(" Clients "));
    again->btnOKClick();
    EXPECT_EQ(again->result(), mrOk);
    EXPECT_EQ(Field(2, QStringLiteral("C_Name")).toString(), QStringLiteral("Clients"));
    // NULL puts label 2 back on its catalogue name.
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Name = NULL WHERE C_ID = 2"));
}

// The second of two renamed rows is too long for its column: the save is
// refused, naming the field, before anything is written.
TEST_F(LabelManagerFormTest, FailedSaveRollsBackAndKeepsTheEdits)
{
    // The recorder catches the error box so the test can read its text.
    TBoxRecorder boxes;
    auto form = Open();
    Select(*form, 2);
    form->RenameSelected(QStringLiteral("Clients"));
    Select(*form, 3);
    // 400 characters is over the 256 limit that the error names.
    form->RenameSelected(QString(400, QLatin1Char('x')));
    form->btnOKClick();
    EXPECT_EQ(form->result(), 0) << "the dialog stays open";
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts.first(), QStringLiteral("Name cannot be more than 256 characters in size!"));
    // Label 2's rename is not in the table either, so the row written before the failing one was
    // undone.
    EXPECT_EQ(Snapshot(QStringLiteral("T_EventLabel")), FInitial) << "the half-done save is rolled back";
    // The list keeps both edits after the failed save.
    EXPECT_EQ(form->LabelList()->item(RowOf(*form, 2))->text(), QStringLiteral("Clients"));

    // Label 3 is still selected, so this replaces the overlong name, and the second OK stores both
    // renames.
    form->RenameSelected(QStringLiteral("Customers"));
    form->btnOKClick();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(Field(2, QStringLiteral("C_Name")).toString(), QStringLiteral("Clients"));
    EXPECT_EQ(Field(3, QStringLiteral("C_Name")).toString(), QStringLiteral("Customers"));
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Name = NULL WHERE C_ID IN (2, 3)"));
}

} // namespace LabelManagerFormTests
