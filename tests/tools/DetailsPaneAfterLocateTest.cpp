// The details pane under the contact list shows the rows of the contact the
// list stands on, also when the toolbar's box moved the list there (Locate,
// Filter and their cancel), as it does after a click on the row.
#include "tests/tools/ProgramWindowsFixture.h"

#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/grid/GridTableView.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/infoview/InfoViewBaseForm.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <functional>

namespace DetailsPaneAfterLocateTest {

// Adds to the program-windows fixture two readers that each step compares with its expectations:
// the focused contact's key and the watched rows the details pane shows.
class DetailsPaneAfterLocateTest : public ProgramWindowsTest
{
protected:
    // Of the rows the two contacts fill, those the pane shows.
    static QString ShownRows(const TInfoAllFieldsFrame *APane)
    {
        // Ann fills the first two of these fields and Bob the last two, so the rows shown name the
        // contact the pane follows.
        static const QStringList watched = {QStringLiteral("C_BusinessPhone"), QStringLiteral("C_Mobile"),
                                            QStringLiteral("C_HomeStreet"), QStringLiteral("C_Birthday")};
        QStringList shown;
        // Rows are kept in grid order when they are visible, watched editor rows; the space-joined
        // text checks which rows show and their order in one comparison, and is empty when none
        // shows.
        for (int i = 0; i < APane->grdAllFields->RowCount(); ++i)
            if (auto *row = qobject_cast<TcxEditorRow *>(APane->grdAllFields->Rows(i));
                row && row->Visible() && watched.contains(row->FieldName()))
                shown << row->FieldName();
        return shown.join(u' ');
    }
    static int FocusedKey(TInfoViewBaseForm *APage)
    {
        const int row = APage->grdListMainView->FocusedRecordIndex();
        // A negative index means nothing is focused, which gives NullID instead of a key.
        return row < 0 ? NullID : APage->grdListMainView->RecordKey(row).toInt();
    }
};

TEST_F(DetailsPaneAfterLocateTest, ThePaneShowsTheRowsOfTheContactTheBoxMovedTheListTo)
{
    const int ann = NewContact(QStringLiteral("Ann Baker"));
    const int bob = NewContact(QStringLiteral("Bob Carter"));
    Exec(QStringLiteral("UPDATE T_Contact SET C_BusinessPhone = '555-0100', C_Mobile = '555-0101' WHERE C_ID = %1")
             .arg(ann));
    Exec(QStringLiteral("UPDATE T_Contact SET C_HomeStreet = '1 Elm Road', C_Birthday = '1980-05-01' WHERE C_ID = %1")
             .arg(bob));
    const QString annRows = QStringLiteral("C_BusinessPhone C_Mobile");
    const QString bobRows = QStringLiteral("C_HomeStreet C_Birthday");

    TMainForm *main = ShownMainForm();
    auto *page = qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage());
    ASSERT_NE(page, nullptr);
    page->SetViewType(gvtTable);
    // With only filled fields shown, the other contact's empty watched rows stay hidden, which is
    // what makes the two expected texts differ.
    page->SetShowDetailsFieldRange(1);  // the filled fields
    auto *pane = qobject_cast<TInfoAllFieldsFrame *>(page->InfoDetailsFrame());
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->isVisible());
    QComboBox *box = main->cbiLocateOrFilterText;
    // Clearing first makes each text replace the last; keys go one by one into the box's line
    // edit, and Settle lets list and pane follow before anything is read.
    const auto typeInBox = [box](const QString &AText) {
        box->clearEditText();
        box->setFocus();
        QTest::keyClicks(box->lineEdit(), AText);
        Settle();
    };
    const auto command = [main](const char *AName) {
        main->alMain->ActionByName(QString::fromLatin1(AName))->trigger();
        Settle();
    };

    // A click on Ann's row: her rows.
    for (int row = 0; row < page->grdListMainView->RecordCount(); ++row)
        if (page->grdListMainView->RecordKey(row).toInt() == ann)
            page->grdListMainView->SetFocusedRecordIndex(row);
    Settle();
    // The steps below start from Ann, so a wrong start stops the test here.
    ASSERT_EQ(FocusedKey(page), ann);
    ASSERT_EQ(ShownRows(pane).toStdString(), annRows.toStdString());

    struct TStep
    {
        const char *Name;
        std::function<void()> Run;
        int Focused;
        QString Rows;
    };
    // Steps run in order, each from where the last one left the list, and the cancel steps expect
    // it to stay put; of the two names only Bob Carter holds "bo" and only Ann Baker holds "an".
    const TStep steps[] = {
        {"Locate \"bo\"", [&] { typeInBox(QStringLiteral("bo")); }, bob, bobRows},
        {"Cancel Locate", [&] { command("actEditInfoCancelLocate"); }, bob, bobRows},
        {"Locate \"an\"", [&] { typeInBox(QStringLiteral("an")); }, ann, annRows},
        {"Filter \"bo\"",
         [&] {
             // Locate is cancelled before Filter is turned on, so the text typed next filters the
             // list.
             command("actEditInfoCancelLocate");
             command("actEditInfoFilter");
             typeInBox(QStringLiteral("bo"));
         },
         bob, bobRows},
        {"Cancel Filter", [&] { command("actEditInfoCancelFilter"); }, bob, bobRows},
        {"Filter \"an\"", [&] { typeInBox(QStringLiteral("an")); }, ann, annRows},
    };
    for (const TStep &step : steps) {
        // The trace names the failing step, and EXPECT lets the later steps still run.
        SCOPED_TRACE(step.Name);
        step.Run();
        EXPECT_EQ(FocusedKey(page), step.Focused);
        EXPECT_EQ(ShownRows(pane).toStdString(), step.Rows.toStdString());
    }
}

} // namespace DetailsPaneAfterLocateTest
