/*
 * Tests a data set that defines its own three fields and loads its rows from Source in its load
 * hook. It records each posted or deleted row in Written, or refuses with EDatabaseError while
 * Refuse is set. Posts reach InternalPostRow and deletes reach InternalDeleteRow with a
 * TDataSetRowChange that carries the kind and the indexes of the changed fields. The tests check
 * what those hooks see, and that a refusal leaves state, pending values and stored rows as they
 * were. They also cover field objects kept across reopen, loading after Open, CopyStructure and
 * the smallint range check.
 */
#include "DataSetTestSupport.h"

#include "platform/dataset/DatabaseError.h"

#include <gtest/gtest.h>

namespace {

// Writes "elsewhere": records the changes and can refuse them.
class TWritingDataSet : public TDataSet
{
public:
    // While true, both write hooks throw before anything is recorded.
    bool Refuse = false;
    // One entry per accepted write, in call order: "insert|update NAME=value,... old=<stored
    // C_NAME>" or "delete <id>".
    QStringList Written;
    // Each row lists its values in field order: C_ID, C_NAME, C_NOTE.
    QList<QList<Variant>> Source;

protected:
    void InternalInitFieldDefs() override
    {
        // Clearing first means a repeated call yields the same three definitions rather than
        // adding them again.
        FieldDefs().Clear();
        FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger);
        FieldDefs().Add(QStringLiteral("C_NAME"), TFieldType::ftString, 30);
        FieldDefs().Add(QStringLiteral("C_NOTE"), TFieldType::ftMemo);
    }
    void InternalLoadRows() override
    {
        // Rows are fed between BeginLoad and EndLoad; outside that bracket LoadRow throws, as the
        // late-load test shows.
        BeginLoad();
        for (const QList<Variant> &row : Source)
            LoadRow(row);
        EndLoad();
    }
    void InternalPostRow(const TDataSetRowChange &AChange) override
    {
        // Throwing here, before Written is touched, lets the refusal tests see that nothing
        // reached the store.
        if (Refuse)
            throw EDatabaseError(QStringLiteral("refused"));
        QStringList changed;
        // ChangedFields holds indexes into Fields() of the values that differ from the stored row,
        // so a field written with its old value is absent.
        for (int index : AChange.ChangedFields)
            changed << Fields()[index]->FieldName() + QLatin1Char('=') + Fields()[index]->AsString();
        Written << QStringLiteral("%1 %2 old=%3")
                       .arg(AChange.Kind == TRowChangeKind::rckInsert ? QStringLiteral("insert") : QStringLiteral("update"),
                            changed.join(QLatin1Char(',')), FieldByName(u"C_NAME")->OldValue().toString());
    }
    // Runs while the doomed row is still current, which is why its C_ID can be read here.
    void InternalDeleteRow(const TDataSetRowChange &AChange) override
    {
        if (Refuse)
            throw EDatabaseError(QStringLiteral("refused"));
        EXPECT_EQ(AChange.Kind, TRowChangeKind::rckDelete);
        Written << QStringLiteral("delete %1").arg(FieldByName(u"C_ID")->AsInteger());
    }
};

std::unique_ptr<TWritingDataSet> MakeWriting()
{
    auto ds = std::make_unique<TWritingDataSet>();
    // Ann's name is given as bytes and Bob's note as NULL; the load converts each value to its
    // field's type.
    ds->Source = {{1, QByteArray("Ann"), QStringLiteral("n1")}, {2, QStringLiteral("Bob"), Variant()}};
    ds->Open();
    return ds;
}

} // namespace

TEST(DataSetProvider, LoadsRowsOnOpen)
{
    auto ds = MakeWriting();
    EXPECT_EQ(ds->RecordCount(), 2);
    // Field names are matched without regard to case.
    EXPECT_EQ(ds->FieldByName(u"c_name")->AsString(), QStringLiteral("Ann"));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(ds->Bof());
    EXPECT_TRUE(ds->Written.isEmpty());
}

TEST(DataSetProvider, HooksSeeTheChangedFields)
{
    auto ds = MakeWriting();
    ds->Edit();
    ds->FieldByName(u"C_NAME")->SetAsString(QStringLiteral("Anne"));
    // Written back unchanged, C_NOTE stays out of the update line, which lists only C_NAME.
    ds->FieldByName(u"C_NOTE")->SetAsString(QStringLiteral("n1"));   // same as before
    ds->Post();
    ds->Append();
    ds->FieldByName(u"C_ID")->SetAsInteger(3);
    ds->Post();
    ds->First();
    ds->Delete();
    // The insert shows old= empty because a new row has no stored name.
    EXPECT_EQ(ds->Written, QStringList({QStringLiteral("update C_NAME=Anne old=Ann"),
                                        QStringLiteral("insert C_ID=3 old="), QStringLiteral("delete 1")}));
}

TEST(DataSetProvider, TheChangedFieldsOfTheEditedRowAreThoseAPostWouldWrite)
{
    auto ds = MakeWriting();
    EXPECT_TRUE(ds->ChangedFields().isEmpty());
    ds->Edit();
    EXPECT_TRUE(ds->ChangedFields().isEmpty());
    ds->FieldByName(u"C_NOTE")->Clear();
    // Clearing C_NOTE (stored "n1") is a change; NAME set to its stored text is not, so the list
    // is {0, 2}.
    ds->FieldByName(u"C_NAME")->SetAsString(QStringLiteral("Ann"));   // written back unchanged
    ds->FieldByName(u"C_ID")->SetAsInteger(7);
    EXPECT_EQ(ds->ChangedFields(), (QList<int>{0, 2}));
    // Putting C_ID back to its stored 1 drops index 0 from the list again.
    ds->FieldByName(u"C_ID")->SetAsInteger(1);
    EXPECT_EQ(ds->ChangedFields(), QList<int>{2});
    ds->Post();
    EXPECT_TRUE(ds->ChangedFields().isEmpty());
    // A new row has no stored values to differ from.
    ds->Append();
    ds->FieldByName(u"C_ID")->SetAsInteger(3);
    EXPECT_TRUE(ds->ChangedFields().isEmpty());
}

TEST(DataSetProvider, RefusedPostKeepsStateAndValues)
{
    auto ds = MakeWriting();
    ds->Refuse = true;
    ds->Edit();
    ds->FieldByName(u"C_NAME")->SetAsString(QStringLiteral("Anne"));
    // The refused post stays in dsEdit and Modified, keeps "Anne" pending and OldValue "Ann",
    // while the stored row read by RowText is untouched.
    EXPECT_THROW(ds->Post(), EDatabaseError);
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(ds->Modified());
    EXPECT_EQ(ds->FieldByName(u"C_NAME")->AsString(), QStringLiteral("Anne"));
    EXPECT_EQ(ds->FieldByName(u"C_NAME")->OldValue().toString(), QStringLiteral("Ann"));
    EXPECT_EQ(ds->RowText(0, 1), QStringLiteral("Ann"));
    ds->Refuse = false;
    ds->Post();
    EXPECT_EQ(ds->RowText(0, 1), QStringLiteral("Anne"));

    ds->Refuse = true;
    ds->Append();
    ds->FieldByName(u"C_ID")->SetAsInteger(3);
    // A refused insert is not counted as a row and keeps its pending value.
    EXPECT_THROW(ds->Post(), EDatabaseError);
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldByName(u"C_ID")->AsInteger(), 3);
    // Moving on tries the post again and lets the refusal through.
    EXPECT_THROW(ds->First(), EDatabaseError);
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    // Cancel drops the pending row, leaving the two loaded rows.
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 2);
}

TEST(DataSetProvider, RefusedDeleteKeepsTheRow)
{
    auto ds = MakeWriting();
    ds->Last();
    ds->Refuse = true;
    // A refused delete keeps the row, with the cursor still on id 2.
    EXPECT_THROW(ds->Delete(), EDatabaseError);
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldByName(u"C_ID")->AsInteger(), 2);
}

TEST(DataSetProvider, ReopenKeepsTheFieldObjects)
{
    auto ds = MakeWriting();
    TField *name = ds->FieldByName(u"C_NAME");
    name->SetDisplayLabel(QStringLiteral("Name"));
    ds->Close();
    ds->Source.append({3, QStringLiteral("Cid"), Variant()});
    ds->Open();
    // Reopening keeps the same TField object and its display label while the rows are reloaded
    // from Source, now three.
    EXPECT_EQ(ds->FieldByName(u"C_NAME"), name);
    EXPECT_EQ(name->DisplayLabel(), QStringLiteral("Name"));
    EXPECT_EQ(ds->RecordCount(), 3);
}

TEST(DataSetProvider, LoadingAfterOpenSortsAndTellsObservers)
{
    auto ds = MakeWriting();
    // With a descending ID sort set, a row loaded after Open is placed by that sort, so id 5 comes
    // first.
    ds->SetSortFieldNames(QStringLiteral("C_ID DESC"));
    ds->BeginLoad();
    ds->LoadRow({5, QStringLiteral("Eve"), Variant()});
    // A row with fewer values than fields throws and is not added.
    EXPECT_THROW(ds->LoadRow({5}), EDatabaseError);
    ds->EndLoad();
    EXPECT_EQ(ds->RowValue(0, 0), Variant(5));
    EXPECT_EQ(ds->RecNo(), 1);
    // After EndLoad, LoadRow is refused.
    EXPECT_THROW(ds->LoadRow({6, QStringLiteral("x"), Variant()}), EDatabaseError);
}

TEST(DataSetProvider, CopyStructureGivesAnOpenEmptyTwin)
{
    auto ds = MakeWriting();
    // The copy is open and empty with the same field types and sizes; rows posted to it change
    // neither the source's rows nor its Written log.
    std::unique_ptr<TDataSet> copy = ds->CopyStructure();
    EXPECT_TRUE(copy->Active());
    EXPECT_TRUE(copy->IsEmpty());
    ASSERT_EQ(copy->FieldCount(), 3);
    EXPECT_EQ(copy->Fields()[2]->DataType(), TFieldType::ftMemo);
    EXPECT_EQ(copy->Fields()[1]->Size(), 30);
    copy->Append();
    copy->FieldByName(u"C_ID")->SetAsInteger(9);
    copy->Post();
    EXPECT_EQ(copy->RecordCount(), 1);
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_TRUE(ds->Written.isEmpty());
}

// A 16-bit integer field takes an int as it stands while it fits, and
// refuses one that does not.
TEST(DataSetProvider, LoadingASmallintChecksItsRange)
{
    // A plain TDataSet with definitions added before Open.
    TDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("C_STATE"), TFieldType::ftSmallint);
    ds.Open();
    ds.BeginLoad();
    ds.LoadRow({Variant(-32768)});
    ds.LoadRow({Variant(32767)});
    ds.LoadRow({Variant()});
    // One past the 16-bit maximum raises EConvertError and the row is not added, so three rows
    // remain.
    EXPECT_THROW(ds.LoadRow({Variant(32768)}), EConvertError);
    ds.EndLoad();
    ASSERT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.RowValue(0, 0), Variant(-32768));
    EXPECT_EQ(ds.RowValue(1, 0), Variant(32767));
    EXPECT_TRUE(ds.RowIsNull(2, 0));
}
