/*
 * Tests TPriorityMenuManager, which adds five checkable priority items to each given menu. When a
 * menu is about to show, it presses the priority of the first selected record, and it writes a
 * chosen priority to the selected records. The fixture stores daily events in a test file and
 * builds selection callbacks that read key or object lists through pointers, so a test can change
 * the selection after the manager is made. Parameterised cases cover opening a menu and choosing a
 * priority for the main-window, calendar, list-row and editor ways of selecting. Further tests
 * cover missing keys, an aborting selection, editing rights and a failing save.
 */
#include "ui/priority/PriorityMenuManager.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/mapping/DomainObserver.h"
#include "platform/core/Exception.h"
#include "tests/calendar/events/EventItemsFile.h"
#include "ui/theme/ImagesForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// The keys of the events saved while it listens.
class TSavedEvents : public IDomainObserver
{
public:
    // Registers for event notifications on construction and unregisters on destruction, so only
    // saves made while the object lives are recorded.
    TSavedEvents() { TDomainNotificationMgr::Sole().UpdateNotification(this, TEvent::ClassType(), true); }
    ~TSavedEvents() override { TDomainNotificationMgr::Sole().UpdateNotification(this, TEvent::ClassType(), false); }
    void DomainInserted(TDomainObject *) override {}
    // Only updates are collected, appended as they are notified, so tests can check both which
    // events were saved and in what order.
    void DomainUpdated(TDomainObject *AObject) override { Keys.append(AObject->GetKey()); }
    void DomainDeleted(TDomainObject *) override {}
    QList<int> Keys;
};

class PriorityMenuTest : public EventItemsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        EventItemsFileTest::SetUpTestSuite();
        TkwMultiLang::Sole();  // the language switches the menus listen to
    }

    // A stored daily event of that priority; with AChangedPriority its
    // second occurrence (Tuesday) is changed to that priority.
    static std::unique_ptr<TEvent> SavedEvent(TVxPriority APriority,
                                              std::optional<TVxPriority> AChangedPriority = std::nullopt)
    {
        std::unique_ptr<TEvent> event = NewDailyEvent();
        event->SetPriority(APriority);
        event->Save();
        if (AChangedPriority) {
            // EditSpecialItem gives the occurrence at Day9(1) its own item, so it carries its own
            // content and priority while the series keeps APriority.
            TEventItem *item = event->EditSpecialItem(Day9(1));
            item->SetContent(QStringLiteral("Stand-up, moved"));
            item->SetPriority(*AChangedPriority);
            // Saved a second time so the changed occurrence is stored, not only held by the event
            // object.
            event->Save();
        }
        return event;
    }

    static void Exec(const QString &ASQL)
    {
        // Runs the statement in its own committed transaction, so the schema and rights changes
        // below are visible to later reads and reopenings.
        TkwConnectionBase *conn = Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    static TVxPriority StoredPriority(int AEventID)
    {
        // Reads the series priority straight from the view, not from any event object the test
        // still holds.
        return static_cast<TVxPriority>(
            Scalar(QStringLiteral("SELECT C_Priority FROM V_Event WHERE C_ID = %1").arg(AEventID)).toInt());
    }

    static std::optional<TVxPriority> StoredOccurrencePriority(int AEventID, TDateTime AScheduledTime)
    {
        // Loads a fresh event by key; nullopt means the occurrence at that time has no copy of its
        // own.
        const auto event = TDomainObject::New<TEvent>(AEventID);
        if (!event->ContainsSpecialItem(AScheduledTime))
            return std::nullopt;
        return event->GetSpecialItem(AScheduledTime)->GetPriority();
    }

    static QStringList Pressed(const TPriorityMenuManager &AManager, const QMenu &AMenu)
    {
        // Texts of the checked items in item order; a one-name list means exactly one item is
        // pressed.
        QStringList names;
        for (QAction *item : AManager.Items(&AMenu))
            if (item->isChecked())
                names << item->text();
        return names;
    }

    static QAction *Item(const TPriorityMenuManager &AManager, const QMenu &AMenu, TVxPriority APriority)
    {
        // Matches the priority number kept in the item's data rather than its text, so it still
        // works after a language switch.
        for (QAction *item : AManager.Items(&AMenu))
            if (item->data().toInt() == int(APriority))
                return item;
        return nullptr;
    }

    static TPrioritySelectionFunc ByIDs(const QList<int> *AIDs)
    {
        // The list is read through the pointer each time the manager asks, so clearing or changing
        // it later changes the selection; the execution flag is ignored.
        return [AIDs](TPrioritySelection &ASelection, bool) {
            ASelection.InfoClass = &static_cast<const TInfoObjectClass &>(TEvent::ClassType());
            ASelection.IDs = *AIDs;
        };
    }

    static TPrioritySelectionFunc ByObjects(const QList<TInfoObject *> *AObjects)
    {
        // Like ByIDs, but marks the selection as objects so the given instances are used.
        return [AObjects](TPrioritySelection &ASelection, bool) {
            ASelection.AreObjects = true;
            ASelection.InfoClass = &static_cast<const TInfoObjectClass &>(TEvent::ClassType());
            ASelection.Objects = *AObjects;
        };
    }
};

// --- The items

TEST_F(PriorityMenuTest, EverySubMenuGetsTheFivePrioritiesLowestFirstAndLosesThemWithTheManager)
{
    // Made before the manager; with it in place every item but Normal is expected to carry an
    // icon.
    TImagesForm images;
    QMenu events, tasks;
    // A foreign item shows the manager adds to a menu without touching what is there and later
    // removes only its own items.
    tasks.addAction(QStringLiteral("Kept"));
    QList<int> none;
    auto manager = std::make_unique<TPriorityMenuManager>(QList<QMenu *>{&events, &tasks}, ByIDs(&none), false);
    for (QMenu *menu : {&events, &tasks}) {
        const QList<QAction *> items = manager->Items(menu);
        ASSERT_EQ(items.size(), 5);
        // Items are expected in ascending priority, each with the integer value of its priority as
        // data.
        const TVxPriority order[] = {vxpLowest, vxpLow, vxpNormal, vxpHigh, vxpHighest};
        for (int index = 0; index < 5; ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(items[index]->text(), TPriorityUtils::GetPriorityName(order[index]));
            EXPECT_EQ(items[index]->data().toInt(), int(order[index]));
            EXPECT_TRUE(items[index]->isCheckable());
            EXPECT_FALSE(items[index]->isChecked());
            EXPECT_EQ(items[index]->icon().isNull(), order[index] == vxpNormal);
            EXPECT_TRUE(menu->actions().contains(items[index]));
        }
    }
    // One kept item plus five priority items.
    EXPECT_EQ(tasks.actions().size(), 6);
    // Destroying the manager removes its items from both menus.
    manager.reset();
    EXPECT_TRUE(events.actions().isEmpty());
    ASSERT_EQ(tasks.actions().size(), 1);
    EXPECT_EQ(tasks.actions().first()->text(), QStringLiteral("Kept"));
}

TEST_F(PriorityMenuTest, ALanguageSwitchMakesTheItemsAnewInTheNewLanguage)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    // A temporary program directory gives a language path where the test can write its own
    // language file.
    TAppInfo::OverrideExePath(program.path() + u'/');
    // Switches back to English and the real path even if an assertion ends the test early.
    auto restore = qScopeGuard([] {
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        TAppInfo::OverrideExePath(QString());
    });
    QDir().mkpath(TAppInfo::LanguagePath());
    QFile file(TAppInfo::LanguagePath() + QStringLiteral("German.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Holds only the five priority-name strings, enough for the names the test checks.
    file.write("\xEF\xBB\xBF[General]\r\nLanguageName=Deutsch\r\nLangID=07\r\n[Strings]\r\n"
               "HighestPriorityName=H\xC3\xB6" "chste\r\nHighPriorityName=Hoch\r\nNormalPriorityName=Normal\r\n"
               "LowPriorityName=Niedrig\r\nLowestPriorityName=Niedrigste\r\n");
    file.close();

    // The High priority lets the check after the switch see that opening presses the matching new
    // item.
    const auto event = SavedEvent(vxpHigh);
    QList<int> ids{event->GetKey()};
    QMenu menu;
    TPriorityMenuManager manager({&menu}, ByIDs(&ids), false);
    const auto texts = [&menu] {
        QStringList names;
        for (QAction *item : menu.actions())
            names << item->text();
        return names;
    };
    EXPECT_EQ(texts(), (QStringList{"Lowest", "Low", "Normal", "High", "Highest"}));

    // Switching language remakes the items, so texts() then reads the new actions.
    TkwMultiLang::Sole()->Localize(QStringLiteral("German.lng"));
    EXPECT_EQ(texts(), (QStringList{"Niedrigste", "Niedrig", "Normal", "Hoch", QStringLiteral("Höchste")}));
    // Emitted by hand to run the manager's refresh of pressed items without showing the menu.
    emit menu.aboutToShow();
    EXPECT_EQ(Pressed(manager, menu), QStringList{"Hoch"});
    // The new items still set the priority.
    Item(manager, menu, vxpLow)->trigger();
    // Choosing Low on the remade items stores Low for the event.
    EXPECT_EQ(StoredPriority(event->GetKey()), vxpLow);
}

// --- Opening a sub-menu

struct TPopupCase
{
    const char *Name;
    // Selects through ByObjects instead of ByIDs.
    bool ByObjects;
    bool WithTimes;                              // the calendar's scheduled times
    // Clears the selection after the manager is made, before the menu opens.
    bool NothingSelected;
    std::optional<TVxPriority> Changed;          // the Tuesday occurrence changed to
    TVxPriority Expected;                        // pressed after opening
    // Lets gtest print a case by its name.
    friend void PrintTo(const TPopupCase &c, std::ostream *os) { *os << c.Name; }
};

class PriorityMenuPopupTest : public PriorityMenuTest, public ::testing::WithParamInterface<TPopupCase>
{
};

TEST_P(PriorityMenuPopupTest, TheFirstSelectedRecordsPriorityIsPressed)
{
    const TPopupCase &c = GetParam();
    // The first event is High with an optional changed Tuesday copy; the second is Lowest, so the
    // pressed item shows which record and occurrence the manager read.
    const auto first = SavedEvent(vxpHigh, c.Changed);
    const auto second = SavedEvent(vxpLowest);
    QList<int> ids{first->GetKey(), second->GetKey()};
    QList<TInfoObject *> objects{first.get(), second.get()};
    int timesAsked = 0;
    TPriorityScheduledTimesFunc times;
    if (c.WithTimes)
        times = [&timesAsked](bool AAll) {
            ++timesAsked;
            // Opening asks with AAll false, unlike choosing a priority in the apply cases, which
            // asks with true.
            EXPECT_FALSE(AAll);
            return QList<TDateTime>{Day9(1)};
        };
    QMenu menu;
    TPriorityMenuManager manager({&menu}, c.ByObjects ? ByObjects(&objects) : ByIDs(&ids), false, {}, times);

    // What was pressed before stays when nothing is selected.
    Item(manager, menu, vxpLow)->setChecked(true);
    if (c.NothingSelected) {
        ids.clear();
        objects.clear();
    }
    emit menu.aboutToShow();
    EXPECT_EQ(Pressed(manager, menu), QStringList{TPriorityUtils::GetPriorityName(c.Expected)});
    // Asked once per opening with a selection; with nothing selected it is not asked at all.
    EXPECT_EQ(timesAsked, c.WithTimes && !c.NothingSelected ? 1 : 0);
    // Opening changes nothing stored.
    EXPECT_EQ(StoredPriority(first->GetKey()), vxpHigh);
}

// Example: AChangedOccurrenceCountsOnlyAtItsTime has a Highest Tuesday copy but no times callback,
// so the series priority High is pressed.
INSTANTIATE_TEST_SUITE_P(
    PriorityMenu, PriorityMenuPopupTest,
    ::testing::Values(TPopupCase{"FirstKey", false, false, false, std::nullopt, vxpHigh},
                      TPopupCase{"FirstObject", true, false, false, std::nullopt, vxpHigh},
                      TPopupCase{"NothingSelectedKeepsThePressedItem", false, false, true, std::nullopt, vxpLow},
                      TPopupCase{"ChangedOccurrenceOfTheFirstKey", false, true, false, vxpLowest, vxpLowest},
                      TPopupCase{"ChangedOccurrenceOfTheFirstObject", true, true, false, vxpHighest, vxpHighest},
                      TPopupCase{"AChangedOccurrenceCountsOnlyAtItsTime", true, false, false, vxpHighest, vxpHigh}),
    [](const ::testing::TestParamInfo<TPopupCase> &AInfo) { return std::string(AInfo.param.Name); });

// --- Choosing a priority

enum TApplyShape
{
    asMainWindow,     // keys, not saving at once, through the execute caller
    asCalendar,       // own objects, saving at once, scheduled times
    asCalendarRows,   // row objects of a list (not owning their rows), saving at once, scheduled times
    asEditor,         // the editor's own object, not saving at once
};

struct TApplyCase
{
    const char *Name;
    TApplyShape Shape;
    std::vector<TVxPriority> Stored;               // one event each
    std::optional<TVxPriority> Changed;            // the first event's Tuesday occurrence changed to
    // The priority whose item is triggered.
    TVxPriority Chosen;
    std::vector<TVxPriority> ExpectedStored;       // the events' rows afterwards
    std::optional<TVxPriority> ExpectedChanged;    // the first event's Tuesday copy afterwards
    std::vector<int> ExpectedSaved;                // indexes of the events saved
    friend void PrintTo(const TApplyCase &c, std::ostream *os) { *os << c.Name; }
};

class PriorityMenuApplyTest : public PriorityMenuTest, public ::testing::WithParamInterface<TApplyCase>
{
};

TEST_P(PriorityMenuApplyTest, TheChosenPriorityGoesToEachSelectedRecordThatDiffers)
{
    const TApplyCase &c = GetParam();
    std::vector<std::unique_ptr<TEvent>> events;
    QList<int> ids;
    QList<TInfoObject *> objects;
    QList<TDateTime> scheduled;
    for (size_t index = 0; index < c.Stored.size(); ++index) {
        // Only the first event gets the changed occurrence; every event is given the Tuesday time.
        events.push_back(SavedEvent(c.Stored[index], index == 0 ? c.Changed : std::nullopt));
        ids.append(events.back()->GetKey());
        scheduled.append(Day9(1));
    }
    // A list's rows: the objects are bound to the rows of one query result.
    std::vector<std::unique_ptr<TEvent>> rows;
    if (c.Shape == asCalendarRows) {
        for (int id : ids) {
            const IDataSetSourcePtr row =
                Conn()->ExecuteQuery(QStringLiteral("SELECT * FROM V_Event WHERE C_ID = %1").arg(id), dstOffline);
            // NewOnHolder binds an event to the query row without owning it, which the next
            // assertion requires.
            rows.push_back(TDomainObject::NewOnHolder<TEvent>(row, false, false, true, false));
            ASSERT_FALSE(rows.back()->OwnsDataHolder());
        }
    }
    // The object list points to the row objects in the list-row shape and to the events otherwise.
    for (size_t index = 0; index < events.size(); ++index)
        objects.append(c.Shape == asCalendarRows ? static_cast<TInfoObject *>(rows[index].get())
                                                 : static_cast<TInfoObject *>(events[index].get()));

    int callerRuns = 0;
    TPriorityExecuteCaller caller;
    TPriorityScheduledTimesFunc times;
    if (c.Shape == asMainWindow)
        caller = [&callerRuns](const std::function<void()> &AApply) {
            ++callerRuns;
            AApply();
        };
    if (c.Shape == asCalendar || c.Shape == asCalendarRows)
        times = [&scheduled](bool AAll) {
            EXPECT_TRUE(AAll);
            return scheduled;
        };
    // Every shape except the main window selects by objects.
    const bool byObjects = c.Shape != asMainWindow;
    QMenu menu;
    TPriorityMenuManager manager({&menu}, byObjects ? ByObjects(&objects) : ByIDs(&ids),
                                 c.Shape == asCalendar || c.Shape == asCalendarRows, caller, times);
    // Made just before the trigger so only saves caused by the choice are recorded.
    TSavedEvents saved;

    Item(manager, menu, c.Chosen)->trigger();

    EXPECT_EQ(manager.SelectedPriority(), c.Chosen);
    EXPECT_EQ(callerRuns, c.Shape == asMainWindow ? 1 : 0);
    QList<int> expectedSaved;
    for (int index : c.ExpectedSaved)
        expectedSaved.append(ids[index]);
    // ExpectedSaved holds indexes, turned into keys above; order matters because saves are
    // recorded as they happen.
    EXPECT_EQ(saved.Keys, expectedSaved);
    for (size_t index = 0; index < events.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(StoredPriority(ids[int(index)]), c.ExpectedStored[index]);
    }
    // Example: in TheCalendarChangesTheOccurrencesCopyNotTheSeries the first series stays Low
    // while its copy goes from Lowest to Highest, and the second event, without a copy, has its
    // series set to Highest.
    EXPECT_EQ(StoredOccurrencePriority(ids.first(), Day9(1)), c.ExpectedChanged);
    if (c.Shape == asEditor) {
        // The editor's record has the priority, unsaved, for the editor to save.
        EXPECT_EQ(events.front()->Priority(), c.Chosen);
        // Nothing is stored for the editor shape, so the change lives only in the event object,
        // which is marked modified.
        EXPECT_TRUE(events.front()->GetModified());
    }
}

INSTANTIATE_TEST_SUITE_P(
    PriorityMenu, PriorityMenuApplyTest,
    ::testing::Values(
        TApplyCase{"KeysAreReadSetAndSaved", asMainWindow, {vxpLow, vxpNormal}, std::nullopt, vxpHigh,
                   {vxpHigh, vxpHigh}, std::nullopt, {0, 1}},
        TApplyCase{"APriorityAlreadySetSavesNothing", asMainWindow, {vxpHigh, vxpLow, vxpHigh}, std::nullopt, vxpHigh,
                   {vxpHigh, vxpHigh, vxpHigh}, std::nullopt, {1}},
        TApplyCase{"WithoutTimesTheSeriesChangesNotTheCopy", asMainWindow, {vxpLow}, vxpLowest, vxpHigh, {vxpHigh},
                   vxpLowest, {0}},
        TApplyCase{"TheCalendarChangesTheOccurrencesCopyNotTheSeries", asCalendar, {vxpLow, vxpLow}, vxpLowest,
                   vxpHighest, {vxpLow, vxpHighest}, vxpHighest, {0, 1}},
        TApplyCase{"TheCopyAlreadyHavingThePrioritySavesNothing", asCalendar, {vxpLow}, vxpHighest, vxpHighest,
                   {vxpLow}, vxpHighest, {}},
        TApplyCase{"ARowOfAListIsSavedThroughAFreshCopy", asCalendarRows, {vxpLow, vxpNormal}, vxpLowest, vxpHigh,
                   {vxpLow, vxpHigh}, vxpHigh, {0, 1}},
        TApplyCase{"TheEditorsRecordIsLeftToTheEditor", asEditor, {vxpLow}, std::nullopt, vxpHighest, {vxpLow},
                   std::nullopt, {}}),
    [](const ::testing::TestParamInfo<TApplyCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(PriorityMenuTest, AKeyWithoutARecordIsPassedByAndNothingNewIsStored)
{
    const auto event = SavedEvent(vxpLow);
    const int before = Scalar(QStringLiteral("SELECT COUNT(*) FROM V_Event")).toInt();
    // 987654 is a key with no stored event; the manager must pass it by and still update the real
    // event after it.
    QList<int> ids{987654, event->GetKey()};
    QMenu menu;
    TPriorityMenuManager manager({&menu}, ByIDs(&ids), false);
    manager.PriorityClicked(vxpHigh);
    EXPECT_EQ(StoredPriority(event->GetKey()), vxpHigh);
    // The unchanged count shows the missing key was not inserted as a new event.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM V_Event")).toInt(), before);
}

TEST_F(PriorityMenuTest, TheSelectionIsAskedForExecutionAndMayStopTheStep)
{
    const auto event = SavedEvent(vxpLow);
    QList<bool> asked;
    QMenu menu;
    TPriorityMenuManager manager(
        {&menu},
        [&asked, &event](TPrioritySelection &ASelection, bool AForExecution) {
            asked.append(AForExecution);
            if (AForExecution)
                throw EAbort();  // the list found records another user deleted
            ASelection.InfoClass = &static_cast<const TInfoObjectClass &>(TEvent::ClassType());
            ASelection.IDs = {event->GetKey()};
        },
        false);
    emit menu.aboutToShow();
    EXPECT_THROW(manager.PriorityClicked(vxpHigh), EAbort);
    EXPECT_EQ(asked, (QList<bool>{false, true}));
    EXPECT_EQ(StoredPriority(event->GetKey()), vxpLow);
}

TEST_F(PriorityMenuTest, ARecordTheUserMayNotEditIsPassedBy)
{
    // The user keeps every right but editing public records.
    const auto own = SavedEvent(vxpLow);
    // Made private and saved, so it is not covered by the missing right, unlike the public shared
    // event.
    own->SetIsPrivate(true);
    own->Save();
    const auto shared = SavedEvent(vxpLow);
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    // The file is reopened after each rights change so the open file works with the new rights.
    const auto reopen = [file] {
        file->Close(nullptr, false, false);
        file->Open(FileName(), QString());
    };
    // Restores full rights and reopens even if an expectation fails.
    auto restore = qScopeGuard([&reopen] {
        // Cast to qint32 so arg formats the mask as a signed 32-bit number.
        Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(qint32(0xFFFFFFFFu)));
        reopen();
    });
    Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(qint32(0xFFFFFFFBu)));
    reopen();

    // The shared event comes first, so passing it by must not end the step before the own event.
    QList<int> ids{shared->GetKey(), own->GetKey()};
    QMenu menu;
    TPriorityMenuManager manager({&menu}, ByIDs(&ids), false);
    TSavedEvents saved;
    manager.PriorityClicked(vxpHighest);
    EXPECT_EQ(saved.Keys, QList<int>{own->GetKey()});
    EXPECT_EQ(StoredPriority(shared->GetKey()), vxpLow);
    EXPECT_EQ(StoredPriority(own->GetKey()), vxpHighest);
}

TEST_F(PriorityMenuTest, ASaveFailingHalfWayEndsTheStepAndKeepsTheEarlierSaves)
{
    const auto first = SavedEvent(vxpLow);
    const auto failing = SavedEvent(vxpLow);
    const auto third = SavedEvent(vxpLow);
    // A database exception and a before-update trigger make saving only the middle event fail.
    Exec(QStringLiteral("CREATE EXCEPTION E_PRIORITY_TEST 'This record cannot be saved'"));
    Exec(QStringLiteral("CREATE TRIGGER TR_PRIORITY_TEST FOR T_Event BEFORE UPDATE AS BEGIN "
                        "IF (NEW.C_ID = %1) THEN EXCEPTION E_PRIORITY_TEST; END")
             .arg(failing->GetKey()));
    // Dropped even if the test fails, so later tests on the same file can update events.
    auto drop = qScopeGuard([] {
        Exec(QStringLiteral("DROP TRIGGER TR_PRIORITY_TEST"));
        Exec(QStringLiteral("DROP EXCEPTION E_PRIORITY_TEST"));
    });

    QList<int> ids{first->GetKey(), failing->GetKey(), third->GetKey()};
    QMenu menu;
    TPriorityMenuManager manager({&menu}, ByIDs(&ids), false);
    // The error leaves PriorityClicked; the first save stays stored and the third event is never
    // reached.
    EXPECT_THROW(manager.PriorityClicked(vxpHigh), Exception);
    EXPECT_EQ(StoredPriority(first->GetKey()), vxpHigh);
    EXPECT_EQ(StoredPriority(failing->GetKey()), vxpLow);
    EXPECT_EQ(StoredPriority(third->GetKey()), vxpLow);
}

} // namespace
