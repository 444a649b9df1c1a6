/*
 * Drives the reminder window through the ReminderWindowTest fixture. Reminders are inserted as
 * rows and announced to the form by Add, Update and Remove calls. Results are checked through the
 * listed items, labels, actions and the calls recorded by the fixture's player. Calls between
 * BeginProcessReminding and EndProcessReminding form a pass whose changes show only when it ends,
 * while calls outside a pass show at once. Further cases cover sound-file fallback, snoozing,
 * command enabling, the always-on-top option and hiding on Escape or Close. A last test grabs an
 * image of the window with three reminders.
 */
#include "tests/calendarui/reminders/ReminderWindowFile.h"

#include "calendar/eventtask/TimeUnit.h"
#include "calendar/tasks/Task.h"
#include "ui/theme/ImagesForm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace ReminderFormTest {

// Counts the times the window is shown.
class TShowCounter : public QObject
{
public:
    explicit TShowCounter(QWidget *AWidget) { AWidget->installEventFilter(this); }
    int Shows = 0;

protected:
    // Returns false so the window still receives every event; only Show events are counted. This
    // lets a test tell one pop-up from several.
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Show)
            ++Shows;
        return false;
    }
};

TEST_F(ReminderWindowTest, TwoRemindersOfOnePassShowOnceSelectTheEarlierAndPlayBothSounds)
{
    WriteSound(QStringLiteral("Bell.wav"));
    WriteSound(QStringLiteral("Chime.wav"));
    // Now() + 2.0 / 24 is two hours ahead, as the listed "2 hour(s)" shows. The second reminder,
    // at 1.0 / 24, is one hour ahead and is added after this one.
    const int later = InsertReminder({QStringLiteral("Dentist"), Now() + 2.0 / 24, Now() - 1, 2, 11, false,
                                      QStringLiteral("Bell.wav")});
    const int earlier = InsertReminder({QStringLiteral("Call Bo"), Now() + 1.0 / 24, Now() - 1, 2, 12, false,
                                        QStringLiteral("Chime.wav")});
    TShowCounter shows(FForm.get());

    FForm->BeginProcessReminding();
    FForm->AddReminding(Row(later).get());
    FForm->AddReminding(Row(earlier).get());
    EXPECT_FALSE(FForm->isVisible());  // nothing pops up before the pass ends
    EXPECT_TRUE(FPlayer.Calls.isEmpty());
    FForm->EndProcessReminding();

    EXPECT_TRUE(FForm->isVisible());
    EXPECT_EQ(shows.Shows, 1);
    // A leading * marks the selected item. The earlier due time sorts first and is selected, so
    // its subject fills lblContent.
    EXPECT_EQ(Listed(), (QStringList{"*Call Bo|1 hour(s)", "Dentist|2 hour(s)"}));
    // In order of arrival, the first to its end.
    EXPECT_EQ(FPlayer.Take(), (QStringList{"play Bell.wav wait", "play Chime.wav async"}));
    EXPECT_EQ(FForm->lblContent->text(), QStringLiteral("Call Bo"));

    // The next pass announces them again: nothing more pops up or plays.
    FForm->BeginProcessReminding();
    // UpdateReminding on items already listed keeps them in the list without a new show or sound.
    FForm->UpdateReminding(Row(later).get());
    FForm->UpdateReminding(Row(earlier).get());
    FForm->EndProcessReminding();
    EXPECT_EQ(shows.Shows, 1);
    // Take also clears the recorded calls, so an empty result means nothing was played during this
    // pass.
    EXPECT_TRUE(FPlayer.Take().isEmpty());
}

TEST_F(ReminderWindowTest, WhatAPassNoLongerAnnouncesLeavesAndAnEmptyListHides)
{
    const int a = InsertReminder({QStringLiteral("Alpha"), Now() + 1, Now() - 1});
    const int b = InsertReminder({QStringLiteral("beta"), Now() + 1, Now() - 1});
    FForm->BeginProcessReminding();
    // Added in reverse order, so the expected order comes from sorting, not from arrival.
    FForm->AddReminding(Row(b).get());
    FForm->AddReminding(Row(a).get());
    FForm->EndProcessReminding();
    // Equal due times: by subject, ignoring case.
    EXPECT_EQ(Listed(), (QStringList{"*Alpha|1 day(s)", "beta|1 day(s)"}));

    FForm->BeginProcessReminding();
    // Only b is announced in this pass, so a drops out when the pass ends. The window stays up
    // with one item.
    FForm->UpdateReminding(Row(b).get());
    FForm->EndProcessReminding();
    EXPECT_EQ(Listed(), QStringList{"beta|1 day(s)"});
    EXPECT_TRUE(FForm->isVisible());

    // A pass that announces nothing empties the list, hides the window and resets the selection
    // text.
    FForm->BeginProcessReminding();
    FForm->EndProcessReminding();
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(FForm->isVisible());
    EXPECT_EQ(FForm->lblSelectionInfo->text(), QStringLiteral("No reminder is selected."));
}

TEST_F(ReminderWindowTest, OutsideAPassChangesShowAtOnce)
{
    // Due three days ahead. The last argument is the location that lblPlace shows after its
    // "Location: " prefix.
    const int a = InsertReminder({QStringLiteral("Alpha"), Now() + 3, Now() - 1, 2, 1, true, QString(),
                                  QStringLiteral("Room 4")});
    FForm->AddReminding(Row(a).get());
    EXPECT_TRUE(FForm->isVisible());
    EXPECT_EQ(Listed(), QStringList{"*Alpha|3 day(s)"});
    EXPECT_EQ(FForm->lblPlace->text(), QStringLiteral("Location: Room 4"));
    EXPECT_TRUE(FForm->lblEndTime->text().startsWith(QStringLiteral("Due time: ")));
    // Not repeated for a reminder without a sound of its own.
    EXPECT_TRUE(FPlayer.Take().isEmpty());

    // The row is changed directly in the database. UpdateReminding then shows both the new subject
    // and the new due text, so the form reads the row passed to it and not a copy it kept.
    // Midnight on 16 December is expected as Tomorrow under the fixture's clock.
    Exec(QStringLiteral("UPDATE T_Reminder SET C_Subject = 'Alpha moved', C_DueTime = %1 WHERE C_ID = %2")
             .arg(GetCurrConnection()->DateTimeToSQL(At(2026, 12, 16)))
             .arg(a));
    FForm->UpdateReminding(Row(a).get());
    EXPECT_EQ(Listed(), QStringList{"*Alpha moved|Tomorrow"});
    EXPECT_EQ(FForm->lblContent->text(), QStringLiteral("Alpha moved"));

    // Half a day ahead is 12 hours, earlier than Alpha, so Beta sorts first while the selection
    // stays on Alpha.
    const int b = InsertReminder({QStringLiteral("Beta"), Now() + 0.5, Now() - 1});
    FForm->AddReminding(Row(b).get());
    EXPECT_EQ(Listed(), (QStringList{"Beta|12 hour(s)", "*Alpha moved|Tomorrow"}));
    FForm->lvDueList->selectAll();
    EXPECT_EQ(FForm->lblSelectionInfo->text(), QStringLiteral("2 reminders are selected."));

    // Removing one of two reminders keeps the window up. ClearAllReminding empties the list and
    // hides the window.
    FForm->RemoveReminding(Row(a).get());
    EXPECT_TRUE(FForm->isVisible());
    FForm->ClearAllReminding();
    EXPECT_FALSE(FForm->isVisible());
    EXPECT_TRUE(Listed().isEmpty());
}

TEST_F(ReminderWindowTest, MissingSoundsFallBackInTurn)
{
    // The options object is shared through Sole, so the default sound is set here for the fallback
    // chain and set back to Alarm.wav at the end.
    TOptions::Sole()->SetDefaultRemindSoundFile(QStringLiteral("Default.wav"));
    // A path outside the sound folder. Only its file name can be found in the sound folder.
    const QString elsewhere = ProgramDir()->path() + QStringLiteral("/elsewhere/Own.wav");
    const struct
    {
        const char *Name;
        QStringList Files;  // in the sound folder
        QString Asked;
        QString Played;  // file name, empty for nothing
    } cases[] = {
        {"its own file", {"Own.wav", "Default.wav", "Alarm.wav"}, "Own.wav", "Own.wav"},
        {"same name in the sound folder", {"Own.wav", "Default.wav"}, elsewhere, "Own.wav"},
        {"the default sound", {"Default.wav", "Alarm.wav"}, elsewhere, "Default.wav"},
        {"the program's alarm", {"Alarm.wav"}, "Gone.wav", "Alarm.wav"},
        {"nothing left", {}, "Gone.wav", ""},
        {"no sound asked", {"Alarm.wav"}, "", ""},
    };
    // Each case rebuilds the sound folder with just its own files. The table then shows the order:
    // the asked file, the same name in the sound folder, the default sound, Alarm.wav, and finally
    // nothing. An empty request plays nothing even when Alarm.wav is there.
    for (const auto &c : cases) {
        QDir(SoundDir()).removeRecursively();
        QDir().mkpath(SoundDir());
        for (const QString &file : c.Files)
            WriteSound(file);
        const QString played = TReminderForm::ResolveSoundFile(c.Asked);
        EXPECT_EQ(QFileInfo(played).fileName(), c.Played) << c.Name;
        // Whatever is found comes from the sound folder, even when the asked path pointed
        // elsewhere.
        if (!played.isEmpty()) {
            EXPECT_EQ(QFileInfo(played).absolutePath(), QFileInfo(SoundDir()).absoluteFilePath()) << c.Name;
        }
    }
    TOptions::Sole()->SetDefaultRemindSoundFile(QStringLiteral("Alarm.wav"));
}

TEST_F(ReminderWindowTest, SnoozeMovesTheRemindTimeByUnitAndAmount)
{
    const int a = InsertReminder({QStringLiteral("Alpha"), Now() + 1, Now() - 1});
    FForm->AddReminding(Row(a).get());
    const auto remindOf = [a] { return Row(a)->RemindTime(); };
    const TDateTime before = remindOf();
    const struct
    {
        const char *Name;
        TTimeUnit Unit;
        const char *Amount;
        // Two weeks is 14 × 1440 = 20160 minutes. SnoozeOption is the stored snooze minutes
        // expected after the case: it changes to 15 only after the minute-unit snooze and then
        // holds.
        double ExpectedMinutes;  // negative: unchanged
        int SnoozeOption;
    } cases[] = {
        {"two weeks", tuWeek, "2", 20160, 5},
        {"fifteen minutes, remembered", tuMinute, "15", 15, 15},
        {"not a number", tuHour, "soon", -1, 15},
        {"zero", tuDay, "0", -1, 15},
    };
    for (const auto &c : cases) {
        // The remind time is reset before each case and the row selected again, so every snooze is
        // measured from the same start.
        Exec(QStringLiteral("UPDATE T_Reminder SET C_RemindTime = %1 WHERE C_ID = %2")
                 .arg(GetCurrConnection()->DateTimeToSQL(before))
                 .arg(a));
        Select({a});
        FForm->cbPauseTimeUnit->SetValue(int(c.Unit));
        // The change signal is emitted by hand so the form reacts to the new unit as if the user
        // had picked it.
        emit FForm->cbPauseTimeUnit->EditValueChanged();
        FForm->cbPauseTimeAmount->setEditText(QString::fromLatin1(c.Amount));
        // Drops earlier player calls so only this click's calls are checked.
        FPlayer.Take();
        FForm->btnPause->click();
        // A non-number or zero amount moves nothing and plays nothing.
        if (c.ExpectedMinutes < 0) {
            EXPECT_EQ(remindOf(), before) << c.Name;
            EXPECT_TRUE(FPlayer.Take().isEmpty()) << c.Name;
        } else {
            // Remind time minus now is in days; × 24 × 60 turns it into minutes, compared within
            // 0.01.
            EXPECT_NEAR((remindOf() - Now()) * 24 * 60, c.ExpectedMinutes, 0.01) << c.Name;
            EXPECT_EQ(FPlayer.Take(), QStringList{"stop"}) << c.Name;
        }
        EXPECT_EQ(TOptions::Sole()->GetReminderSnoozeMinutes(), c.SnoozeOption) << c.Name;
    }
}

TEST_F(ReminderWindowTest, SnoozeAmountsFollowTheUnit)
{
    // A new form starts on the day unit with an amount of 1, out of four units.
    EXPECT_EQ(FForm->cbPauseTimeUnit->Value().toInt(), int(tuDay));
    EXPECT_EQ(FForm->cbPauseTimeAmount->currentText(), QStringLiteral("1"));
    EXPECT_EQ(FForm->cbPauseTimeUnit->count(), 4);
    // With 25 snooze minutes stored, picking the minute unit offers 25 as the amount, and no
    // offered amount is 0.
    TOptions::Sole()->SetReminderSnoozeMinutes(25);
    FForm->cbPauseTimeUnit->SetValue(int(tuMinute));
    emit FForm->cbPauseTimeUnit->EditValueChanged();
    EXPECT_EQ(FForm->cbPauseTimeAmount->currentText(), QStringLiteral("25"));
    for (int i = 0; i < FForm->cbPauseTimeAmount->count(); ++i)
        EXPECT_NE(FForm->cbPauseTimeAmount->itemText(i), QStringLiteral("0"));
}

TEST_F(ReminderWindowTest, CommandsFollowTheSelection)
{
    const int event = InsertReminder({QStringLiteral("Event"), Now() + 1, Now() - 1, 2, 5});
    const int task = InsertReminder({QStringLiteral("Task"), Now() + 2, Now() - 1, 3, 6});
    // With no reminder listed, Clear All and Open start disabled.
    EXPECT_FALSE(FForm->actClearAllReminding->isEnabled());
    EXPECT_FALSE(FForm->actOpen->isEnabled());
    FForm->BeginProcessReminding();
    FForm->AddReminding(Row(event).get());
    FForm->AddReminding(Row(task).get());
    FForm->EndProcessReminding();

    const struct
    {
        QList<int> Selected;
        bool Any;
        bool MarkComplete;
    } cases[] = {
        {{}, false, false},
        {{event}, true, false},
        {{task}, true, true},
        {{event, task}, true, false},
    };
    // For each selection: the item commands need at least one selected item. Delete stays visible
    // and Clear All stays enabled throughout. Mark Complete shows only when the task alone is
    // selected.
    for (const auto &c : cases) {
        Select(c.Selected);
        EXPECT_EQ(FForm->actOpen->isEnabled(), c.Any);
        EXPECT_EQ(FForm->actClearReminding->isEnabled(), c.Any);
        EXPECT_EQ(FForm->actPause->isEnabled(), c.Any);
        EXPECT_EQ(FForm->actDelete->isEnabled(), c.Any);
        EXPECT_EQ(FForm->btnOpen->isEnabled(), c.Any);
        EXPECT_TRUE(FForm->actDelete->isVisible());
        EXPECT_TRUE(FForm->actClearAllReminding->isEnabled());
        EXPECT_EQ(FForm->actMarkAsCompleted->isVisible(), c.MarkComplete) << c.Selected.size();
    }
}

TEST_F(ReminderWindowTest, AlwaysOnTopIsStoredAndSwitchesTheWindow)
{
    // The window starts without the stay-on-top flag. One click both stores the option and sets
    // the flag.
    EXPECT_FALSE(FForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    FForm->cbAlwaysOnTop->click();
    EXPECT_TRUE(TOptions::Sole()->GetRemindersWindowAlwaysOnTop());
    EXPECT_TRUE(FForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A new window starts as stored.
    FForm.reset(CreateForm<TReminderForm>());
    EXPECT_TRUE(FForm->cbAlwaysOnTop->isChecked());
    EXPECT_TRUE(FForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    FForm->cbAlwaysOnTop->click();
    EXPECT_FALSE(TOptions::Sole()->GetRemindersWindowAlwaysOnTop());
}

TEST_F(ReminderWindowTest, EscapeAndCloseHideTheWindowAndStopTheSound)
{
    const int a = InsertReminder({QStringLiteral("Alpha"), Now() + 1, Now() - 1});
    FForm->AddReminding(Row(a).get());
    ASSERT_TRUE(FForm->isVisible());
    FPlayer.Take();
    // Sent to the list, not the form: a key press on the focused child still hides the window and
    // stops the sound.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(FForm->lvDueList, &escape);
    EXPECT_FALSE(FForm->isVisible());
    EXPECT_EQ(FPlayer.Take(), QStringList{"stop"});
    // Shown again by hand so Close is checked on its own. A stop only has to be among its player
    // calls.
    FForm->show();
    FForm->btnClose->click();
    EXPECT_FALSE(FForm->isVisible());
    EXPECT_TRUE(FPlayer.Take().contains(QStringLiteral("stop")));
    // Still listed for the next time it shows.
    EXPECT_EQ(Listed(), QStringList{"*Alpha|1 day(s)"});
}

} // namespace ReminderFormTest

namespace ReminderFormLook {

// Writes the window with three reminders to QAB_SCREENSHOT_DIR when that is
// set (a look at the layout); checks that the details fit.
TEST_F(ReminderWindowTest, ThreeRemindersLook)
{
    // The program's shared pictures, as at start-up.
    const std::unique_ptr<TImagesForm> images(CreateForm<TImagesForm>());
    FForm->BeginProcessReminding();
    // A whole-day reminder on 18 December, one due in 2 hours 5 minutes (2.0 / 24 + 5.0 / 1440 of
    // a day) with a location, and one 1.125 days, that is 1 day 3 hours, overdue. The overdue one
    // is listed as Overdue 2 day(s) and sorts first.
    FForm->AddReminding(Row(InsertReminder({QStringLiteral("Ann Lee's Birthday (44)"), At(2026, 12, 18),
                                            Now() - 1, 2, 1, true, QString(), QString()}))
                            .get());
    FForm->AddReminding(Row(InsertReminder({QStringLiteral("Project review"), Now() + 2.0 / 24 + 5.0 / 1440,
                                            Now() - 0.1, 2, 2, false, QString(), QStringLiteral("Room 4")}))
                            .get());
    FForm->AddReminding(Row(InsertReminder({QStringLiteral("Send the quarterly figures"), Now() - 1.125, Now() - 2,
                                            3, 3}))
                            .get());
    FForm->EndProcessReminding();
    ASSERT_TRUE(FForm->isVisible());
    EXPECT_EQ(Listed(), (QStringList{"*Send the quarterly figures|Overdue 2 day(s)",
                                     "Project review|2 hour(s) 5 minute(s)", "Ann Lee's Birthday (44)|3 day(s)"}));
    FForm->lvDueList->clearSelection();
    // FindItem takes a reminder ID, so this selects the item for reminder 2 instead of the default
    // selection.
    FForm->FindItem(2)->setSelected(true);
    const QImage shot = FForm->grab().toImage();
    // The grabbed window must be at least as wide as the snooze prompt wants to be.
    EXPECT_GE(shot.width(), FForm->lblPausePrompt->sizeHint().width());
    EXPECT_FALSE(FForm->lvDueList->topLevelItem(0)->icon(0).isNull());
    // Both pictures come from the images form created above.
    EXPECT_FALSE(FForm->imgEventTaskType->pixmap().isNull());
    const QByteArray folder = qgetenv("QAB_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        shot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/ReminderForm.png"));
}

} // namespace ReminderFormLook
