/*
 * Checks TkwCxGridTableViewExtender, which answers focus, selection and sort questions for a table
 * view through a domain data set over the grid's rows. TExtenderTestRecord is a minimal domain
 * class keyed on C_ID, so domain keys equal the fixture's IDs 7, 8 and 9. TDomainList moves the
 * fixture's data set into a data-set source and points the grid's source at that same set. Grid
 * rows and domain objects therefore walk one shared data set.
 */
#include "GridLayoutTestGrid.h"

#include "persistence/views/DataSetSortInfo.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/domain/DomainObject.h"
#include "platform/core/NullValues.h"
#include "shell/grid/KwCxGridTableViewExtender.h"

#include <gtest/gtest.h>

using GridLayoutTestGrid::TListGrid;

// The records of the test list: "C_ID" keys.
class TExtenderTestRecordClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
    // Keys records on C_ID, so GetKey() returns the fixture's 7, 8 or 9.
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
};

class TExtenderTestRecord : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TExtenderTestRecord)
};

QAB_DEFINE_DOMAIN_CLASS_WITH(TExtenderTestRecord, TDomainObject, TExtenderTestRecordClass)

namespace KwCxGridTableViewExtenderTest {

// The list's rows as domain objects (the same data set behind the grid).
struct TDomainList
{
    TListGrid Grid;
    IDataSetSourcePtr Source;
    std::unique_ptr<TDomainDataSet> Domain;

    TDomainList()
    {
        // The table is detached before Data is moved out of the fixture, which leaves Grid.Data
        // empty. Only then is Source pointed at the set now held by the data-set source.
        Grid.Table->SetDataSource(nullptr);
        Source = TDataSetSource::Create(std::move(Grid.Data));
        Grid.Source.SetDataSet(Source->DataSet());
        Grid.Table->SetDataSource(&Grid.Source);
        Domain = std::make_unique<TDomainDataSet>(Source, TExtenderTestRecord::ClassType());
    }
    // Members are destroyed as Domain, then Source, then Grid, so the table is detached before the
    // set it reads from goes away.
    ~TDomainList() { Grid.Table->SetDataSource(nullptr); }
};

} // namespace KwCxGridTableViewExtenderTest

using namespace KwCxGridTableViewExtenderTest;

TEST(KwCxGridTableViewExtenderTest, WithoutDataSetEveryAnswerIsNothing)
{
    TListGrid grid;
    // A row is selected, yet with a null domain data set every answer is empty or false.
    grid.Table->SelectRecord(1);
    TkwCxGridTableViewExtender extender(grid.Table, nullptr);
    EXPECT_EQ(extender.CurrDomainObject(), nullptr);
    EXPECT_TRUE(extender.GetSelectedRecordIDs().isEmpty());
    EXPECT_TRUE(extender.GetSelectedRecordBookmarks().isEmpty());
    EXPECT_FALSE(extender.HasFocusedRecord());
    EXPECT_FALSE(extender.HasSelectedRecord());
    EXPECT_FALSE(extender.SelectedFocusedRecordOnly());
}

TEST(KwCxGridTableViewExtenderTest, SelectedIDsComeFromTheRowsOrFromVisitingTheBookmarks)
{
    TDomainList list;
    TcxGridTableView *view = list.Grid.Table;
    TkwCxGridTableViewExtender extender(view, list.Domain.get());
    view->SelectRecord(2);
    view->SelectRecord(0);
    // Rows 2 and 0 are selected in that order, but the IDs come in row order: 7 then 9.
    EXPECT_EQ(extender.GetSelectedRecordIDs(), (QList<int>{7, 9}));
    EXPECT_EQ(extender.GetSelectedRecordBookmarks().size(), 2);

    view->SetFocusedRecordIndex(1);
    // In grid mode the IDs are found by visiting bookmarks, yet they are the same as before.
    view->SetGridMode(true);
    EXPECT_EQ(extender.GetSelectedRecordIDs(), (QList<int>{7, 9}));
    // The visit leaves the focus and the current record where they were.
    EXPECT_EQ(list.Domain->DomainObject()->GetKey(), 8);
    EXPECT_EQ(view->FocusedRecordIndex(), 1);
    EXPECT_EQ(extender.CurrDomainObject()->GetKey(), 8);
    EXPECT_FALSE(extender.SelectedFocusedRecordOnly());

    extender.OnlySelectFocusedRecord();
    // Afterwards only the focused row 1 stays selected.
    EXPECT_EQ(view->SelectedRecordIndexes(), QList<int>{1});
    EXPECT_TRUE(extender.SelectedFocusedRecordOnly());
    EXPECT_TRUE(extender.HasSelectedRecord());
}

TEST(KwCxGridTableViewExtenderTest, TheSortInfoListsTheSortedFieldsInOrder)
{
    TDomainList list;
    TkwCxGridTableViewExtender extender(list.Grid.Table, list.Domain.get());
    list.Grid.Column(QStringLiteral("C_Email"))->SetSortOrder(TcxDataSortOrder::soDescending);
    // Icon is bound to no field, so it is left out of the sort info.
    list.Grid.Column(QStringLiteral("Icon"))->SetSortOrder(TcxDataSortOrder::soAscending);   // bound to no field
    list.Grid.Column(QStringLiteral("C_Name"))->SetSortOrder(TcxDataSortOrder::soAscending);
    TDataSetSortInfo sortInfo;
    // The existing "Old" entry is replaced: the result holds exactly two fields, Email then Name,
    // in the order their sorts were set.
    sortInfo.AddField(QStringLiteral("Old"), sdAscending);
    extender.GetSortInfo(sortInfo);
    ASSERT_EQ(sortInfo.FieldCount(), 2);
    EXPECT_EQ(sortInfo.GetFieldName(0), QStringLiteral("C_Email"));
    EXPECT_EQ(sortInfo.GetSortDirection(0), sdDescending);
    EXPECT_EQ(sortInfo.GetFieldName(1), QStringLiteral("C_Name"));
}
