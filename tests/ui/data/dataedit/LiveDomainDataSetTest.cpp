// The live record data set over a real data file: rows follow what the
// mappers write, and the list saves its rows through the record checks.
#include "tests/ui/data/RecordsFileFixture.h"

#include "foundation/strings/KwRSStore.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "platform/dataset/DataSetObserver.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/core/Exception.h"
#include "records/types/Folder.h"
#include "records/core/InfoObjectGateway.h"
#include "ui/dataedit/DataEditorBaseForm.h"
#include "ui/KwCreateForm.h"
#include "ui/dataedit/LiveDomainDataSet.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace LiveDomainDataSetTest {

// A note editor: one edit named after the title.
class TNoteEditorForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    // The title edit is laid out after edtOther, and edtOther takes focus first in
    // AFailedCheckKeepsTheRowAndFocusesItsControl, so focus landing on edtTitle shows that the
    // failed check picked the title's control.
    explicit TNoteEditorForm(QWidget *AOwner = nullptr) : TDataEditorBaseForm(AOwner)
    {
        auto *layout = new QVBoxLayout(this);
        edtTitle = new QLineEdit(this);
        edtTitle->setObjectName(QStringLiteral("edtTitle"));
        edtOther = new QLineEdit(this);
        edtOther->setObjectName(QStringLiteral("edtOther"));
        layout->addWidget(edtOther);
        layout->addWidget(edtTitle);
    }
    QLineEdit *edtTitle;
    QLineEdit *edtOther;
};

// Counts what the live data set tells its listeners.
struct TListenerLog
{
    // Both counters start at zero, and each handler adds one per call, so a test can compare exact
    // counts of notices.
    int AddedNew = 0;
    int Scrolled = 0;
    void AddedNewObject(TObject *, TDomainObject *) { ++AddedNew; }
    void AfterScroll(TDataSet *) { ++Scrolled; }
};

// What a list bound to the live data set is told, row notices included.
class TRowNotices : public IDataSetObserver
{
public:
    // Notices are kept in arrival order as short tags such as "Inserted:1+1", "Moved:0>2" or
    // "Field:C_Title", so a test can compare a whole run of them as one string.
    QStringList Entries;
    void DataSetChanged(TDataSet *) override { Entries << QStringLiteral("Changed"); }
    void RowsInserted(TDataSet *, int AIndex, int ACount) override
    {
        Entries << QStringLiteral("Inserted:%1+%2").arg(AIndex).arg(ACount);
    }
    void RowsRemoved(TDataSet *, int AIndex, int ACount) override
    {
        Entries << QStringLiteral("Removed:%1+%2").arg(AIndex).arg(ACount);
    }
    void RowMoved(TDataSet *, int AFrom, int ATo) override { Entries << QStringLiteral("Moved:%1>%2").arg(AFrom).arg(ATo); }
    void RowChanged(TDataSet *, int AIndex) override { Entries << QStringLiteral("Row:%1").arg(AIndex); }
    void RecordChanged(TDataSet *, TField *AField) override
    {
        // A notice without a field is logged as "*", meaning the whole record.
        Entries << QStringLiteral("Field:%1").arg(AField ? AField->FieldName() : QStringLiteral("*"));
    }
    // Joins the tags gathered since the last call with single spaces and clears them, so each
    // check sees only what the step just before it caused.
    QString Take()
    {
        const QString text = Entries.join(QLatin1Char(' '));
        Entries.clear();
        return text;
    }
};

class LiveDomainDataSetTest : public RecordsFileTest
{
protected:
    // A live list of every note outside the recycle bin.
    static std::unique_ptr<TLiveDomainDataSet> NewList(IDataEditor *AEditor = nullptr)
    {
        // The rows are every note not in the recycle bin, read from the file, and each row is
        // wrapped in a TNote.
        auto list = std::make_unique<TLiveDomainDataSet>(
            TInfoObjectGateway::FindAllExcludeDeleted(NoteClass().GetTableName(), dstOffline, QString()),
            TNote::ClassType(), AEditor, false);
        // Sorting on the key keeps the rows in creation order, so Titles can be compared against
        // fixed lists.
        list->DataSet()->SetSortFieldNames(QStringLiteral("C_ID"));
        return list;
    }

    // The cast holds because NewList builds the list for TNote alone.
    static TNote *Current(TLiveDomainDataSet &AList) { return static_cast<TNote *>(AList.DomainObject()); }

    // Collects the text of each message box shown during a test; several tests expect it to stay
    // empty.
    TDialogScript FBoxes;
};

TEST_F(LiveDomainDataSetTest, WritesElsewhereReachTheList)
{
    // The record exists before the list is opened, so it is loaded with the list and becomes the
    // current row.
    const int first = NewNote(QStringLiteral("First"));
    auto list = NewList();
    TListenerLog log;
    // The same handler is registered twice, which sets up the count checked after the second note
    // is saved.
    list->AddOnAddedNewObject(TAddedNewObjectEvent(&log, &TListenerLog::AddedNewObject));
    list->AddOnAddedNewObject(TAddedNewObjectEvent(&log, &TListenerLog::AddedNewObject));
    ASSERT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("First")});

    // NewNote writes through the mappers, and that write is what the open list follows.
    const int second = NewNote(QStringLiteral("Second"));
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    EXPECT_EQ(log.AddedNew, 1) << "a listener added twice is told once";
    EXPECT_EQ(Current(*list)->GetKey(), first) << "the cursor stays where it was";

    RenameNote(second, QStringLiteral("Second, renamed"));
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("First"), QStringLiteral("Second, renamed")}));
    EXPECT_EQ(Current(*list)->GetKey(), first);

    // A separate object for the same key deletes the record; the list drops the row because it
    // shows only records outside the recycle bin.
    auto gone = TDomainObject::New<TNote>(first);
    gone->Delete();
    EXPECT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Second, renamed")});
    EXPECT_TRUE(FBoxes.Messages.isEmpty());
}

TEST_F(LiveDomainDataSetTest, OwnSaveIsAnnouncedOnceAndOtherListsFollow)
{
    NewNote(QStringLiteral("Alpha"));
    // Two lists over the same records: changes made through one are expected to show in the other.
    auto list = NewList();
    auto other = NewList();
    TListenerLog log;
    list->AddOnAddedNewObject(TAddedNewObjectEvent(&log, &TListenerLog::AddedNewObject));

    Current(*list)->SetTitle(QStringLiteral("Alpha, edited"));
    // Post saves the edited object; the data file, checked through SQL, must hold the new title
    // too.
    list->Post();
    EXPECT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Alpha, edited")});
    EXPECT_EQ(Titles(other->DataSet()), QStringList{QStringLiteral("Alpha, edited")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title FROM T_Note")).toString(), QStringLiteral("Alpha, edited"));

    // A record saved elsewhere reaches both lists; only the list that did
    // not save it tells of a new row.
    const int beta = NewNote(QStringLiteral("Beta"));
    EXPECT_EQ(list->DataSet()->RecordCount(), 2);
    EXPECT_EQ(other->DataSet()->RecordCount(), 2);
    EXPECT_EQ(log.AddedNew, 1);

    // Deleting a row deletes the record (into the recycle bin); the echo is
    // not a second delete.
    ASSERT_TRUE(list->LocateKey(beta));
    // Delete acts on the current row, which LocateKey has just moved to beta.
    list->Delete();
    EXPECT_EQ(list->DataSet()->RecordCount(), 1);
    EXPECT_EQ(other->DataSet()->RecordCount(), 1);
    // One undeleted row is left: beta now carries the deleted flag, and Alpha stays untouched.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE C_DeletedFlag = 0")).toInt(), 1);
}

TEST_F(LiveDomainDataSetTest, ARecordSavedElsewhereReachesTheBoundListAsItsRowAlone)
{
    const int apple = NewNote(QStringLiteral("Apple"));
    const int cherry = NewNote(QStringLiteral("Cherry"));
    auto list = NewList();
    // Re-sorting by title gives Apple at 0 and Cherry at 1, which is what the row indexes below
    // are counted against.
    list->DataSet()->SetSortFieldNames(QStringLiteral("C_Title"));
    ASSERT_TRUE(list->LocateKey(cherry));
    TRowNotices notices;
    // Binding through a TDataSource is what delivers row notices to the observer.
    TDataSource source(list->DataSet());
    source.AddObserver(&notices);

    // Banana sorts between Apple and Cherry, so the notice is one row inserted at index 1.
    const int banana = NewNote(QStringLiteral("Banana"));
    EXPECT_EQ(notices.Take(), QStringLiteral("Inserted:1+1"));
    // The new title keeps the row at index 1, so only that row is reported.
    RenameNote(banana, QStringLiteral("Banana, ripe"));
    EXPECT_EQ(notices.Take(), QStringLiteral("Row:1"));
    // The rows are Apple, "Banana, ripe", Cherry; "Date" sorts last, so the row moves from 0 to 2.
    RenameNote(apple, QStringLiteral("Date"));
    EXPECT_EQ(notices.Take(), QStringLiteral("Moved:0>2"));
    // "Banana, ripe" is now first, so the removal is one row at index 0.
    auto gone = TDomainObject::New<TNote>(banana);
    gone->Delete();
    EXPECT_EQ(notices.Take(), QStringLiteral("Removed:0+1"));
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("Cherry"), QStringLiteral("Date")}));
    EXPECT_EQ(Current(*list)->GetKey(), cherry) << "the cursor stays where it was";
    source.RemoveObserver(&notices);
}

// The row being edited takes a save of its record made elsewhere where it
// stands: a list bound to it is told of the fields the save wrote, never of
// a whole change, which would close a box the user has open on the row.
TEST_F(LiveDomainDataSetTest, ASaveOfTheRowBeingEditedReachesTheBoundListAsItsFieldsAlone)
{
    const int apple = NewNote(QStringLiteral("Apple"));
    NewNote(QStringLiteral("Cherry"));
    auto list = NewList();
    ASSERT_TRUE(list->LocateKey(apple));
    // Setting a field on the current object puts the data set into edit, as the assert below
    // confirms.
    Current(*list)->SetContentBrief(QStringLiteral("Typed by the user"));
    ASSERT_EQ(list->DataSet()->State(), TDataSetState::dsEdit);
    TRowNotices notices;
    TDataSource source(list->DataSet());
    source.AddObserver(&notices);

    RenameNote(apple, QStringLiteral("Apricot"));
    const QString told = notices.Take();
    // The field name is matched without regard to letter case.
    EXPECT_TRUE(told.contains(QStringLiteral("Field:C_Title"), Qt::CaseInsensitive)) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("Changed"))) << told.toStdString();
    EXPECT_EQ(list->DataSet()->State(), TDataSetState::dsEdit) << "the user's edit stays open";
    EXPECT_EQ(Current(*list)->Title(), QStringLiteral("Apricot"));
    // The brief typed by the user stays, while the title takes the saved value.
    EXPECT_EQ(Current(*list)->ContentBrief(), QStringLiteral("Typed by the user"));
    EXPECT_EQ(Current(*list)->GetKey(), apple);
    source.RemoveObserver(&notices);
}

TEST_F(LiveDomainDataSetTest, AFailedSaveDoesNotSwallowTheNextNotice)
{
    const int key = NewNote(QStringLiteral("Doomed"));
    auto list = NewList();
    // Another program removes the record behind the list's back.
    Exec(QStringLiteral("DELETE FROM T_Note WHERE C_ID = %1").arg(key));

    Current(*list)->SetTitle(QStringLiteral("Doomed, edited"));
    // The EAbort handler comes first so that a silent abort fails the test; only an error carrying
    // the message for a record deleted by another user passes.
    try {
        list->Post();
        FAIL() << "the save of a vanished record succeeded";
    } catch (const EAbort &) {
        FAIL() << "the failure was silent";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), TkwRSStore::Sole()->RecordHasDeletedByOtherUser());
    }
    // Cancelling leaves the edit, so the list can take in the next write made elsewhere.
    list->DataSet()->Cancel();

    NewNote(QStringLiteral("Next"));
    EXPECT_TRUE(Titles(list->DataSet()).contains(QStringLiteral("Next")));
}

TEST_F(LiveDomainDataSetTest, TypedValuesSurviveAnUpdateOfTheSameRow)
{
    const int key = NewNote(QStringLiteral("Shared"));
    auto list = NewList();
    // The user's title is typed before the save elsewhere; the brief is not typed.
    Current(*list)->SetTitle(QStringLiteral("Typed by the user"));
    ASSERT_EQ(list->DataSet()->State(), TDataSetState::dsEdit);

    auto elsewhere = TDomainObject::New<TNote>(key);
    elsewhere->SetTitle(QStringLiteral("Saved elsewhere"));
    elsewhere->SetContentBrief(QStringLiteral("New brief"));
    // This save writes both a title and a brief for the row the list is editing.
    elsewhere->Save();

    EXPECT_EQ(list->DataSet()->State(), TDataSetState::dsEdit) << "the user's edit stays open";
    EXPECT_EQ(Current(*list)->Title(), QStringLiteral("Typed by the user"));
    // The field the user did not touch takes the saved value, while the typed title is kept.
    EXPECT_EQ(Current(*list)->ContentBrief(), QStringLiteral("New brief"));
}

// A row being edited takes in the saves of its record made elsewhere, and
// from then on measures the user's changes against them: a title typed back
// to what the row held before the saves is written, and a second save of the
// title is taken in as well, not written over by the row's post. The brief
// typed before the saves is written alike.
TEST_F(LiveDomainDataSetTest, ARowBeingEditedWritesWhatDiffersFromTheSavesItTookIn)
{
    // One scenario: what is typed before the saves, the titles saved elsewhere in turn, what is
    // typed after them, and the title expected in the file at the end.
    struct TCase
    {
        const char *Name;
        const char *BriefFirst;       // typed before the saves, or nothing typed
        QStringList SavedElsewhere;   // titles saved one after the other
        const char *TitleTyped;       // typed after the saves, or none
        const char *Stored;
    };
    // Example: the row starts as Acme, Beta is saved elsewhere and Acme is typed back; since that
    // differs from Beta it is written, giving Acme. With Beta then Gamma saved and nothing typed,
    // the post must not write Beta back, so Gamma stays.
    const QList<TCase> cases{
        {"OneSaveThenTheFormerTitle", nullptr, {QStringLiteral("Beta")}, "Acme", "Acme"},
        {"BriefOneSaveThenTheFormerTitle", "Typed first", {QStringLiteral("Beta")}, "Acme", "Acme"},
        {"TwoSaves", nullptr, {QStringLiteral("Beta"), QStringLiteral("Gamma")}, nullptr, "Gamma"},
        {"BriefTwoSaves", "Typed first", {QStringLiteral("Beta"), QStringLiteral("Gamma")}, nullptr, "Gamma"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int key = NewNote(QStringLiteral("Acme"));
        auto list = NewList();
        ASSERT_TRUE(list->LocateKey(key));
        // The edit is opened explicitly so the row is in edit even in cases where nothing is typed
        // before the saves.
        list->DataSet()->Edit();
        if (c.BriefFirst)
            Current(*list)->SetContentBrief(QString::fromLatin1(c.BriefFirst));
        for (const QString &title : c.SavedElsewhere)
            RenameNote(key, title);
        ASSERT_EQ(list->DataSet()->State(), TDataSetState::dsEdit);
        // The row shows the last title saved elsewhere before the user types anything more.
        EXPECT_EQ(Current(*list)->Title(), c.SavedElsewhere.last());
        if (c.TitleTyped)
            Current(*list)->SetTitle(QString::fromLatin1(c.TitleTyped));
        list->Post();
        const QString row = QStringLiteral("FROM T_Note WHERE C_ID = %1").arg(key);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title ") + row).toString(), QString::fromLatin1(c.Stored));
        EXPECT_EQ(Titles(list->DataSet()), QStringList{QString::fromLatin1(c.Stored)});
        if (c.BriefFirst) {
            EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ContentBrief ") + row).toString(),
                      QString::fromLatin1(c.BriefFirst));
        }
        // The list is dropped and the table emptied so the next case starts with a single note, as
        // its one-row Titles check expects.
        list.reset();
        Exec(QStringLiteral("DELETE FROM T_Note"));
    }
    EXPECT_TRUE(FBoxes.Messages.isEmpty());
}

TEST_F(LiveDomainDataSetTest, AFailedCheckKeepsTheRowAndFocusesItsControl)
{
    const int first = NewNote(QStringLiteral("One"));
    NewNote(QStringLiteral("Two"));
    // The list is given this form as its editor, so a failed check can move focus to a control on
    // it.
    std::unique_ptr<TNoteEditorForm> form(CreateForm<TNoteEditorForm>());
    form->show();
    // setFocus only takes effect in the active window, so the form is made active before focus is
    // set and later checked.
    QApplication::setActiveWindow(form.get());
    form->edtOther->setFocus();
    auto list = NewList(form.get());
    // The rows come in storage order; sorting keeps the cursor on its row.
    ASSERT_TRUE(list->LocateKey(first));
    ASSERT_EQ(Current(*list)->GetKey(), first);

    // An empty title is what the record check refuses.
    Current(*list)->SetTitle(QString());
    // The refusal shows a box with the check's message, throws EAbort and leaves the row in edit.
    EXPECT_THROW(list->Post(), EAbort);
    ASSERT_EQ(FBoxes.Messages.size(), 1);
    EXPECT_EQ(FBoxes.Messages.first(), QStringLiteral("Title cannot be empty!"));
    EXPECT_EQ(list->DataSet()->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(form->edtTitle->hasFocus());

    // Leaving the row is refused the same way; the cursor stays.
    EXPECT_THROW(list->Next(), EAbort);
    EXPECT_EQ(Current(*list)->GetKey(), first);
    EXPECT_EQ(FBoxes.Messages.size(), 2);

    // The quiet check answers the message without a box.
    QString message;
    // Check returns false and hands back the message without showing a box, so the box count stays
    // at two.
    EXPECT_FALSE(list->Check(message));
    EXPECT_EQ(message, QStringLiteral("Title cannot be empty!"));
    EXPECT_EQ(FBoxes.Messages.size(), 2);

    // Closing the owner cancels the edit quietly.
    list.reset();
    EXPECT_EQ(FBoxes.Messages.size(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = %1").arg(first)).toString(),
              QStringLiteral("One"));
}

TEST_F(LiveDomainDataSetTest, ExplicitAndQuietSavesStoreTheRow)
{
    const int key = NewNote(QStringLiteral("Before"));
    auto list = NewList();
    auto other = NewList();
    Current(*list)->SetTitle(QStringLiteral("Explicit"));
    // Save posts the row and returns the data set to browse, and the other list picks up the new
    // title.
    list->Save();
    EXPECT_EQ(list->DataSet()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Titles(other->DataSet()), QStringList{QStringLiteral("Explicit")});

    Current(*list)->SetTitle(QStringLiteral("Quiet"));
    // SafeSave writes the pending title as well, which the SQL read confirms.
    list->SafeSave();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = %1").arg(key)).toString(),
              QStringLiteral("Quiet"));

    // The auto-save of a closing list.
    Current(*list)->SetTitle(QStringLiteral("On close"));
    // Unlike the failing edit in AFailedCheckKeepsTheRowAndFocusesItsControl, a valid pending edit
    // is saved when the list is destroyed, and the other list follows it.
    list.reset();
    EXPECT_EQ(Titles(other->DataSet()), QStringList{QStringLiteral("On close")});
    EXPECT_TRUE(FBoxes.Messages.isEmpty());
}

TEST_F(LiveDomainDataSetTest, FilteredListsGainHiddenRowsAndKeepTheirFilter)
{
    const int first = NewNote(QStringLiteral("Apple"));
    const int second = NewNote(QStringLiteral("Banana"));
    auto list = NewList();
    // The filter is a condition on the row's fields; with it, only titles starting with A are
    // shown.
    list->SetFilter(QStringLiteral("C_Title LIKE 'A%'"));
    ASSERT_TRUE(list->Filtered());
    ASSERT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Apple")});

    // Cherry fails the filter, so the list gains the row but keeps it hidden.
    NewNote(QStringLiteral("Cherry"));
    EXPECT_TRUE(list->Filtered());
    EXPECT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Apple")});
    list->SetFiltered(false);
    EXPECT_EQ(list->DataSet()->RecordCount(), 3) << "the hidden new row is there";
    list->SetFiltered(true);

    // A hidden row that comes to pass the filter shows.
    RenameNote(second, QStringLiteral("Avocado"));
    EXPECT_EQ(Titles(list->DataSet()), (QStringList{QStringLiteral("Apple"), QStringLiteral("Avocado")}));
    EXPECT_EQ(Current(*list)->GetKey(), first);
}

TEST_F(LiveDomainDataSetTest, ObjectsOfOtherClassesAreIgnored)
{
    NewNote(QStringLiteral("Only"));
    auto list = NewList();
    // A folder is not a TNote, the class this list was built for.
    auto folder = TDomainObject::New<TFolder>();
    folder->SetName(QStringLiteral("A folder"));
    // The three domain hooks are called directly with the folder, and each is expected to leave
    // the rows unchanged.
    list->DomainInserted(folder.get());
    list->DomainUpdated(folder.get());
    list->DomainDeleted(folder.get());
    EXPECT_EQ(Titles(list->DataSet()), QStringList{QStringLiteral("Only")});
}

TEST_F(LiveDomainDataSetTest, SuspendedHandlersNestAndComeBack)
{
    NewNote(QStringLiteral("Row"));
    auto list = NewList();
    TDataSet *dataSet = list->DataSet();
    // The handlers the list installed are saved here, so the restored ones can be compared with
    // them.
    const TDataSetNotifyEvent beforePost = dataSet->BeforePost();
    const TDataSetNotifyEvent afterScroll = dataSet->AfterScroll();
    ASSERT_TRUE(beforePost);

    // Suspends nest: after two suspends, one resume still leaves the handler off, and only the
    // second resume puts the original back.
    list->SuspendBeforePost(false);
    list->SuspendBeforePost(false);
    EXPECT_FALSE(dataSet->BeforePost());
    list->SuspendBeforePost(true);
    EXPECT_FALSE(dataSet->BeforePost()) << "the inner resume gives back what the inner suspend took";
    list->SuspendBeforePost(true);
    EXPECT_TRUE(dataSet->BeforePost() == beforePost);

    // Turning events off removes the data set's handlers, AfterScroll among them.
    list->SetEventsEnabled(false);
    EXPECT_FALSE(dataSet->AfterScroll());
    // Without its handlers a post saves nothing.
    static_cast<TNote *>(list->DomainObject())->SetTitle(QStringLiteral("Not saved"));
    // The post goes straight to the data set, and the file must keep "Row" because no handler ran
    // to save the object.
    dataSet->Post();
    list->SetEventsEnabled(true);
    EXPECT_TRUE(dataSet->AfterScroll() == afterScroll);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title FROM T_Note")).toString(), QStringLiteral("Row"));

    TListenerLog log;
    list->AddAfterScroll(TDataSetNotifyEvent(&log, &TListenerLog::AfterScroll));
    // Scrolling to the first row calls the added AfterScroll listener once.
    list->First();
    EXPECT_EQ(log.Scrolled, 1);
    // With controls disabled, the second scroll calls no listener, so the count stays at one.
    dataSet->DisableControls();
    list->First();
    dataSet->EnableControls();
    EXPECT_EQ(log.Scrolled, 1) << "listeners are quiet while the controls are";
}

} // namespace LiveDomainDataSetTest

#include "LiveDomainDataSetTest.moc"
