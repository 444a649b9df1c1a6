/*
 * Tests the attachment frame of the event and task editors against a one-row data set whose memo
 * field holds the attachment lines. SetUp posts the record and binds the frame to its data source.
 * The helpers read back what a user sees: the list captions, the enabled states of six commands as
 * a string of '+' and '-', and the toolbar button texts. Each test drives the frame through its
 * actions, selection, read-only mode, binding or access-key stripping, then compares those
 * readings. Tests that edit the record end with Data.Cancel, which drops the unposted changes.
 */
#include "calendarui/eventeditors/EventTaskAttachmentFrame.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KwCreateForm.h"
#include "ui/attachments/KwDBAttachmentsEdit.h"
#include "ui/dialogs/KwOpenDialog.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace EventTaskAttachmentFrameTests {

// One record with three attachments: two stored files and a link.
class EventTaskAttachmentFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame reads the attachments from the C_Attachments memo; C_ID only gives the record
        // a key value.
        Data.FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger);
        Data.FieldDefs().Add(QStringLiteral("C_Attachments"), TFieldType::ftMemo);
        Data.Open();
        Data.Append();
        Data.FieldByName(u"C_ID")->SetAsInteger(1);
        // Four CRLF-separated lines, but the caption checks expect only three items, so the line
        // starting with '?' never becomes a list item.
        Data.FieldByName(u"C_Attachments")->SetAsString(QStringLiteral("a.txt\r\nb.pdf\r\n/home/u/c.odt\r\n?Keys=5,6,0\r\n"));
        // Posting and moving to the first record leave the data set browsing a saved row, so each
        // test starts from a record that Cancel cannot undo.
        Data.Post();
        Data.First();
        Source.SetDataSet(&Data);
        Frame.reset(CreateForm<TEventTaskAttachmentFrame>());
        // Binding comes after the record is posted, so the frame loads the three items when it is
        // bound.
        Frame->Initialize(&Source);
    }

    QString FieldText() { return Data.FieldByName(u"C_Attachments")->AsString(); }
    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < Frame->aeAttachment->count(); ++i)
            captions << Frame->aeAttachment->item(i)->text();
        return captions;
    }
    // "+" for an enabled action, "-" for a disabled one, in the order Add,
    // Add Link, Delete, Open, Move Up, Move Down.
    QString States() const
    {
        QString states;
        // The fixed order gives each character a fixed meaning: "++++-+" reads Add, Add Link,
        // Delete and Open on, Move Up off, Move Down on.
        for (QAction *action : {Frame->actAdd, Frame->actAddLink, Frame->actDelete, Frame->actOpen, Frame->actMoveUp,
                                Frame->actMoveDown})
            states += action->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
        return states;
    }
    QString ButtonText(QAction *AAction) const
    {
        // widgetForAction gives null for an action that is not on the toolbar, and the helper then
        // returns an empty string.
        auto *button = qobject_cast<QToolButton *>(Frame->tbAttachment->widgetForAction(AAction));
        return button ? button->text() : QString();
    }
    static QStringList Names(const QList<QAction *> &AActions)
    {
        QStringList names;
        for (QAction *action : AActions)
            names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
        return names;
    }

    TDataSet Data;
    TDataSource Source;
    // Declared last so it is destroyed first, before the data source and data set it is bound to.
    std::unique_ptr<TEventTaskAttachmentFrame> Frame;
};

TEST_F(EventTaskAttachmentFrameTest, ToolbarAndPopupMenuOfferTheCommandsInTheirOrder)
{
    EXPECT_EQ(Names(Frame->tbAttachment->actions()),
              (QStringList{"actAdd", "actAddLink", "actDelete", "|", "actOpen", "|", "actMoveUp", "actMoveDown"}));
    // The pop-up menu lists Move Down before Move Up, unlike the toolbar.
    EXPECT_EQ(Names(Frame->pmAttachment->actions()),
              (QStringList{"actAdd", "actAddLink", "actDelete", "|", "actOpen", "|", "actMoveDown", "actMoveUp"}));
    EXPECT_FALSE(Frame->tbAttachment->isMovable());
    EXPECT_FALSE(Frame->tbAttachment->isFloatable());
    EXPECT_EQ(Frame->aeAttachment->ViewStyle(), vsReport);
    EXPECT_EQ(Captions(), (QStringList{"a.txt", "b.pdf", "c.odt"}));
}

// The states follow the list's answers on every selection change, in the
// read-only mode, and without a record.
TEST_F(EventTaskAttachmentFrameTest, CommandStatesFollowTheSelectionAndTheReadOnlyMode)
{
    struct TCase
    {
        bool ReadOnly;
        int Selected;
        const char *States;
    };
    // Index -1 clears the selection. With three items, index 0 gives "++++-+" because Move Up is
    // off at the top, and index 2 gives "+++++-" because Move Down is off at the bottom. Read-only
    // turns off every command but Open, which still needs a selection.
    const TCase cases[] = {
        {false, -1, "++----"}, {false, 0, "++++-+"}, {false, 1, "++++++"}, {false, 2, "+++++-"},
        {true, -1, "------"},  {true, 0, "---+--"},  {true, 2, "---+--"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "read-only " << c.ReadOnly << ", selected " << c.Selected);
        Frame->SetReadOnly(c.ReadOnly);
        EXPECT_EQ(Frame->ReadOnly(), c.ReadOnly);
        Frame->aeAttachment->SelectIndex(c.Selected);
        EXPECT_EQ(States(), QString::fromLatin1(c.States));
    }

    // Unbound (the editor between records), and bound again.
    Frame->SetReadOnly(false);
    Frame->aeAttachment->SelectIndex(1);
    // Unbinding turns every command off even though an item was selected.
    Frame->Initialize(nullptr);
    EXPECT_EQ(States(), QStringLiteral("------"));
    Frame->Initialize(&Source);
    // After rebinding nothing is selected, so only the two add commands are on.
    EXPECT_EQ(States(), QStringLiteral("++----"));
}

// A record whose data set opens only after the frame was bound: the
// attachments are the same (none), yet adding becomes possible. The page
// shows the empty list all the while.
TEST_F(EventTaskAttachmentFrameTest, AddingFollowsTheDataSetOpeningLater)
{
    // Only the memo field is defined and the data set stays closed, so the frame is bound to a
    // source with no record.
    TDataSet later;
    later.FieldDefs().Add(QStringLiteral("C_Attachments"), TFieldType::ftMemo);
    TDataSource source(&later);
    Frame->Initialize(&source);
    Frame->show();
    EXPECT_TRUE(Frame->aeAttachment->isVisible());
    EXPECT_EQ(States(), QStringLiteral("------"));
    later.Open();
    // Appending gives an empty record in insert state, so the list stays empty but both add
    // commands turn on.
    later.Append();
    EXPECT_EQ(States(), QStringLiteral("++----"));
    later.Cancel();
    later.Close();
    // Cancelling the insert and closing the data set turns every command off again.
    EXPECT_EQ(States(), QStringLiteral("------"));
    EXPECT_TRUE(Frame->aeAttachment->isVisible());
    // Unbinding here keeps the frame, which lives until fixture teardown, from holding the local
    // data source and data set after they are destroyed.
    Frame->Initialize(nullptr);
}

TEST_F(EventTaskAttachmentFrameTest, TheCommandsChangeTheRecordsAttachments)
{
    Frame->aeAttachment->SelectIndex(0);
    // The first item swaps with the second, and "++++++" shows that the selection moved with it to
    // the middle.
    Frame->actMoveDown->trigger();
    EXPECT_EQ(Captions(), (QStringList{"b.pdf", "a.txt", "c.odt"}));
    EXPECT_EQ(States(), QStringLiteral("++++++"));
    Frame->actMoveUp->trigger();
    EXPECT_EQ(Captions(), (QStringList{"a.txt", "b.pdf", "c.odt"}));
    EXPECT_EQ(Frame->aeAttachment->SelectedIndexes(), QList<int>{0});

    Frame->aeAttachment->SelectIndex(2);
    // Deleting also removes the line from the memo field, not just from the list.
    Frame->actDelete->trigger();
    EXPECT_EQ(Captions(), (QStringList{"a.txt", "b.pdf"}));
    EXPECT_FALSE(FieldText().contains(QStringLiteral("c.odt")));
    // After deleting the last of three items, a selection remains on the new last item, so Move
    // Down is off.
    EXPECT_EQ(States(), QStringLiteral("+++++-"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    QFile created(file);
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.write("notes");
    created.close();
    // The presenter stands in for modal dialogs. It accepts the open dialog with the temporary
    // file selected and rejects any other dialog.
    TTestPresenter presenter([&](QDialog *ADialog) {
        auto *dialog = qobject_cast<TkwOpenDialog *>(ADialog);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->selectFile(file);
        return int(QDialog::Accepted);
    });
    // Add Link must open exactly one dialog.
    Frame->actAddLink->trigger();
    EXPECT_EQ(presenter.ExecCount, 1);
    EXPECT_EQ(Captions(), (QStringList{"a.txt", "b.pdf", "notes.txt"}));
    // The memo keeps the full path while the caption shows only the file name.
    EXPECT_TRUE(FieldText().contains(file));
    // The new item is selected and the states say so.
    EXPECT_EQ(Frame->aeAttachment->SelectedIndexes(), QList<int>{2});
    EXPECT_EQ(States(), QStringLiteral("+++++-"));
    // Cancel discards the unposted edits, and the list reloads the three items of the posted
    // record.
    Data.Cancel();
    EXPECT_EQ(Captions(), (QStringList{"a.txt", "b.pdf", "c.odt"}));
}

// The toolbar's access keys are stripped while the page is hidden and come
// back when it is shown; a change of the commands' states keeps either form.
TEST_F(EventTaskAttachmentFrameTest, AccessKeysAreStrippedAndRestoredAndSurviveStateChanges)
{
    EXPECT_FALSE(Frame->HotKeysStripped());
    EXPECT_EQ(ButtonText(Frame->actAdd), QStringLiteral("Add &Attachment"));
    Frame->aeAttachment->SelectIndex(1);
    Frame->SetReadOnly(true);
    EXPECT_EQ(ButtonText(Frame->actDelete), QStringLiteral("&Delete"));
    EXPECT_EQ(ButtonText(Frame->actMoveDown), QStringLiteral("Move Do&wn"));

    // Stripping drops the '&' from the toolbar buttons' texts.
    Frame->StripHotKey();
    EXPECT_TRUE(Frame->HotKeysStripped());
    EXPECT_EQ(ButtonText(Frame->actAdd), QStringLiteral("Add Attachment"));
    // Changing the read-only mode and the selection after stripping must not bring the access keys
    // back.
    Frame->SetReadOnly(false);
    Frame->aeAttachment->SelectIndex(0);
    EXPECT_EQ(ButtonText(Frame->actDelete), QStringLiteral("Delete"));
    EXPECT_EQ(ButtonText(Frame->actMoveUp), QStringLiteral("Move Up"));
    // The commands keep their access keys in the pop-up menu.
    EXPECT_EQ(Frame->actDelete->text(), QStringLiteral("&Delete"));

    // Restoring puts the '&' back on the toolbar buttons.
    Frame->UnStripHotKey();
    EXPECT_EQ(ButtonText(Frame->actMoveUp), QStringLiteral("Move &Up"));
}

TEST_F(EventTaskAttachmentFrameTest, AnAccessKeyActsOnlyWhileItIsShown)
{
    // The window must be active and the list focused for an Alt key click to reach the toolbar's
    // access keys.
    Frame->resize(900, 300);
    Frame->show();
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
    Frame->aeAttachment->setFocus();

    Frame->aeAttachment->SelectIndex(0);
    // A button clicked by its access key shows the press a moment first.
    Frame->StripHotKey();
    // With the keys stripped, Alt+D must do nothing. The 500 ms wait covers the delay before an
    // access key's click takes effect, so an empty result is not judged too early.
    QTest::keyClick(Frame->aeAttachment, Qt::Key_D, Qt::AltModifier);
    QTest::qWait(500);
    EXPECT_EQ(Captions(), (QStringList{"a.txt", "b.pdf", "c.odt"}));

    Frame->UnStripHotKey();
    QTest::keyClick(Frame->aeAttachment, Qt::Key_D, Qt::AltModifier);
    // Polls for up to 10 seconds until the selected first item is deleted through the restored
    // key.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Captions() == QStringList{"b.pdf", "c.odt"}; }, 10000));
    // The deletion was not posted, so Cancel restores the record.
    Data.Cancel();
}

} // namespace EventTaskAttachmentFrameTests
