// The Event and Task priority sub-menus of the main window: filled with the
// five priorities, showing the first selected record's, and setting the
// chosen one on the selected records of the current list as one batch.
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace MainFormPriorityMenuTest {

// A contact list that counts its batches.
class TBatchCountingListPage : public TInfoViewBaseForm
{
public:
    using TInfoViewBaseForm::TInfoViewBaseForm;

    // Counts the batch, then hands it on so the records are still changed and saved.
    void DoBatchModifyRecords(const std::function<void()> &AProc) override
    {
        ++Batches;
        TInfoViewBaseForm::DoBatchModifyRecords(AProc);
    }

    // Built once, like the other page classes: it makes this counting page and lists contacts.
    static const TWorkPageClass &Class()
    {
        static const TWorkPageClass pageClass(
            QStringLiteral("TBatchCountingListPage"),
            [](QWidget *AOwner) { return CreateForm<TBatchCountingListPage>(AOwner); },
            static_cast<const TInfoObjectClass *>(&TContact::ClassType()));
        return pageClass;
    }

    // Shared by all instances of the page; the test sets it to zero just before the trigger it
    // counts.
    static inline int Batches = 0;
};

int NewContact(const QString &AName, TVxPriority APriority)
{
    auto contact = TDomainObject::New<TContact>();
    contact->SetFullName(AName);
    contact->SetPriority(APriority);
    contact->Save();
    return contact->GetKey();
}

// Reloads the contact by key, so the result shows what was saved, not what a list holds.
TVxPriority StoredPriority(int AKey)
{
    return TDomainObject::New<TContact>(AKey)->Priority();
}

// Returns the menu items' captions in order: all of them, or only the checked ones when
// APressedOnly is set.
QStringList Items(QMenu *AMenu, bool APressedOnly)
{
    QStringList names;
    for (QAction *item : AMenu->actions())
        if (!APressedOnly || item->isChecked())
            names << item->text();
    return names;
}

// Clears the selection, then selects each row whose key is in AKeys and focuses the row of the
// first key. Keys without a row are skipped.
void SelectRows(TcxGridTableView *AView, const QList<int> &AKeys)
{
    AView->ClearSelection();
    for (int row = 0; row < AView->RecordCount(); ++row)
        if (AKeys.contains(AView->RecordKey(row).toInt())) {
            if (AView->RecordKey(row).toInt() == AKeys.first())
                AView->SetFocusedRecordIndex(row);
            AView->SelectRecord(row, true);
        }
    QApplication::processEvents();
}

} // namespace MainFormPriorityMenuTest

using namespace MainFormPriorityMenuTest;

TEST_F(MainFormTest, ThePriorityMenusSetTheChosenPriorityOnTheSelectedRecords)
{
    TTestNavigators navigators;
    TTestNavigator::PageClass = &TBatchCountingListPage::Class();
    OpenFile();
    const int ann = NewContact(QStringLiteral("Ann Priority"), vxpLow);
    const int bob = NewContact(QStringLiteral("Bob Priority"), vxpHigh);
    const int cid = NewContact(QStringLiteral("Cid Priority"), vxpNormal);
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    auto *page = dynamic_cast<TBatchCountingListPage *>(main->GetCurrWorkPage());
    ASSERT_TRUE(page);
    page->ShowAllInfos();
    QApplication::processEvents();

    // Both menus hold the same five priorities, from lowest to highest.
    for (QMenu *menu : {main->siEditEventPriority, main->siEditTaskPriority})
        EXPECT_EQ(Items(menu, false), (QStringList{"Lowest", "Low", "Normal", "High", "Highest"}));

    SelectRows(page->grdListMainView, {ann, bob});
    ASSERT_EQ(page->SelectedRecordIDs().size(), 2);
    // Emitting aboutToShow by hand runs the code that checks the item for the first selected
    // record's priority: Ann's Low, not Bob's High.
    emit main->siEditTaskPriority->aboutToShow();
    EXPECT_EQ(Items(main->siEditTaskPriority, true), QStringList{"Low"});

    TBatchCountingListPage::Batches = 0;
    // Indexing by vxpHigh counts on the menu items being in the same order as the priority values.
    main->siEditTaskPriority->actions().at(vxpHigh)->trigger();
    // Two records change within a single batch, while the unselected contact keeps its priority.
    EXPECT_EQ(TBatchCountingListPage::Batches, 1);
    EXPECT_EQ(StoredPriority(ann), vxpHigh);
    EXPECT_EQ(StoredPriority(bob), vxpHigh);
    EXPECT_EQ(StoredPriority(cid), vxpNormal);

    // The list follows the change: the next opening shows it.
    emit main->siEditTaskPriority->aboutToShow();
    // Ann's stored priority is now High, so the next opening checks High.
    EXPECT_EQ(Items(main->siEditTaskPriority, true), QStringList{"High"});

    for (int key : {ann, bob, cid})
        TDomainObject::New<TContact>(key)->Delete();
}
