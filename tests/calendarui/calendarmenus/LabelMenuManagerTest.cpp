/*
 * Tests the label menus. TEventLabelMenuManager and TTaskLabelMenuManager, built by
 * CreateForSetLabel, CreateForSelectLabels or TLabelMenuManagerFactory, fill QMenus with one
 * checkable item per label in use. In set-label mode Edit Labels comes last; in the filter mode
 * Select Labels does. In set-label mode a popup checks the label of the first selected record, or
 * of its changed occurrence, and a click relabels the selection through the batch callback. In
 * select-labels mode a click toggles which event labels the calendar shows in the file's options.
 * Helpers read the stored labels from the database, and TearDown undoes what tests change.
 */
#include "calendarui/calendarmenus/EventLabelMenuManager.h"
#include "calendarui/calendarmenus/LabelMenuManagerFactory.h"
#include "calendarui/calendarmenus/TaskLabelMenuManager.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendar/labels/EventLabel.h"
#include "calendar/labels/EventTaskLabelTypes.h"
#include "calendar/labels/TaskLabel.h"
#include "calendar/tasks/Task.h"
#include "calendarui/labels/SelectLabelsForm.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/dialogs/ModalResult.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/mapping/DomainObserver.h"
#include "platform/graphics/Color.h"
#include "records/users/FileOptions.h"
#include "tests/calendar/events/EventItemsFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace LabelMenuTests {

// The keys of the events saved while it listens.
class TSavedRecords : public IDomainObserver
{
public:
    // Registers for the class's notifications on construction and unregisters on destruction. Only
    // DomainUpdated adds keys, so inserts and deletes are not counted.
    explicit TSavedRecords(const TDomainClass &AClass) : FClass(AClass)
    {
        TDomainNotificationMgr::Sole().UpdateNotification(this, FClass, true);
    }
    ~TSavedRecords() override { TDomainNotificationMgr::Sole().UpdateNotification(this, FClass, false); }
    void DomainInserted(TDomainObject *) override {}
    void DomainUpdated(TDomainObject *AObject) override { Keys.append(AObject->GetKey()); }
    void DomainDeleted(TDomainObject *) override {}
    QList<int> Keys;

private:
    const TDomainClass &FClass;
};

// Answers the label picker: selects Choose and closes it with OK.
class TAnswerPicker : public IkwDialogPresenter
{
public:
    TAnswerPicker() { TkwDialogPresenter::Install(this); }
    ~TAnswerPicker() override { TkwDialogPresenter::Install(nullptr); }

    // Any dialog other than TSelectLabelsForm is cancelled. For the picker, Shown records the IDs
    // selected when it opened. Then each row is selected exactly when its UserRole ID is in
    // Choose, and OK is returned.
    int Exec(QDialog *ADialog) override
    {
        auto *picker = qobject_cast<TSelectLabelsForm *>(ADialog);
        if (!picker)
            return mrCancel;
        Shown = picker->SelectedLabelIDs();
        for (int row = 0; row < picker->LabelList()->count(); ++row) {
            QListWidgetItem *item = picker->LabelList()->item(row);
            item->setSelected(Choose.contains(item->data(Qt::UserRole).toInt()));
        }
        return mrOk;
    }

    QList<int> Choose;
    QList<int> Shown;
};

class LabelMenuTest : public EventItemsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        TFileOptions::Sole();  // the calendar's filter lives in the file's settings
        EventItemsFileTest::SetUpTestSuite();
        TkwMultiLang::Sole();
    }

    void TearDown() override
    {
        // Undeletes the labels a test may have flagged deleted and clears the calendar's label
        // filter, so later tests see the full lists again.
        Exec(QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 0 WHERE C_ID <= 12"));
        if (TGeneralFileOptions *options = FileOptions())
            options->SetShowInCalendarEventLabels(QString());
        EventItemsFileTest::TearDown();
    }

    static void Exec(const QString &ASQL)
    {
        // Each statement runs in a transaction of its own, committed at once.
        TkwConnectionBase *conn = Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    static TGeneralFileOptions *FileOptions()
    {
        TFileOptions *options = TFileOptions::Sole(false);
        // nullptr when TFileOptions::Sole(false) gives no object or it has no row.
        return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
    }

    // The labels in use, by C_Order: (ID, name, colour).
    static QList<std::tuple<int, QString, int>> StoredLabels(const QString &ATable)
    {
        QList<std::tuple<int, QString, int>> labels;
        // Any table other than T_EventLabel is read as task labels.
        const TDomainClass &labelClass = ATable == QLatin1String("T_EventLabel")
                                             ? TEventLabel::ClassType()
                                             : TTaskLabel::ClassType();
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT C_ID FROM %1 WHERE C_DeletedFlag = 0 ORDER BY C_Order").arg(ATable), dstReader);
        for (; !rows->Eof(); rows->Next()) {
            const int id = rows->Fields().Field(0)->AsInteger();
            // Each label is loaded as a domain object and read through TEventTaskLabelBase. Names
            // therefore come from GetName, not from the raw C_Name column, which matters in the
            // language test.
            std::unique_ptr<TDomainObject> object = labelClass.Create(id, false);
            auto *label = static_cast<TEventTaskLabelBase *>(object.get());
            labels.append({id, label->GetName(), label->GetColor()});
        }
        return labels;
    }

    static int StoredLabel(const QString &ATable, int AID)
    {
        // Reads C_LabelID straight from the stored row, bypassing any object in memory.
        return Scalar(QStringLiteral("SELECT C_LabelID FROM %1 WHERE C_ID = %2").arg(ATable).arg(AID)).toInt();
    }

    static std::optional<int> StoredOccurrenceLabel(int AEventID, TDateTime AScheduledTime)
    {
        // The event is loaded anew from storage by key. nullopt means the occurrence has no
        // changed copy, which is distinct from a copy carrying some label.
        const auto event = TDomainObject::New<TEvent>(AEventID);
        if (!event->ContainsSpecialItem(AScheduledTime))
            return std::nullopt;
        return event->GetSpecialItem(AScheduledTime)->GetLabelID();
    }

    // A stored daily event of label ALabel; with AChangedLabel its Tuesday
    // occurrence is changed to that label.
    static std::unique_ptr<TEvent> SavedEvent(int ALabel, std::optional<int> AChangedLabel = std::nullopt)
    {
        std::unique_ptr<TEvent> event = NewDailyEvent();
        event->SetLabelID(ALabel);
        event->Save();
        if (AChangedLabel) {
            // The series is saved first. The special item for Day9(1) is then edited and saved in
            // a second Save, so the copy is stored too.
            TEventItem *item = event->EditSpecialItem(Day9(1));
            item->SetContent(QStringLiteral("Stand-up, moved"));
            item->SetLabelID(*AChangedLabel);
            event->Save();
        }
        return event;
    }

    static TGetSelectedInfoObjectsFunc ByIDs(const QList<int> *AIDs, const TDomainClass &AClass = TEvent::ClassType())
    {
        // The list is captured by pointer, so a test that reassigns it changes what the next popup
        // or click sees. The check-deleted flag is ignored.
        return [AIDs, &AClass](bool, TLabelMenuSelection &ASelection) {
            ASelection.InfoClass = &static_cast<const TInfoObjectClass &>(AClass);
            ASelection.IDs = *AIDs;
        };
    }

    static QList<int> Pressed(const TLabelMenuManager &AManager, const QMenu &AMenu)
    {
        QList<int> ids;
        for (QAction *item : AManager.LabelItems(&AMenu))
            if (item->isChecked())
                ids << item->data().toInt();
        return ids;
    }

    static QAction *Item(const TLabelMenuManager &AManager, const QMenu &AMenu, int ALabelID)
    {
        for (QAction *item : AManager.LabelItems(&AMenu))
            if (item->data().toInt() == ALabelID)
                return item;
        return nullptr;
    }
};

// --- Building the menus

TEST_F(LabelMenuTest, SetLabelMenusListTheLabelsInUseWithTheirSquaresThenEditLabels)
{
    QMenu first, second;
    // The left-over action shows that building replaces earlier contents: each menu ends with
    // exactly the labels, a separator and Edit Labels.
    first.addAction(QStringLiteral("Left over"));
    QList<int> none;
    auto manager = TEventLabelMenuManager::CreateForSetLabel({&first, &second}, {}, {}, true, ByIDs(&none));
    const auto labels = StoredLabels(QStringLiteral("T_EventLabel"));
    ASSERT_GE(labels.size(), 10);
    for (QMenu *menu : {&first, &second}) {
        const QList<QAction *> actions = menu->actions();
        ASSERT_EQ(actions.size(), labels.size() + 2);
        for (int index = 0; index < labels.size(); ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(actions[index]->text(), std::get<1>(labels[index]));
            EXPECT_EQ(actions[index]->data().toInt(), std::get<0>(labels[index]));
            EXPECT_TRUE(actions[index]->isCheckable());
            // The pixel at (8, 8) is inside the 16×16 glyph's frame, so it shows the label's
            // colour. clDefault is drawn as the window colour.
            const QImage glyph = actions[index]->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(glyph.size(), QSize(16, 16));
            EXPECT_EQ(QColor(glyph.pixel(8, 8)), TColorText::ToQColor(std::get<2>(labels[index]) == TColors::clDefault
                                                                           ? TColors::clWindow
                                                                           : std::get<2>(labels[index])));
        }
        EXPECT_TRUE(actions[labels.size()]->isSeparator());
        EXPECT_EQ(actions.last(), manager->EditLabelsAction());
        EXPECT_EQ(actions.last()->text(), QStringLiteral("&Edit Labels..."));
    }
    // A set-label manager has no Select Labels action.
    EXPECT_EQ(manager->SelectLabelsAction(), nullptr);
    // Freed, the manager leaves empty menus.
    manager.reset();
    EXPECT_TRUE(first.actions().isEmpty());
    EXPECT_TRUE(second.actions().isEmpty());
}

// The square: transparent top row and left column, a black frame, the
// label's colour inside; the default and no colour as the window colour, an
// olive label olive (the corner colour of the original bitmaps).
TEST_F(LabelMenuTest, TheGlyphFramesTheLabelColourInBlack)
{
    struct TCase
    {
        int Color;
        QColor Inside;
    };
    const QColor window = TColorText::ToQColor(TColors::clWindow);
    for (const TCase &test : {TCase{TColors::clRed, QColor(255, 0, 0)}, TCase{TColors::clOlive, QColor(128, 128, 0)},
                              TCase{TColors::clDefault, window}, TCase{TColors::clNone, window}}) {
        SCOPED_TRACE(test.Color);
        const QImage glyph = TLabelMenuManager::LabelGlyph(test.Color);
        ASSERT_EQ(glyph.size(), QSize(16, 16));
        // Row 0 and column 0 are fully transparent.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(qAlpha(glyph.pixel(i, 0)), 0);
            EXPECT_EQ(qAlpha(glyph.pixel(0, i)), 0);
        }
        // Rows 1 and 15 and columns 1 and 15 form the black frame. The inside is sampled at its
        // two corners, (2, 2) and (14, 14).
        for (int i = 1; i < 16; ++i) {
            EXPECT_EQ(glyph.pixel(i, 1), qRgb(0, 0, 0));
            EXPECT_EQ(glyph.pixel(1, i), qRgb(0, 0, 0));
            EXPECT_EQ(glyph.pixel(i, 15), qRgb(0, 0, 0));
            EXPECT_EQ(glyph.pixel(15, i), qRgb(0, 0, 0));
        }
        EXPECT_EQ(QColor(glyph.pixel(2, 2)), test.Inside);
        EXPECT_EQ(QColor(glyph.pixel(14, 14)), test.Inside);
    }
}

TEST_F(LabelMenuTest, ALabelFlaggedDeletedLeavesAfterTheNextChangeOfItsKindOnly)
{
    QMenu events, tasks;
    QList<int> none;
    auto eventMenu = TEventLabelMenuManager::CreateForSetLabel({&events}, {}, {}, true, ByIDs(&none));
    auto taskMenu = TTaskLabelMenuManager::CreateForSetLabel({&tasks}, {}, {}, true,
                                                             ByIDs(&none, TTask::ClassType()));
    const int eventCount = eventMenu->LabelItems(&events).size();
    const int taskCount = taskMenu->LabelItems(&tasks).size();
    ASSERT_NE(Item(*eventMenu, events, 5), nullptr);
    // Label 5 is flagged deleted in the database only. No manager is told of it yet.
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 1 WHERE C_ID = 5"));

    // Notifications for task labels and the calendar leave both menus as they were.
    TOptionsNotificationMgr::Sole()->OptionsModified({okTaskLabel, okCalendar});
    EXPECT_EQ(eventMenu->LabelItems(&events).size(), eventCount);
    EXPECT_EQ(taskMenu->LabelItems(&tasks).size(), taskCount);

    // Only an event-label notification rebuilds the event menu. It loses label 5's item, keeps
    // Edit Labels last and leaves the task menu alone.
    TOptionsNotificationMgr::Sole()->OptionsModified({okEventLabel});
    EXPECT_EQ(eventMenu->LabelItems(&events).size(), eventCount - 1);
    EXPECT_EQ(Item(*eventMenu, events, 5), nullptr);
    EXPECT_EQ(events.actions().last(), eventMenu->EditLabelsAction());
    EXPECT_EQ(taskMenu->LabelItems(&tasks).size(), taskCount);
}

TEST_F(LabelMenuTest, TheFactoryMakesSetLabelMenusOverTheListsKeys)
{
    const auto event = SavedEvent(3);
    TLabelMenuManagerFactory factory;
    QMenu menu;
    QList<bool> checks;
    int batches = 0;
    // false asks the factory for event labels. The batch callback counts its calls and runs the
    // modification with no argument, and the key getter records each check-deleted flag it is
    // asked with.
    std::unique_ptr<ILabelMenuManager> manager = factory.CreateForSetLabel(
        &menu, false,
        [&batches](const TModifySelectedRecordsProc &AModify) {
            ++batches;
            AModify({});
        },
        [&checks, &event](bool ACheckDeleted) {
            checks << ACheckDeleted;
            return QList<int>{event->GetKey()};
        });
    auto *labels = dynamic_cast<TEventLabelMenuManager *>(manager.get());
    ASSERT_NE(labels, nullptr);
    emit menu.aboutToShow();
    EXPECT_EQ(Pressed(*labels, menu), QList<int>{3});
    Item(*labels, menu, 6)->trigger();
    EXPECT_EQ(batches, 1);
    // The popup asks for keys with false and the click asks again with true, in that order.
    EXPECT_EQ(checks, (QList<bool>{false, true}));
    EXPECT_EQ(StoredLabel(QStringLiteral("V_Event"), event->GetKey()), 6);

    // true gives a task-label manager.
    std::unique_ptr<ILabelMenuManager> tasks = factory.CreateForSetLabel(&menu, true, {}, {});
    EXPECT_NE(dynamic_cast<TTaskLabelMenuManager *>(tasks.get()), nullptr);
}

// Both actions and every built-in label item follow the language: a label
// without a name of its own shows its type's text in the new language, one
// the user named keeps the name.
TEST_F(LabelMenuTest, ALanguageChangeRetitlesTheActionsAndTheBuiltInLabels)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    // The program path is moved to a temporary folder so that LanguagePath() points where the test
    // writes its language file. The guard switches back to English and restores the path even when
    // an assertion ends the test early.
    TAppInfo::OverrideExePath(program.path() + u'/');
    auto restore = qScopeGuard([] {
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        TAppInfo::OverrideExePath(QString());
    });
    QDir().mkpath(TAppInfo::LanguagePath());
    QFile file(TAppInfo::LanguagePath() + QStringLiteral("German.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A UTF-8 file with a byte-order mark and CRLF lines, holding [General] and [Strings]
    // sections. The keys cover both actions, two event label types, the task "None" label and the
    // reserved-label format.
    file.write("\xEF\xBB\xBF[General]\r\nLanguageName=Deutsch\r\nLangID=07\r\n[Strings]\r\n"
               "EditLabels=Beschriftungen &bearbeiten...\r\nSelectLabels=Beschriftungen &ausw\xC3\xA4hlen...\r\n"
               "EventLabelTypeName_Important=Wichtig\r\nEventLabelTypeName_Business=Gesch\xC3\xA4\x66tlich\r\n"
               "NoneWithoutBracket=Keine\r\nEventTaskLabelTypeName_ReservedFmt=Eigene %d\r\n");
    file.close();
    // The business label named by the user; the important one built in.
    const QString important = Scalar(QStringLiteral("SELECT C_ID FROM T_EventLabel WHERE C_LabelType = %1 AND "
                                                    "C_DeletedFlag = 0").arg(int(eltImportant))).toString();
    // The business label is looked up whether deleted or not and given the name "Office". The
    // unname guard sets C_Name back to NULL afterwards.
    const int business = Scalar(QStringLiteral("SELECT C_ID FROM T_EventLabel WHERE C_LabelType = %1")
                                    .arg(int(eltBusiness))).toInt();
    ASSERT_FALSE(important.isEmpty());
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Name = 'Office' WHERE C_ID = %1").arg(business));
    auto unname = qScopeGuard([business] {
        Exec(QStringLiteral("UPDATE T_EventLabel SET C_Name = NULL WHERE C_ID = %1").arg(business));
    });
    const auto task = [](const QString &AName) {
        const QList<std::tuple<int, QString, int>> labels = StoredLabels(QStringLiteral("T_TaskLabel"));
        return std::find_if(labels.begin(), labels.end(),
                            [&AName](const auto &ALabel) { return std::get<1>(ALabel) == AName; }) != labels.end();
    };
    // The task labels must include the built-in "None" for the later check that it is retitled.
    ASSERT_TRUE(task(QStringLiteral("None")));

    QMenu setMenu, filterMenu, taskMenu;
    QList<int> none;
    auto setLabel = TEventLabelMenuManager::CreateForSetLabel({&setMenu}, {}, {}, true, ByIDs(&none));
    auto filter = TEventLabelMenuManager::CreateForSelectLabels({&filterMenu});
    auto tasks = TTaskLabelMenuManager::CreateForSetLabel({&taskMenu}, {}, {}, true, ByIDs(&none, TTask::ClassType()));
    const auto texts = [](const TLabelMenuManager &AManager, const QMenu &AMenu) {
        QStringList result;
        for (QAction *item : AManager.LabelItems(&AMenu))
            result << item->text();
        return result;
    };
    // Before the switch the built-in labels show their English type texts, and reserved task
    // labels are numbered from the format.
    EXPECT_TRUE(texts(*setLabel, setMenu).contains(QStringLiteral("Important")));
    EXPECT_TRUE(texts(*tasks, taskMenu).contains(QStringLiteral("Custom 1")));

    // Localize alone changes nothing in the menus. Each manager retitles only on its own
    // AppLanguageChanged.
    TkwMultiLang::Sole()->Localize(QStringLiteral("German.lng"));
    setLabel->AppLanguageChanged();
    filter->AppLanguageChanged();
    tasks->AppLanguageChanged();
    EXPECT_EQ(setLabel->EditLabelsAction()->text(), QStringLiteral("Beschriftungen &bearbeiten..."));
    EXPECT_EQ(filter->SelectLabelsAction()->text(), QStringLiteral("Beschriftungen &auswählen..."));
    EXPECT_EQ(tasks->EditLabelsAction()->text(), QStringLiteral("Beschriftungen &bearbeiten..."));
    // The set and filter menus both show the translated built-in name and drop the English one,
    // but keep the user's "Office". Each menu's trailing action stays last after the rebuild.
    for (const auto &[manager, menu] : {std::pair{setLabel.get(), &setMenu}, std::pair{filter.get(), &filterMenu}}) {
        const QStringList now = texts(*manager, *menu);
        EXPECT_TRUE(now.contains(QStringLiteral("Wichtig"))) << now.join(u',').toStdString();
        EXPECT_FALSE(now.contains(QStringLiteral("Important")));
        EXPECT_TRUE(now.contains(QStringLiteral("Office")));
        EXPECT_EQ(menu->actions().last(), manager == setLabel.get() ? setLabel->EditLabelsAction()
                                                                    : filter->SelectLabelsAction());
    }
    const QStringList taskTexts = texts(*tasks, taskMenu);
    // The task "None" label and the numbered reserved label follow the new language too; the
    // format's %d gives the 1.
    EXPECT_TRUE(taskTexts.contains(QStringLiteral("Keine"))) << taskTexts.join(u',').toStdString();
    EXPECT_TRUE(taskTexts.contains(QStringLiteral("Eigene 1")));
    EXPECT_FALSE(taskTexts.contains(QStringLiteral("Custom 1")));
}

// --- Popup and click in set-label mode

TEST_F(LabelMenuTest, ThePopupPressesTheFirstRecordsLabelOrItsChangedCopys)
{
    const auto plain = SavedEvent(2);
    const auto changed = SavedEvent(2, 7);
    QMenu menu;
    QList<int> ids;
    QList<TDateTime> times;
    auto manager = TEventLabelMenuManager::CreateForSetLabel(
        {&menu}, [&times](bool) { return times; }, {}, true, ByIDs(&ids));

    emit menu.aboutToShow();
    // With no IDs selected, no item is checked.
    EXPECT_TRUE(Pressed(*manager, menu).isEmpty());  // nothing selected

    ids = {plain->GetKey(), changed->GetKey()};
    emit menu.aboutToShow();
    // With two records selected, only the first one's label, 2, is checked.
    EXPECT_EQ(Pressed(*manager, menu), QList<int>{2});

    ids = {changed->GetKey()};
    times = {Day9(1)};
    emit menu.aboutToShow();
    // With the changed occurrence's time given, the copy's label 7 is checked instead of the
    // series' 2.
    EXPECT_EQ(Pressed(*manager, menu), QList<int>{7});
    times = {Day9(2)};  // an occurrence without a copy shows the series
    emit menu.aboutToShow();
    EXPECT_EQ(Pressed(*manager, menu), QList<int>{2});
}

TEST_F(LabelMenuTest, AClickLabelsEachRecordOnceAndTheCopyOfAChangedOccurrence)
{
    const auto first = SavedEvent(2);
    const auto same = SavedEvent(4);
    const auto changed = SavedEvent(2, 7);
    QMenu menu;
    QList<int> ids{first->GetKey(), same->GetKey(), changed->GetKey()};
    // The times run parallel to the IDs: the third record is asked about its changed occurrence.
    QList<TDateTime> times{Day9(0), Day9(0), Day9(1)};
    QList<bool> timeChecks;
    int calls = 0;
    auto manager = TEventLabelMenuManager::CreateForSetLabel(
        {&menu},
        [&times, &timeChecks](bool ACheckDeleted) {
            timeChecks << ACheckDeleted;
            return times;
        },
        [&calls](const std::function<void()> &AApply) {
            ++calls;
            AApply();
        },
        true, ByIDs(&ids));

    TSavedRecords saved(TEvent::ClassType());
    Item(*manager, menu, 4)->trigger();
    // One click is one batch, and it asks for times with check-deleted set.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->SelectedLabelID(), 4);
    EXPECT_EQ(timeChecks, QList<bool>{true});
    EXPECT_EQ(StoredLabel(QStringLiteral("V_Event"), first->GetKey()), 4);
    EXPECT_EQ(StoredLabel(QStringLiteral("V_Event"), same->GetKey()), 4);
    // The series keeps its label; the copy takes the new one.
    EXPECT_EQ(StoredLabel(QStringLiteral("V_Event"), changed->GetKey()), 2);
    EXPECT_EQ(StoredOccurrenceLabel(changed->GetKey(), Day9(1)), 4);
    // The event that had the label already was not saved.
    EXPECT_EQ(saved.Keys, (QList<int>{first->GetKey(), changed->GetKey()}));

    saved.Keys.clear();
    // A second click with the same label finds every record already carrying it and saves none.
    Item(*manager, menu, 4)->trigger();
    EXPECT_TRUE(saved.Keys.isEmpty());
}

TEST_F(LabelMenuTest, AnEditorsOwnRecordIsLabelledButLeftForItsEditorToSave)
{
    const auto stored = SavedEvent(2);
    auto editing = TDomainObject::New<TEvent>(stored->GetKey());
    QMenu menu;
    const QList<TInfoObject *> objects{editing.get()};
    auto manager = TEventLabelMenuManager::CreateForSetLabel(
        {&menu}, {}, {}, false, [&objects](bool, TLabelMenuSelection &ASelection) {
            ASelection.AreObjects = true;
            ASelection.InfoClass = &static_cast<const TInfoObjectClass &>(TEvent::ClassType());
            ASelection.Objects = objects;
        });
    emit menu.aboutToShow();
    EXPECT_EQ(Pressed(*manager, menu), QList<int>{2});
    Item(*manager, menu, 8)->trigger();
    // The object takes the new label and is marked modified. The stored row keeps label 2 until
    // the editor saves.
    EXPECT_EQ(editing->GetLabelID(), 8);
    EXPECT_TRUE(editing->GetModified());
    EXPECT_EQ(StoredLabel(QStringLiteral("V_Event"), stored->GetKey()), 2);
    emit menu.aboutToShow();
    // The next popup reads the label from the object, not from storage.
    EXPECT_EQ(Pressed(*manager, menu), QList<int>{8});
}

TEST_F(LabelMenuTest, TasksTakeTaskLabels)
{
    auto task = TDomainObject::New<TTask>();
    task->SetContent(QStringLiteral("Report"));
    task->SetLabelID(1);
    task->Save();
    QMenu menu;
    QList<int> ids{task->GetKey()};
    auto manager = TTaskLabelMenuManager::CreateForSetLabel({&menu}, {}, {}, true, ByIDs(&ids, TTask::ClassType()));
    const auto labels = StoredLabels(QStringLiteral("T_TaskLabel"));
    ASSERT_GE(labels.size(), 2);
    EXPECT_EQ(manager->LabelItems(&menu).size(), labels.size());
    // The target is the second task label by C_Order, so the saved value 1 is replaced.
    const int target = std::get<0>(labels[1]);
    Item(*manager, menu, target)->trigger();
    EXPECT_EQ(StoredLabel(QStringLiteral("V_Task"), task->GetKey()), target);
}

// --- Select-labels mode

TEST_F(LabelMenuTest, TheFilterMenuShowsAndTogglesTheCalendarsLabels)
{
    TGeneralFileOptions *options = FileOptions();
    ASSERT_NE(options, nullptr);
    int calendarChanges = 0;
    struct TCounter
    {
        int *Count;
        // Counts only the notifications that include the calendar kind. It is registered here and
        // removed at the end of the test.
        void Changed(TOptionsKinds AKinds)
        {
            if (AKinds.Contains(okCalendar))
                ++*Count;
        }
    } counter{&calendarChanges};
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(TOptionsModifiedEvent(&counter, &TCounter::Changed));

    QMenu menu;
    auto manager = TEventLabelMenuManager::CreateForSelectLabels({&menu});
    // The filter manager has no Edit Labels action; Select Labels comes last and its items have no
    // squares.
    EXPECT_FALSE(manager->IsSetLabelMode());
    EXPECT_EQ(manager->EditLabelsAction(), nullptr);
    ASSERT_NE(manager->SelectLabelsAction(), nullptr);
    EXPECT_EQ(menu.actions().last(), manager->SelectLabelsAction());
    EXPECT_EQ(manager->SelectLabelsAction()->text(), QStringLiteral("&Select Labels..."));
    for (QAction *item : manager->LabelItems(&menu))
        EXPECT_TRUE(item->icon().isNull());

    // Label 3 is hidden before the popup, so every item but that one comes up checked.
    options->SetEventLabelShowInCalendar(3, false);
    emit menu.aboutToShow();
    const int all = manager->LabelItems(&menu).size();
    EXPECT_EQ(Pressed(*manager, menu).size(), all - 1);
    EXPECT_FALSE(Item(*manager, menu, 3)->isChecked());

    Item(*manager, menu, 4)->trigger();  // hides label 4
    EXPECT_FALSE(options->GetEventLabelShowInCalendar(4));
    // Each toggle sends exactly one calendar notification.
    EXPECT_EQ(calendarChanges, 1);
    Item(*manager, menu, 3)->trigger();  // shows label 3 again
    EXPECT_TRUE(options->GetEventLabelShowInCalendar(3));
    EXPECT_EQ(calendarChanges, 2);

    TAnswerPicker picker;
    // The picker answers the dialog by selecting labels 1 and 2 only.
    picker.Choose = {1, 2};
    manager->SelectLabelsAction()->trigger();
    // Shown reflects the filter before the dialog: 4 hidden by the click above, 3 shown again.
    EXPECT_FALSE(picker.Shown.contains(4));
    EXPECT_TRUE(picker.Shown.contains(3));
    EXPECT_EQ(options->ShowInCalendarEventLabelIDs(), (QList<int>{1, 2}));
    EXPECT_EQ(calendarChanges, 3);
    emit menu.aboutToShow();
    // mid(0, 3) equalling two IDs means exactly labels 1 and 2 are checked after the dialog.
    EXPECT_EQ(Pressed(*manager, menu).mid(0, 3), (QList<int>{1, 2}));

    TOptionsNotificationMgr::Sole()->RemoveOnOptionsModifiedEvent(TOptionsModifiedEvent(&counter, &TCounter::Changed));
}

} // namespace LabelMenuTests
