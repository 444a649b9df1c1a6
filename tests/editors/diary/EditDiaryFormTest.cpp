/*
 * Tests the diary entry editor: its day information strip, the weather and mood lists, the diary's
 * own commands, date changes, the title length check, read-only rights, and the frame reused as a
 * comment pane. The editor class is registered for the whole suite, and each test starts with an
 * empty T_Diary table. Commands run by triggering named actions and then settling the event loop.
 * A TDiaryDialogScript answers every message and date dialog those commands open, so tests can
 * read back both what was asked and what was stored.
 */
#include "tests/editors/EditorsTestSupport.h"

#include "calendar/VxCalendarUtils.h"
#include "datafile/picklists/DiaryUtils.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/diary/EditDiaryForm.h"
#include "editors/KwDBEdit.h"
#include "editors/diary/EditDiaryFrame.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/DateTime.h"
#include "records/notes/Diary.h"
#include "records/notes/DiaryGateway.h"
#include "ui/theme/ImagesForm.h"
#include "ui/dates/InputDateForm.h"
#include "ui/KwCreateForm.h"
#include "ui/combos/KwDBImageComboBox.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QDir>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace EditDiaryFormTests
{

// Builds a date-only TDateTime from the given year, month and day.
TDateTime Day(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

// Message forms answered as TMessageScript does; each date dialog takes the
// next date of Dates and is confirmed, or cancelled when none is left.
class TDiaryDialogScript : public TMessageScript
{
public:
    // Hands any dialog that is not a date dialog to the message script. A date dialog first
    // records the date it opened with. It is then rejected when Dates is empty; otherwise it gets
    // the next date in its edtDate field and is confirmed.
    int Exec(QDialog *ADialog) override
    {
        auto *form = qobject_cast<TInputDateForm *>(ADialog);
        if (!form)
            return TMessageScript::Exec(ADialog);
        DateDialogs.append(form->GetDate());
        if (Dates.empty())
            return QDialog::Rejected;
        const TDateTime date = Dates.front();
        Dates.pop_front();
        form->findChild<TkwDateEdit *>(QStringLiteral("edtDate"))->SetDate(date);
        // The OK click is queued on a zero timer so that it runs inside the loop that exec starts
        // below; exec then returns the accepted result.
        QTimer::singleShot(0, ADialog, [ADialog] {
            ADialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        return ADialog->exec();
    }

    // Dates are taken from the front, one per date dialog, so their order is the order of the
    // dialogs.
    std::deque<TDateTime> Dates;
    // The date each date dialog opened with.
    QList<TDateTime> DateDialogs;
};

class EditDiaryFormTest : public EditorsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        EditorsFileTest::SetUpTestSuite();
        // The base suite set-up runs first and the registration is undone before the base
        // tear-down, in reverse order.
        TEditDiaryForm::Register();
    }
    static void TearDownTestSuite()
    {
        TEditDiaryForm::UnRegister();
        EditorsFileTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        EditorsFileTest::SetUp();
        // Each test starts with no diary rows, so counts and date lookups see only that test's own
        // entries.
        Exec(QStringLiteral("DELETE FROM T_Diary"));
    }

    static const TInfoObjectClass &DiaryClass() { return TEditDiaryForm::InfoClass(); }
    // The static_cast assumes that the editor opened for the diary class is a TEditDiaryForm.
    static TEditDiaryForm *OpenNewDiary(int AFolderID = NullID)
    {
        return static_cast<TEditDiaryForm *>(TEditInfoBaseForm::ExecuteForNew(nullptr, DiaryClass(), AFolderID, nullptr));
    }
    static TEditDiaryForm *OpenDiary(int AKey)
    {
        return static_cast<TEditDiaryForm *>(TEditInfoBaseForm::ExecuteForEdit(nullptr, DiaryClass(), AKey, NullID));
    }
    // A stored entry of that day with that title; in the recycle bin when asked.
    static int AddDiary(TDateTime ADate, const QString &ATitle, bool ADeleted = false)
    {
        auto diary = TDomainObject::New<TDiary>();
        diary->SetDate(ADate);
        diary->SetTitle(ATitle);
        diary->SetDeletedFlag(ADeleted);
        diary->Save();
        return diary->GetKey();
    }
    // Finds the action by object name, triggers it and lets queued events run. A failed ASSERT
    // here returns only from this helper, and the calling test goes on.
    static void Run(TEditDiaryForm *AEditor, const char *AAction)
    {
        TBarAction *action = AEditor->alMain()->ActionByName(QString::fromLatin1(AAction));
        ASSERT_NE(action, nullptr) << AAction;
        action->trigger();
        Settle();
    }
    // Reads one column of the stored row, meaning what the data file holds rather than the
    // editor's unsaved state.
    static QVariant Stored(int AKey, const char *AColumn)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_Diary WHERE C_ID = %2").arg(QLatin1String(AColumn)).arg(AKey));
    }
    static int DiaryCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Diary")).toInt(); }
    // Lists a menu's action names in order, with a separator written as "|", so tests can compare
    // the positions of items.
    static QStringList MenuItems(QMainWindow *AForm, const char *AMenu)
    {
        QStringList names;
        for (QAction *action : AForm->menuBar()->findChild<QMenu *>(QString::fromLatin1(AMenu))->actions())
            names.append(action->isSeparator() ? QStringLiteral("|") : action->objectName());
        return names;
    }
};

TEST_F(EditDiaryFormTest, ANewEntryShowsItsDayWeatherMoodAndTheDiaryCommands)
{
    TDiaryDialogScript script;
    // The program's shared pictures, which the lists show.
    std::unique_ptr<TImagesForm> images(CreateForm<TImagesForm>());
    TEditDiaryForm *editor = OpenNewDiary();
    ASSERT_NE(editor, nullptr);
    editor->resize(700, 560);
    Settle();
    // Saves a picture of the editor only when QAB_SNAPSHOT_DIR is set, creating that folder if
    // needed.
    const QString snapshots = qEnvironmentVariable("QAB_SNAPSHOT_DIR");
    if (!snapshots.isEmpty()) {
        QDir().mkpath(snapshots);
        editor->grab().save(snapshots + QStringLiteral("/EditDiaryForm.png"));
    }

    TEditDiaryFrame *frame = editor->fraEditDiary;
    const TDateTime today = TDateTimeConv::Date();
    EXPECT_EQ(editor->Diary()->Date(), today);
    EXPECT_EQ(frame->edtTitle->text(), QStringLiteral("Diary Entry"));
    EXPECT_FALSE(frame->lblWeekYearMonthDayInfo->text().isEmpty());
    EXPECT_TRUE(frame->lblWeekNumDayNumInfo->text().startsWith(QStringLiteral("Week ")));
    // The week label must sit on the same row as the date label and at least 8 pixels to its
    // right.
    EXPECT_GE(frame->lblWeekNumDayNumInfo->x(), frame->lblWeekYearMonthDayInfo->geometry().right() + 8);
    EXPECT_EQ(frame->lblWeekNumDayNumInfo->y(), frame->lblWeekYearMonthDayInfo->y());
    EXPECT_TRUE(frame->pnlDayInfo->Office2003CaptionStyle());

    // The two lists: the general kind first (no picture, no name), then
    // the weather or the moods; the entry's kinds chosen.
    ASSERT_EQ(frame->cbIconKind->count(), 6);
    // Index 0 of both lists is the general kind, with no text and image index -1. So 6 and 7 items
    // mean five weather kinds and six moods.
    ASSERT_EQ(frame->cbIconKind2->count(), 7);
    for (TkwDBImageComboBox *combo : {frame->cbIconKind, frame->cbIconKind2}) {
        EXPECT_EQ(combo->ItemValue(0).toInt(), int(dikGeneral));
        EXPECT_TRUE(combo->itemText(0).isEmpty());
        EXPECT_EQ(combo->ItemImageIndex(0), -1);
    }
    EXPECT_EQ(frame->cbIconKind->itemText(3), QStringLiteral("Sunny"));
    EXPECT_EQ(frame->cbIconKind->ItemImageIndex(3), 55);
    EXPECT_FALSE(frame->cbIconKind->itemIcon(3).isNull());
    EXPECT_EQ(frame->cbIconKind2->itemText(6), QStringLiteral("Love"));
    // A new entry starts with the kinds dikFine and dikHappy.
    EXPECT_EQ(frame->cbIconKind->Value().toInt(), int(dikFine));
    EXPECT_EQ(frame->cbIconKind2->Value().toInt(), int(dikHappy));
    // A choice is written at once.
    frame->cbIconKind->setCurrentIndex(frame->cbIconKind->IndexOfValue(int(dikRain)));
    // The change reaches the entry through EditValueChanged, emitted here after the index is set;
    // no Settle is needed before the check.
    Q_EMIT frame->cbIconKind->EditValueChanged();
    EXPECT_EQ(editor->Diary()->IconKind(), dikRain);

    // Commands: Save and New hidden, the diary's own in their places.
    EXPECT_FALSE(editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndNew"))->isVisible());
    for (const char *name : {"actFileNew", "actFileNewBypast", "actViewGotoDate", "actEditChangeDateOfDiary",
                             "actToolsSpellCheck"})
        EXPECT_TRUE(editor->alMain()->ActionByName(QString::fromLatin1(name))->isVisible()) << name;
    const QStringList file = MenuItems(editor, "siFile");
    // In the File menu, Save and New is followed by a separator and then the two new-entry
    // commands.
    EXPECT_EQ(file.mid(file.indexOf(QStringLiteral("actFileSaveAndNew")), 4),
              (QStringList{"actFileSaveAndNew", "|", "actFileNew", "actFileNewBypast"}));
    const QStringList edit = MenuItems(editor, "siEdit");
    EXPECT_EQ(edit.mid(edit.size() - 2), (QStringList{"|", "actEditChangeDateOfDiary"}));
    const QStringList view = MenuItems(editor, "siView");
    EXPECT_EQ(view.mid(view.size() - 3), (QStringList{"actViewLastRecord", "|", "actViewGotoDate"}));
    EXPECT_EQ(MenuItems(editor, "siTools").first(), QStringLiteral("actToolsSpellCheck"));
    QStringList tools;
    for (QAction *action : editor->findChild<QToolBar *>(QStringLiteral("tbMain"))->actions())
        tools.append(action->objectName());
    // On the toolbar, New comes right after Save and Close, and Change Date comes right after Last
    // Record.
    EXPECT_EQ(tools.indexOf(QStringLiteral("actFileNew")), tools.indexOf(QStringLiteral("actFileSaveAndClose")) + 1);
    EXPECT_EQ(tools.indexOf(QStringLiteral("actEditChangeDateOfDiary")),
              tools.indexOf(QStringLiteral("actViewLastRecord")) + 1);
    // The content editor is the control that gets focus first.
    EXPECT_EQ(editor->GetFirstFocusControl(), static_cast<QWidget *>(frame->edtContent));
    EXPECT_TRUE(script.Messages.isEmpty());
}

TEST_F(EditDiaryFormTest, APreviousDayEntryTakesDateYearAndMonthOfTheChosenDay)
{
    TDiaryDialogScript script;
    TEditDiaryForm *editor = OpenNewDiary();
    // The single queued date means the dialog will receive 29 February 2024 and be confirmed.
    script.Dates = {Day(2024, 2, 29)};
    Run(editor, "actFileNewBypast");
    ASSERT_EQ(script.DateDialogs.size(), 1);
    EXPECT_EQ(script.DateDialogs[0], TDateTimeConv::Date());  // today preselected
    TDiary *diary = editor->Diary();
    ASSERT_NE(diary, nullptr);
    EXPECT_TRUE(diary->IsNew());
    EXPECT_EQ(diary->Date(), Day(2024, 2, 29));
    EXPECT_EQ(diary->Year(), 2024);
    EXPECT_EQ(diary->Month(), 2);
    // 29 February is day 31 + 29 = 60 of 2024, so the label is expected to contain "day 60 ".
    EXPECT_TRUE(editor->fraEditDiary->lblWeekNumDayNumInfo->text().contains(QStringLiteral("day 60 ")))
        << editor->fraEditDiary->lblWeekNumDayNumInfo->text().toStdString();
    diary->SetTitle(QStringLiteral("Leap day"));
    Run(editor, "actFileSave");
    // After the save, InfoID is the key that the new entry received.
    const int key = editor->InfoID();
    EXPECT_EQ(Stored(key, "C_Year").toInt(), 2024);
    EXPECT_EQ(Stored(key, "C_Month").toInt(), 2);
    // The saved entry is the only one found for that day.
    EXPECT_EQ(TDiaryGateway::GetDiaryIDsOfDate(Day(2024, 2, 29)), QList<int>{key});

    // A cancelled date dialog changes nothing.
    Run(editor, "actFileNewBypast");
    // Dates is empty, so the second dialog was rejected; the editor still shows the saved entry.
    EXPECT_EQ(script.DateDialogs.size(), 2);
    EXPECT_EQ(editor->InfoID(), key);
}

// A title longer than its column is refused on save, naming the field,
// before anything is written; cut to the column's size it saves.
TEST_F(EditDiaryFormTest, ATitleLongerThanItsColumnIsRefusedNamingTheField)
{
    TDiaryDialogScript script;
    TEditDiaryForm *editor = OpenNewDiary();
    editor->show();
    Settle();
    TkwDBEdit *title = editor->fraEditDiary->edtTitle;
    // Uses 10000 characters, far beyond the column. setModified and UpdateRecord write the box's
    // text into the record before the save.
    title->setText(QString(10000, u'd'));
    title->setModified(true);
    title->GetDataLink()->UpdateRecord();
    // The refused save ends in the silent abort that the event loop swallows.
    EXPECT_THROW(Run(editor, "actFileSave"), EAbort);
    // There is exactly one message, naming the field and its 256-character limit; no row is
    // written and focus returns to the title.
    ASSERT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(script.Messages.first(), QStringLiteral("Title cannot be more than 256 characters in size!"));
    EXPECT_EQ(DiaryCount(), 0);
    EXPECT_EQ(editor->focusWidget(), title);

    // Exactly 256 characters is accepted, so the limit is inclusive.
    title->setText(QString(256, u'd'));
    title->setModified(true);
    title->GetDataLink()->UpdateRecord();
    Run(editor, "actFileSave");
    // The count is still one, so the second save showed no message.
    EXPECT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(Stored(editor->InfoID(), "C_Title").toString(), QString(256, u'd'));
}

TEST_F(EditDiaryFormTest, CancellingTheUnsavedChangesQuestionKeepsTheEntry)
{
    TDiaryDialogScript script;
    TEditDiaryForm *editor = OpenNewDiary();
    editor->Diary()->SetTitle(QStringLiteral("Unsaved"));
    // For each new-entry command, Cancel on the unsaved-changes question stops the command before
    // any date dialog opens. The messages are cleared before the next command.
    for (const char *command : {"actFileNew", "actFileNewBypast"}) {
        script.Answers.push_back(QStringLiteral("Cancel"));
        Run(editor, command);
        EXPECT_EQ(script.Messages.size(), 1) << command;
        EXPECT_TRUE(script.DateDialogs.isEmpty()) << command;
        EXPECT_EQ(editor->Diary()->Title(), QStringLiteral("Unsaved")) << command;
        script.Messages.clear();
    }
    // Go to asks for the date first, then about the changes.
    script.Dates = {Day(2024, 3, 10)};
    script.Answers.push_back(QStringLiteral("Cancel"));
    Run(editor, "actViewGotoDate");
    // One date dialog, then one question answered with Cancel; the entry stays and nothing is
    // stored.
    EXPECT_EQ(script.DateDialogs.size(), 1);
    EXPECT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(editor->Diary()->Title(), QStringLiteral("Unsaved"));
    EXPECT_EQ(DiaryCount(), 0);
}

TEST_F(EditDiaryFormTest, GoToOpensTheFirstEntryOfTheDateOrANewOneInTheDefaultFolder)
{
    TDiaryDialogScript script;
    const int first = AddDiary(Day(2024, 3, 10), QStringLiteral("Morning"));
    AddDiary(Day(2024, 3, 10), QStringLiteral("Evening"));
    AddDiary(Day(2024, 3, 11), QStringLiteral("Next day"));
    // Two entries fall on 10 March. The test does not rely on their order and takes whichever the
    // gateway lists first.
    const QList<int> ids = TDiaryGateway::GetDiaryIDsOfDate(Day(2024, 3, 10));
    ASSERT_EQ(ids.size(), 2);
    ASSERT_TRUE(ids.contains(first));

    TEditDiaryForm *editor = OpenDiary(AddDiary(Day(2024, 1, 1), QStringLiteral("New year")));
    script.Dates = {Day(2024, 3, 10)};
    Run(editor, "actViewGotoDate");
    // Go to is expected to open the first ID the gateway lists for that date.
    EXPECT_EQ(editor->InfoID(), ids.first());
    EXPECT_EQ(editor->Diary()->Date(), Day(2024, 3, 10));

    // A day without entries: a new one of that day in the default folder.
    const int defaultFolder = TInfoTypeMgr::Sole()->GetDefaultFolderID(DiaryClass().InfoTypeID());
    // 31 December 2023 has no entries, so going there makes a new entry.
    script.Dates = {Day(2023, 12, 31)};
    Run(editor, "actViewGotoDate");
    TDiary *diary = editor->Diary();
    ASSERT_NE(diary, nullptr);
    EXPECT_TRUE(diary->IsNew());
    EXPECT_EQ(diary->Date(), Day(2023, 12, 31));
    EXPECT_EQ(diary->Year(), 2023);
    EXPECT_EQ(diary->Month(), 12);
    EXPECT_EQ(editor->FolderID(), defaultFolder);
    ASSERT_EQ(diary->Folders().Count(), 1);
    EXPECT_EQ(diary->Folders().GetInfoFolder(0)->ID(), defaultFolder);
    // No question was asked while moving between these entries.
    EXPECT_TRUE(script.Messages.isEmpty());
}

TEST_F(EditDiaryFormTest, MovingToAnotherMonthMovesYearAndMonthToo)
{
    TDiaryDialogScript script;
    // Moving from 31 January to 1 February crosses a month, so Month must change from 1 to 2.
    const int key = AddDiary(Day(2024, 1, 31), QStringLiteral("Moving"));
    TEditDiaryForm *editor = OpenDiary(key);
    const QString before = editor->fraEditDiary->lblWeekYearMonthDayInfo->text();

    // Cancelled: nothing changes.
    Run(editor, "actEditChangeDateOfDiary");
    ASSERT_EQ(script.DateDialogs.size(), 1);
    EXPECT_EQ(script.DateDialogs[0], Day(2024, 1, 31));  // the entry's date preselected
    // Dates is empty, so the dialog was rejected and the editor is not modified.
    EXPECT_FALSE(editor->IsModified());

    script.Dates = {Day(2024, 2, 1)};
    Run(editor, "actEditChangeDateOfDiary");
    EXPECT_EQ(editor->Diary()->Month(), 2);
    EXPECT_NE(editor->fraEditDiary->lblWeekYearMonthDayInfo->text(), before);  // the strip follows
    // Stored only when saved.
    EXPECT_EQ(Stored(key, "C_Month").toInt(), 1);
    Run(editor, "actFileSave");
    EXPECT_EQ(Stored(key, "C_Month").toInt(), 2);
    // After the save, 2024-02 is the only year-month pair among the stored entries.
    EXPECT_EQ(TDiaryGateway::GetDiaryYearMonthList(), (TYearMonthPairDynArray{{2024, 2}}));
}

TEST_F(EditDiaryFormTest, TheDayStripFollowsTheCalendarOptions)
{
    TDiaryDialogScript script;
    // The test's own name says this date is a Sunday; its week number depends on the first day of
    // the week.
    const TDateTime sunday = Day(2024, 3, 10);
    TEditDiaryForm *editor = OpenDiary(AddDiary(sunday, QStringLiteral("Sunday")));
    QLabel *week = editor->fraEditDiary->lblWeekNumDayNumInfo;
    const QString before = week->text();
    ASSERT_EQ(before, TVxCalendarUtils::GetWeekNumDayNumInfo(sunday));

    // Another first day of the week puts the Sunday in another week.
    TOptions *options = TOptions::Sole();
    const int firstDay = options->GetFirstDayOfWeek();
    // Picks whichever of 7 and 1 is not set now, so the option always changes.
    options->SetFirstDayOfWeek(firstDay == 7 ? 1 : 7);
    const QString after = TVxCalendarUtils::GetWeekNumDayNumInfo(sunday);
    ASSERT_NE(after, before);
    // A font notice leaves the label unchanged; only a calendar notice makes it recompute.
    TOptionsNotificationMgr::Sole()->OptionsModified({okFont});
    EXPECT_EQ(week->text(), before);
    TOptionsNotificationMgr::Sole()->OptionsModified({okCalendar});
    EXPECT_EQ(week->text(), after);
    // Restores the option and sends the notice again, so the label shows the old week info once
    // more.
    options->SetFirstDayOfWeek(firstDay);
    TOptionsNotificationMgr::Sole()->OptionsModified({okCalendar});
    EXPECT_EQ(week->text(), before);
}

TEST_F(EditDiaryFormTest, AUserWhoMayNotEditSeesNoDiaryCommandsAndAReadOnlyEntry)
{
    TDiaryDialogScript script;
    const int key = AddDiary(Day(2024, 3, 10), QStringLiteral("Read only"));
    const QString ownRights = Scalar(QStringLiteral("SELECT C_Rights FROM T_User WHERE C_ID = 1")).toString();
    // Closes all editors, writes the rights for user 1, then closes and reopens the data file so
    // that the new rights apply.
    const auto reopenWithRights = [](const QString &ARights) {
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
        Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(ARights));
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        TVxDBFileBase::Sole()->Open(FileName(), QString());
    };
    // Valid rights without the right to edit data.
    reopenWithRights(QString::number(0x1125));
    TEditDiaryForm *editor = OpenDiary(key);
    ASSERT_NE(editor, nullptr);
    for (const char *name : {"actFileNew", "actFileNewBypast", "actEditChangeDateOfDiary", "actToolsSpellCheck",
                             "actFileSaveAndNew", "actFileSave"})
        EXPECT_FALSE(editor->alMain()->ActionByName(QString::fromLatin1(name))->isVisible()) << name;
    // Go to stays visible while the editing commands are hidden.
    EXPECT_TRUE(editor->alMain()->ActionByName(QStringLiteral("actViewGotoDate"))->isVisible());
    EXPECT_TRUE(editor->fraEditDiary->edtContent->ReadOnly());
    EXPECT_TRUE(editor->fraEditDiary->cbIconKind->ReadOnly());
    EXPECT_TRUE(editor->fraEditDiary->edtTitle->isReadOnly());
    // Restores the user's own rights and reopens the entry; the change-date command and editing
    // return.
    reopenWithRights(ownRights);
    editor = OpenDiary(key);
    EXPECT_TRUE(editor->alMain()->ActionByName(QStringLiteral("actEditChangeDateOfDiary"))->isVisible());
    EXPECT_FALSE(editor->fraEditDiary->edtContent->ReadOnly());
}

TEST_F(EditDiaryFormTest, AnEntryInTheRecycleBinShowsNoDay)
{
    TDiaryDialogScript script;
    TEditDiaryForm *editor = OpenDiary(AddDiary(Day(2024, 3, 10), QStringLiteral("Gone"), true));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->fraEditDiary->edtTitle->text(), QStringLiteral("Gone"));
    // An entry in the recycle bin still shows its title, but both day labels stay empty.
    EXPECT_TRUE(editor->fraEditDiary->lblWeekYearMonthDayInfo->text().isEmpty());
    EXPECT_TRUE(editor->fraEditDiary->lblWeekNumDayNumInfo->text().isEmpty());
}

TEST_F(EditDiaryFormTest, TheFrameServesAsCommentPaneAndForgetsAFreedEntry)
{
    // The list page finds the frame by the name its page class gives.
    TEditDiaryFrame::RegisterClass();
    // The class is registered only for the lookup; the factory it returns is then used to make a
    // frame with no parent.
    const TInfoCommentFrameClass frameClass = TInfoCommentFrame::GetInfoCommentFrameClass(QStringLiteral("TEditDiaryFrame"));
    TEditDiaryFrame::UnRegisterClass();
    ASSERT_TRUE(frameClass);
    // The unique_ptr owns the frame and frees it at the end of the test.
    std::unique_ptr<TInfoCommentFrame> pane(frameClass(nullptr));
    auto *made = dynamic_cast<TEditDiaryFrame *>(pane.get());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->AllowSkin());
    TEditDiaryFrame &frame = *made;
    auto diary = TDomainObject::New<TDiary>(AddDiary(Day(2024, 3, 10), QStringLiteral("Listed")));
    frame.SetInfoObject(diary.get());
    EXPECT_EQ(frame.edtTitle->text(), QStringLiteral("Listed"));
    EXPECT_FALSE(frame.lblWeekYearMonthDayInfo->text().isEmpty());
    // StripHotKey removes "&" from the captions, including those in the linked-contacts frame.
    frame.StripHotKey();
    EXPECT_FALSE(frame.lblTitle->text().contains(u'&'));
    EXPECT_FALSE(frame.fraContactsCategories->btnFolders->text().contains(u'&'));
    EXPECT_FALSE(frame.fraContactsCategories->actContacts->text().contains(u'&'));
    // Read-only: the lists, the title and the content.
    frame.SetReadOnly(true);
    EXPECT_TRUE(frame.cbIconKind->ReadOnly());
    EXPECT_TRUE(frame.cbIconKind2->ReadOnly());
    EXPECT_TRUE(frame.edtTitle->isReadOnly());
    EXPECT_TRUE(frame.edtContent->ReadOnly());
    frame.SetReadOnly(false);
    EXPECT_FALSE(frame.cbIconKind->ReadOnly());
    EXPECT_FALSE(frame.edtContent->ReadOnly());
    // Freeing the entry makes the frame drop it: Diary becomes nullptr and the date label and
    // title are cleared.
    diary.reset();
    EXPECT_EQ(frame.Diary(), nullptr);
    EXPECT_TRUE(frame.lblWeekYearMonthDayInfo->text().isEmpty());
    EXPECT_TRUE(frame.edtTitle->text().isEmpty());
}

} // namespace EditDiaryFormTests
