#include "platform/richedit/DBRichViewEdit.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/richedit/RichTextStore.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace DBRichViewEditTestRows {

// An in-memory table of two records with a comment and its plain text.
class DBRichViewEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Data.FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger);
        Data.FieldDefs().Add(QStringLiteral("C_Comment"), TFieldType::ftBlob);
        Data.FieldDefs().Add(QStringLiteral("C_CommentPlainText"), TFieldType::ftMemo);
        Data.Open();
        AddRow(1, TRichTextStore::SaveHtml(QStringLiteral("<p><b>first</b> note</p>")), QStringLiteral("first note"));
        AddRow(2, QByteArray(), QString());
        Data.First();
        Source.SetDataSet(&Data);
    }

    void AddRow(int AId, const QByteArray &AComment, const QString &APlain)
    {
        Data.Append();
        Data.FieldByName(u"C_ID")->SetAsInteger(AId);
        if (!AComment.isEmpty())
            Data.FieldByName(u"C_Comment")->SetAsBytes(AComment);
        if (!APlain.isEmpty())
            Data.FieldByName(u"C_CommentPlainText")->SetAsString(APlain);
        Data.Post();
    }

    TDataSet Data;
    TDataSource Source;
};

TEST_F(DBRichViewEditTest, LoadsTypesAndPostsTheDocument)
{
    TDBRichViewEdit edit;
    bool lastEmpty = false;
    QObject::connect(&edit, &TDBRichViewEdit::FieldLoaded, [&](bool AEmpty) { lastEmpty = AEmpty; });
    edit.SetDataField(QStringLiteral("C_Comment"));
    edit.SetDataSource(&Source);
    EXPECT_EQ(edit.PlainText(true), QStringLiteral("first note"));
    EXPECT_FALSE(lastEmpty);

    Data.Next();
    EXPECT_TRUE(edit.PlainText(true).isEmpty());
    EXPECT_TRUE(lastEmpty);

    // Typing puts the data set into edit mode; posting writes the document.
    edit.textCursor().insertText(QStringLiteral("typed"));
    EXPECT_EQ(Data.State(), TDataSetState::dsEdit);
    EXPECT_TRUE(Data.FieldByName(u"C_Comment")->IsNull());
    Data.Post();
    EXPECT_EQ(TRichTextStore::PlainText(Data.FieldByName(u"C_Comment")->AsBytes(), true), QStringLiteral("typed"));

    // A cancelled edit shows the stored document again.
    edit.textCursor().insertText(QStringLiteral(" more"));
    Data.Cancel();
    EXPECT_EQ(edit.PlainText(true), QStringLiteral("typed"));
}

TEST_F(DBRichViewEditTest, ForeignContentIsShownReadOnlyAndKeptUntilReplaced)
{
    const QByteArray foreign("-8\x01\0RVF binary", 14);
    Data.First();
    Data.Edit();
    Data.FieldByName(u"C_Comment")->SetAsBytes(foreign);
    Data.FieldByName(u"C_CommentPlainText")->SetAsString(QStringLiteral("what it said"));
    Data.Post();

    TDBRichViewEdit edit;
    edit.SetDataField(QStringLiteral("C_Comment"));
    edit.SetDataSource(&Source);
    EXPECT_TRUE(edit.HasForeignContent());
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.PlainText(true), QStringLiteral("what it said"));

    // Posting the record for another reason leaves the bytes alone.
    Data.Edit();
    Data.FieldByName(u"C_ID")->SetAsInteger(7);
    Data.Post();
    EXPECT_EQ(Data.FieldByName(u"C_Comment")->AsBytes(), foreign);

    // Replaced on the user's word: the shown text becomes the document.
    edit.ReplaceForeignContent();
    EXPECT_FALSE(edit.isReadOnly());
    Data.Post();
    EXPECT_EQ(TRichTextStore::PlainText(Data.FieldByName(u"C_Comment")->AsBytes(), true),
              QStringLiteral("what it said"));
}

TEST_F(DBRichViewEditTest, ReadOnlyEditorNeverEditsTheDataSet)
{
    TDBRichViewEdit edit;
    edit.SetDataField(QStringLiteral("C_Comment"));
    edit.SetDataSource(&Source);
    edit.SetReadOnly(true);
    EXPECT_TRUE(edit.isReadOnly());
    edit.textCursor().insertText(QStringLiteral("programmatic"));
    EXPECT_EQ(Data.State(), TDataSetState::dsBrowse);
}

// A save posts the row with the controls held back, then tells them the
// whole data set changed: a document still holding what the field holds is
// left as it is (caret kept, undo started afresh); one the save changed is
// read again.
TEST_F(DBRichViewEditTest, WholeChangeReadsTheDocumentAgainOnlyWhenTheFieldDiffers)
{
    TDBRichViewEdit edit;
    int loads = 0;
    QObject::connect(&edit, &TDBRichViewEdit::FieldLoaded, [&](bool) { ++loads; });
    edit.SetDataField(QStringLiteral("C_Comment"));
    edit.SetDataSource(&Source);
    const auto saveWith = [this](const std::function<void()> &AChange) {
        Data.DisableControls();
        if (Data.State() == TDataSetState::dsBrowse)
            Data.Edit();
        AChange();
        Data.Post();
        Data.EnableControls();
    };

    // Typed and saved: the document written is the document shown.
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" typed"));
    edit.setTextCursor(cursor);
    const int caret = edit.textCursor().position();
    loads = 0;
    saveWith([] {});
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(edit.textCursor().position(), caret);
    EXPECT_FALSE(edit.document()->isUndoAvailable());
    EXPECT_FALSE(edit.Changed());
    EXPECT_EQ(edit.PlainText(true), QStringLiteral("first note typed"));

    // Another field of the row saved: the document stays.
    saveWith([this] { Data.FieldByName(u"C_ID")->SetAsInteger(9); });
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(edit.textCursor().position(), caret);

    // The save changed the comment itself: it is read again.
    saveWith([this] {
        Data.FieldByName(u"C_Comment")->SetAsBytes(TRichTextStore::SaveHtml(QStringLiteral("<p>rewritten</p>")));
    });
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(edit.PlainText(true), QStringLiteral("rewritten"));

    // Emptied by the save: read again, as an empty document.
    saveWith([this] { Data.FieldByName(u"C_Comment")->Clear(); });
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(edit.PlainText(true).isEmpty());

    // Moving to another row always reads it.
    Data.Next();
    EXPECT_EQ(loads, 3);
}

} // namespace DBRichViewEditTestRows
