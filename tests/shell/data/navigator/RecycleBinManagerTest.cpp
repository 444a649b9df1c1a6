// Emptying the recycle bin of a real data file: one record type or all of
// them, in one transaction that a failure rolls back, and only with the
// right to delete recycle-bin data.
#include "tests/ui/data/RecordsFileFixture.h"

#include "datafile/services/MainWindowServices.h"
#include "foundation/strings/VxRSStore.h"
#include "records/contacts/Contact.h"
#include "records/secrets/FavoriteURL.h"
#include "records/secrets/Password.h"
#include "shell/InfoClassOf.h"
#include "shell/navigator/RecycleBinManager.h"
#include "shell/workpage/WorkPageShower.h"

#include <QtCore/QMap>
#include <QtCore/QScopeGuard>

#include <functional>

namespace RecycleBinManagerTest {

class RecycleBinManagerTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // Each test starts with the four tables empty, so the counts come only from what it adds.
        for (const TInfoObjectClass *infoClass : BinTypes())
            Exec(QStringLiteral("DELETE FROM %1").arg(BaseTable(*infoClass)));
    }

    template <class T>
    static const TInfoObjectClass *TypeOf()
    {
        return InfoClassOf<T>();
    }

    // The record types the tests fill, in the order they are emptied.
    static QList<const TInfoObjectClass *> BinTypes()
    {
        // These four types are emptied in this order, so the favorites table is the last one
        // emptied.
        return {TypeOf<TContact>(), TypeOf<TNote>(), TypeOf<TPassword>(), TypeOf<TFavoriteURL>()};
    }

    static QString BaseTable(const TInfoObjectClass &AInfoClass)
    {
        // A table name is T_ plus the class's name without prefix, as with T_Note in the raw SQL
        // here.
        return QStringLiteral("T_") + AInfoClass.GetTableNameWithoutPrefix();
    }

    // One live and one binned record of each of four record types.
    static void FillBins()
    {
        // The first pass adds the live records and the second the binned ones, so every type ends
        // with one of each, "1/1".
        for (bool binned : {false, true}) {
            const QString state = binned ? QStringLiteral("binned") : QStringLiteral("live");
            Bin(NewNote(state), TypeOf<TNote>(), binned);
            auto contact = TDomainObject::New<TContact>();
            contact->SetFullName(state);
            contact->Save();
            Bin(contact->GetKey(), TypeOf<TContact>(), binned);
            auto password = TDomainObject::New<TPassword>();
            password->SetTitle(state);
            password->Save();
            Bin(password->GetKey(), TypeOf<TPassword>(), binned);
            auto favorite = TDomainObject::New<TFavoriteURL>();
            favorite->SetTitle(state);
            favorite->Save();
            Bin(favorite->GetKey(), TypeOf<TFavoriteURL>(), binned);
        }
    }

    static void Bin(int AKey, const TInfoObjectClass *AInfoClass, bool ABinned)
    {
        // Only the second pass marks its records. Live records keep the flag they were saved with.
        if (ABinned)
            Exec(QStringLiteral("UPDATE %1 SET C_DeletedFlag = 1 WHERE C_ID = %2")
                     .arg(BaseTable(*AInfoClass))
                     .arg(AKey));
    }

    // Per record type: live and binned rows, as "live/binned".
    static QMap<QString, QString> Counts()
    {
        QMap<QString, QString> counts;
        for (const TInfoObjectClass *infoClass : BinTypes()) {
            const QString table = BaseTable(*infoClass);
            // Zero counts as live and any other flag as binned. After FillBins every table reads
            // "1/1".
            counts.insert(table,
                          QStringLiteral("%1/%2")
                              .arg(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_DeletedFlag = 0")
                                              .arg(table))
                                       .toInt())
                              .arg(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_DeletedFlag <> 0")
                                              .arg(table))
                                       .toInt()));
        }
        return counts;
    }

    // Every type with one live and one binned record but for AChanges.
    static QMap<QString, QString>
    CountsWith(std::initializer_list<std::pair<const TInfoObjectClass *, QString>> AChanges)
    {
        QMap<QString, QString> counts;
        // Every type starts at "1/1" and AChanges overrides single tables. CountsWith({}) is
        // therefore the state after FillBins with nothing emptied.
        for (const TInfoObjectClass *infoClass : BinTypes())
            counts.insert(BaseTable(*infoClass), QStringLiteral("1/1"));
        for (const auto &[infoClass, count] : AChanges)
            counts[BaseTable(*infoClass)] = count;
        return counts;
    }
};

TEST_F(RecycleBinManagerTest, EmptyingOneTypeLeavesTheOtherBinsAndEveryLiveRecord)
{
    FillBins();
    ASSERT_EQ(Counts(), CountsWith({}));

    // Only the note bin empties ("1/0"). The second call adds contacts, while passwords and
    // favorites stay at "1/1".
    TRecycleBinManager::EmptyDeletedInfos(NoteTypeID());
    EXPECT_EQ(Counts(), CountsWith({{TypeOf<TNote>(), QStringLiteral("1/0")}}));

    TRecycleBinManager::EmptyDeletedInfos(TypeOf<TContact>()->InfoTypeID());
    EXPECT_EQ(Counts(), CountsWith({{TypeOf<TNote>(), QStringLiteral("1/0")},
                                    {TypeOf<TContact>(), QStringLiteral("1/0")}}));
}

TEST_F(RecycleBinManagerTest, EmptyingAllClearsEveryTypeEvenWhenTheEditionOffersContactsOnly)
{
    // With contacts as the default type the edition offers contacts only, which the assert checks
    // for notes. The guard restores the registration even when an assert returns early.
    TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
    const auto edition = qScopeGuard([] { TAppSplitUtils::RegisterDefaultInfoType(nullptr); });
    ASSERT_FALSE(TAppSplitUtils::SupportsInfoType(TNote::ClassType()));
    FillBins();

    TRecycleBinManager::EmptyAllDeletedInfos();
    EXPECT_EQ(Counts(), CountsWith({{TypeOf<TContact>(), QStringLiteral("1/0")},
                                    {TypeOf<TNote>(), QStringLiteral("1/0")},
                                    {TypeOf<TPassword>(), QStringLiteral("1/0")},
                                    {TypeOf<TFavoriteURL>(), QStringLiteral("1/0")}}));
    // The folder links of the removed records went with them.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoTypeID = %1 AND NOT EXISTS "
                                    "(SELECT 1 FROM T_Note WHERE T_Note.C_ID = T_InfoFolder.C_InfoID)")
                         .arg(NoteTypeID()))
                  .toInt(),
              0);
}

// A removal the file refuses (here: a trigger on the last table emptied)
// undoes the whole run and says so.
TEST_F(RecycleBinManagerTest, AFailureRollsTheWholeEmptyingBackAndIsReported)
{
    FillBins();
    const QString favorites = BaseTable(*TypeOf<TFavoriteURL>());
    // The trigger refuses deletes from the last table emptied. The other types are removed before
    // it in the same run, so "1/1" everywhere afterwards shows they were rolled back.
    Exec(QStringLiteral("CREATE EXCEPTION E_TestNoEmptying 'The bin is kept for the test.'"));
    Exec(QStringLiteral("CREATE TRIGGER TR_TestNoEmptying FOR %1 BEFORE DELETE AS BEGIN "
                        "EXCEPTION E_TestNoEmptying; END")
             .arg(favorites));
    // The guard drops the trigger and the exception on leaving. Otherwise the next SetUp's DELETE
    // on this table would also be refused.
    const auto dropTrigger = qScopeGuard([] {
        Exec(QStringLiteral("DROP TRIGGER TR_TestNoEmptying"));
        Exec(QStringLiteral("DROP EXCEPTION E_TestNoEmptying"));
    });
    // The prefix is the fail format's text before its first '%'. The report must begin with it and
    // carry the trigger's own message.
    const QString failedPrefix = TVxRSStore::Sole()->EmptyRecycleBinFailedFmt().section(QLatin1Char('%'), 0, 0);

    for (const auto &[name, empty] : std::initializer_list<std::pair<const char *, std::function<void()>>>{
             {"all types", [] { TRecycleBinManager::EmptyAllDeletedInfos(); }},
             {"one type", [] { TRecycleBinManager::EmptyDeletedInfos(TypeOf<TFavoriteURL>()->InfoTypeID()); }}}) {
        SCOPED_TRACE(name);
        try {
            empty();
            ADD_FAILURE() << "the emptying was reported as done";
        } catch (const ERecycleBinNotEmptied &AError) {
            EXPECT_TRUE(AError.Message().startsWith(failedPrefix)) << AError.Message().toStdString();
            EXPECT_TRUE(AError.Message().contains(QStringLiteral("The bin is kept for the test.")))
                << AError.Message().toStdString();
        }
        EXPECT_EQ(Counts(), CountsWith({}));
        // The failed run must leave no transaction open on the connection.
        EXPECT_FALSE(Conn()->InTransaction());
    }
}

TEST_F(RecycleBinManagerTest, AnUnknownRecordTypeIsRefusedAndEmptiesNothing)
{
    FillBins();
    // 9999 is used here as a record type the file does not know. The call must throw before
    // removing anything.
    EXPECT_THROW(TRecycleBinManager::EmptyDeletedInfos(9999), ERecycleBinNotEmptied);
    EXPECT_EQ(Counts(), CountsWith({}));
}

} // namespace RecycleBinManagerTest
