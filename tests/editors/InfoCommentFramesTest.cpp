/*
 * Tests the comment frames that show a record's comment field. The fixture registers both frame
 * classes and builds a one-row in-memory data set, with a rich-text comment in a blob field and
 * plain text in a memo field, bound to Source. Make looks a frame class up by name and returns an
 * empty pointer for an unknown name. The tests cover creating frames by name, showing and writing
 * the field, switching read-only, and the memo following the record details font option.
 */
#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/InfoAdvancedRichViewEditCommentFrame.h"
#include "editors/InfoMemoCommentFrame.h"
#include "editors/InfoRichViewEditCommentFrame.h"
#include "editors/KwDBMemo.h"
#include "foundation/options/Options.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/graphics/Font.h"
#include "tests/support/TestText.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "platform/richedit/RichTextStore.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace InfoCommentFramesTest {

class CommentFrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration must come before Make, which finds the creator by its name.
        TInfoRichViewEditCommentFrame::RegisterClass();
        TInfoMemoCommentFrame::RegisterClass();
        Data.FieldDefs().Add(QStringLiteral("C_Comment"), TFieldType::ftBlob);
        Data.FieldDefs().Add(QStringLiteral("C_Text"), TFieldType::ftMemo);
        Data.Open();
        Data.Append();
        // The blob holds the text in the rich-text store's format, so the rich frame has stored
        // content to show.
        Data.FieldByName(u"C_Comment")->SetAsBytes(TRichTextStore::SavePlainText(S("call Anna")));
        Data.FieldByName(u"C_Text")->SetAsString(S("buy milk"));
        Data.Post();
        Source.SetDataSet(&Data);
    }

    static std::unique_ptr<TInfoCommentFrame> Make(const QString &AClassName)
    {
        const TInfoCommentFrameClass frameClass = TInfoCommentFrame::GetInfoCommentFrameClass(AClassName);
        // An unknown name yields a null class, and Make returns an empty pointer instead of
        // calling it.
        return std::unique_ptr<TInfoCommentFrame>(frameClass ? frameClass(nullptr) : nullptr);
    }

    // Data is declared before Source, so Source, which points at Data, is destroyed first.
    TDataSet Data;
    TDataSource Source;
};

TEST_F(CommentFrameFixture, EachRegisteredNameMakesItsFrame)
{
    auto rich = Make(TInfoCommentFrame::RichViewEditCommentFrameName());
    ASSERT_NE(dynamic_cast<TInfoRichViewEditCommentFrame *>(rich.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TInfoAdvancedRichViewEditCommentFrame *>(rich.get()), nullptr);
    EXPECT_FALSE(rich->AllowSkin());

    auto advanced = Make(TInfoAdvancedRichViewEditCommentFrame::ClassName());
    auto *advancedFrame = dynamic_cast<TInfoAdvancedRichViewEditCommentFrame *>(advanced.get());
    ASSERT_NE(advancedFrame, nullptr);
    EXPECT_TRUE(advancedFrame->edtComment->AdvancedEdit());

    EXPECT_NE(dynamic_cast<TInfoMemoCommentFrame *>(Make(TInfoMemoCommentFrame::ClassName()).get()), nullptr);
    EXPECT_EQ(Make(S("TNoSuchCommentFrame")), nullptr);
}

TEST_F(CommentFrameFixture, RichTextFrameShowsTheCommentAndTurnsReadOnly)
{
    auto frame = Make(TInfoCommentFrame::RichViewEditCommentFrameName());
    auto *rich = static_cast<TInfoRichViewEditCommentFrame *>(frame.get());
    frame->SetDataSource(&Source);
    frame->SetDataField(QStringLiteral("C_Comment"));
    frame->show();
    EXPECT_TRUE(rich->edtComment->GetRichView()->toPlainText().contains(S("call Anna")));
    frame->SetReadOnly(true);
    EXPECT_TRUE(rich->edtComment->ReadOnly());
    frame->SetReadOnly(false);
    EXPECT_FALSE(rich->edtComment->ReadOnly());
}

TEST_F(CommentFrameFixture, MemoFrameEditsPlainTextAndRefusesTypingWhenReadOnly)
{
    auto frame = Make(TInfoMemoCommentFrame::ClassName());
    auto *memo = static_cast<TInfoMemoCommentFrame *>(frame.get());
    frame->SetDataSource(&Source);
    frame->SetDataField(QStringLiteral("C_Text"));
    EXPECT_EQ(memo->mmComment->toPlainText(), S("buy milk"));

    memo->mmComment->setPlainText(S("buy bread"));
    // The document is flagged as modified, as typing would, before UpdateRecord writes it into the
    // field; Post then stores the row.
    memo->mmComment->document()->setModified(true);
    memo->mmComment->UpdateRecord();
    Data.Post();
    EXPECT_EQ(Data.FieldByName(u"C_Text")->AsString(), S("buy bread"));

    frame->SetReadOnly(true);
    EXPECT_TRUE(memo->mmComment->isReadOnly());
    // Keys are typed into the read-only memo, and its text must stay as it was.
    QTest::keyClicks(memo->mmComment, QStringLiteral("xyz"));
    EXPECT_EQ(memo->mmComment->toPlainText(), S("buy bread"));
}

TEST_F(CommentFrameFixture, MemoFollowsTheDetailsFontWhenFontOptionsChange)
{
    TOptions *options = TOptions::Sole();
    TFont old;
    options->GetRecordDetailsFont(old);
    auto frame = Make(TInfoMemoCommentFrame::ClassName());
    auto *memo = static_cast<TInfoMemoCommentFrame *>(frame.get());

    TFont font = old;
    // Adding 7 to the size makes the new size differ from the old one, so the two checks below can
    // tell whether the memo took it up.
    font.SetSize(old.Size() + 7);
    options->SetRecordDetailsFont(font);
    // An okContact notification is no font change, so the memo keeps its size; only okFont makes
    // it take the new details font.
    TOptionsNotificationMgr::Sole()->OptionsModified({okContact});
    EXPECT_NE(memo->mmComment->font().pointSize(), font.Size());
    TOptionsNotificationMgr::Sole()->OptionsModified({okFont});
    EXPECT_EQ(memo->mmComment->font().pointSize(), font.Size());

    // The shared option is restored for later tests; EXPECT failures do not return early, so this
    // line is reached.
    options->SetRecordDetailsFont(old);
}

} // namespace InfoCommentFramesTest
