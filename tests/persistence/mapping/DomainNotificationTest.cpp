/*
 * Checks that the domain notification manager tells registered observers about inserted, updated
 * and deleted domain objects, changed deleted flags and deleted records, and only those observers
 * registered for exactly the class involved. TRecordingObserver turns each call into a text entry
 * and can run a hook inside the call, which tests use to query the database, change registrations
 * mid-announcement or throw. The fixture's Observe registers one observer for all five
 * notifications on the manager from Sole() and notes the pair, and TearDown removes every noted
 * registration before the base teardown.
 */
#include "tests/persistence/PersistenceTest.h"
#include "tests/persistence/TestDomainClasses.h"

#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/dataset/Field.h"

#include <QtCore/QStringList>

#include <functional>

namespace {

// Records what it is told as "Kind:Class:Name" (or "Kind:Class:keys").
// OnCall runs inside every call, after the recording.
class TRecordingObserver : public IDomainObserver, public IDomainObserverEx
{
public:
    // Tag is what this observer writes to a shared Log, so the calls of several observers can be
    // read in order as one string such as "abc".
    explicit TRecordingObserver(QString ATag = QString()) : Tag(std::move(ATag)) {}

    void DomainInserted(TDomainObject *AObject) override { Record(QStringLiteral("Inserted"), AObject); }
    void DomainUpdated(TDomainObject *AObject) override { Record(QStringLiteral("Updated"), AObject); }
    void DomainDeleted(TDomainObject *AObject) override { Record(QStringLiteral("Deleted"), AObject); }
    // The kind is "Flag1" when the new flag is set and "Flag0" when it is cleared, so a call for
    // keys {6} set to true reads "Flag1:TPerson:6".
    void DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys, bool ANewDeletedFlag) override
    {
        RecordKeys(QStringLiteral("Flag%1").arg(ANewDeletedFlag ? 1 : 0), ADomainClass, AKeys);
    }
    // Reported as "Records" with the keys in the given order joined by commas, so keys {4, 5} give
    // "Records:TStudent:4,5" and an empty list leaves nothing after the last colon.
    void RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys) override
    {
        RecordKeys(QStringLiteral("Records"), ADomainClass, AKeys);
    }

    QString Tag;
    // Entries of this observer only, in call order; tests compare either the whole list or just
    // its size.
    QStringList Calls;
    QStringList *Log = nullptr;  // a log shared by several observers
    // Hook set per test; it gets the announced object, or nullptr for the key-based calls, so a
    // hook that dereferences its argument must only meet object announcements.
    std::function<void(TDomainObject *)> OnCall;

private:
    // Every call, of any kind, adds one entry here and one tag to Log when Log is set.
    void Add(const QString &ACall)
    {
        Calls << ACall;
        if (Log)
            *Log << Tag;
    }
    // The name is read when the call happens, so later renames do not change what was recorded;
    // the hook runs after the entry is stored, so the entry stays even if the hook throws.
    void Record(const QString &AKind, TDomainObject *AObject)
    {
        Add(AKind + u':' + AObject->DomainClassType().ClassName() + u':' + AObject->GetName());
        if (OnCall)
            OnCall(AObject);
    }
    // Hands the hook nullptr, as there is no object behind a list of keys.
    void RecordKeys(const QString &AKind, const TDomainClass &AClass, const QList<int> &AKeys)
    {
        QStringList keys;
        for (int key : AKeys)
            keys << QString::number(key);
        Add(AKind + u':' + AClass.ClassName() + u':' + keys.join(u','));
        if (OnCall)
            OnCall(nullptr);
    }
};

// Every test here registers with and calls this one manager, which is why TearDown has to undo the
// registrations.
TDomainNotificationMgr &Mgr()
{
    return TDomainNotificationMgr::Sole();
}

// Registers observers for the three object announcements and removes every
// registration it made when the test ends.
class DomainNotificationTest : public PersistenceTest
{
protected:
    // Registrations hold the addresses of observers that live on the test's stack, so each noted
    // pair is removed from all five lists before those observers go away.
    void TearDown() override
    {
        for (const auto &[observer, subject] : FRegistered) {
            Mgr().RemoveInsertNotification(observer, *subject);
            Mgr().RemoveUpdateNotification(observer, *subject);
            Mgr().RemoveDeleteNotification(observer, *subject);
            Mgr().RemoveDeletedFlagChangedNotification(observer, *subject);
            Mgr().RemoveRecordDeletedNotification(observer, *subject);
        }
        PersistenceTest::TearDown();
    }

    // The last argument true adds the registration; the RecordDeleted call with false in a later
    // test removes one.
    void Observe(TRecordingObserver &AObserver, const TDomainClass &ASubject)
    {
        Mgr().InsertNotification(&AObserver, ASubject, true);
        Mgr().UpdateNotification(&AObserver, ASubject, true);
        Mgr().DeleteNotification(&AObserver, ASubject, true);
        Mgr().DeletedFlagChangedNotification(&AObserver, ASubject, true);
        Mgr().RecordDeletedNotification(&AObserver, ASubject, true);
        // Noted once per call, so TearDown later removes whatever this call added.
        FRegistered.append({&AObserver, &ASubject});
    }

    // Saving a new object announces an insert, so this both creates a row and triggers Inserted
    // for any observer of T.
    template <class T>
    std::unique_ptr<T> NewSaved(const QString &AName)
    {
        std::unique_ptr<T> object = TDomainObject::New<T>();
        object->SetName(AName);
        object->Save();
        return object;
    }

    // Also read by one hook to see whether a second observer has been added yet.
    QList<std::pair<TRecordingObserver *, const TDomainClass *>> FRegistered;
};

TEST_F(DomainNotificationTest, InsertUpdateDeleteAreAnnouncedAfterCommit)
{
    TRecordingObserver observer;
    Observe(observer, TPerson::ClassType());
    QStringList seen;
    // Runs inside each of the three announcements; the query by key shows what the table holds at
    // that moment.
    observer.OnCall = [&](TDomainObject *AObject) {
        // The write is committed and visible to others; the flag is cleared.
        const QVariant stored =
            Scalar(QStringLiteral("SELECT C_Name FROM T_Person WHERE C_ID = %1").arg(AObject->GetKey()));
        // An empty result prints as "-", which is what the deletion announcement sees because the
        // row is already gone.
        seen << QStringLiteral("%1 tx=%2 modified=%3")
                    .arg(stored.isNull() ? QStringLiteral("-") : stored.toString())
                    .arg(FConn->InTransaction())
                    .arg(AObject->GetModified());
    };

    // The same object is saved twice and then deleted: the first Save inserts, the second updates
    // and Delete removes, giving one announcement of each kind.
    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>();
    person->SetName(QStringLiteral("Ann"));
    person->Save();
    person->SetName(QStringLiteral("Anna"));
    person->Save();
    person->Delete();

    EXPECT_EQ(observer.Calls, (QStringList{QStringLiteral("Inserted:TPerson:Ann"), QStringLiteral("Updated:TPerson:Anna"),
                                           QStringLiteral("Deleted:TPerson:Anna")}));
    // All three show no open transaction and a cleared modified flag; the deletion entry still
    // carries the name Anna from the object while the table no longer has the row.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Ann tx=0 modified=0"), QStringLiteral("Anna tx=0 modified=0"),
                                 QStringLiteral("- tx=0 modified=0")}));
}

TEST_F(DomainNotificationTest, SecondConnectionSeesRowWhenTold)
{
    // A separate connection on the same database file; it can only count the new row if the insert
    // is already committed when the observer runs.
    TkwFIBConnection other(true);
    other.Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
    TRecordingObserver observer;
    Observe(observer, TPerson::ClassType());
    // Stays -1 if the hook never ran, so a missing announcement and a zero count fail differently.
    int seenByOther = -1;
    observer.OnCall = [&](TDomainObject *) {
        IDataSetSourcePtr rows = other.ExecuteReader(QStringLiteral("SELECT COUNT(*) FROM T_Person"));
        seenByOther = rows->DataSet()->Fields().Field(0)->AsInteger();
    };
    NewSaved<TPerson>(QStringLiteral("Bea"));
    EXPECT_EQ(seenByOther, 1);
    other.Close();
}

TEST_F(DomainNotificationTest, FailedSaveAnnouncesNothing)
{
    TRecordingObserver observer;
    Observe(observer, TPerson::ClassType());
    TKeyGeneratorBase::RegisterSoleClass(nullptr);  // the insert fails
    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>();
    person->SetName(QStringLiteral("Cid"));
    EXPECT_ANY_THROW(person->Save());
    // No announcement is made for a save that throws.
    EXPECT_TRUE(observer.Calls.isEmpty());
}

// Registration is by class: students hears only TStudent, persons only TPerson, and the TPet
// insert reaches neither.
TEST_F(DomainNotificationTest, OnlyExactClassIsTold)
{
    TRecordingObserver persons(QStringLiteral("persons"));
    TRecordingObserver students(QStringLiteral("students"));
    Observe(persons, TPerson::ClassType());
    Observe(students, TStudent::ClassType());

    NewSaved<TStudent>(QStringLiteral("Stu"));
    NewSaved<TPet>(QStringLiteral("Rex"));
    // Called on the manager directly, without any save, to check that the key-based announcements
    // are also matched by class.
    Mgr().RecordDeleted(TStudent::ClassType(), {4, 5});
    Mgr().DeletedFlagChanged(TPerson::ClassType(), {6}, true);

    EXPECT_EQ(students.Calls, (QStringList{QStringLiteral("Inserted:TStudent:Stu"),
                                           QStringLiteral("Records:TStudent:4,5")}));
    // persons hears neither the TStudent insert nor the TStudent record deletion.
    EXPECT_EQ(persons.Calls, QStringList{QStringLiteral("Flag1:TPerson:6")});
}

// Registering Insert and RecordDeleted a second time does not double the calls: the save and the
// record deletion give 2 entries, not 4.
TEST_F(DomainNotificationTest, DuplicateRegistrationGivesOneCallAndOneRemovalStopsIt)
{
    TRecordingObserver observer;
    Observe(observer, TPerson::ClassType());
    Mgr().InsertNotification(&observer, TPerson::ClassType(), true);
    Mgr().RecordDeletedNotification(&observer, TPerson::ClassType(), true);

    NewSaved<TPerson>(QStringLiteral("Dan"));
    Mgr().RecordDeleted(TPerson::ClassType(), {1});
    EXPECT_EQ(observer.Calls.size(), 2);

    // One removal of each kind is enough even after two registrations; the next save and record
    // deletion leave the count at 2.
    Mgr().RemoveInsertNotification(&observer, TPerson::ClassType());
    Mgr().RecordDeletedNotification(&observer, TPerson::ClassType(), false);
    NewSaved<TPerson>(QStringLiteral("Dave"));
    Mgr().RecordDeleted(TPerson::ClassType(), {2});
    EXPECT_EQ(observer.Calls.size(), 2);
}

// Observers that change the registrations while an announcement runs.
struct TRemovalCase
{
    const char *Name;
    int Remover;             // index of the observer whose call removes
    int Removed;             // index of the observer it removes
    const char *FirstRound;  // tags called in the announcement that removes
    // Tags called in the next announcement, once the removal has taken effect.
    const char *SecondRound;
    // Lets the test name and failure output show the case Name.
    friend void PrintTo(const TRemovalCase &c, std::ostream *os) { *os << c.Name; }
};

class DomainNotificationRemovalTest : public DomainNotificationTest,
                                      public ::testing::WithParamInterface<TRemovalCase>
{
};

// Observers a, b and c are registered in that order and each update lists their tags; in
// RemovesLaterOne, a removes c while a is being told, so c is skipped at once ("ab"), while in
// RemovesEarlierOne, c removes a after a was already told, so only the next round shows it ("abc",
// then "bc").
TEST_P(DomainNotificationRemovalTest, IterationSurvivesRemovals)
{
    const TRemovalCase &c = GetParam();
    QStringList log;
    TRecordingObserver observers[] = {TRecordingObserver(QStringLiteral("a")), TRecordingObserver(QStringLiteral("b")),
                                      TRecordingObserver(QStringLiteral("c"))};
    for (TRecordingObserver &observer : observers) {
        observer.Log = &log;
        Observe(observer, TPerson::ClassType());
    }
    // The first save is an insert; clearing the log leaves only the two update rounds to compare.
    std::unique_ptr<TPerson> person = NewSaved<TPerson>(QStringLiteral("Eli"));
    log.clear();
    TRecordingObserver *removed = &observers[c.Removed];
    // The hook runs on every call to the remover, in both rounds, and removes only the update
    // registration.
    observers[c.Remover].OnCall = [&](TDomainObject *) {
        Mgr().RemoveUpdateNotification(removed, TPerson::ClassType());
    };

    person->Save();
    EXPECT_EQ(log.join(QString()), QString::fromLatin1(c.FirstRound));
    log.clear();
    person->Save();
    EXPECT_EQ(log.join(QString()), QString::fromLatin1(c.SecondRound));
}

// The observer after one that removed itself is still called.
INSTANTIATE_TEST_SUITE_P(Cases, DomainNotificationRemovalTest,
                         ::testing::Values(TRemovalCase{"FirstRemovesItself", 0, 0, "abc", "bc"},
                                           TRemovalCase{"MiddleRemovesItself", 1, 1, "abc", "ac"},
                                           TRemovalCase{"LastRemovesItself", 2, 2, "abc", "ab"},
                                           TRemovalCase{"RemovesLaterOne", 0, 2, "ab", "ab"},
                                           TRemovalCase{"RemovesEarlierOne", 2, 0, "abc", "bc"}),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// An observer registered while an insert is being announced is not told about that insert, only
// about the next one.
TEST_F(DomainNotificationTest, ObserverAddedDuringAnnouncementWaitsForNextOne)
{
    TRecordingObserver first;
    TRecordingObserver late;
    Observe(first, TPerson::ClassType());
    first.OnCall = [&](TDomainObject *) {
        // The guard registers late only once: after the first insert FRegistered has two entries,
        // so the hook does nothing during the second.
        if (late.Calls.isEmpty() && FRegistered.size() == 1)
            Observe(late, TPerson::ClassType());
    };
    NewSaved<TPerson>(QStringLiteral("Fin"));
    EXPECT_TRUE(late.Calls.isEmpty());
    NewSaved<TPerson>(QStringLiteral("Flo"));
    EXPECT_EQ(late.Calls, QStringList{QStringLiteral("Inserted:TPerson:Flo")});
}

// raising is registered before after and throws from its hook.
TEST_F(DomainNotificationTest, ObserverFailureReachesCallerAfterCommit)
{
    TRecordingObserver raising(QStringLiteral("raising"));
    TRecordingObserver after(QStringLiteral("after"));
    Observe(raising, TPerson::ClassType());
    Observe(after, TPerson::ClassType());
    raising.OnCall = [](TDomainObject *) { throw EConvertError(QStringLiteral("observer failed")); };

    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>();
    person->SetName(QStringLiteral("Gus"));
    // The observer's exception reaches the caller of Save.
    EXPECT_THROW(person->Save(), EConvertError);
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 1);  // committed all the same
    // Save's own work is finished before the exception comes out: the object counts as stored and
    // unmodified, with no transaction left open.
    EXPECT_FALSE(person->IsNew());
    EXPECT_FALSE(person->GetModified());
    EXPECT_FALSE(FConn->InTransaction());
    // The throw ends the announcement, so the observer registered after the raising one is never
    // called.
    EXPECT_TRUE(after.Calls.isEmpty());
}

TEST_F(DomainNotificationTest, SharedHolderObjectIsAnnouncedAsIndependentCopy)
{
    NewSaved<TPerson>(QStringLiteral("Hal"));
    NewSaved<TPerson>(QStringLiteral("Ivy"));
    // Ordered by key so the view starts on the first row, Hal, and Next moves to Ivy.
    IDataSetSourcePtr list = FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_Person ORDER BY C_ID"));
    // The view reads and writes through the shared offline list rather than through a holder of
    // its own.
    std::unique_ptr<TPerson> view = TDomainObject::NewOnHolder<TPerson>(list, false, false, true, false);
    ASSERT_FALSE(view->OwnsDataHolder());
    ASSERT_EQ(view->GetName(), QStringLiteral("Hal"));

    TRecordingObserver observer;
    Observe(observer, TPerson::ClassType());
    TDomainObject *told = nullptr;
    QString nameAfterScroll;
    bool ownHolder = false;
    // The hook moves the shared list's cursor and then reads the name, to show whether the told
    // object depends on that cursor.
    observer.OnCall = [&](TDomainObject *AObject) {
        told = AObject;
        ownHolder = AObject->DataHolder() != list;
        list->Next();  // an observer that moves the shared cursor
        nameAfterScroll = AObject->GetName();
    };

    view->EnsureEditMode();
    view->SetName(QStringLiteral("Hank"));
    view->Save();

    // Observers are handed a different object with its own data holder, so moving the shared list
    // leaves the told object on the updated row, named Hank.
    EXPECT_NE(told, view.get());
    EXPECT_TRUE(ownHolder);
    EXPECT_EQ(nameAfterScroll, QStringLiteral("Hank"));
    EXPECT_EQ(observer.Calls, QStringList{QStringLiteral("Updated:TPerson:Hank")});
    // The first row by key now holds the new name in the database.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Name FROM T_Person ORDER BY C_ID")).toString(), QStringLiteral("Hank"));
}

TEST_F(DomainNotificationTest, CopyIsFreedWhenObserverRaises)
{
    NewSaved<TPerson>(QStringLiteral("Jan"));
    IDataSetSourcePtr list = FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_Person"));
    std::unique_ptr<TPerson> view = TDomainObject::NewOnHolder<TPerson>(list, false, false, true, false);

    TRecordingObserver observer;
    Observe(observer, TPerson::ClassType());
    // A weak pointer lets the test see whether the copy's holder is released without keeping it
    // alive itself.
    std::weak_ptr<IDataSetSource> copyHolder;
    observer.OnCall = [&](TDomainObject *AObject) {
        copyHolder = AObject->DataHolder();
        throw EConvertError(QStringLiteral("observer failed"));
    };
    // DomainUpdated is called directly with the view and the test connection, without a save.
    EXPECT_THROW(Mgr().DomainUpdated(view.get(), FConn.get()), EConvertError);
    // The hook ran once before throwing.
    EXPECT_EQ(observer.Calls.size(), 1);
    EXPECT_TRUE(copyHolder.expired());  // the copy and its row are gone
}

// With no observer registered for the classes involved, announcements with a null object or an
// empty key list do not throw.
TEST_F(DomainNotificationTest, AnnouncementWithoutObserversDoesNothing)
{
    std::unique_ptr<TPerson> person = NewSaved<TPerson>(QStringLiteral("Kai"));
    EXPECT_NO_THROW(Mgr().DomainUpdated(person.get(), FConn.get()));
    EXPECT_NO_THROW(Mgr().DomainDeleted(nullptr, FConn.get()));
    EXPECT_NO_THROW(Mgr().RecordDeleted(TPet::ClassType(), {}));
}

} // namespace
