// The record-list data set over a real data file: selections and what they
// accept, sub-folder upkeep, sorting, type-ahead and record navigation.
#include "tests/ui/data/RecordsFileFixture.h"

#include "persistence/mapping/DomainNotificationMgr.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DataSetObserver.h"
#include "records/contacts/Contact.h"
#include "records/types/Folder.h"
#include "records/core/InfoObjectMapper.h"
#include "shell/infoview/DomainDataSetEx.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "ui/folders/FolderUtils.h"

#include <memory>

namespace InfoViewDataSetTest {

// Counts the record-changed calls of a list.
struct TChangeLog
{
    // Grows by one for each record-changed call; the tests compare it with how many times the
    // listeners should have been told.
    int Count = 0;
    // Has the shape a TInfoRecordOnChangedEvent needs; the navigator argument is ignored.
    void Changed(IInfoRecordNavigator *) { ++Count; }
};

// Counts what a list's data source tells the controls bound to it.
struct TNoticeLog : IDataSetObserver
{
    // Changed counts whole-data-set notices, the rows being read again. Scrolled counts cursor
    // moves.
    int Changed = 0;
    int Scrolled = 0;
    void DataSetChanged(TDataSet *) override { ++Changed; }
    void DataSetScrolled(TDataSet *) override { ++Scrolled; }
};

class InfoViewDataSetTest : public RecordsFileTest
{
protected:
    // Removes every non-default folder, so the only folders in a test are the ones it makes with
    // NewFolder. It also keeps the note type's default folder.
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
        FDefaultFolder = TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID());
    }

    // Makes a note folder under AParentID and returns its key; NullID puts it at the top level.
    static int NewFolder(const QString &AName, int AParentID = NullID)
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetInfoTypeID(NoteTypeID());
        folder->SetName(AName);
        folder->SetParentID(AParentID);
        folder->Save();
        return folder->GetKey();
    }

    // Loads the folder, changes only its parent and saves. The tests expect open lists to update
    // their sub-folder IDs from this save.
    static void MoveFolder(int AFolderID, int AParentID)
    {
        auto folder = TDomainObject::New<TFolder>(AFolderID);
        folder->SetParentID(AParentID);
        folder->Save();
    }

    // Clear runs before Add, so afterwards the note is filed in exactly AFolderIDs.
    static void FileNote(int ANoteID, const QList<int> &AFolderIDs)
    {
        auto note = TDomainObject::New<TNote>(ANoteID);
        note->Folders().Clear();
        note->Folders().Add(AFolderIDs);
        note->Save();
    }

    // Lists the notes of one folder. With ASubFolders, the sub-folder IDs that exist now are
    // passed in up front; any later change to them is the list's own upkeep.
    static std::unique_ptr<TInfoViewDataSet> FolderList(int AFolderID, bool ASubFolders = false,
                                                        const QString &ASort = QStringLiteral(" ORDER BY C_Title"))
    {
        const QList<int> subFolders =
            ASubFolders ? TFolderUtils::GetSubFolderIDs(NoteTypeID(), AFolderID, false) : QList<int>();
        return TInfoViewDataSet::GetInfoViewDataSetClass(NoteClass())
            .CreateForSelection(NoteClass(), AFolderID, false, false, ASort, ASubFolders, subFolders);
    }

    // ARecycleBin flips the two flags: false lists all live notes, true only the notes in the
    // recycle bin.
    static std::unique_ptr<TInfoViewDataSet> AllList(bool ARecycleBin = false)
    {
        return TInfoViewDataSet::GetInfoViewDataSetClass(NoteClass())
            .CreateForSelection(NoteClass(), NullID, !ARecycleBin, ARecycleBin, QStringLiteral(" ORDER BY C_Title"),
                                false, {});
    }

    // Key and Title read the current row through the list's domain object, so they follow the
    // cursor.
    static int Key(TInfoViewDataSet &AList) { return AList.DomainObject()->GetKey(); }
    static QString Title(TInfoViewDataSet &AList) { return static_cast<TNote *>(AList.DomainObject())->Title(); }

    int FDefaultFolder = NullID;
    TDialogScript FBoxes;
};

// Three lists are open while notes are saved. The folder list takes only notes filed in its
// folder, the all-notes list takes every live note, and both drop notes sent to the recycle bin
// and take them back when restored.
TEST_F(InfoViewDataSetTest, AFolderListAcceptsWhatIsFiledThereAndOutOfTheRecycleBin)
{
    const int work = NewFolder(QStringLiteral("Work"));
    const int home = NewFolder(QStringLiteral("Home"));
    NewNote(QStringLiteral("Report"), {work});
    NewNote(QStringLiteral("Garden"), {home});
    auto list = FolderList(work);
    auto all = AllList();
    auto bin = AllList(true);
    ASSERT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Report")});
    ASSERT_EQ(all->DataSet()->RecordCount(), 2);

    const int memo = NewNote(QStringLiteral("Memo"), {work});
    NewNote(QStringLiteral("Tools"), {home});
    // Memo goes to its sorted place, before Report, and Tools stays out of the Work list.
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("Memo"), QStringLiteral("Report")}));
    EXPECT_EQ(all->DataSet()->RecordCount(), 4);

    // Filed elsewhere: it leaves the list.
    FileNote(memo, {home});
    EXPECT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Report")});

    // Into the recycle bin and back.
    FileNote(memo, {work});
    // Delete sends the note to the recycle bin: the row stays in the table with DeletedFlag set,
    // as the check below shows.
    auto binned = TDomainObject::New<TNote>(memo);
    binned->Delete();
    EXPECT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Report")});
    EXPECT_EQ(all->DataSet()->RecordCount(), 3);
    auto restored = TDomainObject::New<TNote>(memo);
    ASSERT_TRUE(restored->DeletedFlag());
    // The recycle-bin list is made after the delete, so it starts with Memo in it.
    auto freshBin = AllList(true);
    ASSERT_EQ(Titles(freshBin->DataSet()), QStringList{QStringLiteral("Memo")});
    // Restoring clears the flag. The recycle-bin list drops Memo, and the folder list and the
    // all-notes list take it back.
    TInfoObjectMapper::ExecuteUnDelete(restored.get());
    EXPECT_EQ(freshBin->DataSet()->RecordCount(), 0) << "restored, it leaves the recycle bin";
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("Memo"), QStringLiteral("Report")}));
    EXPECT_EQ(all->DataSet()->RecordCount(), 4);

    // Recycle-bin moves announced by key (as for record trees).
    TDomainNotificationMgr::Sole().DeletedFlagChanged(TNote::ClassType(), {memo}, true);
    EXPECT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Report")});
    EXPECT_EQ(all->DataSet()->RecordCount(), 3);
    // The folder list's current key is Report, because Memo has just left. Announcing its deletion
    // empties the list.
    TDomainNotificationMgr::Sole().RecordDeleted(TNote::ClassType(), {Key(*list)});
    EXPECT_EQ(list->DataSet()->RecordCount(), 0);
}

// A recycle-bin list is read-only as a whole and in each field, and stays so after a row is
// refreshed.
TEST_F(InfoViewDataSetTest, TheRecycleBinIsReadOnly)
{
    const int key = NewNote(QStringLiteral("Old"));
    TDomainObject::New<TNote>(key)->Delete();
    auto bin = AllList(true);
    ASSERT_EQ(Titles(bin->DataSet()), QStringList{QStringLiteral("Old")});
    EXPECT_TRUE(bin->AlwaysReadOnly());
    EXPECT_TRUE(bin->DataSet()->FieldByName(u"C_Title")->ReadOnly());
    // Rows of the recycle bin still follow changes made elsewhere.
    Exec(QStringLiteral("UPDATE T_Note SET C_Title = 'Older' WHERE C_ID = %1").arg(key));
    // The SQL bypasses the domain objects, so DomainUpdated is called by hand with the reloaded
    // note to tell the lists.
    auto changed = TDomainObject::New<TNote>(key);
    TDomainNotificationMgr::Sole().DomainUpdated(changed.get(), Conn());
    EXPECT_EQ(Titles(bin->DataSet()), QStringList{QStringLiteral("Older")});
    EXPECT_TRUE(bin->DataSet()->FieldByName(u"C_Title")->ReadOnly());
}

TEST_F(InfoViewDataSetTest, SubFoldersAreFollowedWhileFoldersAreMadeMovedAndDeleted)
{
    const int work = NewFolder(QStringLiteral("Work"));
    const int old = NewFolder(QStringLiteral("Old"), work);
    NewNote(QStringLiteral("In work"), {work});
    NewNote(QStringLiteral("In old"), {old});
    auto list = FolderList(work, true);
    // At creation the list holds the folders that exist under Work, here only Old.
    EXPECT_EQ(list->SubFolderIDs().ToDynArray(), QList<int>{old});
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("In old"), QStringLiteral("In work")}));

    const int fresh = NewFolder(QStringLiteral("Fresh"), work);
    const int deeper = NewFolder(QStringLiteral("Deeper"), fresh);
    // Deeper is two levels down and still joins, so new folders at any depth are followed, in the
    // order they were made.
    EXPECT_EQ(list->SubFolderIDs().ToDynArray(), (QList<int>{old, fresh, deeper}));
    NewNote(QStringLiteral("Filed deep"), {deeper});
    EXPECT_TRUE(Titles(list->DataSet()).contains(QStringLiteral("Filed deep")));

    // Moved away: records filed there later stay out.
    MoveFolder(fresh, NullID);
    EXPECT_EQ(list->SubFolderIDs().ToDynArray(), (QList<int>{old, deeper}))
        << "only the folder told of leaves; its own sub-folder follows when it is changed";
    // Deeper is moved under Fresh, which is no longer under Work, so Deeper leaves too.
    MoveFolder(deeper, fresh);
    EXPECT_EQ(list->SubFolderIDs().ToDynArray(), QList<int>{old});
    NewNote(QStringLiteral("Filed after the move"), {fresh});
    EXPECT_FALSE(Titles(list->DataSet()).contains(QStringLiteral("Filed after the move")));

    // Moved back in, then deleted.
    MoveFolder(fresh, work);
    // Only Fresh comes back. Deeper, still under Fresh, is not added again because it was not
    // itself changed.
    EXPECT_EQ(list->SubFolderIDs().ToDynArray(), (QList<int>{old, fresh}));
    auto gone = TDomainObject::New<TFolder>(old);
    gone->Delete();
    // Deleting a followed folder removes its ID.
    EXPECT_EQ(list->SubFolderIDs().ToDynArray(), QList<int>{fresh});

    // A list without sub-folders keeps none.
    auto plain = FolderList(work, false);
    NewFolder(QStringLiteral("Another"), work);
    EXPECT_EQ(plain->SubFolderIDs().Count(), 0);
}

// A list made from a condition keeps its rows. Rows already shown are refreshed and drop out when
// binned, but newly saved matches never join.
TEST_F(InfoViewDataSetTest, ASearchResultNeverGainsRowsButLosesBinnedOnes)
{
    const int match = NewNote(QStringLiteral("Match one"));
    NewNote(QStringLiteral("Other"));
    auto result = TInfoViewDataSet::CreateForCondition(QStringLiteral("C_Title LIKE 'Match%'"), NoteClass(), QString());
    ASSERT_EQ(Titles(result->DataSet()), QStringList{QStringLiteral("Match one")});

    NewNote(QStringLiteral("Match two"));
    EXPECT_EQ(Titles(result->DataSet()), QStringList{QStringLiteral("Match one")});
    // "Match one, renamed" is still shown, because rows already in the list are refreshed in
    // place.
    RenameNote(match, QStringLiteral("Match one, renamed"));
    EXPECT_EQ(Titles(result->DataSet()), QStringList{QStringLiteral("Match one, renamed")});
    TDomainNotificationMgr::Sole().DeletedFlagChanged(TNote::ClassType(), {match}, true);
    EXPECT_EQ(result->DataSet()->RecordCount(), 0);

    // With a test of its own, a list over a source takes what it accepts.
    auto accepting = TInfoViewDataSet::GetInfoViewDataSetClass(NoteClass())
                         .CreateForSource(result->DataSetSource(), NoteClass(), QString(),
                                          [](TDomainObject *AObject) {
                                              return static_cast<TNote *>(AObject)->Title().startsWith(u'Z');
                                          },
                                          false);
    NewNote(QStringLiteral("Zebra"));
    NewNote(QStringLiteral("Yak"));
    EXPECT_EQ(Titles(accepting->DataSet()), QStringList{QStringLiteral("Zebra")});
}

TEST_F(InfoViewDataSetTest, SortingIsOnTheClientAndIgnoresLetterCase)
{
    NewNote(QStringLiteral("b"));
    NewNote(QStringLiteral("A"));
    NewNote(QStringLiteral("c"));
    auto list = AllList();
    TChangeLog log;
    list->AddInfoRecordOnChangedListener(TInfoRecordOnChangedEvent(&log, &TChangeLog::Changed));
    // Titles are compared case by case from the client-side sort of the list.
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));

    // The same sort in other letter case counts as no change, so no listener is told.
    list->SetSort(QStringLiteral(" order by c_title"));
    EXPECT_EQ(log.Count, 0);
    // A real change re-sorts the rows and tells each listener once.
    list->SetSort(QStringLiteral(" ORDER BY C_Title DESC"));
    EXPECT_EQ(log.Count, 1);
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("A")}));
}

// --- type-ahead ------------------------------------------------------------------

TEST_F(InfoViewDataSetTest, TheContactConditionReadsAsDocumented)
{
    // Contacts: the typed text is upper-cased and matched as a prefix of the full name, first name
    // and last name. In the abbreviation columns it is matched after a ';' anywhere in the text.
    // Each LIKE escapes with a backslash.
    EXPECT_EQ(TInfoViewDataSet::GetLocateCondition(static_cast<const TInfoObjectClass &>(TContact::ClassType()),
                                                   QStringLiteral("ab"), *Conn()),
              QStringLiteral("((UPPER(C_FullName) LIKE 'AB%' ESCAPE '\\' OR UPPER(C_FullNameAbbr) LIKE '%;AB%' ESCAPE '\\' OR "
                             "UPPER(C_TitleAbbr) LIKE '%;AB%' ESCAPE '\\') OR (UPPER(C_FirstName) LIKE 'AB%' ESCAPE '\\')) OR "
                             "(UPPER(C_LastName) LIKE 'AB%' ESCAPE '\\')"));
    // Worked example: "it's 5%" becomes IT''S 5\%%. The quote is doubled, the literal % is escaped
    // with a backslash, and a final % makes the match a prefix.
    EXPECT_EQ(TInfoViewDataSet::GetLocateCondition(NoteClass(), QStringLiteral("it's 5%"), *Conn()),
              QStringLiteral("UPPER(C_Title) LIKE 'IT''S 5\\%%' ESCAPE '\\'"));
}

TEST_F(InfoViewDataSetTest, LocateStepsThroughMatchesAndWraps)
{
    for (const char *title : {"Apple", "Banana", "Apricot", "Avocado"})
        NewNote(QString::fromLatin1(title));
    // Sorted by title the rows are Apple, Apricot, Avocado, Banana, whatever order the notes were
    // made in.
    auto list = AllList();  // Apple, Apricot, Avocado, Banana
    TChangeLog log;
    list->AddInfoRecordOnChangedListener(TInfoRecordOnChangedEvent(&log, &TChangeLog::Changed));

    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        // Typing the same text again steps to the next match in sorted order. After Avocado it
        // wraps to Apple.
        list->LocateOrFilter(loftLocate, QStringLiteral("a"));
        visited.append(Title(*list));
    }
    EXPECT_EQ(visited, (QStringList{QStringLiteral("Apple"), QStringLiteral("Apricot"), QStringLiteral("Avocado"),
                                    QStringLiteral("Apple")}));
    EXPECT_EQ(list->DataSet()->RecordCount(), 4) << "locating hides nothing";
    list->LocateOrFilter(loftLocate, QStringLiteral("b"));
    EXPECT_EQ(Title(*list), QStringLiteral("Banana"));
    // Locating only moves the cursor, so no record-changed listener was told.
    EXPECT_EQ(log.Count, 0);

    // Filter, then locate with the same text: all rows again, on the first match.
    list->LocateOrFilter(loftFilter, QStringLiteral("ap"));
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("Apple"), QStringLiteral("Apricot")}));
    EXPECT_EQ(log.Count, 1);
    // Next moves off Apple, so the following locate can be seen to land on the first match.
    list->Next();
    list->LocateOrFilter(loftLocate, QStringLiteral("ap"));
    // Locating drops the type-ahead filter, shows all four rows and tells the listeners, which
    // makes two calls.
    EXPECT_EQ(list->DataSet()->RecordCount(), 4);
    EXPECT_EQ(Title(*list), QStringLiteral("Apple"));
    EXPECT_EQ(log.Count, 2);

    // An empty text cancels a filter, telling the listeners only then.
    list->LocateOrFilter(loftFilter, QStringLiteral("b"));
    EXPECT_EQ(log.Count, 3);
    list->LocateOrFilter(loftFilter, QString());
    EXPECT_EQ(list->DataSet()->RecordCount(), 4);
    EXPECT_EQ(log.Count, 4);
    // A second empty filter and a cancel, with no filter left to clear, tell no one; the count
    // stays at four.
    list->LocateOrFilter(loftFilter, QString());
    list->CancelLocateOrFilter();
    EXPECT_EQ(log.Count, 4);
}

// A base filter stays apart from the type-ahead filter. Here it hides Apple, and both locates with
// "a" are expected to land on Apricot.
TEST_F(InfoViewDataSetTest, WithABaseFilterLocateLandsOnTheFirstMatch)
{
    for (const char *title : {"Apple", "Apricot", "Avocado", "Banana", "Blueberry"})
        NewNote(QString::fromLatin1(title));
    auto list = AllList();
    list->SetBaseFilter(QStringLiteral("C_Title <> 'Apple'"));
    ASSERT_EQ(list->DataSet()->RecordCount(), 4);
    list->LocateOrFilter(loftLocate, QStringLiteral("a"));
    EXPECT_EQ(Title(*list), QStringLiteral("Apricot"));
    list->LocateOrFilter(loftLocate, QStringLiteral("a"));
    EXPECT_EQ(Title(*list), QStringLiteral("Apricot"));
    EXPECT_EQ(list->DataSet()->RecordCount(), 4) << "the base filter stays";
    // The type-ahead filter is still empty; the base filter is not kept in Filter().
    EXPECT_TRUE(list->Filter().isEmpty());
}

// A locate must move the cursor without re-reading, re-sorting or filtering the rows.
TEST_F(InfoViewDataSetTest, LocateMovesTheCursorOnlyAndKeepsOrderAndFilter)
{
    for (const char *title : {"Banana", "apple", "Apricot", "Cherry", "avocado", "Blueberry"})
        NewNote(QString::fromLatin1(title));
    auto list = AllList();
    const QStringList sorted{QStringLiteral("apple"), QStringLiteral("Apricot"), QStringLiteral("avocado"),
                             QStringLiteral("Banana"), QStringLiteral("Blueberry"), QStringLiteral("Cherry")};
    ASSERT_EQ(Titles(list->DataSet()), sorted);
    TNoticeLog notices;
    TDataSource source(list->DataSet());
    source.AddObserver(&notices);
    TChangeLog log;
    list->AddInfoRecordOnChangedListener(TInfoRecordOnChangedEvent(&log, &TChangeLog::Changed));
    const int sorts = list->DataSet()->RowSortCount();

    // Typed key by key, then the same text again to step on.
    for (const char *typed : {"b", "bl", "blu", "c", "a", "a", "az"})
        list->LocateOrFilter(loftLocate, QString::fromLatin1(typed));
    EXPECT_EQ(Title(*list), QStringLiteral("Apricot")) << "\"az\" finds nothing: the cursor stays";
    EXPECT_EQ(notices.Changed, 0) << "the rows are never read again as a whole";
    EXPECT_EQ(notices.Scrolled, 5) << "one for each keystroke that moved";
    // The row sort count is unchanged, so no locate sorted the rows again.
    EXPECT_EQ(list->DataSet()->RowSortCount(), sorts);
    EXPECT_FALSE(list->Filtered());
    EXPECT_EQ(Titles(list->DataSet()), sorted);
    EXPECT_EQ(log.Count, 0);

    // A filter shows the matches in the same order, without sorting again;
    // locating afterwards shows every row again, on the first match.
    list->LocateOrFilter(loftFilter, QStringLiteral("a"));
    EXPECT_EQ(Titles(list->DataSet()),
              (QStringList{QStringLiteral("apple"), QStringLiteral("Apricot"), QStringLiteral("avocado")}));
    list->LocateOrFilter(loftFilter, QStringLiteral("b"));
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("Banana"), QStringLiteral("Blueberry")}));
    EXPECT_EQ(log.Count, 2);
    // A locate drops the filter, shows every row again and tells the listeners, so the count is
    // three.
    list->LocateOrFilter(loftLocate, QStringLiteral("bl"));
    EXPECT_EQ(Titles(list->DataSet()), sorted);
    EXPECT_EQ(Title(*list), QStringLiteral("Blueberry"));
    EXPECT_EQ(log.Count, 3);
    list->LocateOrFilter(loftFilter, QStringLiteral("bl"));
    EXPECT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Blueberry")});
    // An empty filter brings all the rows back and leaves the cursor on the row it was on,
    // Blueberry.
    list->LocateOrFilter(loftFilter, QString());
    EXPECT_EQ(Titles(list->DataSet()), sorted);
    EXPECT_EQ(Title(*list), QStringLiteral("Blueberry"));
    EXPECT_EQ(list->DataSet()->RowSortCount(), sorts);

    // A record saved meanwhile still goes to its sorted place.
    NewNote(QStringLiteral("Banana split"));
    list->LocateOrFilter(loftLocate, QStringLiteral("banana "));
    EXPECT_EQ(Title(*list), QStringLiteral("Banana split"));
    EXPECT_EQ(list->DataSet()->RecNo(), 5);
}

TEST_F(InfoViewDataSetTest, LocateWithABaseFilterKeepsItsRowsAfterATypeAheadFilter)
{
    for (const char *title : {"Apple", "Apricot", "Avocado", "Banana", "Blueberry"})
        NewNote(QString::fromLatin1(title));
    auto list = AllList();
    list->SetBaseFilter(QStringLiteral("C_Title <> 'Apricot'"));
    // The type-ahead filter works inside the base filter, which already hides Apricot.
    list->LocateOrFilter(loftFilter, QStringLiteral("b"));
    ASSERT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("Banana"), QStringLiteral("Blueberry")}));
    // Locating drops only the type-ahead filter. The four rows the base filter allows come back,
    // and the call returns true on Apple.
    EXPECT_TRUE(list->LocateOrFilter(loftLocate, QStringLiteral("ap")));
    EXPECT_EQ(Title(*list), QStringLiteral("Apple"));
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("Apple"), QStringLiteral("Avocado"),
                                                    QStringLiteral("Banana"), QStringLiteral("Blueberry")}));
    EXPECT_TRUE(list->Filter().isEmpty());

    TNoticeLog notices;
    TDataSource source(list->DataSet());
    source.AddObserver(&notices);
    EXPECT_TRUE(list->LocateOrFilter(loftLocate, QStringLiteral("bl")));
    EXPECT_EQ(Title(*list), QStringLiteral("Blueberry"));
    // Apricot exists in the table but is hidden by the base filter, so the locate returns false
    // and the cursor stays on Blueberry.
    EXPECT_FALSE(list->LocateOrFilter(loftLocate, QStringLiteral("apr"))) << "hidden by the base filter";
    EXPECT_EQ(Title(*list), QStringLiteral("Blueberry"));
    EXPECT_EQ(notices.Changed, 0);
    EXPECT_EQ(list->DataSet()->RecordCount(), 4);
}

// Contacts are found by the beginning of the full name, the first or the
// last name, or of any entry of the abbreviations.
struct TPrefixCase
{
    // Gives the generated test its name.
    const char *Name;
    const char *Typed;
    const char *Found;   // full name; nullptr: nothing found, the list stays on its first row
};

class InfoViewDataSetPrefixTest : public InfoViewDataSetTest, public ::testing::WithParamInterface<TPrefixCase>
{
protected:
    // Empties T_Contact, so the list holds only the six contacts each test makes.
    void SetUp() override
    {
        InfoViewDataSetTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_Contact"));
    }

    static void NewContact(const QString &AFirst, const QString &ALast)
    {
        auto contact = TDomainObject::New<TContact>();
        // The name order is set before the names, so full names read first then last, as "Anna
        // Berg" in the test shows.
        contact->SetFullNameOrder(fnoFML);
        contact->SetFirstName(AFirst);
        contact->SetLastName(ALast);
        contact->Save();
    }
};

// Six contacts sorted by full name. A hit lands on the first match in list order. A miss returns
// false and leaves the cursor on Anna Berg. No row is ever hidden.
TEST_P(InfoViewDataSetPrefixTest, LocateFindsTheFirstContactInTheListOrder)
{
    NewContact(QStringLiteral("Anna"), QStringLiteral("Berg"));
    NewContact(QStringLiteral("Bob"), QStringLiteral("Andersen"));
    NewContact(QStringLiteral("Carl"), QStringLiteral("Smith"));
    NewContact(QStringLiteral("Dora"), QStringLiteral("Smithers"));
    NewContact(QStringLiteral("Eve"), QStringLiteral("O'Neil"));
    NewContact(QStringLiteral("Zoe"), QStringLiteral("50% Kahn"));
    const auto &contactClass = static_cast<const TInfoObjectClass &>(TContact::ClassType());
    auto list = TInfoViewDataSet::GetInfoViewDataSetClass(contactClass)
                    .CreateForSelection(contactClass, NullID, true, false, QStringLiteral(" ORDER BY C_FullName"),
                                        false, {});
    const int names = list->DataSet()->FieldByName(u"C_FullName")->Index();
    ASSERT_EQ(list->DataSet()->RowText(0, names), QStringLiteral("Anna Berg"));
    const TPrefixCase &c = GetParam();
    const bool found = list->LocateOrFilter(loftLocate, QString::fromUtf8(c.Typed));
    EXPECT_EQ(found, c.Found != nullptr);
    EXPECT_EQ(list->DataSet()->FieldByName(u"C_FullName")->AsString(),
              QString::fromUtf8(c.Found ? c.Found : "Anna Berg"));
    EXPECT_EQ(list->DataSet()->RecordCount(), 6);
}

// "smith" is a prefix of both Smith and Smithers, so the earlier row, Carl Smith, wins. Because
// "_" is matched literally, "5_" finds nothing. Matches are prefixes only, so "mith" finds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Typed, InfoViewDataSetPrefixTest,
    ::testing::Values(TPrefixCase{"FullName", "ann", "Anna Berg"},
                      TPrefixCase{"LastNameBeforeLaterFullNames", "and", "Bob Andersen"},
                      TPrefixCase{"FirstOfTwoLastNames", "smith", "Carl Smith"},
                      TPrefixCase{"LongerPrefix", "smithe", "Dora Smithers"},
                      TPrefixCase{"LetterCase", "sMiThE", "Dora Smithers"},
                      TPrefixCase{"FullNameWithSpace", "eve o", "Eve O'Neil"},
                      TPrefixCase{"Quote", "o'n", "Eve O'Neil"},
                      TPrefixCase{"WildcardIsLiteral", "50%", "Zoe 50% Kahn"},
                      TPrefixCase{"WildcardMatchesNothingElse", "5_", nullptr},
                      TPrefixCase{"NotAtTheStart", "mith", nullptr},
                      TPrefixCase{"Nothing", "x", nullptr}),
    [](const ::testing::TestParamInfo<TPrefixCase> &AInfo) { return std::string(AInfo.param.Name); });

struct TTypedCase
{
    const char *Name;
    const char *Typed;
    // The titles the filter must leave, already sorted, for comparison with the shown titles after
    // sorting them.
    QStringList Expected;
};

class InfoViewDataSetTypedTextTest : public InfoViewDataSetTest, public ::testing::WithParamInterface<TTypedCase>
{
};

TEST_P(InfoViewDataSetTypedTextTest, WildcardsQuotesAndBackslashesMatchOnlyThemselves)
{
    for (const char *title : {"O'Brien", "Obrien", "50% off", "50 percent", "a_b", "axb", "back\\slash",
                              "backslash", "%rate", "_under", "under"})
        NewNote(QString::fromLatin1(title));
    auto list = AllList();
    // Filters instead of locating, so every title that matches shows up. The shown titles are
    // sorted because only the set of titles is compared.
    list->LocateOrFilter(loftFilter, QString::fromLatin1(GetParam().Typed));
    QStringList shown = Titles(list->DataSet());
    shown.sort();
    EXPECT_EQ(shown, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, InfoViewDataSetTypedTextTest,
    ::testing::Values(TTypedCase{"Quote", "o'", {QStringLiteral("O'Brien")}},
                      TTypedCase{"Percent", "50%", {QStringLiteral("50% off")}},
                      TTypedCase{"Underscore", "a_", {QStringLiteral("a_b")}},
                      TTypedCase{"Backslash", "back\\", {QStringLiteral("back\\slash")}},
                      TTypedCase{"PercentAlone", "%", {QStringLiteral("%rate")}},
                      TTypedCase{"UnderscoreAlone", "_", {QStringLiteral("_under")}},
                      TTypedCase{"LetterCase", "OB", {QStringLiteral("Obrien")}}),
    [](const ::testing::TestParamInfo<TTypedCase> &AInfo) { return std::string(AInfo.param.Name); });

// --- navigation and removal ---------------------------------------------------------

TEST_F(InfoViewDataSetTest, ANewListStartsOnItsFirstSortedRecord)
{
    // Made in reverse order, so that the engine's first row is the last by title.
    const int c = NewNote(QStringLiteral("C"));
    NewNote(QStringLiteral("B"));
    const int a = NewNote(QStringLiteral("A"));
    // The list starts on A, its first row by title, even though A was saved last.
    auto list = AllList();
    EXPECT_EQ(Key(*list), a);
    auto reversed = TInfoViewDataSet::GetInfoViewDataSetClass(NoteClass())
                        .CreateForSelection(NoteClass(), NullID, true, false, QStringLiteral(" ORDER BY C_Title DESC"),
                                            false, {});
    // Sorted descending, the list starts on C.
    EXPECT_EQ(Key(*reversed), c);
}

TEST_F(InfoViewDataSetTest, NavigationAnswersForKeysInAndOutOfTheList)
{
    const int a = NewNote(QStringLiteral("A"));
    const int b = NewNote(QStringLiteral("B"));
    const int c = NewNote(QStringLiteral("C"));
    auto list = AllList();
    IInfoRecordNavigator &nav = *list;
    EXPECT_EQ(nav.GetInfoTypeID(), NoteTypeID());
    // The CanGoTo questions answer for the key given. A is already the first record, so going to
    // the first from A is not possible, but from B it is.
    EXPECT_FALSE(nav.CanGoToFirstRecord(a));
    EXPECT_TRUE(nav.CanGoToFirstRecord(b));
    EXPECT_TRUE(nav.CanGoToNextRecord(b));
    EXPECT_FALSE(nav.CanGoToNextRecord(c));
    EXPECT_FALSE(nav.CanGoToPriorRecord(a));
    EXPECT_TRUE(nav.CanGoToPriorRecord(b));
    EXPECT_FALSE(nav.CanGoToLastRecord(c));
    EXPECT_EQ(Key(*list), a) << "questions leave the cursor where it was";

    // A key that is not in the list: next is the first, prior the last.
    EXPECT_TRUE(nav.CanGoToNextRecord(NullID));
    EXPECT_TRUE(nav.CanGoToPriorRecord(NullID));
    EXPECT_EQ(nav.GoToNextRecord(NullID), a);
    EXPECT_EQ(nav.GoToPriorRecord(NullID), c);

    EXPECT_EQ(nav.GoToNextRecord(a), b);
    EXPECT_EQ(Key(*list), b);
    EXPECT_EQ(nav.GoToPriorRecord(b), a);
    EXPECT_EQ(nav.GoToLastRecord(), c);
    // Next from the last record returns NullID.
    EXPECT_EQ(nav.GoToNextRecord(c), NullID);
    EXPECT_EQ(nav.GoToFirstRecord(), a);

    TChangeLog log;
    const TInfoRecordOnChangedEvent listener(&log, &TChangeLog::Changed);
    // The same listener is added twice and is called twice for each change, giving two calls after
    // one rename.
    nav.AddInfoRecordOnChangedListener(listener);
    nav.AddInfoRecordOnChangedListener(listener);
    RenameNote(b, QStringLiteral("B2"));
    EXPECT_EQ(log.Count, 2);
    // Removing the listener once leaves one copy, so the next rename adds only one call.
    nav.RemoveInfoRecordOnChangedListener(listener);
    RenameNote(b, QStringLiteral("B3"));
    EXPECT_EQ(log.Count, 3);
}

// With the filter "a" only Aa and Ab show. Removing A and C, C being hidden by the filter, leaves
// Ab shown and current, with the filter still on.
TEST_F(InfoViewDataSetTest, RemovedRowsKeepFilterAndPosition)
{
    const int a = NewNote(QStringLiteral("Aa"));
    const int b = NewNote(QStringLiteral("Ab"));
    const int c = NewNote(QStringLiteral("Ba"));
    auto list = AllList();
    list->LocateOrFilter(loftFilter, QStringLiteral("a"));
    ASSERT_TRUE(list->LocateKey(b));
    list->RemoveOtherUserDeletedRecords({a, c});
    EXPECT_TRUE(list->Filtered());
    EXPECT_EQ(Key(*list), b);
    EXPECT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Ab")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note")).toInt(), 3) << "the database is not touched";
    // Local files are never shared: nothing counts as deleted by others.
    list->CheckIfRecordsDeletedByOtherUser({b}, true);
    EXPECT_TRUE(FBoxes.Messages.isEmpty());
}

// The newest registration for a class replaces earlier ones. CreateForSelection makes an object of
// the registered class and runs its DoAfterCreate. Unregistering brings back TInfoViewDataSet.
TEST_F(InfoViewDataSetTest, RegisteredClassesAreUsedAndReplaced)
{
    struct TMarkedDataSet : public TInfoViewDataSet
    {
        using TInfoViewDataSet::TInfoViewDataSet;
        void DoAfterCreate() override { Created = true; }
        bool Created = false;
    };
    EXPECT_EQ(TInfoViewDataSet::GetInfoViewDataSetClass(NoteClass()).ClassName, QStringLiteral("TInfoViewDataSet"));
    TInfoViewDataSet::RegisterInfoViewDataSetClass(NoteClass(), TInfoViewDataSetClass::Of<TInfoViewDataSet>(
                                                                    QStringLiteral("First")));
    TInfoViewDataSet::RegisterInfoViewDataSetClass(NoteClass(), TInfoViewDataSetClass::Of<TMarkedDataSet>(
                                                                    QStringLiteral("Marked")));
    EXPECT_EQ(TInfoViewDataSet::GetInfoViewDataSetClass(NoteClass()).ClassName, QStringLiteral("Marked"));
    auto list = AllList();
    auto *marked = dynamic_cast<TMarkedDataSet *>(list.get());
    ASSERT_NE(marked, nullptr);
    EXPECT_TRUE(marked->Created);
    TInfoViewDataSet::UnRegisterInfoViewDataSetClass(NoteClass());
    EXPECT_EQ(TInfoViewDataSet::GetInfoViewDataSetClass(NoteClass()).ClassName, QStringLiteral("TInfoViewDataSet"));
}

// A TDomainDataSetEx is filled and sorted by its owner through Add and SetSort. After First the
// current row is A. UpdateCurrRecord gives it the title Z, and it moves to its sorted place after
// b.
TEST_F(InfoViewDataSetTest, ThePickersListIsFilledAndSortedByItsOwner)
{
    const int b = NewNote(QStringLiteral("b"));
    const int a = NewNote(QStringLiteral("A"));
    TDomainDataSetEx chosen(Conn()->CreateDataHolder(NoteClass().GetTableName(), false), TNote::ClassType(), Conn());
    chosen.Add(TDomainObject::New<TNote>(b).get());
    chosen.Add(TDomainObject::New<TNote>(a).get());
    chosen.SetSort(QStringLiteral("C_Title"));
    EXPECT_EQ(Titles(chosen.DataSet()), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    chosen.First();
    auto renamed = TDomainObject::New<TNote>(a);
    renamed->SetTitle(QStringLiteral("Z"));
    chosen.UpdateCurrRecord(renamed.get());
    EXPECT_EQ(Titles(chosen.DataSet()), (QStringList{QStringLiteral("b"), QStringLiteral("Z")}));
}

} // namespace InfoViewDataSetTest
