/*
 * Tests the two field-copying helpers of TDataSetUtils on in-memory data sets. CopyDataSetValues
 * fills the destination's current row from the source's. SyncUnChangedFieldValues brings a row
 * under edit up to date with a fresh copy, except for fields the user changed. TWriteLog hooks
 * every field's change event, so the tests can check which fields were written, not just the
 * values that resulted. The helpers that build the data sets leave the fixtures' rows in the edit
 * states each test needs.
 */
#include "persistence/connection/DataSetUtils.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// Records the names of the fields written.
class TWriteLog
{
public:
    // Handler for each field's change event; it appends one name per write, so a field written
    // twice would be listed twice.
    void Changed(TField *AField) { Names.append(AField->FieldName()); }
    // Points every field's change event at Changed. Call it after any setup writes, or they would
    // show up in Names as well.
    void Watch(TDataSet &ADataSet)
    {
        for (int i = 0; i < ADataSet.Fields().Count(); ++i)
            ADataSet.Fields()[i]->SetOnChange(TFieldNotifyEvent(this, &TWriteLog::Changed));
    }
    QStringList Names;
};

// Builds and opens a data set with one field per pair, in the order given. String fields get a
// size of 40; every other type gets 0.
std::unique_ptr<TDataSet> MakeDataSet(const QList<std::pair<QString, TFieldType>> &AFields)
{
    auto dataSet = std::make_unique<TDataSet>();
    for (const auto &[name, type] : AFields)
        dataSet->FieldDefs().Add(name, type, type == TFieldType::ftString ? 40 : 0);
    dataSet->Open();
    return dataSet;
}

// Appends and posts a row of values by field name.
void AddRow(TDataSet &ADataSet, const QList<std::pair<QString, Variant>> &AValues)
{
    // Append then Post leaves the data set in browse state. Fields not named in AValues stay NULL.
    ADataSet.Append();
    for (const auto &[name, value] : AValues)
        ADataSet.FieldByName(name)->SetValue(value);
    ADataSet.Post();
}

// Converts the Latin-1 name before looking up the field.
Variant ValueOf(const TDataSet &ADataSet, const char *AName)
{
    return ADataSet.FieldByName(QString::fromLatin1(AName))->Value();
}

class DataSetUtilsCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The source row below leaves C_Age NULL, so the copy has a NULL to clear in the
        // destination.
        FSource = MakeDataSet({{"C_ID", TFieldType::ftInteger},
                               {"C_Name", TFieldType::ftString},
                               {"C_Age", TFieldType::ftInteger},
                               {"C_Score", TFieldType::ftFloat},
                               {"C_OnlySource", TFieldType::ftString}});
        AddRow(*FSource, {{"C_ID", 7}, {"C_Name", QStringLiteral("Ann")}, {"C_Score", 1.5},
                          {"C_OnlySource", QStringLiteral("s")}});
        // The destination spells c_name in lower case, has a C_OnlyDest field the source lacks,
        // and orders its fields differently. This lets the test check that matching ignores case
        // and that writes follow the destination's field order.
        FDest = MakeDataSet({{"c_name", TFieldType::ftString},
                             {"C_OnlyDest", TFieldType::ftString},
                             {"C_Age", TFieldType::ftInteger},
                             {"C_ID", TFieldType::ftInteger},
                             {"C_Score", TFieldType::ftFloat}});
        // The appended row is left unposted, so the copy works on a row in insert state. C_Age 30
        // is set so the source's NULL must clear it, and C_ID 7 so the equal value must not be
        // written. C_Score is left NULL.
        FDest->Append();
        FDest->FieldByName(u"C_OnlyDest")->SetAsString(QStringLiteral("keep"));
        FDest->FieldByName(u"C_Age")->SetAsInteger(30);
        FDest->FieldByName(u"C_ID")->SetAsInteger(7);
        // Watching starts only now, so the three values just set are not in the log.
        FLog.Watch(*FDest);
    }

    std::unique_ptr<TDataSet> FSource;
    std::unique_ptr<TDataSet> FDest;
    TWriteLog FLog;
};

TEST_F(DataSetUtilsCopyTest, CopiesByNameClearsNullsAndSkipsEqualAndMissingFields)
{
    // Expected result: c_name becomes Ann. C_OnlyDest keeps "keep" because the source has no such
    // field. C_Age becomes NULL because the source's value is NULL. C_ID stays 7 without being
    // written, and C_Score becomes 1.5.
    TDataSetUtils::CopyDataSetValues(FSource.get(), FDest.get());
    EXPECT_EQ(ValueOf(*FDest, "c_name"), Variant(QStringLiteral("Ann")));
    EXPECT_EQ(ValueOf(*FDest, "C_OnlyDest"), Variant(QStringLiteral("keep")));
    EXPECT_TRUE(FDest->FieldByName(u"C_Age")->IsNull());
    EXPECT_EQ(ValueOf(*FDest, "C_ID"), Variant(7));
    EXPECT_EQ(ValueOf(*FDest, "C_Score"), Variant(1.5));
    // The equal key is not written; fields follow the destination's order.
    EXPECT_EQ(FLog.Names, QStringList({"c_name", "C_Age", "C_Score"}));
}

TEST_F(DataSetUtilsCopyTest, TheHolderFormCopiesTheirDataSets)
{
    // Create takes ownership of the fixture's data sets, so FSource and FDest are empty from here
    // on.
    const IDataSetSourcePtr source = TDataSetSource::Create(std::move(FSource));
    const IDataSetSourcePtr dest = TDataSetSource::Create(std::move(FDest));
    TDataSetUtils::CopyDataSetValues(source, dest);
    // The lookup uses "C_Name" while the field is named c_name. The test expects the name lookup
    // to ignore case.
    EXPECT_EQ(dest->FieldByName(u"C_Name")->AsString(), QLatin1String("Ann"));
    // An empty holder on either side is rejected with EInvalidOperation rather than being skipped.
    EXPECT_THROW(TDataSetUtils::CopyDataSetValues(source, IDataSetSourcePtr()), EInvalidOperation);
    EXPECT_THROW(TDataSetUtils::CopyDataSetValues(IDataSetSourcePtr(), dest), EInvalidOperation);
}

TEST_F(DataSetUtilsCopyTest, ADestinationInBrowseStateRaisesTheDataSetError)
{
    // Cancel drops the row still being appended. AddRow then posts a new row, so the destination
    // is in browse state when the copy starts.
    FDest->Cancel();
    AddRow(*FDest, {{"C_ID", 1}});
    EXPECT_THROW(TDataSetUtils::CopyDataSetValues(FSource.get(), FDest.get()), EDatabaseError);
}

class DataSetUtilsSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both data sets share these five fields, so a missing field cannot cause a difference.
        // C_Note is a memo, to cover a non-string text field.
        const QList<std::pair<QString, TFieldType>> fields = {{"C_Name", TFieldType::ftString},
                                                              {"C_Age", TFieldType::ftInteger},
                                                              {"C_Note", TFieldType::ftMemo},
                                                              {"C_Code", TFieldType::ftString},
                                                              {"C_Rank", TFieldType::ftInteger}};
        FFrom = MakeDataSet(fields);
        FTo = MakeDataSet(fields);
        // The row being edited holds Ann, 30, n, NULL and 1. The new values are Anna, 31, n, X and
        // NULL, so each field differs in a different way.
        AddRow(*FTo, {{"C_Name", QStringLiteral("Ann")}, {"C_Age", 30}, {"C_Note", QStringLiteral("n")},
                      {"C_Rank", 1}});
        AddRow(*FFrom, {{"C_Name", QStringLiteral("Anna")}, {"C_Age", 31}, {"C_Note", QStringLiteral("n")},
                        {"C_Code", QStringLiteral("X")}});
        // Edit starts the change tracking that the sync measures the user's changes against.
        FTo->Edit();
    }

    std::unique_ptr<TDataSet> FFrom;
    std::unique_ptr<TDataSet> FTo;
};

TEST_F(DataSetUtilsSyncTest, UnchangedFieldsTakeTheNewValuesAndChangedOnesKeepTheUsers)
{
    // The user changes C_Name and gives C_Code a value where it was NULL. Watching starts
    // afterwards, so only the sync's writes are logged.
    FTo->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Annie"));
    FTo->FieldByName(u"C_Code")->SetAsString(QStringLiteral("mine"));
    TWriteLog log;
    log.Watch(*FTo);

    TDataSetUtils::SyncUnChangedFieldValues(FFrom.get(), FTo.get());

    EXPECT_EQ(ValueOf(*FTo, "C_Name"), Variant(QStringLiteral("Annie")));  // changed by the user
    EXPECT_EQ(ValueOf(*FTo, "C_Code"), Variant(QStringLiteral("mine")));   // NULL -> text is a change
    EXPECT_EQ(ValueOf(*FTo, "C_Age"), Variant(31));
    EXPECT_TRUE(FTo->FieldByName(u"C_Rank")->IsNull());                    // the new value is NULL
    // Only the untouched fields that differ are written. C_Age goes from 30 to 31 and C_Rank from
    // 1 to NULL; C_Note is equal in both and is not written.
    EXPECT_EQ(log.Names, QStringList({"C_Age", "C_Rank"}));                // equal C_Note not written
}

// Once a save is taken in, the row measures the user's changes against
// it: a value typed back to what the row held before is written by the
// next post, and a second save of a field taken in is taken in as well.
TEST_F(DataSetUtilsSyncTest, TheValuesTakenInAreWhatTheNextSyncAndPostCompareWith)
{
    // No user changes yet, so every differing field takes the new value. Afterwards the row counts
    // as unmodified.
    TDataSetUtils::SyncUnChangedFieldValues(FFrom.get(), FTo.get());
    EXPECT_EQ(ValueOf(*FTo, "C_Name"), Variant(QStringLiteral("Anna")));
    EXPECT_FALSE(FTo->Modified());
    EXPECT_TRUE(FTo->ChangedFields().isEmpty());

    FFrom->Edit();
    FFrom->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Anne"));
    FFrom->Post();
    // C_Name was taken in by the sync, not typed by the user, so the second save's Anne replaces
    // it.
    TDataSetUtils::SyncUnChangedFieldValues(FFrom.get(), FTo.get());
    EXPECT_EQ(ValueOf(*FTo, "C_Name"), Variant(QStringLiteral("Anne")));

    // Ann is what the row held before any sync. Measured against the taken-in Anne it is a change,
    // reported as field index 0.
    FTo->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Ann"));
    EXPECT_TRUE(FTo->Modified());
    EXPECT_EQ(FTo->ChangedFields(), QList<int>({0}));
}

TEST_F(DataSetUtilsSyncTest, AFieldTheSourceLacksRaises)
{
    auto from = MakeDataSet({{"C_Name", TFieldType::ftString}});
    AddRow(*from, {{"C_Name", QStringLiteral("B")}});
    // Fields of the edited row that the source lacks raise EDatabaseError. A null source raises
    // EInvalidOperation.
    EXPECT_THROW(TDataSetUtils::SyncUnChangedFieldValues(from.get(), FTo.get()), EDatabaseError);
    EXPECT_THROW(TDataSetUtils::SyncUnChangedFieldValues(nullptr, FTo.get()), EInvalidOperation);
}

} // namespace
