#include "tests/persistence/PersistenceTest.h"
#include "tests/persistence/TestDomainClasses.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/ModalResult.h"
#include "foundation/dialogs/UiServices.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/DataSetUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/schema/FieldValueExceptions.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"

#include <QtCore/QStringList>

#include <functional>

namespace {

// Writes the row and then fails, as a subclass's extra work might.
class TFailAfterWriteMapper : public TTestDataMapper
{
public:
    void DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc) override
    {
        TTestDataMapper::DoSave(AObject, AMessage, AProc);
        throw EInvalidOperation(QStringLiteral("extra work failed"));
    }
};

// Asks for its before-commit procedure to run under a busy box.
class TBusyBoxMapper : public TTestDataMapper
{
public:
    static inline std::function<void()> Proc;
    static inline QString Message = QStringLiteral("Saving the person...");

    void DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc) override
    {
        TTestDataMapper::DoSave(AObject, AMessage, AProc);
        AMessage = Message;
        AProc = Proc;
    }
};

// Answers the look-ups of a key from a list first (the first one not to be
// read, say), then as the base mapper does.
class TScriptedHolderMapper : public TTestDataMapper
{
public:
    using THolder = TKeyHolder;
    static inline QList<THolder> Answers;

protected:
    TKeyHolder HolderOfKey(TDomainObject *AObject, int AKey, const QList<Variant> &AWritten) override
    {
        if (!Answers.isEmpty())
            return Answers.takeFirst();
        return TTestDataMapper::HolderOfKey(AObject, AKey, AWritten);
    }
};

// Its commit meets a lost connection: Server does what the server did
// meanwhile (committed the save, or dropped its transaction as it went
// down), and the connection raises as it does once it is made again.
class TLostCommitMapper : public TTestDataMapper
{
public:
    static inline std::function<void(TkwConnectionBase *)> Server;

    void DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc) override
    {
        TTestDataMapper::DoSave(AObject, AMessage, AProc);
        AProc = [this] {
            if (Server)
                Server(GetConnection());
            throw EkwDBReconnectedOperationMayBeDone();
        };
    }
};

// Refuses every deletion.
class TNoDeleteMapper : public TTestDataMapper
{
public:
    void CheckForDelete(TDomainObject *) override { throw EInvalidOperation(QStringLiteral("in use")); }
};

// Keeps its code in upper case in the table and in lower case in memory.
class TCodedPerson : public TPerson
{
    QAB_DOMAIN_OBJECT(TCodedPerson)
public:
    void EncodeDataHolder() override { SetCode(Code().toUpper()); }
    void DecodeDataHolder() override { SetCode(Code().toLower()); }
};

// Read through the view V_Person, written to T_Person.
class TViewedPersonClass : public TTestTableClass
{
public:
    using TTestTableClass::TTestTableClass;
    QString GetTableName() const override { return QStringLiteral("V_Person"); }
    QString GetActualTableName() const override { return QStringLiteral("T_Person"); }
};

class TViewedPerson : public TPerson
{
    QAB_DOMAIN_OBJECT(TViewedPerson)
};

// The message form of the fake window layer.
class TFakeMessageForm : public IkwMessageForm
{
public:
    void SetBusyCursor(bool ABusy) override { BusyCursor = ABusy; }
    void SetModalResult(int AModalResult) override { FModalResult = AModalResult; }
    int ModalResult() const override { return FModalResult; }

    bool BusyCursor = false;
    int FModalResult = mrNone;
};

// Runs the box's procedure at once and remembers what it was asked to show.
class TFakeUiServices : public IkwUiServices
{
public:
    int KwMessageDlgWithAutoExec(QObject *, const QString &AMsg, TMsgDlgType AType, const TkwMessageFormProc &AProc,
                                 TMsgDlgButtons AButtons) override
    {
        Messages << AMsg;
        Type = AType;
        Buttons = AButtons;
        AProc(&Form);
        return Form.ModalResult();
    }
    int KwMessageDlgWithDontShowAgain(QObject *, const QString &, TMsgDlgType, bool &, TMsgDlgButtons) override
    {
        return mrNone;
    }
    void SetOwnerOfShowingMessageBox(QWidget *) override {}

    QStringList Messages;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons = ~0u;
    TFakeMessageForm Form;
};

// Unique codes of persons, for the validation tests.
class TPersonSchema : public TkwDataSchema
{
public:
    TPersonSchema()
    {
        TkwTableDef *table = AddTableDef(QStringLiteral("T_Person"));
        table->AddFieldDef(QStringLiteral("C_Code"), QStringLiteral("Code"), TFieldType::ftString, false, 10);
        table->AddUniqueDef(QStringLiteral("C_Code"));
    }
};

} // namespace

QAB_DEFINE_DOMAIN_CLASS_WITH(TCodedPerson, TPerson, TStudentClass)
QAB_DEFINE_DOMAIN_CLASS_WITH(TViewedPerson, TPerson, TViewedPersonClass)

namespace {

class DataMapperTest : public PersistenceTest
{
protected:
    void TearDown() override
    {
        TkwUiServices::Register(nullptr);
        TkwDataSchema::RegisterSoleClass(nullptr);
        TBusyBoxMapper::Proc = nullptr;
        TScriptedHolderMapper::Answers.clear();
        TLostCommitMapper::Server = nullptr;
        PersistenceTest::TearDown();
    }

    std::unique_ptr<TPerson> NewPerson(const QString &AName)
    {
        std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>();
        person->SetName(AName);
        return person;
    }

    int SavedPerson(const QString &AName)
    {
        std::unique_ptr<TPerson> person = NewPerson(AName);
        person->Save();
        return person->GetKey();
    }

    QVariant NameOf(int AKey)
    {
        return Scalar(QStringLiteral("SELECT C_Name FROM T_Person WHERE C_ID = %1").arg(AKey));
    }

    qint64 GeneratorValue()
    {
        return Scalar(QStringLiteral("SELECT GEN_ID(G_Person_ID, 0) FROM RDB$DATABASE")).toLongLong();
    }

    // The values a save of unknown outcome leaves the object with: those
    // its insert wrote.
    static QList<Variant> ValuesOf(const TPerson &APerson)
    {
        return TDataSetUtils::CurrentValues(APerson.DataHolder()->DataSet());
    }

    // The object is as the user left it: new, modified and editable.
    static void ExpectUnsaved(const TPerson &APerson)
    {
        EXPECT_TRUE(APerson.IsNew());
        EXPECT_TRUE(APerson.GetModified());
        const TDataSetState state = APerson.DataHolder()->DataSet()->State();
        EXPECT_TRUE(state == TDataSetState::dsInsert || state == TDataSetState::dsEdit);
    }
};

// --- loading and writing, offline and online holders ------------------------

struct TStorageCase
{
    const char *Name;
    bool Online;
    friend void PrintTo(const TStorageCase &c, std::ostream *os) { *os << c.Name; }
};

class DataMapperStorageTest : public DataMapperTest, public ::testing::WithParamInterface<TStorageCase>
{
};

TEST_P(DataMapperStorageTest, InsertDrawsKeyFromGeneratorThenUpdateRewritesRow)
{
    const bool online = GetParam().Online;
    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>(NullID, online);
    person->SetName(QStringLiteral("Ann"));
    person->SetCode(QStringLiteral("A1"));
    person->Save();

    ASSERT_FALSE(person->IsNew());
    EXPECT_EQ(person->GetKey(), GeneratorValue());
    EXPECT_EQ(person->PreGeneratedKey(), NullID);
    EXPECT_FALSE(person->GetModified());
    EXPECT_NE(person->DataHolder()->DataSet()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(NameOf(person->GetKey()).toString(), QStringLiteral("Ann"));

    person->SetName(QStringLiteral("Anna"));
    person->Save();
    EXPECT_EQ(NameOf(person->GetKey()).toString(), QStringLiteral("Anna"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Code FROM T_Person")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
    EXPECT_FALSE(person->GetModified());
}

TEST_P(DataMapperStorageTest, LoadedByKeyThenUpdated)
{
    const int key = SavedPerson(QStringLiteral("Bob"));
    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>(key, GetParam().Online);
    ASSERT_FALSE(person->IsNew());
    EXPECT_EQ(person->GetName(), QStringLiteral("Bob"));
    EXPECT_EQ(person->DataHolder()->DataSet()->State(), TDataSetState::dsEdit);

    person->SetEmail(QStringLiteral("bob@example.org"));
    person->SetBirthday(NullDateTime);
    person->Save();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Email FROM T_Person WHERE C_ID = %1").arg(key)).toString(),
              QStringLiteral("bob@example.org"));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_Birthday FROM T_Person WHERE C_ID = %1").arg(key)).isNull());
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
}

TEST_P(DataMapperStorageTest, AbsentKeyGivesNewObject)
{
    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>(4711, GetParam().Online);
    EXPECT_TRUE(person->IsNew());
    EXPECT_TRUE(person->FieldByName(QStringLiteral("C_ID"))->IsNull());
    EXPECT_EQ(person->DataHolder()->DataSet()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(person->InitNewObjectCount, 1);

    person->SetName(QStringLiteral("Carl"));
    person->Save();
    EXPECT_EQ(NameOf(person->GetKey()).toString(), QStringLiteral("Carl"));
}

INSTANTIATE_TEST_SUITE_P(Holders, DataMapperStorageTest,
                         ::testing::Values(TStorageCase{"Offline", false}, TStorageCase{"Online", true}),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// --- an update writes what changed since the row was read -------------------

struct TChangedFieldsCase
{
    const char *Name;
    bool Online;
    bool ThroughView;  // read from another table than the one written
    friend void PrintTo(const TChangedFieldsCase &c, std::ostream *os) { *os << c.Name; }
};

class DataMapperChangedFieldsTest : public DataMapperTest, public ::testing::WithParamInterface<TChangedFieldsCase>
{
protected:
    std::unique_ptr<TPerson> Load(int AKey)
    {
        if (GetParam().ThroughView)
            return TDomainObject::New<TViewedPerson>(AKey, GetParam().Online);
        return TDomainObject::New<TPerson>(AKey, GetParam().Online);
    }
    QString Column(int AKey, const QString &AColumn)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_Person WHERE C_ID = %2").arg(AColumn).arg(AKey)).toString();
    }
};

TEST_P(DataMapperChangedFieldsTest, ChangesMadeMeanwhileToOtherColumnsStay)
{
    std::unique_ptr<TPerson> first = NewPerson(QStringLiteral("Gus"));
    first->SetCode(QStringLiteral("G1"));
    first->Save();
    const int key = first->GetKey();
    std::unique_ptr<TPerson> person = Load(key);
    // Someone else changes other columns after the object was read.
    Exec(QStringLiteral("UPDATE T_Person SET C_Code = 'G2', C_Email = 'gus@example.org' WHERE C_ID = %1").arg(key));

    person->SetName(QStringLiteral("Gustav"));
    person->Save();
    EXPECT_EQ(Column(key, QStringLiteral("C_Name")), QStringLiteral("Gustav"));
    EXPECT_EQ(Column(key, QStringLiteral("C_Code")), QStringLiteral("G2"));
    EXPECT_EQ(Column(key, QStringLiteral("C_Email")), QStringLiteral("gus@example.org"));

    // The name written before is not written again with the next change.
    Exec(QStringLiteral("UPDATE T_Person SET C_Name = 'Gustavo' WHERE C_ID = %1").arg(key));
    person->SetEmail(QStringLiteral("gustav@example.org"));
    person->Save();
    EXPECT_EQ(Column(key, QStringLiteral("C_Name")), QStringLiteral("Gustavo"));
    EXPECT_EQ(Column(key, QStringLiteral("C_Email")), QStringLiteral("gustav@example.org"));

    // A column both changed: the later save wins; nothing changed: nothing written.
    Exec(QStringLiteral("UPDATE T_Person SET C_Code = 'G3' WHERE C_ID = %1").arg(key));
    person->SetCode(QStringLiteral("G4"));
    person->Save();
    EXPECT_EQ(Column(key, QStringLiteral("C_Code")), QStringLiteral("G4"));
    Exec(QStringLiteral("UPDATE T_Person SET C_Code = 'G5', C_Name = 'Gus' WHERE C_ID = %1").arg(key));
    person->Save();
    EXPECT_EQ(Column(key, QStringLiteral("C_Code")), QStringLiteral("G5"));
    EXPECT_EQ(Column(key, QStringLiteral("C_Name")), QStringLiteral("Gus"));
    EXPECT_FALSE(person->GetModified());
}

TEST_P(DataMapperChangedFieldsTest, AClearedColumnIsWrittenAsNull)
{
    std::unique_ptr<TPerson> first = NewPerson(QStringLiteral("Hal"));
    first->SetEmail(QStringLiteral("hal@example.org"));
    first->SetBirthday(45000.5);
    first->Save();
    std::unique_ptr<TPerson> person = Load(first->GetKey());
    person->SetBirthday(NullDateTime);
    person->Save();
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_Birthday FROM T_Person WHERE C_ID = %1").arg(first->GetKey())).isNull());
    EXPECT_EQ(Column(first->GetKey(), QStringLiteral("C_Email")), QStringLiteral("hal@example.org"));
}

TEST_P(DataMapperChangedFieldsTest, ANewObjectSavedTwiceKeepsChangesMadeMeanwhile)
{
    std::unique_ptr<TPerson> person = Load(NullID);
    person->SetName(QStringLiteral("Ida"));
    person->Save();
    const int key = person->GetKey();
    Exec(QStringLiteral("UPDATE T_Person SET C_Code = 'I1' WHERE C_ID = %1").arg(key));
    person->SetEmail(QStringLiteral("ida@example.org"));
    person->Save();
    EXPECT_EQ(Column(key, QStringLiteral("C_Code")), QStringLiteral("I1"));
    Exec(QStringLiteral("UPDATE T_Person SET C_Code = 'I2' WHERE C_ID = %1").arg(key));
    person->SetName(QStringLiteral("Idun"));
    person->Save();
    EXPECT_EQ(Column(key, QStringLiteral("C_Code")), QStringLiteral("I2"));
    EXPECT_EQ(Column(key, QStringLiteral("C_Name")), QStringLiteral("Idun"));
    EXPECT_EQ(Column(key, QStringLiteral("C_Email")), QStringLiteral("ida@example.org"));
}

INSTANTIATE_TEST_SUITE_P(Holders, DataMapperChangedFieldsTest,
                         ::testing::Values(TChangedFieldsCase{"Offline", false, false},
                                           TChangedFieldsCase{"Online", true, false},
                                           TChangedFieldsCase{"OfflineThroughView", false, true}),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(DataMapperTest, StoredFormIsWrittenAndUndoneAfterEveryWrite)
{
    std::unique_ptr<TCodedPerson> person = TDomainObject::New<TCodedPerson>();
    person->SetCode(QStringLiteral("ab"));
    person->Save();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Code FROM T_Person")).toString(), QStringLiteral("AB"));
    EXPECT_EQ(person->Code(), QStringLiteral("ab"));

    person->SetCode(QStringLiteral("cd"));
    person->Save();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Code FROM T_Person")).toString(), QStringLiteral("CD"));
    EXPECT_EQ(person->Code(), QStringLiteral("cd"));

    // A failed insert (duplicate key) leaves the in-memory form too.
    std::unique_ptr<TCodedPerson> other = TDomainObject::New<TCodedPerson>();
    other->SetCode(QStringLiteral("ef"));
    other->SetPreGeneratedKey(person->GetKey());
    EXPECT_ANY_THROW(other->Save());
    EXPECT_EQ(other->Code(), QStringLiteral("ef"));
}

TEST_F(DataMapperTest, PreGeneratedKeyIsUsedAndCleared)
{
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Dora"));
    person->SetPreGeneratedKey(500);
    person->Save();
    EXPECT_EQ(person->GetKey(), 500);
    EXPECT_EQ(person->PreGeneratedKey(), NullID);
    EXPECT_EQ(NameOf(500).toString(), QStringLiteral("Dora"));
    EXPECT_EQ(GeneratorValue(), 0);  // nothing drawn
}

TEST_F(DataMapperTest, DeleteRemovesRow)
{
    const int keep = SavedPerson(QStringLiteral("Keep"));
    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>(SavedPerson(QStringLiteral("Gone")));
    person->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
    EXPECT_EQ(NameOf(keep).toString(), QStringLiteral("Keep"));
}

TEST_F(DataMapperTest, UpdateOfRowDeletedMeanwhileFailsAndRollsBack)
{
    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>(SavedPerson(QStringLiteral("Eve")));
    Exec(QStringLiteral("DELETE FROM T_Person"));
    person->SetName(QStringLiteral("Eva"));
    try {
        person->Save();
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), TkwRSStore::Sole()->RecordHasDeletedByOtherUser());
    }
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_TRUE(person->GetModified());
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 0);
}

// --- failures: rolled back to the save's own save point ----------------------

TEST_F(DataMapperTest, FailingSaveInsideOuterTransactionUndoesOnlyItself)
{
    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TFailAfterWriteMapper>());
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Fay"));
    person->SetPreGeneratedKey(77);

    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Text (C_ID, C_Text) VALUES (1, 'outer')"));
    EXPECT_THROW(person->Save(), EInvalidOperation);
    EXPECT_TRUE(FConn->InTransaction());  // the outer transaction lives on
    FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Text (C_ID, C_Text) VALUES (2, 'outer')"));
    FConn->CommitTrans();

    EXPECT_EQ(Count(QStringLiteral("T_Text")), 2);
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 0);
    ExpectUnsaved(*person);
    EXPECT_EQ(person->PreGeneratedKey(), 77);  // kept for the next attempt

    // Corrected, the same object saves with the same key.
    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TTestDataMapper>());
    person->Save();
    EXPECT_EQ(person->GetKey(), 77);
    EXPECT_EQ(NameOf(77).toString(), QStringLiteral("Fay"));
}

TEST_F(DataMapperTest, SaveInsideOuterTransactionIsUndoneWithIt)
{
    FConn->BeginTrans();
    const int key = SavedPerson(QStringLiteral("Gil"));
    EXPECT_TRUE(FConn->InTransaction());
    FConn->RollbackTrans();
    EXPECT_TRUE(NameOf(key).isNull());
}

TEST_F(DataMapperTest, ConstraintViolationRollsBackAndKeepsObjectNew)
{
    SavedPerson(QStringLiteral("First"));
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Second"));
    person->SetPreGeneratedKey(static_cast<int>(GeneratorValue()));  // the key of the first one

    EXPECT_ANY_THROW(person->Save());
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
    ExpectUnsaved(*person);

    person->SetPreGeneratedKey(NullID);
    person->Save();
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 2);
}

// --- keys given again by a generator that lost steps ------------------------

// Keeps the texts of the boxes shown; a box with a procedure runs it.
class TShownBoxes : public IkwUiServices
{
public:
    int KwMessageDlgWithAutoExec(QObject *, const QString &AMsg, TMsgDlgType, const TkwMessageFormProc &AProc,
                                 TMsgDlgButtons) override
    {
        Messages << AMsg;
        if (AProc)
            AProc(&Form);
        return mrOk;
    }
    int KwMessageDlgWithDontShowAgain(QObject *, const QString &, TMsgDlgType, bool &, TMsgDlgButtons) override
    {
        return mrNone;
    }
    void SetOwnerOfShowingMessageBox(QWidget *) override {}

    QStringList Messages;
    TFakeMessageForm Form;
};

// A server that went down may lose its generator's last steps: the keys it
// gives next may be held by rows saved meanwhile. The key drawn for a new
// object is drawn again until it is free; the rows that hold the others stay
// as they are.
TEST_P(DataMapperStorageTest, AKeyDrawnThatRowsHoldAlreadyIsDrawnAgain)
{
    const qint64 next = GeneratorValue() + 1;
    Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name) VALUES (%1, 'Held')").arg(next));
    Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name) VALUES (%1, 'Held too')").arg(next + 1));
    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>(NullID, GetParam().Online);
    person->SetName(QStringLiteral("New"));
    person->Save();

    EXPECT_EQ(person->GetKey(), next + 2);
    EXPECT_FALSE(person->GetModified());
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_EQ(NameOf(next).toString(), QStringLiteral("Held"));
    EXPECT_EQ(NameOf(next + 1).toString(), QStringLiteral("Held too"));
    EXPECT_EQ(NameOf(next + 2).toString(), QStringLiteral("New"));
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 3);

    // Saved again, it is the same row.
    person->SetName(QStringLiteral("Renamed"));
    person->Save();
    EXPECT_EQ(NameOf(next + 2).toString(), QStringLiteral("Renamed"));
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 3);
}

// A new object keeps the key of a save whose commit met a lost connection
// when nobody could tell whether the commit reached the server. Saved again,
// it is looked up first: a row under the key that holds what that save
// wrote (this class has nothing else to be told by) is its earlier save,
// which makes the object that stored record and tells the person; no row,
// and a new key is drawn.
struct TKeptKeyCase
{
    const char *Name;
    bool Stored;  // the earlier save reached the file
    friend void PrintTo(const TKeptKeyCase &c, std::ostream *os) { *os << c.Name; }
};

class DataMapperKeptKeyTest : public DataMapperTest, public ::testing::WithParamInterface<TKeptKeyCase>
{
};

TEST_P(DataMapperKeptKeyTest, TheKeyOfASaveOfUnknownOutcomeIsLookedUpFirst)
{
    const bool stored = GetParam().Stored;
    TShownBoxes boxes;
    TkwUiServices::Register(&boxes);
    const int kept = static_cast<int>(GeneratorValue()) + 50;
    if (stored)
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Age) VALUES (%1, 'Ida', 0)").arg(kept));
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Ida"));
    person->KeepKeyOfUnknownSave(kept);
    person->KeepValuesAfterUnknownSave(ValuesOf(*person));
    ASSERT_TRUE(person->PreGeneratedKeyMayBeStored());
    person->Save();

    EXPECT_FALSE(person->IsNew());
    EXPECT_FALSE(person->GetModified());
    EXPECT_EQ(person->PreGeneratedKey(), NullID);
    EXPECT_FALSE(person->PreGeneratedKeyMayBeStored());
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
    if (stored) {
        EXPECT_EQ(person->GetKey(), kept);
        EXPECT_EQ(boxes.Messages, QStringList{TkwRSStore::Sole()->DBReconnectedRecordSaved()});
    } else {
        EXPECT_EQ(person->GetKey(), GeneratorValue());
        EXPECT_NE(person->GetKey(), kept);
        EXPECT_TRUE(boxes.Messages.isEmpty()) << boxes.Messages.join(u'|').toStdString();
    }
    EXPECT_EQ(NameOf(person->GetKey()).toString(), QStringLiteral("Ida"));

    // A change is written to that row.
    person->SetName(QStringLiteral("Ida B."));
    person->Save();
    EXPECT_EQ(NameOf(person->GetKey()).toString(), QStringLiteral("Ida B."));
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, DataMapperKeptKeyTest,
                         ::testing::Values(TKeptKeyCase{"Stored", true}, TKeptKeyCase{"NotStored", false}),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// Found stored under its kept key, the object is that record: the save
// writes, as an update, what the person changed after the save of unknown
// outcome (known from the values that save left) over the row as the file
// holds it, so that another user's change since of a value the person left
// alone stays, and a save with nothing changed since writes nothing. When
// those values are not known, every value the person has counts as his.
// (The row is told as the object's as a record type with a GUID tells it:
// this class's row, changed since, could not be told from another record's.)
struct TFoundUnderKeptKeyCase
{
    const char *Name;
    bool ValuesKnown;   // the values the save of unknown outcome left
    bool RenamedSince;  // the person changed the name after that save
    const char *StoredName;
    const char *StoredEmail;
    friend void PrintTo(const TFoundUnderKeptKeyCase &c, std::ostream *os) { *os << c.Name; }
};

class DataMapperFoundUnderKeptKeyTest : public DataMapperTest,
                                        public ::testing::WithParamInterface<TFoundUnderKeptKeyCase>
{
};

TEST_P(DataMapperFoundUnderKeptKeyTest, TheSaveWritesWhatThePersonChangedSince)
{
    const TFoundUnderKeptKeyCase &row = GetParam();
    TShownBoxes boxes;
    TkwUiServices::Register(&boxes);
    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TScriptedHolderMapper>());
    TScriptedHolderMapper::Answers = {TScriptedHolderMapper::THolder::khThisObject};
    const int kept = static_cast<int>(GeneratorValue()) + 50;
    // What the save of unknown outcome wrote, and another user's change of
    // the e-mail address since.
    Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Email) VALUES (%1, 'Ida', 'ida@one')").arg(kept));
    Exec(QStringLiteral("UPDATE T_Person SET C_Email = 'ida@other' WHERE C_ID = %1").arg(kept));
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Ida"));
    person->SetEmail(QStringLiteral("ida@one"));
    person->KeepKeyOfUnknownSave(kept);
    if (row.ValuesKnown)
        person->KeepValuesAfterUnknownSave(TDataSetUtils::CurrentValues(person->DataHolder()->DataSet()));
    if (row.RenamedSince)
        person->SetName(QStringLiteral("Ida B."));
    person->Save();

    EXPECT_EQ(person->GetKey(), kept);
    EXPECT_FALSE(person->GetModified());
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
    EXPECT_EQ(NameOf(kept).toString(), QString::fromLatin1(row.StoredName));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Email FROM T_Person WHERE C_ID = %1").arg(kept)).toString(),
              QString::fromLatin1(row.StoredEmail));
    // The object shows what the file holds.
    EXPECT_EQ(person->GetName(), QString::fromLatin1(row.StoredName));
    EXPECT_EQ(person->Email(), QString::fromLatin1(row.StoredEmail));
    EXPECT_EQ(boxes.Messages, QStringList{TkwRSStore::Sole()->DBReconnectedRecordSaved()});

    // From now on it is saved as the stored record it is.
    boxes.Messages.clear();
    person->SetCode(QStringLiteral("I1"));
    person->Save();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Code FROM T_Person WHERE C_ID = %1").arg(kept)).toString(),
              QStringLiteral("I1"));
    EXPECT_EQ(NameOf(kept).toString(), QString::fromLatin1(row.StoredName));
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
    EXPECT_TRUE(boxes.Messages.isEmpty()) << boxes.Messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DataMapperFoundUnderKeptKeyTest,
    ::testing::Values(TFoundUnderKeptKeyCase{"RenamedSince", true, true, "Ida B.", "ida@other"},
                      TFoundUnderKeptKeyCase{"NothingChangedSince", true, false, "Ida", "ida@other"},
                      TFoundUnderKeptKeyCase{"ValuesNotKnown", false, true, "Ida B.", "ida@one"}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// The look-up before the save could not be read, and the insert under the
// kept key met the key of a row: looked up again, the row is the object's
// (that save stored it), and the save writes to it as the stored record; or
// another record's, and the object is saved under a new key. No key error
// reaches the person either way.
struct TKeyErrorUnderKeptKeyCase
{
    const char *Name;
    bool HeldByTheObject;
    friend void PrintTo(const TKeyErrorUnderKeptKeyCase &c, std::ostream *os) { *os << c.Name; }
};

class DataMapperKeyErrorUnderKeptKeyTest : public DataMapperTest,
                                           public ::testing::WithParamInterface<TKeyErrorUnderKeptKeyCase>
{
};

TEST_P(DataMapperKeyErrorUnderKeptKeyTest, TheKeyIsLookedUpAgainAndTheSaveIsMade)
{
    using TKeyHolder = TScriptedHolderMapper::THolder;
    const bool ours = GetParam().HeldByTheObject;
    TShownBoxes boxes;
    TkwUiServices::Register(&boxes);
    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TScriptedHolderMapper>());
    TScriptedHolderMapper::Answers = {TKeyHolder::khUnknown,
                                      ours ? TKeyHolder::khThisObject : TKeyHolder::khAnotherRecord};
    const int kept = static_cast<int>(GeneratorValue()) + 50;
    Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Age) VALUES (%1, '%2', 0)")
             .arg(kept)
             .arg(ours ? QStringLiteral("Ida") : QStringLiteral("Other")));
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Ida"));
    person->KeepKeyOfUnknownSave(kept);
    person->KeepValuesAfterUnknownSave(ValuesOf(*person));
    person->SetName(QStringLiteral("Ida B."));

    EXPECT_NO_THROW(person->Save());
    EXPECT_FALSE(person->IsNew());
    EXPECT_FALSE(person->GetModified());
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_EQ(NameOf(person->GetKey()).toString(), QStringLiteral("Ida B."));
    if (ours) {
        EXPECT_EQ(person->GetKey(), kept);
        EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
        EXPECT_EQ(boxes.Messages, QStringList{TkwRSStore::Sole()->DBReconnectedRecordSaved()});
    } else {
        EXPECT_NE(person->GetKey(), kept);
        EXPECT_EQ(NameOf(kept).toString(), QStringLiteral("Other"));
        EXPECT_EQ(Count(QStringLiteral("T_Person")), 2);
        EXPECT_TRUE(boxes.Messages.isEmpty()) << boxes.Messages.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, DataMapperKeyErrorUnderKeptKeyTest,
                         ::testing::Values(TKeyErrorUnderKeptKeyCase{"TheObject", true},
                                           TKeyErrorUnderKeptKeyCase{"AnotherRecord", false}),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// This class carries no GUID: its row under a key is told as the object's by
// the values its insert wrote. After a save of unknown outcome whose server
// went down and lost its generator's last steps, the key may be another
// user's record's. Wherever a row under the key would be counted as the
// object's (the look-up before the save, the look-up after an insert under
// the kept key failed, the look-up after a commit met a lost connection),
// that record is not taken as the object's: it keeps its values, and the
// object is stored under a new key. The object's own row is still found as
// it, and nothing is stored twice.
enum class TKeptKeyPlace { kpLookUpBefore, kpInsertFailed, kpAfterReconnect };

struct TRowUnderKeptKeyCase
{
    const char *Name;
    TKeptKeyPlace Place;
    bool OwnRow;  // the row under the key is the one the object's save wrote
    friend void PrintTo(const TRowUnderKeptKeyCase &c, std::ostream *os) { *os << c.Name; }
};

class DataMapperRowUnderKeptKeyTest : public DataMapperTest,
                                      public ::testing::WithParamInterface<TRowUnderKeptKeyCase>
{
protected:
    // The server went down before it wrote its generator's last step.
    void SetGeneratorBack() { Exec(QStringLiteral("SET GENERATOR G_Person_ID TO %1").arg(GeneratorValue() - 1)); }
    // Another user's program saves a new person under the generator's next key.
    void OtherSavesAPerson()
    {
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Age) VALUES (GEN_ID(G_Person_ID, 1), 'Bob', 0)"));
    }
    QVariant EmailOf(int AKey)
    {
        return Scalar(QStringLiteral("SELECT C_Email FROM T_Person WHERE C_ID = %1").arg(AKey));
    }
};

TEST_P(DataMapperRowUnderKeptKeyTest, AnotherRecordIsNotTakenAsTheObjectsAndItsOwnRowIs)
{
    using TKeyHolder = TScriptedHolderMapper::THolder;
    const TRowUnderKeptKeyCase &row = GetParam();
    TShownBoxes boxes;
    TkwUiServices::Register(&boxes);
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Ida"));
    int key = NullID;
    if (row.Place == TKeptKeyPlace::kpAfterReconnect) {
        // The server committed the insert, or went down without it and
        // another user's person took its key.
        const bool own = row.OwnRow;
        TLostCommitMapper::Server = [this, own](TkwConnectionBase *AConn) {
            if (own) {
                AConn->CommitTrans();
                return;
            }
            AConn->RollbackTrans();
            SetGeneratorBack();
            OtherSavesAPerson();
        };
        TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TLostCommitMapper>());
        try {
            person->Save();
        } catch (const EkwDBReconnectedOperationMayBeDone &e) {
            boxes.Messages << e.Message();
        }
        key = static_cast<int>(GeneratorValue());
        ASSERT_EQ(person->IsNew(), !row.OwnRow);
        EXPECT_EQ(person->IsNew() ? person->PreGeneratedKey() : person->GetKey(), key);
        TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TTestDataMapper>());
    } else {
        // The save of unknown outcome drew the key: the server stored it, or
        // went down without it and another user's person took the key.
        key = static_cast<int>(GeneratorValue()) + 1;
        if (row.OwnRow) {
            Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Age) VALUES (%1, 'Ida', 0)").arg(key));
            Exec(QStringLiteral("SET GENERATOR G_Person_ID TO %1").arg(key));
        } else {
            OtherSavesAPerson();
        }
        person->KeepKeyOfUnknownSave(key);
        person->KeepValuesAfterUnknownSave(ValuesOf(*person));
        if (row.Place == TKeptKeyPlace::kpInsertFailed) {
            // The look-up before the save cannot be read: the insert under
            // the kept key meets the row.
            TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TScriptedHolderMapper>());
            TScriptedHolderMapper::Answers = {TKeyHolder::khUnknown};
        }
    }
    // Typed after the save of unknown outcome.
    person->SetEmail(QStringLiteral("ida@after"));
    EXPECT_NO_THROW(person->Save());

    EXPECT_FALSE(person->IsNew());
    EXPECT_FALSE(person->GetModified());
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_EQ(NameOf(person->GetKey()).toString(), QStringLiteral("Ida"));
    EXPECT_EQ(EmailOf(person->GetKey()).toString(), QStringLiteral("ida@after"));
    if (row.OwnRow) {
        EXPECT_EQ(person->GetKey(), key);
        EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
        EXPECT_EQ(boxes.Messages, QStringList{TkwRSStore::Sole()->DBReconnectedRecordSaved()});
    } else {
        EXPECT_NE(person->GetKey(), key);
        EXPECT_EQ(NameOf(key).toString(), QStringLiteral("Bob"));
        EXPECT_TRUE(EmailOf(key).isNull()) << EmailOf(key).toString().toStdString();
        EXPECT_EQ(Count(QStringLiteral("T_Person")), 2);
        // Told that the first save may or may not have been stored, never
        // that it was.
        EXPECT_EQ(boxes.Messages, row.Place == TKeptKeyPlace::kpAfterReconnect
                                      ? QStringList{TkwRSStore::Sole()->DBReconnectedOperationMayBeDone()}
                                      : QStringList())
            << boxes.Messages.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, DataMapperRowUnderKeptKeyTest,
    ::testing::Values(TRowUnderKeptKeyCase{"LookUpBeforeAnotherRecord", TKeptKeyPlace::kpLookUpBefore, false},
                      TRowUnderKeptKeyCase{"LookUpBeforeOwnRow", TKeptKeyPlace::kpLookUpBefore, true},
                      TRowUnderKeptKeyCase{"InsertFailedAnotherRecord", TKeptKeyPlace::kpInsertFailed, false},
                      TRowUnderKeptKeyCase{"InsertFailedOwnRow", TKeptKeyPlace::kpInsertFailed, true},
                      TRowUnderKeptKeyCase{"AfterReconnectAnotherRecord", TKeptKeyPlace::kpAfterReconnect, false},
                      TRowUnderKeptKeyCase{"AfterReconnectOwnRow", TKeptKeyPlace::kpAfterReconnect, true}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(DataMapperTest, MissingKeyGeneratorIsClearError)
{
    TKeyGeneratorBase::RegisterSoleClass(nullptr);
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Hal"));
    try {
        person->Save();
        FAIL() << "no error";
    } catch (const EInvalidOperation &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("key generator"))) << e.what();
    }
    EXPECT_FALSE(FConn->InTransaction());
    ExpectUnsaved(*person);
}

TEST_F(DataMapperTest, MissingMapperClassIsClearError)
{
    TMapperRegistry::Clear();
    EXPECT_THROW(TDataMapper::GetDataMapper(TPerson::ClassType()), EInvalidOperation);
}

// --- the before-commit procedure --------------------------------------------

TEST_F(DataMapperTest, BeforeCommitProcRunsInsideBusyBoxBeforeCommit)
{
    TFakeUiServices ui;
    TkwUiServices::Register(&ui);
    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TBusyBoxMapper>());
    bool inTransaction = false;
    TBusyBoxMapper::Proc = [&] {
        inTransaction = FConn->InTransaction();
        FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Text (C_ID, C_Text) VALUES (1, 'attachment')"));
    };

    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Ida"));
    person->Save();

    EXPECT_EQ(ui.Messages, QStringList{TBusyBoxMapper::Message});
    EXPECT_EQ(ui.Type, mtInformation);
    EXPECT_EQ(ui.Buttons, 0u);
    EXPECT_TRUE(ui.Form.BusyCursor);
    EXPECT_EQ(ui.Form.ModalResult(), mrOk);
    EXPECT_TRUE(inTransaction);
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_EQ(Count(QStringLiteral("T_Text")), 1);
    EXPECT_EQ(NameOf(person->GetKey()).toString(), QStringLiteral("Ida"));
}

TEST_F(DataMapperTest, BeforeCommitProcRunsWithoutWindowLayer)
{
    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TBusyBoxMapper>());
    int calls = 0;
    TBusyBoxMapper::Proc = [&] { ++calls; };
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Jon"));
    person->Save();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);
}

TEST_F(DataMapperTest, FailingBeforeCommitProcClosesBoxAndRollsBack)
{
    for (bool withUi : {true, false}) {
        SCOPED_TRACE(withUi ? "with window layer" : "without window layer");
        TFakeUiServices ui;
        TkwUiServices::Register(withUi ? &ui : nullptr);
        TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TBusyBoxMapper>());
        TBusyBoxMapper::Proc = [&] {
            FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Text (C_ID, C_Text) VALUES (1, 'x')"));
            throw EConvertError(QStringLiteral("bad attachment"));
        };

        std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Kim"));
        EXPECT_THROW(person->Save(), EConvertError);
        if (withUi) {
            EXPECT_NE(ui.Form.ModalResult(), mrNone);  // the box was closed
        }
        EXPECT_FALSE(FConn->InTransaction());
        EXPECT_EQ(Count(QStringLiteral("T_Text")), 0);
        EXPECT_EQ(Count(QStringLiteral("T_Person")), 0);
        ExpectUnsaved(*person);
        TkwUiServices::Register(nullptr);
    }
}

// --- validation and deletion checks -------------------------------------------

TEST_F(DataMapperTest, CheckForSaveWithoutSchemaPasses)
{
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Lea"));
    person->DataHolder()->Post();  // DoBeforeSave puts it back into edit state
    EXPECT_NO_THROW(person->CheckForSave());
    EXPECT_EQ(person->DataHolder()->DataSet()->State(), TDataSetState::dsEdit);
}

TEST_F(DataMapperTest, CheckForSaveAsksSchemaWithFinderOnObjectTable)
{
    TkwDataSchema::RegisterSoleClass(DataSchemaClassOf<TPersonSchema>());
    std::unique_ptr<TPerson> first = NewPerson(QStringLiteral("Max"));
    first->SetCode(QStringLiteral("X1"));
    EXPECT_NO_THROW(first->CheckForSave());
    first->Save();
    EXPECT_NO_THROW(first->CheckForSave());  // its own row does not count

    std::unique_ptr<TPerson> second = NewPerson(QStringLiteral("Mia"));
    second->SetCode(QStringLiteral("X1"));
    EXPECT_THROW(second->CheckForSave(), EkwDupFieldValueException);
    second->SetCode(QStringLiteral("X2"));
    EXPECT_NO_THROW(second->CheckForSave());
}

TEST_F(DataMapperTest, CanDeleteAnswersWhetherCheckForDeleteRaises)
{
    std::unique_ptr<TPerson> person = NewPerson(QStringLiteral("Ned"));
    EXPECT_TRUE(TDataMapper::GetDataMapper(TPerson::ClassType())->CanDelete(person.get()));
    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TNoDeleteMapper>());
    EXPECT_FALSE(TDataMapper::GetDataMapper(TPerson::ClassType())->CanDelete(person.get()));
}

// --- copying a row between holders ------------------------------------------

struct TCopyCase
{
    const char *Name;
    QVariant Source;    // C_Name of the source row
    QVariant Dest;      // C_Name of the destination row before the copy
    bool Written;       // the destination field is written
    friend void PrintTo(const TCopyCase &c, std::ostream *os) { *os << c.Name; }
};

struct TWriteCounter
{
    int Writes = 0;
    void Changed(TField *) { ++Writes; }
};

class DataMapperCopyTest : public DataMapperTest, public ::testing::WithParamInterface<TCopyCase>
{
protected:
    // Copies a row of T_Person into ADest and answers how often the
    // destination's C_Name was written.
    int CopyInto(const IDataSetSourcePtr &ADest)
    {
        const TCopyCase &c = GetParam();
        IDataSetSourcePtr source = FConn->CreateDataHolder(QStringLiteral("T_Person"), false);
        source->Insert();
        source->FieldByName(u"C_ID")->SetAsInteger(3);
        source->FieldByName(u"C_Name")->SetValue(c.Source);
        ADest->Insert();
        ADest->FieldByName(u"C_Name")->SetValue(c.Dest);
        TWriteCounter counter;
        ADest->FieldByName(u"C_Name")->SetOnChange(TFieldNotifyEvent(&counter, &TWriteCounter::Changed));
        TDataMapper::CopyDataHolder(source, ADest);
        EXPECT_EQ(ADest->FieldByName(u"C_ID")->AsInteger(), 3);
        EXPECT_EQ(ADest->FieldByName(u"C_Name")->IsNull(), c.Source.isNull());
        if (!c.Source.isNull()) {
            EXPECT_EQ(ADest->FieldByName(u"C_Name")->AsString(), c.Source.toString());
        }
        ADest->FieldByName(u"C_Name")->SetOnChange(TFieldNotifyEvent());
        return counter.Writes;
    }
};

TEST_P(DataMapperCopyTest, ByPositionWhenFieldCountsMatch)
{
    const int writes = CopyInto(FConn->CreateDataHolder(QStringLiteral("T_Person"), false));
    EXPECT_EQ(writes > 0, GetParam().Written);
}

TEST_P(DataMapperCopyTest, ByNameWhenFieldCountsDiffer)
{
    const int writes = CopyInto(FConn->ExecuteOffline(QStringLiteral("SELECT C_Name, C_ID FROM T_Person")));
    EXPECT_EQ(writes > 0, GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DataMapperCopyTest,
    ::testing::Values(TCopyCase{"Differs", QStringLiteral("New"), QStringLiteral("Old"), true},
                      TCopyCase{"Same", QStringLiteral("Same"), QStringLiteral("Same"), false},
                      TCopyCase{"IntoNull", QStringLiteral("New"), QVariant(), true},
                      TCopyCase{"NullClears", QVariant(), QStringLiteral("Old"), true}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

} // namespace
