// The diary's navigator panes over a real data file: the date tree and its
// year and month nodes, the range filter on the diary list, the node kept
// between sessions, a refused change, a day change, the refresh after a
// synchronisation, and the switch between date and group view.
#include "tests/calendarui/diary/DiaryFileFixture.h"

#include "calendarui/diary/DateRangeTreeNode.h"
#include "calendarui/diary/DiaryDateViewNavigatorFrame.h"
#include "calendarui/diary/DiaryNavigatorFrame.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTimeFormat.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "platform/grid/GridTableView.h"
#include "ui/theme/ImagesForm.h"
#include "ui/controls/KwPanel.h"
#include "ui/controls/KwTreeView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

namespace DiaryNavigatorFrameTest {

using namespace DiaryFileFixture;

QString MonthName(int AMonth)
{
    return TDateFormatSettings::System().LongMonthName(AMonth);
}

// The texts of the node's children, each followed by its own children in
// brackets when it has any.
QString Outline(QTreeWidgetItem *ANode)
{
    QStringList parts;
    for (int i = 0; i < ANode->childCount(); ++i) {
        QTreeWidgetItem *child = ANode->child(i);
        parts << (child->childCount() > 0 ? child->text(0) + QStringLiteral(" (") + Outline(child) + QLatin1Char(')')
                                          : child->text(0));
    }
    return parts.join(QStringLiteral(", "));
}

const QString CRanges = QStringLiteral("Today, Current Month, Current Year, Last 7 Days, Last 30 Days");

class DiaryNavigatorFrameTest : public DiaryFileTest
{
protected:
    void SetUp() override
    {
        DiaryFileTest::SetUp();
        FPage.reset(CreateForm<TDiaryViewForm>());
        FListener.Page = FPage.get();
    }
    void TearDown() override
    {
        FDateView.reset();
        FPane.reset();
        FPage.reset();
        DiaryFileTest::TearDown();
    }

    // A new date view bound to the test listener, the page reading its
    // filter from it as it reads the main window's.
    TDiaryDateViewNavigatorFrame *DateView()
    {
        FDateView.reset(CreateForm<TDiaryDateViewNavigatorFrame>());
        FDateView->SetListener(&FListener);
        FListener.Active = FDateView.get();
        FPage->SetInfoViewFilterInfo(FDateView.get());
        return FDateView.get();
    }

    TDiaryNavigatorFrame *Pane()
    {
        FPane.reset(CreateForm<TDiaryNavigatorFrame>());
        FPane->SetListener(&FListener);
        FListener.Active = FPane.get();
        FPage->SetInfoViewFilterInfo(FPane.get());
        return FPane.get();
    }

    QTreeWidgetItem *Root() const { return FDateView->tvDateRange->topLevelItem(0); }

    void Select(TDiaryDateRangeKind AKind, int AYear = 0, int AMonth = 0)
    {
        TDateRangeTreeNode *node = FDateView->FindNode(AKind, AYear, AMonth);
        ASSERT_NE(node, nullptr);
        FDateView->tvDateRange->setCurrentItem(node);
    }

    static QString Literal(TDateTime ADate) { return GetCurrConnection()->DateTimeToSQL(ADate); }

    TDiaryTestListener FListener;
    std::unique_ptr<TDiaryViewForm> FPage;
    std::unique_ptr<TDiaryDateViewNavigatorFrame> FDateView;
    std::unique_ptr<TDiaryNavigatorFrame> FPane;
};

TEST_F(DiaryNavigatorFrameTest, AFileWithoutEntriesShowsTheRangesAndSelectsAllEntries)
{
    DateView();
    ASSERT_EQ(FDateView->tvDateRange->topLevelItemCount(), 1);
    EXPECT_EQ(Root()->text(0), QStringLiteral("All Diary Entries"));
    EXPECT_EQ(Outline(Root()), CRanges);
    EXPECT_TRUE(Root()->isExpanded());
    ASSERT_NE(FDateView->SelectedNode(), nullptr);
    EXPECT_EQ(FDateView->SelectedNode()->DiaryDateRangeKind(), ddrkAll);
    // The tree shows its nodes in full, within the pane.
    EXPECT_GE(FDateView->pnlDateRange->height(), 6 * TkwTreeView::FirstRowHeight(FDateView->tvDateRange));
}

TEST_F(DiaryNavigatorFrameTest, YearAndMonthNodesFollowTheEntriesInOrderAndNewOnesFindTheirPlace)
{
    NewDiary(D(2024, 5, 2));
    NewDiary(D(2023, 3, 14));
    NewDiary(D(2024, 1, 9));
    NewDiary(D(2024, 1, 30));
    // Entries in the recycle bin have no node.
    const int deleted = NewDiary(D(2021, 7, 1));
    Exec(QStringLiteral("UPDATE T_Diary SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(deleted));

    DateView();
    const QString mar = MonthName(3), jan = MonthName(1), feb = MonthName(2), may = MonthName(5);
    EXPECT_EQ(Outline(Root()), CRanges + QStringLiteral(", 2023 (%1), 2024 (%2, %3)").arg(mar, jan, may));

    // Saved entries add their month in order: between two months, before
    // the first year, after the last one; a month that has a node already
    // adds nothing.
    NewDiary(D(2024, 2, 29));
    NewDiary(D(2022, 11, 5));
    NewDiary(D(2025, 7, 1));
    NewDiary(D(2023, 3, 1));
    const int moved = NewDiary(D(2024, 5, 3));
    // An entry moved to another month adds that month too.
    MoveDiary(moved, D(2023, 12, 24));
    NewDiary(D(2023, 1, 2));
    EXPECT_EQ(Outline(Root()), CRanges
                                   + QStringLiteral(", 2022 (%1), 2023 (%2, %3, %4), 2024 (%5, %6, %7), 2025 (%8)")
                                         .arg(MonthName(11), jan, mar, MonthName(12), jan, feb, may, MonthName(7)));

    // Deleting an entry keeps its node until the tree is built again; a
    // deleted entry that is changed adds none.
    auto bin = TDomainObject::New<TDiary>(NewDiary(D(2026, 4, 4)));
    EXPECT_NE(FDateView->FindNode(ddrkNone, 2026, 4), nullptr);
    bin->SetDeletedFlag(true);
    bin->SetDate(D(2026, 6, 6));
    bin->Save();
    EXPECT_EQ(FDateView->FindNode(ddrkNone, 2026, 6), nullptr);
}

TEST_F(DiaryNavigatorFrameTest, ALanguageSwitchReTextsEveryNode)
{
    NewDiary(D(2024, 3, 2));
    DateView();
    for (QTreeWidgetItemIterator it(FDateView->tvDateRange); *it; ++it)
        (*it)->setText(0, QStringLiteral("?"));
    TDateFormatSettings::SetSystemOverride(TDateFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany)));
    FDateView->AppLanguageChanged();
    TDateFormatSettings::ClearSystemOverride();
    EXPECT_EQ(Root()->text(0), QStringLiteral("All Diary Entries"));
    EXPECT_EQ(Outline(Root()), CRanges + QStringLiteral(", 2024 (M\u00e4rz)"));
}

TEST_F(DiaryNavigatorFrameTest, ANodeFiltersTheListByItsRangeWithTheDayAfterAsExclusiveEnd)
{
    SetToday(D(2024, 3, 10));
    NewDiary(D(2024, 3, 3), QStringLiteral("3 March"));
    NewDiary(D(2024, 3, 4), QStringLiteral("4 March"));
    NewDiary(D(2024, 3, 10), QStringLiteral("10 March"));
    NewDiary(D(2024, 3, 11), QStringLiteral("11 March"));
    NewDiary(D(2023, 12, 31), QStringLiteral("Eve"));

    DateView()->ShowWorkPage();
    EXPECT_EQ(FListener.Prepared, 1);
    EXPECT_EQ(FListener.Activated, 1);
    EXPECT_EQ(FListener.Caption, QStringLiteral("Diary"));
    EXPECT_TRUE(FPage->IsShowAllInfos());
    EXPECT_EQ(ListedTitles(FPage.get()).size(), 5);

    Select(ddrkLast7Days);
    QString filter;
    FDateView->GetFilterAsSQL(filter);
    EXPECT_EQ(filter, QStringLiteral("C_Date >= %1 AND C_Date < %2").arg(Literal(D(2024, 3, 4)), Literal(D(2024, 3, 11))));
    EXPECT_EQ(ListedTitles(FPage.get()), (QStringList{"10 March", "4 March"}));
    EXPECT_EQ(FDateView->LastSelectedNode(), FDateView->SelectedNode());

    Select(ddrkNone, 2023, 12);
    EXPECT_EQ(ListedTitles(FPage.get()), QStringList{"Eve"});
    Select(ddrkNone, 2024, 0);
    EXPECT_EQ(ListedTitles(FPage.get()), (QStringList{"10 March", "11 March", "3 March", "4 March"}));

    // "All Diary Entries" filters nothing.
    Select(ddrkAll);
    FDateView->GetFilterAsSQL(filter);
    EXPECT_TRUE(filter.isEmpty());
    EXPECT_EQ(ListedTitles(FPage.get()).size(), 5);
}

// The nodes of December 9999, the last month a file holds, list its entries
// up to its last day.
TEST_F(DiaryNavigatorFrameTest, TheLastMonthAFileHoldsListsItsEntries)
{
    SetToday(D(2024, 3, 10));
    NewDiary(D(9999, 12, 1), QStringLiteral("First"));
    NewDiary(D(9999, 12, 31), QStringLiteral("Last"));
    DateView()->ShowWorkPage();
    for (int month : {12, 0}) {
        SCOPED_TRACE(month);
        Select(ddrkNone, 9999, month);
        EXPECT_EQ(ListedTitles(FPage.get()), (QStringList{"First", "Last"}));
    }
}

TEST_F(DiaryNavigatorFrameTest, TheSelectedNodeIsKeptWhenThePaneGoesAndChosenAgain)
{
    NewDiary(D(2024, 5, 2));
    DateView();
    Select(ddrkCurrentYear);
    FDateView.reset();
    EXPECT_EQ(FileOptions()->DiaryViewLastSelectedDateRangeKind(), ddrkCurrentYear);
    DateView();
    EXPECT_EQ(FDateView->SelectedNode()->DiaryDateRangeKind(), ddrkCurrentYear);

    Select(ddrkNone, 2024, 5);
    FDateView.reset();
    EXPECT_EQ(FileOptions()->DiaryViewLastSelectedDateRangeKind(), ddrkNone);
    EXPECT_EQ(FileOptions()->DiaryViewLastSelectedYear(), 2024);
    EXPECT_EQ(FileOptions()->DiaryViewLastSelectedMonth(), 5);
    DateView();
    ASSERT_NE(FDateView->SelectedNode(), nullptr);
    EXPECT_EQ(FDateView->SelectedNode()->Year(), 2024);
    EXPECT_EQ(FDateView->SelectedNode()->Month(), 5);
    // The selected month shows inside its opened year.
    EXPECT_TRUE(FDateView->SelectedNode()->parent()->isExpanded());

    // A year node is kept as the year with month 0.
    Select(ddrkNone, 2024, 0);
    FDateView.reset();
    DateView();
    EXPECT_TRUE(FDateView->SelectedNode()->IsYearNode());

    // A month without entries any more leaves the root selected.
    Exec(QStringLiteral("DELETE FROM T_Diary"));
    DateView();
    EXPECT_EQ(FDateView->SelectedNode()->DiaryDateRangeKind(), ddrkAll);
}

TEST_F(DiaryNavigatorFrameTest, ARefusedChangePutsTheNodeBackAndShowsWhy)
{
    SetToday(D(2024, 3, 10));
    NewDiary(D(2024, 3, 10), QStringLiteral("Today"));
    NewDiary(D(2024, 1, 1), QStringLiteral("New year"));
    DateView()->ShowWorkPage();
    FListener.RefuseText = QStringLiteral("The title is required.");
    Select(ddrkToday);
    QCoreApplication::processEvents();
    EXPECT_EQ(FDateView->SelectedNode()->DiaryDateRangeKind(), ddrkAll);
    EXPECT_EQ(FBoxes.Messages, QStringList{FListener.RefuseText});
    EXPECT_EQ(ListedTitles(FPage.get()).size(), 2);
    EXPECT_EQ(FListener.Saved, 0);

    // Allowed, the page is saved and the range applies.
    FListener.RefuseText.clear();
    Select(ddrkToday);
    EXPECT_EQ(FListener.Saved, 1);
    EXPECT_EQ(ListedTitles(FPage.get()), QStringList{"Today"});
}

TEST_F(DiaryNavigatorFrameTest, ADayChangeShowsThePredefinedRangeOfTheNewDay)
{
    SetToday(D(2024, 2, 28));
    NewDiary(D(2024, 2, 28), QStringLiteral("28"));
    NewDiary(D(2024, 2, 29), QStringLiteral("29"));
    DateView()->ShowWorkPage();
    Select(ddrkToday);
    EXPECT_EQ(ListedTitles(FPage.get()), QStringList{"28"});

    TVxTimer *timer = TVxTimer::Sole();
    timer->SetFileOpenedTime(FNow);
    SetToday(D(2024, 2, 29));
    EXPECT_TRUE(FDateView->CanProcessDateChangedEventNow());
    timer->Tick();
    timer->SetFileOpenedTime(NullDateTime);
    EXPECT_EQ(ListedTitles(FPage.get()), QStringList{"29"});
}

TEST_F(DiaryNavigatorFrameTest, TheRefreshAfterASynchronisationKeepsTheNodeOrFallsBackToTheRoot)
{
    const int may = NewDiary(D(2024, 5, 2), QStringLiteral("May"));
    const int june = NewDiary(D(2024, 6, 2), QStringLiteral("June"));
    DateView()->ShowWorkPage();
    Select(ddrkNone, 2024, 6);
    EXPECT_EQ(ListedTitles(FPage.get()), QStringList{"June"});

    // The other device moved the May entry to August 2022.
    Exec(QStringLiteral("UPDATE T_Diary SET C_Date = %1, C_Year = 2022, C_Month = 8 WHERE C_ID = %2")
             .arg(Literal(D(2022, 8, 1)))
             .arg(may));
    FDateView->RefreshNavigator();
    EXPECT_EQ(Outline(Root()), CRanges + QStringLiteral(", 2022 (%1), 2024 (%2)").arg(MonthName(8), MonthName(6)));
    EXPECT_EQ(FDateView->SelectedNode()->Month(), 6);

    Exec(QStringLiteral("UPDATE T_Diary SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(june));
    FDateView->RefreshNavigator();
    EXPECT_EQ(FDateView->SelectedNode()->DiaryDateRangeKind(), ddrkAll);
    QString filter;
    FDateView->GetFilterAsSQL(filter);
    EXPECT_TRUE(filter.isEmpty());
}

TEST_F(DiaryNavigatorFrameTest, TheDiaryPaneSwitchesBetweenDateAndGroupViewAndKeepsTheChoice)
{
    TDiaryNavigatorFrame *pane = Pane();
    EXPECT_EQ(pane->GetDiaryViewKind(), dvkDateView);
    ASSERT_NE(pane->DateViewNavigatorFrame(), nullptr);
    EXPECT_EQ(pane->FolderNavigatorFrame(), nullptr);
    EXPECT_EQ(FListener.Prepared, 0);
    // In the date view the folder commands have nothing to work on.
    EXPECT_FALSE(pane->CanNewFolder());
    EXPECT_FALSE(pane->CanExpandAllFolders());
    EXPECT_EQ(pane->GetSelectedFolderID(), NullID);
    EXPECT_EQ(pane->GetListener(), &FListener);

    pane->SetDiaryViewKind(dvkFolderView);
    EXPECT_EQ(FileOptions()->DiaryViewKind(), dvkFolderView);
    ASSERT_NE(pane->FolderNavigatorFrame(), nullptr);
    EXPECT_TRUE(pane->FolderNavigatorFrame()->isVisibleTo(pane));
    EXPECT_FALSE(pane->DateViewNavigatorFrame()->isVisibleTo(pane));
    EXPECT_EQ(pane->FolderNavigatorFrame()->GetListener(), &FListener);
    EXPECT_EQ(pane->FolderNavigatorFrame()->InfoClass(), InfoClassOf<TDiary>());
    // The switch shows the list through the folder tree.
    EXPECT_EQ(FListener.Prepared, 1);
    EXPECT_TRUE(FPage->IsShowAllInfos());
    EXPECT_EQ(pane->CanNewFolder(), pane->FolderNavigatorFrame()->CanNewFolder());
    EXPECT_TRUE(pane->CanNewFolder());

    // The same view again changes nothing.
    pane->SetDiaryViewKind(dvkFolderView);
    EXPECT_EQ(FListener.Prepared, 1);

    // A pane made later opens in the view kept.
    FPane.reset();
    pane = Pane();
    EXPECT_EQ(pane->GetDiaryViewKind(), dvkFolderView);
    EXPECT_EQ(pane->DateViewNavigatorFrame(), nullptr);
    pane->SetDiaryViewKind(dvkDateView);
    EXPECT_TRUE(pane->DateViewNavigatorFrame()->isVisibleTo(pane));
    EXPECT_EQ(pane->DateViewNavigatorFrame()->GetListener(), &FListener);
    EXPECT_EQ(FListener.Caption, QStringLiteral("Diary"));
    EXPECT_FALSE(pane->CanNewFolder());
    EXPECT_EQ(FileOptions()->DiaryViewKind(), dvkDateView);
}

TEST_F(DiaryNavigatorFrameTest, APictureOfThePaneBesideTheList)
{
    SetToday(D(2024, 3, 10));
    {
        auto walk = TDomainObject::New<TDiary>(NewDiary(D(2024, 3, 10), QStringLiteral("A walk by the river")));
        walk->SetCommentHtml(QStringLiteral("<p>Herons on the far bank, and the first <b>daffodils</b>.</p>"));
        walk->Save();
    }
    NewDiary(D(2024, 3, 4), QStringLiteral("Rain all day"));
    NewDiary(D(2023, 11, 20), QStringLiteral("First snow"));
    // The program's pictures, for the tree and the picture columns.
    std::unique_ptr<TImagesForm> images(CreateForm<TImagesForm>());
    FPage.reset(CreateForm<TDiaryViewForm>());
    FListener.Page = FPage.get();
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    DateView();
    FDateView->setParent(&window);
    FPage->setParent(&window);
    layout->addWidget(FDateView.get());
    layout->addWidget(FPage.get(), 1);
    FDateView->setFixedWidth(190);
    window.resize(900, 480);
    window.show();
    FDateView->ShowWorkPage();
    Select(ddrkNone, 2024, 3);
    FPage->grdListMainView->SetFocusedRecordIndex(0);
    QCoreApplication::processEvents();

    // Every node of the opened tree shows without scrolling, above the link.
    EXPECT_EQ(FDateView->tvDateRange->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(FDateView->pnlDateRange->geometry().bottom(), FDateView->pnlLinks->geometry().top());
    EXPECT_TRUE(FDateView->lblCustomizeCurrView->isVisible());
    EXPECT_EQ(ListedTitles(FPage.get()), (QStringList{"A walk by the river", "Rain all day"}));
    if (const QString folder = qEnvironmentVariable("QAB_GRAB_DIR"); !folder.isEmpty())
        window.grab().save(QDir(folder).filePath(QStringLiteral("diary-date-view.png")));
    FDateView->setParent(nullptr);
    FPage->setParent(nullptr);
    FDateView.reset();
    FPage.reset();
}

} // namespace DiaryNavigatorFrameTest
