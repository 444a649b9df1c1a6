/*
 * Tests build a TInfoRecordRangeSelectionController over five sibling radio buttons owned by the
 * fixture, passing it a folder ID, an optional view data source and a list of selected IDs. The
 * controller enables and checks those buttons to match what it was given. The tests then read the
 * record range dataset and its description for whichever button is checked, including after the
 * test itself flips the buttons. The static caption helper is checked on its own against a table
 * of titles and the captions they should produce.
 */
#include "tools/export/InfoRecordRangeSelectionController.h"

#include "tests/tools/export/ExportTestSupport.h"

#include "persistence/gateway/VxDataGateway.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

#include <QtWidgets/QRadioButton>

namespace InfoRecordRangeSelectionControllerTest {

class RangeControllerTest : public ExportFileTest
{
protected:
    // Hands the controller the buttons in a fixed order: view, selected, folder, subfolders, all.
    // The null argument follows the view; NullID means no current folder and a null AView means no
    // current view.
    std::unique_ptr<TInfoRecordRangeSelectionController> NewController(int AFolderID, TDataSource *AView,
                                                                       const QList<int> &ASelected)
    {
        return std::make_unique<TInfoRecordRangeSelectionController>(&FView, &FSelected, &FFolder, &FSubFolders, &FAll,
                                                                     ContactTypeID(), AFolderID, AView, nullptr,
                                                                     ASelected);
    }

    // Collects C_FullName from First to Eof, so the list keeps the dataset's row order; a null
    // range yields an empty list instead of a crash.
    static QStringList Names(const IDataSetSourcePtr &ARange)
    {
        QStringList names;
        if (!ARange)
            return names;
        for (ARange->First(); !ARange->Eof(); ARange->Next())
            names.append(ARange->FieldByName(u"C_FullName")->AsString());
        return names;
    }

    // The options of one dialog: siblings, so that one checked unchecks the others.
    QWidget FHost;
    QRadioButton FView{QStringLiteral("All records in current &view"), &FHost};
    QRadioButton FSelected{QStringLiteral("Se&lected records in current view"), &FHost};
    QRadioButton FFolder{QStringLiteral("All records in current gr&oup"), &FHost};
    QRadioButton FSubFolders{QStringLiteral("All records in current group and all &subgroups"), &FHost};
    // Created without text, because the controller writes its caption; the first option test
    // expects "&All contacts".
    QRadioButton FAll{&FHost};
};

TEST(RangeControllerCaption, TheAllRecordsCaptionHasItsAccelerator)
{
    const struct
    {
        const char *Title;
        const char *Caption;
    } cases[] = {
        {"All Contacts", "&All contacts"},
        {"every Contact", "Every cont&act"},
        {"ALLE KONTAKTE", "&Alle kontakte"},
        {"Todos", "Todos(&A)"},
        {"Q&A notes", "Q&&&a notes"},
    };
    // Each failure message carries the title that produced it.
    for (const auto &c : cases)
        EXPECT_EQ(TInfoRecordRangeSelectionController::AllInfoOptionCaption(QString::fromUtf8(c.Title)),
                  QString::fromUtf8(c.Caption))
            << c.Title;
}

TEST_F(RangeControllerTest, TheOptionsFollowWhatThePageOffers)
{
    // No folder, no view, nothing selected: all records only.
    auto none = NewController(NullID, nullptr, {});
    EXPECT_FALSE(FFolder.isEnabled());
    EXPECT_FALSE(FSubFolders.isEnabled());
    EXPECT_FALSE(FView.isEnabled());
    EXPECT_FALSE(FSelected.isEnabled());
    EXPECT_TRUE(FAll.isChecked());
    EXPECT_EQ(FAll.text(), QStringLiteral("&All contacts"));
    // Released before the next controller is built, because every controller is built over the
    // same buttons.
    none.reset();

    // A folder but no view: the folder is checked.
    const int folder = NewContactFolder(QStringLiteral("Work"));
    auto folderOnly = NewController(folder, nullptr, {1});
    EXPECT_TRUE(FFolder.isEnabled());
    EXPECT_TRUE(FSelected.isEnabled());
    EXPECT_TRUE(FFolder.isChecked());
    folderOnly.reset();

    // A view without a folder: the view is checked, the folders are off.
    const int ann = NewContact(QStringLiteral("Ann"));
    // One offline row for Ann serves as the current view's data.
    auto rows = TVxDataGateway::FindByKeys(QStringLiteral("V_Contact"), QStringLiteral("C_ID"), {ann}, dstOffline);
    TDataSource view(rows->DataSet());
    auto withView = NewController(NullID, &view, {});
    EXPECT_TRUE(FView.isChecked());
    EXPECT_FALSE(FFolder.isEnabled());
    EXPECT_FALSE(FSelected.isEnabled());
    EXPECT_EQ(Names(withView->GetSelectedRecordRangeDataSet()), QStringList{QStringLiteral("Ann")});
    EXPECT_EQ(withView->GetSelectedRecordRangeDescription(), QStringLiteral("All records in current &view"));
    // Even the all option ends up disabled.
    withView->DisableAllOptions();
    EXPECT_FALSE(FAll.isEnabled());
    EXPECT_FALSE(FView.isEnabled());
}

// Builds the folder tree Top > Sub > SubSub plus an unrelated Other, files one contact in each,
// and stores a descending name sort for Top.
TEST_F(RangeControllerTest, EachOptionReadsItsRecordsInTheStoredSortOrder)
{
    const int top = NewContactFolder(QStringLiteral("Top"));
    const int sub = NewContactFolder(QStringLiteral("Sub"), top);
    const int subSub = NewContactFolder(QStringLiteral("SubSub"), sub);
    const int other = NewContactFolder(QStringLiteral("Other"));
    NewFiledContact(QStringLiteral("Bea"), top);
    const int cid = NewFiledContact(QStringLiteral("Cid"), sub);
    NewFiledContact(QStringLiteral("Ann"), subSub);
    const int dan = NewFiledContact(QStringLiteral("Dan"), other);
    StoreFolderSortByNameDescending(top);

    // Dan sits outside Top's tree and Cid inside it, so the selected range crosses folders.
    auto controller = NewController(top, nullptr, {dan, cid});
    ASSERT_TRUE(FFolder.isChecked());
    // The folder option covers only Top's direct contacts, so SubSub's Ann and Sub's Cid are left
    // out.
    EXPECT_EQ(Names(controller->GetSelectedRecordRangeDataSet()), QStringList{QStringLiteral("Bea")});
    ASSERT_NE(controller->GetGridViewSetting(), nullptr);
    EXPECT_EQ(controller->GetGridViewSetting()->SortInfo()->AsSQL(), QStringLiteral(" ORDER BY C_FullName DESC"));

    // With subfolders the stored descending sort gives Cid, Bea, Ann, not the order the contacts
    // were filed in.
    FSubFolders.setChecked(true);
    EXPECT_EQ(Names(controller->GetSelectedRecordRangeDataSet()),
              (QStringList{QStringLiteral("Cid"), QStringLiteral("Bea"), QStringLiteral("Ann")}));
    EXPECT_EQ(controller->GetSelectedRecordRangeDescription(),
              QStringLiteral("All records in current group and all &subgroups"));

    // No order is asserted for the selected and all ranges, so their names are sorted before
    // comparing.
    FSelected.setChecked(true);
    QStringList selected = Names(controller->GetSelectedRecordRangeDataSet());
    selected.sort();
    EXPECT_EQ(selected, (QStringList{QStringLiteral("Cid"), QStringLiteral("Dan")}));

    FAll.setChecked(true);
    QStringList all = Names(controller->GetSelectedRecordRangeDataSet());
    all.sort();
    EXPECT_EQ(all, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bea"), QStringLiteral("Cid"),
                                QStringLiteral("Dan")}));
}

// After DisableAllOptions the button that is still checked decides both the range and its
// description.
TEST_F(RangeControllerTest, DisabledOptionsKeepTheRangeCheckedUntilEnabledAgain)
{
    NewContact(QStringLiteral("Ann"));
    const int bea = NewContact(QStringLiteral("Bea"));
    auto controller = NewController(NullID, nullptr, {bea});
    ASSERT_TRUE(FSelected.isEnabled());
    FSelected.setChecked(true);
    controller->DisableAllOptions();
    EXPECT_EQ(Names(controller->GetSelectedRecordRangeDataSet()), QStringList{QStringLiteral("Bea")});
    EXPECT_EQ(controller->GetSelectedRecordRangeDescription(), FSelected.text());

    // Back at the choice, another option checked.
    FSelected.setEnabled(true);
    FAll.setEnabled(true);
    FAll.setChecked(true);
    QStringList all = Names(controller->GetSelectedRecordRangeDataSet());
    all.sort();
    EXPECT_EQ(all, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bea")}));
}

} // namespace InfoRecordRangeSelectionControllerTest
