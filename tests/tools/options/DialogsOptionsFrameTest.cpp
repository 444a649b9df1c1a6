#include "tools/options/DialogsOptionsFrame.h"

#include "tests/tools/options/OptionsPageStoreFixture.h"

#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

namespace {

class DialogsOptionsFrameTest : public OptionsPageStoreTest
{
protected:
    // The five delete confirmations, in the page's order.
    static QList<bool> DeleteConfirmations()
    {
        TOptions *o = TOptions::Sole();
        return {o->GetDeleteRecordConfirmation(), o->GetDeleteRecordInEditFormConfirmation(),
                o->GetDeleteEventInCalendarConfirmation(), o->GetDeleteEventInReminderConfirmation(),
                o->GetDeleteInStickyNoteFormConfirmation()};
    }
    static void SetDeleteConfirmations(const QList<bool> &AValues)
    {
        TOptions *o = TOptions::Sole();
        o->SetDeleteRecordConfirmation(AValues[0]);
        o->SetDeleteRecordInEditFormConfirmation(AValues[1]);
        o->SetDeleteEventInCalendarConfirmation(AValues[2]);
        o->SetDeleteEventInReminderConfirmation(AValues[3]);
        o->SetDeleteInStickyNoteFormConfirmation(AValues[4]);
    }
    static QList<bool> CutConfirmations()
    {
        return {TOptions::Sole()->GetCutRecordConfirmation(), TOptions::Sole()->GetCutEventInCalendarConfirmation()};
    }
    static void SetCutConfirmations(bool ARecord, bool ACalendar)
    {
        TOptions::Sole()->SetCutRecordConfirmation(ARecord);
        TOptions::Sole()->SetCutEventInCalendarConfirmation(ACalendar);
    }
};

} // namespace

// A box shows checked when all of its confirmations are on, greyed when some
// are, unchecked when none is.
TEST_F(DialogsOptionsFrameTest, TheBoxesShowHowManyConfirmationsAreOn)
{
    struct TCase
    {
        QList<bool> Delete;
        bool CutRecord, CutCalendar;
        Qt::CheckState DeleteState, CutState;
    };
    const TCase cases[] = {
        {{true, true, true, true, true}, true, true, Qt::Checked, Qt::Checked},
        {{false, false, false, false, false}, false, false, Qt::Unchecked, Qt::Unchecked},
        {{true, false, true, false, true}, false, true, Qt::PartiallyChecked, Qt::PartiallyChecked},
        {{false, false, false, false, true}, true, false, Qt::PartiallyChecked, Qt::PartiallyChecked},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(&c - cases));
        SetDeleteConfirmations(c.Delete);
        SetCutConfirmations(c.CutRecord, c.CutCalendar);
        TOptions::Sole()->SetEncryptFileConfirmation(c.CutRecord);
        auto page = NewPage<TDialogsOptionsFrame>();
        EXPECT_EQ(page->cbQueryDelete->checkState(), c.DeleteState);
        EXPECT_EQ(page->cbQueryCut->checkState(), c.CutState);
        EXPECT_EQ(page->cbQueryEncryptFile->isChecked(), c.CutRecord);
        EXPECT_FALSE(page->cbRecoverConfirmation->isChecked());
        // Left alone, the page keeps every confirmation as it was.
        EXPECT_TRUE(page->SaveData().IsEmpty());
        EXPECT_EQ(DeleteConfirmations(), c.Delete);
        EXPECT_EQ(CutConfirmations(), (QList<bool>{c.CutRecord, c.CutCalendar}));
    }
}

// Three of five delete confirmations on: the greyed box left alone keeps
// them; one click checks it (never grey again) and switches all five on; a
// second click all five off.
TEST_F(DialogsOptionsFrameTest, AGreyedBoxIsWrittenOnlyOnceClicked)
{
    const QList<bool> three = {true, false, true, true, false};
    SetDeleteConfirmations(three);
    auto page = NewPage<TDialogsOptionsFrame>();
    ASSERT_EQ(page->cbQueryDelete->checkState(), Qt::PartiallyChecked);
    page->SaveData();
    EXPECT_EQ(DeleteConfirmations(), three);

    page->cbQueryDelete->click();
    EXPECT_EQ(page->cbQueryDelete->checkState(), Qt::Checked);
    page->SaveData();
    EXPECT_EQ(DeleteConfirmations(), QList<bool>(5, true));

    page->cbQueryDelete->click();
    EXPECT_EQ(page->cbQueryDelete->checkState(), Qt::Unchecked);
    page->cbQueryDelete->click();
    page->cbQueryDelete->click();
    EXPECT_EQ(page->cbQueryDelete->checkState(), Qt::Unchecked);
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(DeleteConfirmations(), QList<bool>(5, false));
    EXPECT_EQ(CutConfirmations(), QList<bool>(2, true));
}

// The encryption box writes its own option only: clicked beside a greyed cut
// box, both cut confirmations stay as they were.
TEST_F(DialogsOptionsFrameTest, TheEncryptionBoxLeavesTheCutConfirmations)
{
    SetCutConfirmations(false, true);
    auto page = NewPage<TDialogsOptionsFrame>();
    ASSERT_EQ(page->cbQueryCut->checkState(), Qt::PartiallyChecked);
    page->cbQueryEncryptFile->click();
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(CutConfirmations(), (QList<bool>{false, true}));
    EXPECT_TRUE(TOptions::Sole()->GetEncryptFileConfirmation());
    EXPECT_EQ(StoredValue(QStringLiteral("Dialog"), QStringLiteral("EncryptFileConfirmation")), QStringLiteral("1"));
}

// Recover all checks the delete and cut boxes; saving brings every
// confirmation and prompt back to its default, then writes the encryption
// box, which the user left off.
TEST_F(DialogsOptionsFrameTest, RecoverAllWithEncryptionOff)
{
    SetDeleteConfirmations({false, false, true, false, false});
    SetCutConfirmations(false, false);
    TOptions::Sole()->SetDismissAllRemindersConfirmation(false);
    TOptions::Sole()->SetChangeRecordLevelConfirmation(false);
    TOptions::Sole()->SetEncryptFileConfirmation(true);
    auto page = NewPage<TDialogsOptionsFrame>();
    page->cbRecoverConfirmation->click();
    EXPECT_EQ(page->cbQueryDelete->checkState(), Qt::Checked);
    EXPECT_EQ(page->cbQueryCut->checkState(), Qt::Checked);
    page->cbQueryEncryptFile->click();
    ASSERT_FALSE(page->cbQueryEncryptFile->isChecked());

    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(DeleteConfirmations(), QList<bool>(5, true));
    EXPECT_EQ(CutConfirmations(), QList<bool>(2, true));
    EXPECT_TRUE(TOptions::Sole()->GetDismissAllRemindersConfirmation());
    EXPECT_TRUE(TOptions::Sole()->GetChangeRecordLevelConfirmation());
    EXPECT_FALSE(TOptions::Sole()->GetEncryptFileConfirmation());
    EXPECT_EQ(StoredKeys(QStringLiteral("Dialog")), QStringList{QStringLiteral("EncryptFileConfirmation")});
}
