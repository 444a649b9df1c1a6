/*
 * Tests the prompts that ask before deleting, cutting, dismissing or changing records, and two
 * information prompts. Message boxes are answered by a TMessageScript, where an answer starting
 * with "+" is given with the box ticked. A ticked answer turns that prompt's option switch off, so
 * later calls go ahead without asking. SetUp and TearDown restore every confirmation to its
 * default, so no test sees switches ticked by another.
 */
#include "tests/editors/EditorsTestSupport.h"

#include "datafile/services/VxOpPrompts.h"
#include "ui/KwUiLayer.h"

#include <gtest/gtest.h>

namespace VxOpPromptsTest {

class VxOpPromptsTest : public ::testing::Test
{
protected:
    // Starts the UI layer for the message forms, then resets all confirmation switches.
    void SetUp() override
    {
        TkwUiLayer::Start();
        TOptions::Sole()->RecoverAllActionConfirmation();
    }
    void TearDown() override
    {
        TOptions::Sole()->RecoverAllActionConfirmation();
        TkwUiLayer::Stop();
    }
};

TEST_F(VxOpPromptsTest, TickedNoCancelsNowAndTheNextTimeGoesAhead)
{
    TMessageScript script;
    script.Answers = {QStringLiteral("+No")};
    // "+No" answers No with the box ticked. This call returns false, but the switch is now off, so
    // Bert's delete returns true without a message.
    EXPECT_FALSE(TVxOpPrompts::ConfirmDeleteRecord(QStringLiteral("Anna")));
    EXPECT_EQ(script.Messages, QStringList{QStringLiteral("Are you sure you want to delete 'Anna'?")});
    EXPECT_TRUE(TVxOpPrompts::ConfirmDeleteRecord(QStringLiteral("Bert")));
    // One switch for one record and for several.
    EXPECT_TRUE(TVxOpPrompts::ConfirmDeleteRecords());
    // There is still only Anna's message: neither of the later calls asked.
    EXPECT_EQ(script.Messages.size(), 1);
    // Other switches still ask; an unticked answer keeps asking.
    script.Answers = {QStringLiteral("Yes"), QStringLiteral("No")};
    EXPECT_TRUE(TVxOpPrompts::ConfirmCutRecords());
    EXPECT_FALSE(TVxOpPrompts::ConfirmCutRecord(QStringLiteral("Anna")));
    // mid(1) skips Anna's message; the two cut prompts asked once each, in call order.
    EXPECT_EQ(script.Messages.mid(1),
              (QStringList{"Are you sure you want to delete all selected records and move them to the clipboard?",
                           "Are you sure you want to delete 'Anna' and move it to the clipboard?"}));
    // Back to the defaults: asked again.
    TOptions::Sole()->RecoverAllActionConfirmation();
    script.Answers = {QStringLiteral("Yes")};
    EXPECT_TRUE(TVxOpPrompts::ConfirmDeleteRecords());
    // Four messages in all: Anna's, the two cut prompts and this one. This shows the reset turned
    // the delete switch back on.
    EXPECT_EQ(script.Messages.size(), 4);
}

TEST_F(VxOpPromptsTest, EachConfirmationHasItsSwitch)
{
    // Each case pairs a prompt with the getter of the option switch it turns off. Switch is a
    // pointer to a TOptions member function, called on the shared instance.
    const struct
    {
        const char *Name;
        std::function<bool()> Ask;
        bool (TOptions::*Switch)();
    } cases[] = {
        {"in editor", [] { return TVxOpPrompts::ConfirmDeleteRecordInEditForm("x"); },
         &TOptions::GetDeleteRecordInEditFormConfirmation},
        {"sticky note", [] { return TVxOpPrompts::ConfirmDeleteInStickyNoteForm("x"); },
         &TOptions::GetDeleteInStickyNoteFormConfirmation},
        {"calendar", [] { return TVxOpPrompts::ConfirmDeleteEventInCalendar("x"); },
         &TOptions::GetDeleteEventInCalendarConfirmation},
        {"reminder", [] { return TVxOpPrompts::ConfirmDeleteEventInReminder("x"); },
         &TOptions::GetDeleteEventInReminderConfirmation},
        {"cut in calendar", [] { return TVxOpPrompts::ConfirmCutEventInCalendar("x"); },
         &TOptions::GetCutEventInCalendarConfirmation},
        {"dismiss", [] { return TVxOpPrompts::ConfirmDismissAllReminders(); },
         &TOptions::GetDismissAllRemindersConfirmation},
        {"level", [] { return TVxOpPrompts::ConfirmChangeRecordLevel(); },
         &TOptions::GetChangeRecordLevelConfirmation},
    };
    // A fresh script is made for each case. A ticked Yes returns true and clears that switch, and
    // the second call returns true with no second message.
    for (const auto &c : cases) {
        TMessageScript script;
        script.Answers = {QStringLiteral("+Yes")};
        EXPECT_TRUE(c.Ask()) << c.Name;
        EXPECT_FALSE((TOptions::Sole()->*c.Switch)()) << c.Name;
        EXPECT_TRUE(c.Ask()) << c.Name;
        EXPECT_EQ(script.Messages.size(), 1) << c.Name;
    }
}

TEST_F(VxOpPromptsTest, InformationPromptsNameTheSettingNotThePassword)
{
    TMessageScript script;
    // Answers are used in order: a ticked OK for the first password prompt, then a plain OK for
    // each of the next two messages.
    script.Answers = {QStringLiteral("+OK"), QStringLiteral("OK"), QStringLiteral("OK")};
    TVxOpPrompts::PromptChangeSYSDBAPassword();
    TVxOpPrompts::PromptChangeSYSDBAPassword();
    TVxOpPrompts::PromptRemoteAccess();
    TVxOpPrompts::PromptRemoteAccess();
    // There are three messages, not four: the ticked answer stops the second password prompt,
    // while the remote-access prompt, answered unticked, shows both times.
    ASSERT_EQ(script.Messages.size(), 3);
    EXPECT_TRUE(script.Messages[0].contains(QStringLiteral("SYSDBAPassword")));
    EXPECT_FALSE(script.Messages[0].contains(QStringLiteral("rivetlamp")));
    EXPECT_TRUE(script.Messages[1].startsWith(QStringLiteral("When your computer is not in the same LAN")));
    // The switches show the result: the password prompt is off and the remote-access prompt is
    // still on.
    EXPECT_FALSE(TOptions::Sole()->GetChangeSYSDBAPasswordPrompt());
    EXPECT_TRUE(TOptions::Sole()->GetRemoteAccessPrompt());
}

} // namespace VxOpPromptsTest
