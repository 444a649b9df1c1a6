/*
 * Tests TDomainObject: construction by key or on an existing data holder, saving and deleting,
 * null keys and date-times, field-change handlers and listeners, shared versus owned holders, and
 * copies through Clone, Backup/Restore and Match. TWatchedPerson registers two handlers that write
 * each other's field and are declared mutually exclusive. It logs every handler run and counts
 * RegisterNotifications calls in static counters, which the fixture's SetUp zeroes before each
 * test. TListener counts scroll and object events, so tests can check which callbacks reach it and
 * which are restored once an object is gone. Rows are seeded with SQL and read back with Scalar
 * and Count.
 */
#include "persistence/domain/DomainObject.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "tests/persistence/PersistenceTest.h"
#include "tests/persistence/TestDomainClasses.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

namespace {

// A person whose code and e-mail handlers write each other's field; the two
// handlers are declared mutually exclusive. Every handler run is logged.
class TWatchedPerson : public TPerson
{
    QAB_DOMAIN_OBJECT(TWatchedPerson)
public:
    // Calls BeforeDestruction while the derived overrides can still be dispatched. This is how
    // RegisterNotifications(false) gets counted in Unregistered when the object dies.
    ~TWatchedPerson() override { BeforeDestruction(); }

    QStringList Log;
    // When true, OnCodeChanged throws after it has already updated the e-mail.
    bool RaiseInCodeHandler = false;
    // Times RegisterNotifications ran with true / false.
    static int Registered;
    static int Unregistered;

    // Each call builds a new TFieldOnChangeProc. Unregistering works with such fresh copies, so
    // the tests rely on handlers built from the same object and method comparing equal.
    TFieldOnChangeProc CodeHandler() { return TFieldOnChangeProc(this, &TWatchedPerson::OnCodeChanged); }
    TFieldOnChangeProc EmailHandler() { return TFieldOnChangeProc(this, &TWatchedPerson::OnEmailChanged); }

protected:
    void RegisterFieldOnChanges() override
    {
        RegisterFieldOnChange(QStringLiteral("C_Code"), CodeHandler());
        RegisterFieldOnChange(QStringLiteral("C_Email"), EmailHandler());
        // While one handler of the pair runs, the other is suppressed. A write made by the running
        // handler therefore does not trigger its partner.
        RegisterMutexFieldOnChanges(CodeHandler(), EmailHandler());
    }
    // Increments Registered for true and Unregistered for false.
    void RegisterNotifications(bool ARegister) override { ++(ARegister ? Registered : Unregistered); }

private:
    void OnCodeChanged()
    {
        Log << QStringLiteral("code");
        // For example, code "ann" gives e-mail "ann@mail". The inequality check skips the write
        // when it is already equal, which ends the ping-pong once the mutex pair is removed.
        const QString email = Code() + QStringLiteral("@mail");
        if (Email() != email)
            SetEmail(email);
        if (RaiseInCodeHandler)
            throw EInvalidOperation(QStringLiteral("code handler failed"));
    }
    void OnEmailChanged()
    {
        Log << QStringLiteral("email");
        // Takes the text before the first '@', so "bob@mail" gives "bob". A string without '@' is
        // returned whole.
        const QString code = Email().section(QLatin1Char('@'), 0, 0);
        if (Code() != code)
            SetCode(code);
    }
};

int TWatchedPerson::Registered = 0;
int TWatchedPerson::Unregistered = 0;

}  // namespace

QAB_DEFINE_DOMAIN_CLASS_WITH(TWatchedPerson, TPerson, TStudentClass)

namespace {

// Counts the calls it receives from data sets and domain objects.
class TListener
{
public:
    void DataSetScrolled(TDataSet *) { ++Scrolls; }
    void ObjectEvent(TDomainObject *AObject)
    {
        ++ObjectEvents;
        LastObject = AObject;
        // The key is read during the call, so it reflects the object's state at the moment of the
        // event.
        LastKey = AObject->GetKey();
    }
    TDataSetNotifyEvent ScrollEvent() { return TDataSetNotifyEvent(this, &TListener::DataSetScrolled); }
    TDomainObjectNotifyEvent ObjectEventHandler()
    {
        return TDomainObjectNotifyEvent(this, &TListener::ObjectEvent);
    }

    int Scrolls = 0;
    int ObjectEvents = 0;
    TDomainObject *LastObject = nullptr;
    int LastKey = NullID;
};

class DomainObjectTest : public PersistenceTest
{
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        TWatchedPerson::Registered = 0;
        TWatchedPerson::Unregistered = 0;
    }

    void AddPerson(int AKey, const QString &AName, const QString &ACode = QString())
    {
        // The name fills %2 and the code text fills %3. An empty code is written as SQL NULL,
        // otherwise it is quoted.
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (%1, '%2', %3)")
                 .arg(AKey)
                 .arg(AName, ACode.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(ACode)));
    }

    // The rows of T_Person in key order, offline.
    IDataSetSourcePtr PersonRows()
    {
        return FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_Person ORDER BY C_ID"));
    }
};

// ---------------------------------------------------------------- construction by key

TEST_F(DomainObjectTest, NewObjectIsNewWithDefaultsAndUnmodified)
{
    auto person = TDomainObject::New<TPerson>();
    EXPECT_TRUE(person->IsNew());
    EXPECT_EQ(person->GetKey(), NullID);
    // InitNewObjectCount records how often new-object initialisation ran. It runs once here, and
    // the default it sets for C_Age (0) does not count as a modification.
    EXPECT_EQ(person->InitNewObjectCount, 1);
    EXPECT_EQ(person->FieldByName(QStringLiteral("C_Age"))->AsInteger(), 0);
    EXPECT_FALSE(person->GetModified());
    EXPECT_TRUE(person->OwnsDataHolder());
    EXPECT_EQ(person->PreGeneratedKey(), NullID);
    // A new object keeps its private data set in insert state.
    EXPECT_EQ(person->DataHolder()->DataSet()->State(), TDataSetState::dsInsert);
}

TEST_F(DomainObjectTest, LoadByKeyReadsTheRowAndAbsentKeyGivesNewObject)
{
    AddPerson(5, QStringLiteral("Ann"), QStringLiteral("A1"));
    auto person = TDomainObject::New<TPerson>(5);
    EXPECT_FALSE(person->IsNew());
    EXPECT_EQ(person->GetKey(), 5);
    EXPECT_EQ(person->GetName(), QStringLiteral("Ann"));
    EXPECT_EQ(person->Code(), QStringLiteral("A1"));
    EXPECT_EQ(person->InitNewObjectCount, 0);
    EXPECT_FALSE(person->GetModified());
    EXPECT_TRUE(person->OwnsDataHolder());

    // Key 6 has no row, so the object falls back to a new one and is initialised exactly once.
    auto absent = TDomainObject::New<TPerson>(6);
    EXPECT_TRUE(absent->IsNew());
    EXPECT_EQ(absent->InitNewObjectCount, 1);
    EXPECT_FALSE(absent->GetModified());
}

TEST_F(DomainObjectTest, SaveInsertsThenDeleteRemoves)
{
    auto person = TDomainObject::New<TPerson>();
    person->SetName(QStringLiteral("Bob"));
    EXPECT_TRUE(person->GetModified());
    person->Save();
    EXPECT_FALSE(person->IsNew());
    EXPECT_FALSE(person->GetModified());
    const int key = person->GetKey();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Name FROM T_Person WHERE C_ID = %1").arg(key)).toString(),
              QStringLiteral("Bob"));

    // A loaded object saves as an update.
    auto loaded = TDomainObject::New<TPerson>(key);
    loaded->SetName(QStringLiteral("Bobby"));
    loaded->Save();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Name FROM T_Person WHERE C_ID = %1").arg(key)).toString(),
              QStringLiteral("Bobby"));
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);

    // Deletes the row through the first object, even though `loaded` made the last update. Both
    // share key `key`.
    person->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 0);

    // A new object is not deleted; SafeSave swallows the failure of a bad row.
    auto fresh = TDomainObject::New<TPerson>();
    // A new object has no row, so Delete does nothing.
    EXPECT_NO_THROW(fresh->Delete());
    // The code is too long for the column, so the insert fails. SafeSave swallows the error, Save
    // throws Exception, and no row is left.
    fresh->SetCode(QStringLiteral("far too long for the column"));
    EXPECT_NO_THROW(fresh->SafeSave());
    EXPECT_THROW(fresh->Save(), Exception);
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 0);
}

// ---------------------------------------------------------------- null values

TEST_F(DomainObjectTest, NullKeyAndNullIDColumns)
{
    auto person = TDomainObject::New<TPerson>();
    TField *key = person->FieldByName(QStringLiteral("C_ID"));
    EXPECT_TRUE(key->IsNull());
    // A null key reads as the minimum 32-bit int, written as -2147483647 - 1 because 2147483648
    // does not fit an int. Together with NewObjectIsNewWithDefaultsAndUnmodified this shows that
    // NullID has this value.
    EXPECT_EQ(person->GetKey(), -2147483647 - 1);

    person->SetKey(12);
    EXPECT_EQ(key->AsInteger(), 12);
    // Writing NullID stores SQL NULL rather than the number. The same holds for the parent ID.
    person->SetKey(NullID);
    EXPECT_TRUE(key->IsNull());

    person->SetParentID(3);
    EXPECT_EQ(person->ParentID(), 3);
    person->SetParentID(NullID);
    EXPECT_TRUE(person->FieldByName(QStringLiteral("C_ParentID"))->IsNull());
    EXPECT_EQ(person->ParentID(), NullID);
}

TEST_F(DomainObjectTest, NullDateTimeBothWays)
{
    auto person = TDomainObject::New<TPerson>();
    TField *birthday = person->FieldByName(QStringLiteral("C_Birthday"));
    // A null birthday reads back as 3000000.0.
    EXPECT_EQ(person->Birthday(), 3000000.0);

    person->SetBirthday(45000.5);
    EXPECT_DOUBLE_EQ(person->Birthday(), 45000.5);
    person->SetBirthday(NullDateTime);
    EXPECT_TRUE(birthday->IsNull());

    // A value a few bits off the null date-time still counts as null.
    person->SetBirthday(45000.5);
    // A relative error of 1e-14 still maps to null, so the null test is tolerant rather than
    // exact.
    person->SetBirthday(NullDateTime * (1 + 1e-14));
    EXPECT_TRUE(birthday->IsNull());
}

TEST_F(DomainObjectTest, FieldValuesAndMissingFields)
{
    auto person = TDomainObject::New<TPerson>();
    EXPECT_TRUE(person->GetFieldValue(QStringLiteral("C_Email")).isNull());
    person->SetEmail(QStringLiteral("a@b"));
    EXPECT_EQ(person->GetFieldValue(QStringLiteral("C_Email")).toString(), QStringLiteral("a@b"));
    // An unknown field name raises EDatabaseError from every one of the three accessors.
    EXPECT_THROW(person->GetFieldValue(QStringLiteral("C_Missing")), EDatabaseError);
    EXPECT_THROW(person->FieldByName(QStringLiteral("C_Missing")), EDatabaseError);
    EXPECT_THROW(person->GetIDFieldValue(QStringLiteral("C_Missing")), EDatabaseError);
}

TEST_F(DomainObjectTest, DisplayNameOfAnEmptyNameIsUntitled)
{
    auto person = TDomainObject::New<TPerson>();
    EXPECT_EQ(person->GetDisplayName(), QStringLiteral("Untitled"));
    person->SetName(QStringLiteral("Cleo"));
    EXPECT_EQ(person->GetDisplayName(), QStringLiteral("Cleo"));
    EXPECT_EQ(person->GetTableName(), QStringLiteral("T_Person"));
    EXPECT_EQ(person->GetKeyFieldName(), QStringLiteral("C_ID"));
}

TEST_F(DomainObjectTest, SetAsNewClearsKeyAndPreGeneratedKeyAndSavesACopy)
{
    AddPerson(5, QStringLiteral("Ann"));
    auto person = TDomainObject::New<TPerson>(5);
    person->SetPreGeneratedKey(40);
    // SetAsNew keeps the field values but drops both the key and the pre-generated key. Saving
    // therefore inserts a second row instead of updating row 5.
    person->SetAsNew();
    EXPECT_TRUE(person->IsNew());
    EXPECT_EQ(person->PreGeneratedKey(), NullID);
    EXPECT_EQ(person->GetName(), QStringLiteral("Ann"));
    person->Save();
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 2);
}

// ---------------------------------------------------------------- change handlers

TEST_F(DomainObjectTest, MutexHandlersDoNotSetEachOtherOff)
{
    auto person = TDomainObject::New<TWatchedPerson>();
    // The code handler sets the e-mail to "ann@mail". The e-mail handler is suppressed by the
    // pair, so only "code" is logged.
    person->SetCode(QStringLiteral("ann"));
    EXPECT_EQ(person->Log, QStringList{QStringLiteral("code")});
    EXPECT_EQ(person->Email(), QStringLiteral("ann@mail"));

    person->Log.clear();
    person->SetEmail(QStringLiteral("bob@mail"));
    EXPECT_EQ(person->Log, QStringList{QStringLiteral("email")});
    EXPECT_EQ(person->Code(), QStringLiteral("bob"));

    // Without the pair the e-mail handler runs inside the code handler.
    person->UnRegisterMutexFieldOnChanges(person->CodeHandler(), person->EmailHandler());
    person->Log.clear();
    person->SetCode(QStringLiteral("cy"));
    EXPECT_EQ(person->Log, (QStringList{QStringLiteral("code"), QStringLiteral("email")}));
}

TEST_F(DomainObjectTest, FailingHandlerReachesTheWriterAndLiftsTheSuppression)
{
    auto person = TDomainObject::New<TWatchedPerson>();
    person->RaiseInCodeHandler = true;
    // The exception thrown inside the handler reaches the caller of SetCode.
    EXPECT_THROW(person->SetCode(QStringLiteral("boom")), EInvalidOperation);
    EXPECT_EQ(person->Log, QStringList{QStringLiteral("code")});

    person->RaiseInCodeHandler = false;
    person->Log.clear();
    person->SetEmail(QStringLiteral("x@mail"));
    // Only "email" is logged. The e-mail handler is no longer suppressed after the exception, and
    // its write of code "x" is still suppressed by the pair.
    EXPECT_EQ(person->Log, QStringList{QStringLiteral("email")});
}

TEST_F(DomainObjectTest, DisabledHandlersNestAndListenersFollowHandlers)
{
    auto person = TDomainObject::New<TWatchedPerson>();
    // The lower-case name still attaches to C_Code, as the later logs show.
    person->AddFieldValueChangedListener(QStringLiteral("c_code"), [&] { person->Log << QStringLiteral("listener"); });

    person->DisableFieldOnChange();
    person->DisableFieldOnChange();
    // Two disables and one enable leave handlers off, so the disabling nests like a counter.
    // Neither the handler nor the listener runs, and the e-mail stays empty.
    person->EnableFieldOnChange();
    person->SetCode(QStringLiteral("a"));
    EXPECT_TRUE(person->Log.isEmpty());
    EXPECT_EQ(person->Email(), QString());

    person->EnableFieldOnChange();
    person->SetCode(QStringLiteral("b"));
    // The handler runs before the listener. Its e-mail write triggers nothing because the pair
    // suppresses the e-mail handler.
    EXPECT_EQ(person->Log, (QStringList{QStringLiteral("code"), QStringLiteral("listener")}));

    // Unregistering leaves the listener alone.
    person->Log.clear();
    person->UnRegisterFieldOnChange(QStringLiteral("C_Code"), person->CodeHandler());
    person->SetCode(QStringLiteral("c"));
    EXPECT_EQ(person->Log, QStringList{QStringLiteral("listener")});
}

TEST_F(DomainObjectTest, ListenerOfAFieldWithoutHandlers)
{
    auto pet = TDomainObject::New<TPet>();
    int calls = 0;
    pet->AddFieldValueChangedListener(QStringLiteral("C_OwnerID"), [&] { ++calls; });
    // Only the change to C_OwnerID reaches the listener. The change to C_Name does not.
    pet->SetOwnerID(4);
    pet->SetName(QStringLiteral("Rex"));
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(pet->AddFieldValueChangedListener(QStringLiteral("C_Missing"), [] {}), EDatabaseError);
}

TEST_F(DomainObjectTest, NotificationsRegisteredOnceAndRemovedOnDestruction)
{
    {
        auto person = TDomainObject::New<TWatchedPerson>();
        // Creation calls RegisterNotifications(true) exactly once.
        EXPECT_EQ(TWatchedPerson::Registered, 1);
        EXPECT_EQ(TWatchedPerson::Unregistered, 0);
    }
    EXPECT_EQ(TWatchedPerson::Unregistered, 1);

    // A read-only object registers nothing and leaves the modified flag alone.
    AddPerson(5, QStringLiteral("Ann"));
    IDataSetSourcePtr rows = PersonRows();
    rows->DataSet()->Edit();
    // The holder's row is already being edited with a changed name before the object is built on
    // it.
    rows->DataSet()->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Anna"));
    {
        auto reader = TDomainObject::NewOnHolder<TWatchedPerson>(rows, false, false, false, true);
        EXPECT_TRUE(reader->ReadOnly());
        // The read-only object reports the holder's pending edit as modified and does not reset
        // it.
        EXPECT_TRUE(reader->GetModified());
        reader->SetCode(QStringLiteral("x"));
        // No handler runs for a read-only object, and Registered stays 1 because nothing was
        // registered for it.
        EXPECT_TRUE(reader->Log.isEmpty());
    }
    EXPECT_EQ(TWatchedPerson::Registered, 1);
}

// ---------------------------------------------------------------- shared holders

TEST_F(DomainObjectTest, SharedHolderFollowsScrollsAndIsRestoredOnDestruction)
{
    AddPerson(1, QStringLiteral("Ann"));
    AddPerson(2, QStringLiteral("Bob"));
    IDataSetSourcePtr rows = PersonRows();
    TDataSet *dataSet = rows->DataSet();
    TListener previous;
    TListener listener;
    // Installs an existing AfterScroll handler so the test can check that the object chains to it
    // and restores it.
    dataSet->SetAfterScroll(previous.ScrollEvent());

    auto person = TDomainObject::NewOnHolder<TWatchedPerson>(rows, false, false, false, false);
    EXPECT_FALSE(person->OwnsDataHolder());
    EXPECT_EQ(person->DataHolder(), rows);
    EXPECT_EQ(person->InitNewObjectCount, 0);
    person->RegisterDataSetAfterScroll(listener.ObjectEventHandler());
    person->FreeNotification(listener.ObjectEventHandler());
    // The scroll below clears this value again.
    person->SetPreGeneratedKey(77);

    dataSet->Next();
    // The scroll reaches both the previous handler and the object's listener. The listener sees
    // the object already showing row 2.
    EXPECT_EQ(previous.Scrolls, 1);
    EXPECT_EQ(listener.ObjectEvents, 1);
    EXPECT_EQ(listener.LastObject, person.get());
    EXPECT_EQ(listener.LastKey, 2);
    EXPECT_EQ(person->GetName(), QStringLiteral("Bob"));
    EXPECT_EQ(person->PreGeneratedKey(), NullID);

    // Handlers were installed on the shared fields.
    person->EnsureEditMode();
    // The handler was installed on the shared data set's own field, so editing through the object
    // logs "code".
    person->SetCode(QStringLiteral("b"));
    EXPECT_EQ(person->Log, QStringList{QStringLiteral("code")});
    // Discards the edit so the shared row stays unchanged.
    dataSet->Cancel();

    TDomainObject *freed = person.get();
    person.reset();
    // Destruction sends the free notification, but not one more scroll event.
    EXPECT_EQ(listener.ObjectEvents, 2);  // the free notification
    EXPECT_EQ(listener.LastObject, freed);
    // After destruction, AfterScroll is back to the previous handler and the OnChange hooks are
    // removed from both fields.
    EXPECT_TRUE(dataSet->AfterScroll() == previous.ScrollEvent());
    EXPECT_FALSE(dataSet->FieldByName(u"C_Code")->OnChange());
    EXPECT_FALSE(dataSet->FieldByName(u"C_Email")->OnChange());

    dataSet->Prior();
    EXPECT_EQ(previous.Scrolls, 2);
    EXPECT_EQ(listener.ObjectEvents, 2);
    dataSet->Edit();
    // Scrolling and editing after destruction reach only the previous handler and never call into
    // the freed object.
    EXPECT_NO_THROW(dataSet->FieldByName(u"C_Code")->SetAsString(QStringLiteral("a")));
}

TEST_F(DomainObjectTest, UnregisteredListenersAreNotCalled)
{
    AddPerson(1, QStringLiteral("Ann"));
    AddPerson(2, QStringLiteral("Bob"));
    IDataSetSourcePtr rows = PersonRows();
    TListener listener;
    {
        auto person = TDomainObject::NewOnHolder<TPerson>(rows, false, false, true, false);
        person->RegisterDataSetAfterScroll(listener.ObjectEventHandler());
        person->FreeNotification(listener.ObjectEventHandler());
        person->UnRegisterDataSetAfterScroll(listener.ObjectEventHandler());
        person->RemoveFreeNotification(listener.ObjectEventHandler());
        // The scroll happens after both listeners were removed, so the listener must stay at zero
        // events.
        rows->DataSet()->Next();
    }
    EXPECT_EQ(listener.ObjectEvents, 0);
    // Without a previous handler the holder is left with none.
    EXPECT_FALSE(rows->DataSet()->AfterScroll());
}

TEST_F(DomainObjectTest, OwningHolderConstructionWorksOnAPrivateCopyOfTheRow)
{
    AddPerson(1, QStringLiteral("Ann"), QStringLiteral("A1"));
    IDataSetSourcePtr rows = PersonRows();
    auto person = TDomainObject::NewOnHolder<TPerson>(rows, true, false, true, false);
    EXPECT_TRUE(person->OwnsDataHolder());
    // The object works on its own holder, which holds a copy of the current row. It installs no
    // scroll hook on the source, and its edits do not reach the source.
    EXPECT_NE(person->DataHolder(), rows);
    EXPECT_EQ(person->GetKey(), 1);
    EXPECT_EQ(person->Code(), QStringLiteral("A1"));
    EXPECT_FALSE(person->GetModified());
    EXPECT_FALSE(rows->DataSet()->AfterScroll());

    person->SetName(QStringLiteral("Changed"));
    EXPECT_EQ(rows->DataSet()->FieldByName(u"C_Name")->AsString(), QStringLiteral("Ann"));
}

TEST_F(DomainObjectTest, EmptyHolderIsNotEffective)
{
    IDataSetSourcePtr empty = FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_Person WHERE 1 = 0"));
    auto person = TDomainObject::NewOnHolder<TPerson>(empty, false, false, true, false);
    // With no row to show, the object is not effective and no new-object initialisation runs.
    // EnsureEditMode makes it effective.
    EXPECT_FALSE(person->IsEffective());
    EXPECT_EQ(person->InitNewObjectCount, 0);

    person->EnsureEditMode();
    EXPECT_TRUE(person->IsEffective());
}

TEST_F(DomainObjectTest, BindingToADataSourceKeepsTheModifiedFlag)
{
    AddPerson(1, QStringLiteral("Ann"));
    auto person = TDomainObject::New<TPerson>(1);
    TDataSource source;
    person->BindToDataSource(&source);
    // Binding points the data source at the object's own data set. Rebinding changes the modified
    // flag neither way.
    EXPECT_EQ(source.DataSet(), person->DataHolder()->DataSet());
    EXPECT_FALSE(person->GetModified());

    person->SetName(QStringLiteral("Anna"));
    TDataSource other;
    person->BindToDataSource(&other);
    EXPECT_TRUE(person->GetModified());
}

// ---------------------------------------------------------------- copies

TEST_F(DomainObjectTest, CloneIsIndependentAndOfTheSameClass)
{
    AddPerson(1, QStringLiteral("Ann"), QStringLiteral("A1"));
    auto student = TDomainObject::New<TStudent>(1);
    std::unique_ptr<TDomainObject> copy = student->Clone(false);
    // The copy keeps the dynamic class TStudent, gets its own holder and is writable. Edits on
    // either side do not reach the other.
    ASSERT_NE(dynamic_cast<TStudent *>(copy.get()), nullptr);
    EXPECT_NE(copy->DataHolder(), student->DataHolder());
    EXPECT_EQ(copy->GetKey(), 1);
    EXPECT_EQ(copy->GetName(), QStringLiteral("Ann"));
    EXPECT_FALSE(copy->ReadOnly());

    copy->SetName(QStringLiteral("Other"));
    EXPECT_EQ(student->GetName(), QStringLiteral("Ann"));
    student->SetName(QStringLiteral("Anna"));
    EXPECT_EQ(copy->GetName(), QStringLiteral("Other"));
}

TEST_F(DomainObjectTest, CloneOfAnUnsavedObjectKeepsItsValues)
{
    auto person = TDomainObject::New<TPerson>();
    ASSERT_EQ(person->InitNewObjectCount, 1);
    person->SetName(QStringLiteral("Draft"));
    person->FieldByName(QStringLiteral("C_Age"))->SetAsInteger(42);

    std::unique_ptr<TDomainObject> copy = person->Clone(false);
    EXPECT_TRUE(copy->IsNew());
    // The copy stays new, but its values come from the original rather than from new-object
    // initialisation, so the count is 0.
    EXPECT_EQ(static_cast<TPerson *>(copy.get())->InitNewObjectCount, 0);
    EXPECT_EQ(copy->GetName(), QStringLiteral("Draft"));
    EXPECT_EQ(copy->FieldByName(QStringLiteral("C_Age"))->AsInteger(), 42);
    EXPECT_TRUE(copy->Match(QStringLiteral("C_Age"), 42));
}

TEST_F(DomainObjectTest, RestoreBringsBackTheBackedUpRow)
{
    AddPerson(1, QStringLiteral("Ann"), QStringLiteral("A1"));
    auto person = TDomainObject::New<TPerson>(1);
    IDomainMementoPtr memento = person->Backup();
    person->SetName(QStringLiteral("Changed"));
    person->SetCode(QStringLiteral("Z9"));
    person->SetEmail(QStringLiteral("z@z"));

    // Restore brings back every field of the backed-up row, including the null e-mail and the key.
    person->Restore(memento);
    EXPECT_EQ(person->GetName(), QStringLiteral("Ann"));
    EXPECT_EQ(person->Code(), QStringLiteral("A1"));
    EXPECT_TRUE(person->FieldByName(QStringLiteral("C_Email"))->IsNull());
    EXPECT_EQ(person->GetKey(), 1);

    // The memento can be used again.
    person->SetName(QStringLiteral("Again"));
    person->Restore(memento);
    EXPECT_EQ(person->GetName(), QStringLiteral("Ann"));
    // A null memento is refused with EInvalidOperation.
    EXPECT_THROW(person->Restore(nullptr), EInvalidOperation);
}

TEST_F(DomainObjectTest, MatchComparesTheRowBeingEdited)
{
    AddPerson(1, QStringLiteral("Ann"), QStringLiteral("A1"));
    auto person = TDomainObject::New<TPerson>(1);
    person->SetName(QStringLiteral("Anna"));

    // Match compares the current, unsaved values ("Anna"), not the stored row ("Ann").
    EXPECT_TRUE(person->Match(QStringLiteral("C_Name"), QStringLiteral("Anna")));
    EXPECT_FALSE(person->Match(QStringLiteral("C_Name"), QStringLiteral("Ann")));
    // Several fields are separated by semicolons and take a QVariantList of values in the same
    // order. An empty Variant matches a null field.
    EXPECT_TRUE(person->Match(QStringLiteral("C_Name;C_Code"), QVariantList{QStringLiteral("Anna"), QStringLiteral("A1")}));
    EXPECT_FALSE(person->Match(QStringLiteral("C_Name;C_Code"), QVariantList{QStringLiteral("Anna"), QStringLiteral("B2")}));
    EXPECT_TRUE(person->Match(QStringLiteral("C_Email"), Variant()));

    // The object itself is untouched: still editing, still modified.
    EXPECT_EQ(person->DataHolder()->DataSet()->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(person->GetModified());
}

}  // namespace
