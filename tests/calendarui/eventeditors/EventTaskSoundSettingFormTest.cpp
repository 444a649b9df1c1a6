/*
 * Tests the dialog that picks an event's reminder sound, using real files in temporary folders,
 * with the sound player and dialog presenter replaced by recorders. The suite makes a program
 * folder with a Sound subfolder, points the application's executable path at it, and writes two
 * sounds into the sound folder and one into another folder. Each test then resets the default
 * sound, the recent-files list and a fresh event, and opens the form for that event. The checks
 * compare what confirming stores in the event and the options, what message boxes say, and what
 * calls reach the player.
 */
#include "calendarui/eventeditors/EventTaskSoundSettingForm.h"

#include "calendar/events/Event.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/options/MRUItemsFileStore.h"
#include "foundation/options/MRUItemsManager.h"
#include "foundation/dialogs/ModalResult.h"
#include "foundation/options/Options.h"
#include "foundation/system/SoundPlayer.h"
#include "tests/calendar/eventtask/EventTaskFile.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <memory>

namespace EventTaskSoundSettingFormTests {

// Keeps what the dialog asks the sound player to do and plays nothing.
class TFakeSoundPlayer : public TSoundPlayer
{
public:
    // Installing itself as the current player and keeping the previous one lets the destructor put
    // that one back, so the fake acts only for the scope of its owner.
    TFakeSoundPlayer() : FPrevious(TSoundPlayer::SetCurrent(this)) {}
    ~TFakeSoundPlayer() override { TSoundPlayer::SetCurrent(FPrevious); }

    QStringList Calls;

protected:
    void PlayEffect(const QString &AFile, bool AWait) override
    {
        // Records the file and whether the call waits, for example "play /x/Chime.wav async".
        Calls << QStringLiteral("play %1 %2").arg(AFile, AWait ? QStringLiteral("wait") : QStringLiteral("async"));
    }
    void PlayMedia(const QString &AFile) override { Calls << QStringLiteral("media ") + AFile; }
    void StopAll() override { Calls << QStringLiteral("stop"); }

private:
    TSoundPlayer *FPrevious;
};

// Keeps the texts of the message boxes shown and closes them.
class TBoxTexts : public IkwDialogPresenter
{
public:
    TBoxTexts() { TkwDialogPresenter::Install(this); }
    ~TBoxTexts() override { TkwDialogPresenter::Install(nullptr); }

    // Every dialog is rejected, and only the texts of message boxes are kept.
    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog))
            Texts.append(box->text());
        return QDialog::Rejected;
    }

    QStringList Texts;
};

class EventTaskSoundSettingFormTest : public EventTaskFileTest
{
protected:
    static void SetUpTestSuite()
    {
        EventTaskFileTest::SetUpTestSuite();
        ProgramDir() = std::make_unique<QTemporaryDir>();
        // The Sound folder is created before the executable path is overridden.
        QDir(ProgramDir()->path()).mkpath(QStringLiteral("Sound"));
        TAppInfo::OverrideExePath(ProgramDir()->path());
        TMRUItemsFileStore::Register();
        OtherDir() = std::make_unique<QTemporaryDir>();
        WriteFile(SoundDir() + QStringLiteral("/Alarm.wav"));
        WriteFile(SoundDir() + QStringLiteral("/Chime.wav"));
        WriteFile(OtherDir()->path() + QStringLiteral("/Bell.wav"));
    }
    static void TearDownTestSuite()
    {
        // Teardown undoes the setup in reverse order and resets the pointers, which deletes both
        // temporary folders.
        TMRUItemsFileStore::UnRegister();
        TAppInfo::OverrideExePath(QString());
        ProgramDir().reset();
        OtherDir().reset();
        EventTaskFileTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        TOptions::Sole()->SetDefaultRemindSoundFile(QStringLiteral("Alarm.wav"));
        // Clearing the recent sound files keeps picks confirmed by one test from showing up in the
        // next.
        TMRUItemsManager::SaveMRUSoundFiles({});
        FEvent = TDomainObject::New<TEvent>();
        FEvent->SetRemindSoundFile(QStringLiteral("Chime.wav"));
    }

    static std::unique_ptr<QTemporaryDir> &ProgramDir()
    {
        // A function-local static shares one folder across the suite's static setup, its tests and
        // its teardown.
        static std::unique_ptr<QTemporaryDir> dir;
        return dir;
    }
    static std::unique_ptr<QTemporaryDir> &OtherDir()
    {
        static std::unique_ptr<QTemporaryDir> dir;
        return dir;
    }
    // Cleaning the path lets it be compared with the paths the form reports.
    static QString SoundDir() { return QDir::cleanPath(TAppInfo::SoundPath()); }
    static void WriteFile(const QString &APath)
    {
        QFile file(APath);
        // A failed ASSERT returns only from this helper, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }

    std::unique_ptr<TEventTaskSoundSettingForm> Open()
    {
        // The form is created for the event with no parent, and the caller owns it.
        return std::unique_ptr<TEventTaskSoundSettingForm>(
            CreateForm<TEventTaskSoundSettingForm>(FEvent.get(), nullptr));
    }
    static QStringList Items(QComboBox *ACombo)
    {
        QStringList items;
        for (int i = 0; i < ACombo->count(); ++i)
            items.append(ACombo->itemText(i));
        return items;
    }

    std::unique_ptr<TEvent> FEvent;
};

// What is typed or chosen, and what the record and the default take.
TEST_F(EventTaskSoundSettingFormTest, ConfirmedSoundIsStoredRelativeToTheSoundFolder)
{
    struct TCase
    {
        QString Text;
        QString Stored;
    };
    const QString bell = OtherDir()->path() + QStringLiteral("/Bell.wav");
    // A name in the sound folder is stored as typed. A full path into that folder is shortened to
    // "Chime.wav". A path elsewhere is trimmed of its spaces and kept whole. Blanks become an
    // empty name.
    const TCase cases[] = {
        {QStringLiteral("Alarm.wav"), QStringLiteral("Alarm.wav")},
        {SoundDir() + QStringLiteral("/Chime.wav"), QStringLiteral("Chime.wav")},
        {QStringLiteral("  ") + bell + QStringLiteral(" "), bell},
        {QStringLiteral("   "), QString()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        // Each case resets the sound, because the previous case stored its own.
        FEvent->SetRemindSoundFile(QStringLiteral("Chime.wav"));
        auto form = Open();
        EXPECT_EQ(form->SoundFileEdit()->currentText(), QStringLiteral("Chime.wav"));
        form->SoundFileEdit()->setEditText(c.Text);
        form->btnOKClick();
        EXPECT_EQ(form->result(), mrOk);
        EXPECT_EQ(FEvent->GetRemindSoundFile(), c.Stored);
        // The confirmed value also becomes the default sound for new reminders.
        EXPECT_EQ(TOptions::Sole()->GetDefaultRemindSoundFile(), c.Stored);
    }

    // The next record is offered the last confirmed files.
    FEvent = TDomainObject::New<TEvent>();
    TOptions::Sole()->SetDefaultRemindSoundFile(bell);
    auto next = Open();
    const QStringList offered = Items(next->SoundFileEdit());
    EXPECT_TRUE(offered.contains(QStringLiteral("Alarm.wav")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Chime.wav")));
    // Bell.wav is both the default and a confirmed file, yet it must be offered only once.
    EXPECT_EQ(offered.count(bell), 1) << offered.join(QLatin1Char('|')).toStdString();
}

TEST_F(EventTaskSoundSettingFormTest, MissingFileIsRefusedAndNothingChanges)
{
    TBoxTexts boxes;
    auto form = Open();
    // The message is expected to quote this full path, not the name as typed.
    const QString missing = SoundDir() + QStringLiteral("/Gone.wav");
    form->SoundFileEdit()->setEditText(QStringLiteral("Gone.wav"));
    // Play is already off because the typed file does not exist.
    EXPECT_FALSE(form->PlayAction()->isEnabled());
    form->btnOKClick();
    // A result of 0 means the dialog was not closed.
    EXPECT_EQ(form->result(), 0) << "the dialog stays open";
    ASSERT_EQ(boxes.Texts.size(), 1);
    // The section between the first two quotes is the file path in the message.
    EXPECT_EQ(QDir::cleanPath(boxes.Texts.at(0).section(QLatin1Char('\''), 1, 1)), missing);
    EXPECT_TRUE(boxes.Texts.at(0).startsWith(QStringLiteral("File '")));
    EXPECT_EQ(FEvent->GetRemindSoundFile(), QStringLiteral("Chime.wav"));
    EXPECT_EQ(TOptions::Sole()->GetDefaultRemindSoundFile(), QStringLiteral("Alarm.wav"));
}

TEST_F(EventTaskSoundSettingFormTest, PlayFollowsTheTextAndPlaysTheActualFile)
{
    TFakeSoundPlayer player;
    auto form = Open();
    EXPECT_TRUE(form->PlayAction()->isEnabled());
    form->PlayAction()->trigger();
    form->StopAction()->trigger();
    ASSERT_EQ(player.Calls.size(), 2);
    const QString played = player.Calls.at(0);
    ASSERT_TRUE(played.startsWith(QStringLiteral("play ")) && played.endsWith(QStringLiteral(" async")))
        << played.toStdString();
    // The path lies between "play " (5 characters) and " async" (6), so it starts at 5 and is 11
    // characters shorter than the call.
    EXPECT_EQ(QDir::cleanPath(played.mid(5, played.size() - 11)), SoundDir() + QStringLiteral("/Chime.wav"));
    EXPECT_EQ(player.Calls.at(1), QStringLiteral("stop"));

    // An empty text, a missing file and a folder must each leave Play off.
    for (const QString &text : {QString(), QStringLiteral("Gone.wav"), OtherDir()->path()}) {
        form->SoundFileEdit()->setEditText(text);
        EXPECT_FALSE(form->PlayAction()->isEnabled()) << text.toStdString();
    }
    form->SoundFileEdit()->setEditText(OtherDir()->path() + QStringLiteral("/Bell.wav"));
    EXPECT_TRUE(form->PlayAction()->isEnabled());
}

} // namespace EventTaskSoundSettingFormTests
