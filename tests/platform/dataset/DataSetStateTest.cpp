/*
 * Tests the data set's state machine, from inactive through browse, edit and insert, including the
 * errors raised in the wrong state. It also covers the rule that a row is modified only while a
 * value differs from the stored one, and how stored values saved elsewhere are taken into an edit.
 * The remaining tests cover the order of Before and After events and how handlers abort or fail an
 * operation. TPreloadedDataSet loads its rows itself during Open, so a log can be attached before
 * Open sees any events. TAborter supplies handlers that abort, fail or set a default value.
 */
#include "DataSetTestSupport.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DatabaseError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Rows given before Open, loaded by the data set itself.
class TPreloadedDataSet : public TDataSet
{
public:
    // Rows loaded in order by the load hook when the data set opens.
    QList<QList<Variant>> Rows;

protected:
    void InternalLoadRows() override
    {
        BeginLoad();
        for (const QList<Variant> &row : Rows)
            LoadRow(row);
        EndLoad();
    }
};

// Defines ID and NAME and queues ARows rows numbered from 1 and named n1, n2, and so on, but does
// not open the data set.
std::unique_ptr<TPreloadedDataSet> MakePreloaded(int ARows)
{
    auto ds = std::make_unique<TPreloadedDataSet>();
    ds->FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger);
    ds->FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 20);
    for (int i = 1; i <= ARows; ++i)
        ds->Rows.append({i, QStringLiteral("n%1").arg(i)});
    return ds;
}

class TAborter
{
public:
    // EAbort lets a Before handler stop the operation in progress, as the EAbort tests check.
    void Abort(TDataSet *) { throw EAbort(); }
    void Fail(TDataSet *) { throw EDatabaseError(QStringLiteral("handler failed")); }
    void SetDefaults(TDataSet *ADataSet) { ADataSet->FieldByName(u"NAME")->SetAsString(QStringLiteral("default")); }
};

} // namespace

TEST(DataSetState, FollowsOpenEditInsertPostCancelClose)
{
    // The false argument yields a closed data set, unlike the default.
    auto ds = MakePeople(false);
    EXPECT_EQ(ds->State(), TDataSetState::dsInactive);
    ds->Open();
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(ds->Bof() && ds->Eof());

    ds->Insert();
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    EXPECT_EQ(ds->RecordCount(), 0);   // the pending row is not counted yet
    ds->FieldByName(u"ID")->SetAsInteger(1);
    // Setting a field in a new row marks it modified.
    EXPECT_TRUE(ds->Modified());
    ds->Post();
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(ds->Modified());
    EXPECT_EQ(ds->RecordCount(), 1);

    ds->Edit();
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    // A fresh Edit is unmodified until a value differs.
    EXPECT_FALSE(ds->Modified());
    ds->Cancel();
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);

    ds->Close();
    EXPECT_EQ(ds->State(), TDataSetState::dsInactive);
    // After Close, no rows are counted and fields read NULL.
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_TRUE(ds->FieldByName(u"ID")->IsNull());
}

struct TStateErrorCase
{
    const char *Name;
    bool Open;
    bool WithRow;
    bool ReadOnly;
    std::function<void(TDataSet &)> Action;
    // Compared word for word with the exception's message.
    const char *Message;
    friend void PrintTo(const TStateErrorCase &c, std::ostream *os) { *os << c.Name; }
};

class DataSetStateError : public ::testing::TestWithParam<TStateErrorCase>
{
};

TEST_P(DataSetStateError, RaisesAndKeepsTheRows)
{
    const TStateErrorCase &c = GetParam();
    auto ds = MakePeople();
    if (c.WithRow)
        AddPerson(*ds, 1, QStringLiteral("Ann"));
    ds->SetReadOnly(c.ReadOnly);
    // Closed after the row and read-only flag are set, so the closed cases see a data set with
    // fields.
    if (!c.Open)
        ds->Close();
    try {
        c.Action(*ds);
        FAIL() << "no exception";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
    }
    // For open cases the failed action must leave the row count and dsBrowse as they were.
    if (c.Open) {
        EXPECT_EQ(ds->RecordCount(), c.WithRow ? 1 : 0);
        EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetStateError,
    ::testing::Values(
        TStateErrorCase{"NextWhenClosed", false, false, false, [](TDataSet &d) { d.Next(); },
                        "Cannot perform this operation on a closed dataset"},
        TStateErrorCase{"EditWhenClosed", false, false, false, [](TDataSet &d) { d.Edit(); },
                        "Cannot perform this operation on a closed dataset"},
        TStateErrorCase{"LocateWhenClosed", false, false, false,
                        [](TDataSet &d) { d.Locate(QStringLiteral("ID"), 1); },
                        "Cannot perform this operation on a closed dataset"},
        TStateErrorCase{"PostWhenBrowsing", true, true, false, [](TDataSet &d) { d.Post(); },
                        "Dataset not in edit or insert mode"},
        TStateErrorCase{"FieldWriteWhenBrowsing", true, true, false,
                        [](TDataSet &d) { d.FieldByName(u"NAME")->SetAsString(QStringLiteral("x")); },
                        "Dataset not in edit or insert mode"},
        TStateErrorCase{"DeleteWhenEmpty", true, false, false, [](TDataSet &d) { d.Delete(); },
                        "Cannot perform this operation on an empty dataset"},
        TStateErrorCase{"EditReadOnly", true, true, true, [](TDataSet &d) { d.Edit(); },
                        "Cannot modify a read-only dataset"},
        TStateErrorCase{"AppendReadOnly", true, true, true, [](TDataSet &d) { d.Append(); },
                        "Cannot modify a read-only dataset"},
        TStateErrorCase{"DeleteReadOnly", true, true, true, [](TDataSet &d) { d.Delete(); },
                        "Cannot modify a read-only dataset"},
        TStateErrorCase{"UnknownField", true, true, false, [](TDataSet &d) { d.FieldByName(u"NOPE"); },
                        "Field 'NOPE' not found"},
        TStateErrorCase{"GotoStaleBookmark", true, true, false,
                        [](TDataSet &d) {
                            // The row is deleted and a new one with the same ID posted, yet the
                            // old bookmark still fails with "Record not found".
                            const TBookmark b = d.GetBookmark();
                            d.Delete();
                            d.Append();
                            d.FieldByName(u"ID")->SetAsInteger(1);
                            d.Post();
                            d.GotoBookmark(b);
                        },
                        "Record not found"}),
    [](const ::testing::TestParamInfo<TStateErrorCase> &info) { return std::string(info.param.Name); });

TEST(DataSetState, CancelOutsideEditingDoesNothing)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("Ann"));
    // Cancel in dsBrowse is a no-op.
    EXPECT_NO_THROW(ds->Cancel());
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 1);
}

TEST(DataSetState, EditOnAnEmptyDataSetInserts)
{
    auto ds = MakePeople();
    // Edit on an empty data set starts an insert instead.
    ds->Edit();
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
}

TEST(DataSetState, DeleteWhileInsertingCancelsTheNewRow)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("Ann"));
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(2);
    // Delete during an insert drops the pending row and leaves the stored row 1.
    ds->Delete();
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Ids(*ds), QList<int>({1}));
}

TEST(DataSetState, InsertGoesBeforeTheCurrentRowAndAppendAtTheEnd)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("a"));
    AddPerson(*ds, 2, QStringLiteral("b"));
    ds->First();
    ds->Next();
    // Insert on row 2 puts the new row at position 2, pushing id 2 down; Append then adds at the
    // end, position 4.
    ds->Insert();
    ds->FieldByName(u"ID")->SetAsInteger(3);
    ds->Post();
    EXPECT_EQ(CurrentId(*ds), 3);
    EXPECT_EQ(ds->RecNo(), 2);
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(4);
    ds->Post();
    EXPECT_EQ(Ids(*ds), QList<int>({1, 3, 2, 4}));
    EXPECT_EQ(ds->RecNo(), 4);
}

TEST(DataSetState, MovingPostsAModifiedRowAndCancelsAnUntouchedInsert)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("a"));
    AddPerson(*ds, 2, QStringLiteral("b"));
    ds->First();
    ds->Edit();
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("changed"));
    // Moving away posts the modified row, so the stored text changes.
    ds->Next();
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds->RowText(0, 1), QStringLiteral("changed"));

    ds->Append();
    // An untouched appended row is cancelled by the move, so the count stays 2.
    ds->First();
    EXPECT_EQ(ds->RecordCount(), 2);
}

TEST(DataSetState, CancelRestoresTheStoredValues)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("Ann"));
    ds->Edit();
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("Bob"));
    // Cancel puts back the stored "Ann".
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), QStringLiteral("Ann"));
}

// A row counts as modified only while some field differs from the stored
// row, compared in the stored form: a value written as it is stored, in
// whatever type, is no change, and neither is a field changed and written
// back; NULL and the empty text stay two values. An unmodified row is
// cancelled by a move, not posted.
TEST(DataSetState, OnlyAValueThatDiffersFromTheStoredRowModifiesIt)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TDataSet &)> Write;
        bool Modified;
        // Expected field indexes: NAME is 1, CITY is 2.
        QList<int> Changed;
    };
    // Builds a writer that sets one field through the generic SetValue, so types other than the
    // field's own can be tried.
    const auto set = [](const char *AField, const Variant &AValue) {
        return [=](TDataSet &ADataSet) { ADataSet.FieldByName(QString::fromLatin1(AField))->SetValue(AValue); };
    };
    const QList<TCase> cases{
        {"the same text", set("NAME", QStringLiteral("Ann")), false, {}},
        {"the same number as a text", set("SCORE", QStringLiteral("1.5")), false, {}},
        {"the same number of another type", set("BIG", 7), false, {}},
        {"the same Boolean as a number", set("ACTIVE", 1), false, {}},
        {"NULL again", [](TDataSet &ADataSet) { ADataSet.FieldByName(u"CITY")->Clear(); }, false, {}},
        {"the empty text over NULL", set("CITY", QString()), true, {2}},
        {"another text", set("NAME", QStringLiteral("Bob")), true, {1}},
        {"changed and written back",
         [](TDataSet &ADataSet) {
             ADataSet.FieldByName(u"NAME")->SetAsString(QStringLiteral("Bob"));
             ADataSet.FieldByName(u"SCORE")->SetAsFloat(2);
             ADataSet.FieldByName(u"NAME")->SetAsString(QStringLiteral("Ann"));
             ADataSet.FieldByName(u"SCORE")->SetAsString(QStringLiteral("1.5"));
         },
         false, {}},
        {"one written back, another still changed",
         [](TDataSet &ADataSet) {
             ADataSet.FieldByName(u"NAME")->SetAsString(QStringLiteral("Bob"));
             ADataSet.FieldByName(u"CITY")->SetAsString(QStringLiteral("Bern"));
             ADataSet.FieldByName(u"NAME")->SetAsString(QStringLiteral("Ann"));
         },
         true, {2}},
        {"marked modified, then changed and written back",
         [](TDataSet &ADataSet) {
             // SetModified(true) keeps Modified set even after the values are written back, while
             // ChangedFields stays empty because nothing differs.
             ADataSet.SetModified(true);
             ADataSet.FieldByName(u"NAME")->SetAsString(QStringLiteral("Bob"));
             ADataSet.FieldByName(u"NAME")->SetAsString(QStringLiteral("Ann"));
         },
         true, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        auto ds = MakePeople();
        AddPerson(*ds, 1, QStringLiteral("Ann"));
        AddPerson(*ds, 2, QStringLiteral("Cid"));
        ds->First();
        ds->Edit();
        // Sets the stored row each case compares against: SCORE 1.5, ACTIVE true, BIG 7 and CITY
        // NULL.
        ds->FieldByName(u"SCORE")->SetAsFloat(1.5);
        ds->FieldByName(u"ACTIVE")->SetAsBoolean(true);
        ds->FieldByName(u"BIG")->SetAsLargeInt(7);
        ds->FieldByName(u"CITY")->Clear();
        ds->Post();
        TEventLog log;
        // Attached after setup, so the log records only how this case's edit ends.
        log.Attach(*ds);
        ds->Edit();
        c.Write(*ds);
        EXPECT_EQ(ds->Modified(), c.Modified);
        EXPECT_EQ(ds->ChangedFields(), c.Changed);
        // The move ends the edit: a modified row fires BeforePost and an unmodified one
        // BeforeCancel.
        ds->Next();
        EXPECT_EQ(log.Entries.contains(QStringLiteral("BeforePost")), c.Modified);
        EXPECT_EQ(log.Entries.contains(QStringLiteral("BeforeCancel")), !c.Modified);
    }
}

// A save of the row being edited made elsewhere: its values become the
// stored row that the pending values are measured against and that Cancel
// goes back to, the pending values staying. A value written back to what
// the row held before is then a change; one written to what the other save
// holds is none. A field shown in another form than it is stored (written
// before SetModified(false)) keeps its stored value.
TEST(DataSetState, ValuesSavedElsewhereBecomeTheStoredRowOfTheEdit)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("Ann"), QStringLiteral("Bern"));
    ds->Edit();
    ds->FieldByName(u"NOTES")->SetAsString(QStringLiteral("shown"));
    // NOTES now shows "shown" while stored as NULL, and the Modified flag is reset; only CITY is
    // changed after that point.
    ds->SetModified(false);
    ds->FieldByName(u"CITY")->SetAsString(QStringLiteral("Chur"));
    // Nine values in field order; NAME "Bob" differs from the held "Ann", CITY matches the old
    // "Bern", and NOTES is "stored".
    const QList<Variant> saved{1, QStringLiteral("Bob"), QStringLiteral("Bern"), Variant(), Variant(),
                               Variant(), Variant(), QStringLiteral("stored"), Variant()};

    // A value the field cannot take, or a value short, changes nothing.
    QList<Variant> wrong = saved;
    wrong[3] = QStringLiteral("no date");
    EXPECT_THROW(ds->TakeStoredValues(wrong), EConvertError);
    // A value the field cannot convert raises EConvertError, and a list one short raises
    // EDatabaseError; the OldValue check shows neither changed anything.
    EXPECT_THROW(ds->TakeStoredValues(saved.mid(1)), EDatabaseError);
    EXPECT_EQ(ds->FieldByName(u"NAME")->OldValue(), Variant(QStringLiteral("Ann")));

    ds->TakeStoredValues(saved);
    EXPECT_EQ(ds->FieldByName(u"NAME")->OldValue(), Variant(QStringLiteral("Bob")));
    EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), QStringLiteral("Ann"));
    EXPECT_EQ(ds->FieldByName(u"CITY")->AsString(), QStringLiteral("Chur"));
    // NOTES, shown in another form before SetModified(false), keeps its NULL stored value rather
    // than the saved "stored".
    EXPECT_TRUE(ds->FieldByName(u"NOTES")->OldValue().isNull());
    // NAME (Ann vs Bob), CITY (Chur vs Bern) and NOTES (shown vs NULL) now differ from the stored
    // row.
    EXPECT_EQ(ds->ChangedFields(), QList<int>({1, 2, 7}));
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("Bob"));
    ds->FieldByName(u"CITY")->SetAsString(QStringLiteral("Bern"));
    // With NAME and CITY matching the saved values, Modified is false, though ChangedFields still
    // lists the NOTES difference.
    EXPECT_FALSE(ds->Modified());
    EXPECT_EQ(ds->ChangedFields(), QList<int>({7}));
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("Ann"));
    // Writing NAME back to "Ann", what the row held before the save, is a change again.
    EXPECT_TRUE(ds->Modified());
    EXPECT_EQ(ds->ChangedFields(), QList<int>({1, 7}));

    ds->Cancel();
    // Cancel goes back to the saved values, not to the original row.
    EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), QStringLiteral("Bob"));
    EXPECT_EQ(ds->FieldByName(u"CITY")->AsString(), QStringLiteral("Bern"));
    // Outside an edit nothing is taken.
    ds->TakeStoredValues(saved.mid(0, 1) + QList<Variant>{QStringLiteral("Cid")} + saved.mid(2));
    // Outside an edit the call is ignored, so NAME stays "Bob" rather than taking "Cid".
    EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), QStringLiteral("Bob"));
}

struct TEventOrderCase
{
    const char *Name;
    std::function<void(TDataSet &)> Action;
    const char *Expected;
    friend void PrintTo(const TEventOrderCase &c, std::ostream *os) { *os << c.Name; }
};

class DataSetEventOrder : public ::testing::TestWithParam<TEventOrderCase>
{
};

TEST_P(DataSetEventOrder, MatchesTheOriginalPlatform)
{
    // The rows load during Open, so the log is attached first; entries are cleared after First so
    // only the action's events remain.
    auto ds = MakePreloaded(3);
    TEventLog log;
    log.Attach(*ds);
    ds->Open();
    ds->First();
    log.Entries.clear();
    GetParam().Action(*ds);
    EXPECT_EQ(log.Take(), QString::fromUtf8(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetEventOrder,
    ::testing::Values(
        TEventOrderCase{"Close", [](TDataSet &d) { d.Close(); }, "BeforeClose AfterClose"},
        TEventOrderCase{"Reopen",
                        [](TDataSet &d) {
                            // Events are off while the set-up steps run, so only the final step is
                            // logged.
                            d.DisableEvents();
                            d.Close();
                            d.EnableEvents();
                            d.Open();
                        },
                        "BeforeOpen AfterOpen AfterScroll"},
        TEventOrderCase{"Insert", [](TDataSet &d) { d.Insert(); },
                        "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll"},
        TEventOrderCase{"Edit", [](TDataSet &d) { d.Edit(); }, "BeforeEdit AfterEdit"},
        TEventOrderCase{"EditWhileEditing",
                        [](TDataSet &d) {
                            d.DisableEvents();
                            d.Edit();
                            d.EnableEvents();
                            // Edit while already editing fires no events.
                            d.Edit();
                        },
                        ""},
        TEventOrderCase{"Post",
                        [](TDataSet &d) {
                            d.DisableEvents();
                            d.Edit();
                            d.EnableEvents();
                            d.Post();
                        },
                        "BeforePost AfterPost"},
        TEventOrderCase{"Cancel",
                        [](TDataSet &d) {
                            d.DisableEvents();
                            d.Edit();
                            d.EnableEvents();
                            d.Cancel();
                        },
                        "BeforeCancel AfterCancel"},
        TEventOrderCase{"Delete", [](TDataSet &d) { d.Delete(); },
                        "BeforeDelete BeforeScroll AfterDelete AfterScroll"},
        TEventOrderCase{"Next", [](TDataSet &d) { d.Next(); }, "BeforeScroll AfterScroll"},
        TEventOrderCase{"PriorAtTheFirstRow", [](TDataSet &d) { d.Prior(); }, "BeforeScroll AfterScroll"},
        TEventOrderCase{"NextAfterAnEdit",
                        [](TDataSet &d) {
                            d.DisableEvents();
                            d.Edit();
                            d.FieldByName(u"NAME")->SetAsString(QStringLiteral("x"));
                            d.EnableEvents();
                            // The pending change is posted before the scroll, with its events
                            // first.
                            d.Next();
                        },
                        "BeforePost AfterPost BeforeScroll AfterScroll"},
        TEventOrderCase{"LocateNotFound", [](TDataSet &d) { d.Locate(QStringLiteral("ID"), 99); }, ""},
        TEventOrderCase{"LocateFound", [](TDataSet &d) { d.Locate(QStringLiteral("ID"), 2); },
                        "BeforeScroll AfterScroll"},
        TEventOrderCase{"EventsDisabled",
                        [](TDataSet &d) {
                            // Disabling nests: after two disables and one enable, events are still
                            // off, so Next, Edit and Post log nothing.
                            d.DisableEvents();
                            d.DisableEvents();
                            d.EnableEvents();
                            d.Next();
                            d.Edit();
                            d.Post();
                            d.EnableEvents();
                        },
                        ""}),
    [](const ::testing::TestParamInfo<TEventOrderCase> &info) { return std::string(info.param.Name); });

TEST(DataSetEvents, EAbortInBeforePostKeepsTheEdit)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("Ann"));
    TAborter aborter;
    ds->SetBeforePost(TDataSetNotifyEvent(&aborter, &TAborter::Abort));
    ds->Edit();
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("Bob"));
    // An abort in BeforePost keeps dsEdit, the pending "Bob" and Modified, and leaves the stored
    // row as "Ann" until a post succeeds.
    EXPECT_THROW(ds->Post(), EAbort);
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(ds->Modified());
    EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), QStringLiteral("Bob"));
    EXPECT_EQ(ds->RowText(0, 1), QStringLiteral("Ann"));

    ds->SetBeforePost(TDataSetNotifyEvent());
    ds->Post();
    EXPECT_EQ(ds->RowText(0, 1), QStringLiteral("Bob"));
}

TEST(DataSetEvents, EAbortInBeforeHandlersCancelsTheOperation)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("Ann"));
    TAborter aborter;
    ds->SetBeforeDelete(TDataSetNotifyEvent(&aborter, &TAborter::Abort));
    EXPECT_THROW(ds->Delete(), EAbort);
    EXPECT_EQ(ds->RecordCount(), 1);

    ds->SetBeforeInsert(TDataSetNotifyEvent(&aborter, &TAborter::Abort));
    EXPECT_THROW(ds->Append(), EAbort);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);

    ds->SetBeforeEdit(TDataSetNotifyEvent(&aborter, &TAborter::Abort));
    EXPECT_THROW(ds->Edit(), EAbort);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);

    ds->SetBeforeScroll(TDataSetNotifyEvent(&aborter, &TAborter::Abort));
    // An abort in BeforeScroll keeps the cursor on row 1.
    EXPECT_THROW(ds->Last(), EAbort);
    EXPECT_EQ(ds->RecNo(), 1);
}

TEST(DataSetEvents, OnNewRecordDefaultsDoNotCountAsChanges)
{
    auto ds = MakePeople();
    TAborter handlers;
    ds->SetOnNewRecord(TDataSetNotifyEvent(&handlers, &TAborter::SetDefaults));
    ds->Append();
    // Values set in OnNewRecord are defaults, not changes, so the row is not modified.
    EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), QStringLiteral("default"));
    EXPECT_FALSE(ds->Modified());

    ds->SetOnNewRecord(TDataSetNotifyEvent(&handlers, &TAborter::Fail));
    // The pending append is cancelled first, so the next Append really starts a new row.
    ds->Cancel();
    EXPECT_THROW(ds->Append(), EDatabaseError);
    // A failing OnNewRecord raises and leaves the data set in dsBrowse.
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
}

TEST(DataSetEvents, HandlersCanBeSavedDetachedAndRestored)
{
    auto ds = MakePreloaded(2);
    TEventLog log;
    log.Attach(*ds);
    ds->Open();
    log.Entries.clear();
    const TDataSetNotifyEvent saved = ds->AfterScroll();
    ds->SetAfterScroll(TDataSetNotifyEvent());
    ds->Next();
    ds->SetAfterScroll(saved);
    ds->Prior();
    // The first Next ran without an AfterScroll handler, so only its BeforeScroll is logged.
    EXPECT_EQ(log.Take(), QStringLiteral("BeforeScroll BeforeScroll AfterScroll"));
    // Handlers compare equal when they target the same object and method.
    EXPECT_TRUE(ds->AfterScroll() == TDataSetNotifyEvent(&log, &TEventLog::AfterScroll));
}
