/*
 * Tests the free-text record types (diary entries, notes and sticky notes) together with the
 * sticky-note settings and the transparency list helpers. The fixture opens one shared records
 * file per suite. Stored and Exec read and write that file by plain SQL, bypassing the domain
 * objects, so a test can check what a save wrote and plant values that a later save must leave
 * alone. The sticky-note tests stamp a fixed old modification time with AgeStickyNote and compare
 * against Aged to see whether a save set a new one. Window bounds are written through
 * TStickyNoteMapper::SaveFormBounds into a per-user table, separately from the record's own Save.
 */
#include "foundation/options/Options.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Font.h"
#include "records/notes/Diary.h"
#include "records/notes/Note.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteMapper.h"
#include "records/notes/StickyNoteSettings.h"
#include "records/notes/StickyNoteUtils.h"
#include "tests/records/RecordTypesTestFile.h"

#include <ostream>

namespace {

class FreeTextRecordsTest : public RecordTypesFileTest
{
protected:
    // The file is created once for the whole suite with an empty file password, so records saved
    // by one test remain in the file for the tests after it.
    static void SetUpTestSuite() { SetUpFile(QStringLiteral("freetext"), QString()); }

    static TkwConnectionBase *Conn() { return TVxDBFileBase::Sole()->Conn(); }

    // Returns the first column of the first row, or an invalid Variant when the query finds no
    // row, so a missing row never compares equal to a stored value.
    static Variant Stored(const QString &ASQL)
    {
        IDataSetSourcePtr row = Conn()->ExecuteReader(ASQL);
        return row->Eof() ? Variant() : row->Fields().Field(0)->Value();
    }

    // The update runs inside its own transaction and is committed at once, so objects loaded
    // afterwards see it.
    static void Exec(const QString &ASQL)
    {
        Conn()->BeginTrans();
        Conn()->ExecuteNonQuery(ASQL);
        Conn()->CommitTrans();
    }

    // The stored last-modification time of a sticky note.
    static QDateTime StickyNoteModified(int AKey)
    {
        return Stored(QStringLiteral("SELECT C_LastModificationTime FROM T_StickyNote WHERE C_ID = %1").arg(AKey))
            .toDateTime();
    }
    static void AgeStickyNote(int AKey)
    {
        // Sets a fixed old timestamp that no real save can produce; if a later read still returns
        // it, the save left the time unchanged.
        Exec(QStringLiteral("UPDATE T_StickyNote SET C_LastModificationTime = '2001-02-03 04:05:06' WHERE C_ID = %1")
                 .arg(AKey));
    }
    static const QDateTime &Aged()
    {
        // The same instant as the literal written by AgeStickyNote, built in UTC; the tests expect
        // the stored value to read back equal to it.
        static const QDateTime aged(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        return aged;
    }
};

TEST_F(FreeTextRecordsTest, ANewDiaryEntryIsToday)
{
    auto diary = TDomainObject::New<TDiary>();
    const TDateTime today = TDateTimeConv::Date();
    int year = 0, month = 0, day = 0;
    TDateTimeConv::DecodeDate(today, year, month, day);
    EXPECT_EQ(diary->Date(), today);
    EXPECT_EQ(diary->Year(), year);
    EXPECT_EQ(diary->Month(), month);
    EXPECT_EQ(diary->IconKind(), dikFine);
    EXPECT_EQ(diary->IconKind2(), dikHappy);
    EXPECT_EQ(diary->Title(), QStringLiteral("Diary Entry"));
    const TGeneralViewSettingRec layout =
        static_cast<const TInfoObjectClass &>(TDiary::ClassType()).DefaultGeneralViewSetting();
    EXPECT_TRUE(layout.ShowComment);
    EXPECT_EQ(layout.DetailsCommentHeightPercent, 75.0);
}

TEST_F(FreeTextRecordsTest, DiaryDateContentAndIconsAreStoredAsTheyRead)
{
    auto diary = TDomainObject::New<TDiary>();
    // The 0.65 fraction of a day is a time of day; SetDate drops it, so Date, Year and Month all
    // read from the whole day.
    diary->SetDate(TDateTimeConv::EncodeDate(2024, 3, 2) + 0.65);
    EXPECT_EQ(diary->Date(), TDateTimeConv::EncodeDate(2024, 3, 2));
    EXPECT_EQ(diary->Year(), 2024);
    EXPECT_EQ(diary->Month(), 3);
    const QString longLine(300, u'w');
    diary->SetCommentHtml(QStringLiteral("<p>%1</p><p>second line</p>").arg(longLine));
    // Each paragraph of the HTML becomes one line of plain text, so the two paragraphs give two
    // lines separated by a newline.
    EXPECT_EQ(diary->ContentPlainText(), longLine + QStringLiteral("\nsecond line"));
    // In memory the brief is the whole 300-character first line; it is only the stored column that
    // is cut.
    EXPECT_EQ(diary->ContentBrief(), longLine);
    // NullID used as an icon kind means there is no second icon; it is written as SQL NULL and
    // read back as NullID.
    diary->SetIconKind2(static_cast<TDiaryIconKind>(NullID));
    diary->Save();
    const int key = diary->GetKey();

    EXPECT_EQ(Stored(QStringLiteral("SELECT C_ContentBrief FROM T_Diary WHERE C_ID = %1").arg(key)).toString(),
              QString(256, u'w'));
    EXPECT_FALSE(Stored(QStringLiteral("SELECT C_IconKind2 FROM T_Diary WHERE C_ID = %1").arg(key)).isValid());
    auto loaded = TDomainObject::New<TDiary>(key);
    EXPECT_EQ(loaded->Date(), TDateTimeConv::EncodeDate(2024, 3, 2));
    EXPECT_EQ(loaded->IconKind(), dikFine);
    EXPECT_EQ(loaded->IconKind2(), static_cast<TDiaryIconKind>(NullID));
    EXPECT_EQ(loaded->GetName(), QString(256, u'w'));
    EXPECT_TRUE(loaded->CommentHtml().contains(QStringLiteral("second line")));
}

TEST_F(FreeTextRecordsTest, NoteKeepsPlainTextAndBriefOfItsContent)
{
    auto note = TDomainObject::New<TNote>();
    note->SetTitle(QStringLiteral("Shopping"));
    note->SetCommentHtml(QStringLiteral("<p>  milk</p><p>bread</p>"));
    // The leading spaces of the first paragraph are trimmed, and the brief is the first line only.
    EXPECT_EQ(note->ContentPlainText(), QStringLiteral("milk\nbread"));
    EXPECT_EQ(note->ContentBrief(), QStringLiteral("milk"));
    note->Save();
    auto loaded = TDomainObject::New<TNote>(note->GetKey());
    EXPECT_EQ(loaded->GetName(), QStringLiteral("Shopping"));
    EXPECT_EQ(loaded->ContentBrief(), QStringLiteral("milk"));
    // A note defaults to a 50% comment pane, where a diary entry defaults to 75%.
    EXPECT_EQ(static_cast<const TInfoObjectClass &>(TNote::ClassType()).DefaultGeneralViewSetting()
                  .DetailsCommentHeightPercent,
              50.0);
}

// One transparency value to set and the value expected back; Name serves as the readable test
// name.
struct TransparencyCase
{
    const char *Name;
    int Set;
    int Read;
    friend void PrintTo(const TransparencyCase &c, std::ostream *os) { *os << c.Name; }
};

class StickyNoteTransparency : public ::testing::TestWithParam<TransparencyCase>
{
};

TEST_P(StickyNoteTransparency, KeptInStepsOfTen)
{
    TStickyNoteSettings settings;
    settings.SetFormTransparency(GetParam().Set);
    EXPECT_EQ(settings.FormTransparency(), GetParam().Read);
    // Alpha blending is on exactly when the transparency read back is above zero.
    EXPECT_EQ(settings.FormAlphaBlend(), GetParam().Read > 0);
}

INSTANTIATE_TEST_SUITE_P(Values, StickyNoteTransparency,
                         ::testing::Values(TransparencyCase{"Middle", 45, 40}, TransparencyCase{"Above", 95, 90},
                                           TransparencyCase{"Below", -5, 0}, TransparencyCase{"Step", 30, 30},
                                           TransparencyCase{"Zero", 0, 0}),
                         [](const ::testing::TestParamInfo<TransparencyCase> &info) {
                             return std::string(info.param.Name);
                         });

TEST(StickyNoteSettingsTest, AlphaBlendDefaultsFontAndXml)
{
    TStickyNoteSettings settings;
    settings.SetFormTransparency(30);
    // At 30% transparency 70% remains opaque, and 0.7 × 255 = 178.5 reads back as the alpha value
    // 179.
    EXPECT_EQ(settings.FormAlphaBlendValue(), 179);
    settings.SetFormAlphaBlendValue(128);  // 100 - 50 = 50
    EXPECT_EQ(settings.FormTransparency(), 50);

    TOptions::Sole()->SetDefaultStickyNoteBackColor(0x00123456);
    // SetAsDefault takes its back color from the global options set just before, and also sets a
    // gradient background, 30% transparency and not always on top.
    settings.SetAsDefault();
    EXPECT_EQ(settings.BackColor(), 0x00123456);
    EXPECT_TRUE(settings.FormUseGradientBackground());
    EXPECT_EQ(settings.FormTransparency(), 30);
    EXPECT_FALSE(settings.AlwaysOnTop());

    TFont font;
    font.SetName(QStringLiteral("DejaVu Sans"));
    font.SetSize(14);
    font.SetStyle(fsBold | fsItalic);
    font.SetColor(0x0000FF);
    settings.SetFont(font);
    // The settings serialize to a single XML element named after the class, and the constructor
    // that takes text parses that element back.
    const QString text = settings.AsString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<TStickyNoteSettings "))) << text.toStdString();
    TStickyNoteSettings read(text);
    TFont back;
    read.FontAssignTo(back);
    // Name, size, style and color of the font all survive the round trip, and the back color does
    // too.
    EXPECT_EQ(back, font);
    EXPECT_EQ(read.BackColor(), 0x00123456);
    // The default settings text also gives 30% transparency once it is parsed.
    EXPECT_EQ(TStickyNoteSettings(TStickyNoteSettings::GetDefaultStickyNoteSettings()).FormTransparency(), 30);

    // A damaged text reads nothing and keeps the defaults of the object.
    EXPECT_EQ(TStickyNoteSettings(QStringLiteral("<TStickyNoteSettings FormTransparency=")).FormTransparency(), 0);
}

TEST(StickyNoteUtilsTest, TransparencyChoices)
{
    TStringList list(false);
    TStickyNoteUtils::FillFormTransparencyList(list);
    // Ten choices from opaque to 90% in steps of ten: item i stands for i × 10 percent.
    ASSERT_EQ(list.Count(), 10);
    EXPECT_EQ(list.Get(0), QStringLiteral("opaque"));
    EXPECT_EQ(list.Get(3), QStringLiteral("30% transparent"));
    EXPECT_EQ(TStickyNoteUtils::GetFormTransparency(list, 9), 90);
    EXPECT_EQ(TStickyNoteUtils::ItemIndexOfFormTransparency(list, 70), 7);
    // 35 is not a step of ten and 100 lies beyond the last item, so neither has an index and both
    // give -1.
    EXPECT_EQ(TStickyNoteUtils::ItemIndexOfFormTransparency(list, 35), -1);
    EXPECT_EQ(TStickyNoteUtils::ItemIndexOfFormTransparency(list, 100), -1);
}

TEST_F(FreeTextRecordsTest, ANewStickyNoteHasTheUsersDefaultsAndNoPlace)
{
    auto note = TDomainObject::New<TStickyNote>();
    EXPECT_TRUE(note->ShowOnDesktop());
    EXPECT_TRUE(note->NeedSetPosition());
    EXPECT_TRUE(note->AutoSize());
    // Auto size starts from a measured size of 20 × 20, and the width takes that value.
    EXPECT_EQ(note->FormBoundsObj()->MeasuredSize(), QSize(20, 20));
    EXPECT_EQ(note->FormBoundsObj()->Width(), 20);
    EXPECT_EQ(TStickyNoteSettings(note->Settings()).FormTransparency(), 30);
    // The default bounds have no left position (NullID), which is why a new note still needs to be
    // placed.
    EXPECT_EQ(TStickyNoteFormBounds(nullptr, TStickyNoteFormBounds::GetDefaultStickyNoteFormBounds()).Left(), NullID);

    note->SetContent(QStringLiteral("  Call Bert \nabout the car"));
    // The name is the first line of the content with its outer spaces trimmed.
    EXPECT_EQ(note->GetName(), QStringLiteral("Call Bert"));
    note->SetNameAsCopy();
    // The prefix is put in front of the raw content, so the leading spaces and the line break stay
    // as they were.
    EXPECT_EQ(note->Content(), QStringLiteral("Copy of   Call Bert \nabout the car"));
}

TEST_F(FreeTextRecordsTest, OnlyAContentChangeStampsTheModificationTime)
{
    auto note = TDomainObject::New<TStickyNote>();
    note->SetContent(QStringLiteral("Water the plants"));
    note->Save();
    const int key = note->GetKey();
    // The fixed old time is written straight into the file, so any later stamp by a save can be
    // detected.
    AgeStickyNote(key);

    // Recoloured: a change, but not of the content. A save never moves
    // the window: its place is stored by the window itself.
    auto loaded = TDomainObject::New<TStickyNote>(key);
    EXPECT_FALSE(loaded->GetModified());
    loaded->FormBoundsObj()->SetLeft(300);
    loaded->FormBoundsObj()->SetTop(200);
    loaded->SettingsObj()->SetBackColor(0x00FF00);
    // Changing the bounds or the settings object marks the note modified even though its content
    // did not change.
    EXPECT_TRUE(loaded->GetModified());
    loaded->Save();
    // The save stored the new color but kept the old modification time.
    EXPECT_EQ(StickyNoteModified(key), Aged());
    // Save did not write the bounds: a fresh load still has no place and must still be positioned.
    EXPECT_TRUE(TDomainObject::New<TStickyNote>(key)->NeedSetPosition());

    // Dragged to a new place.
    loaded->FormBoundsObj()->SetLeft(300);
    loaded->FormBoundsObj()->SetTop(200);
    // Only the window's own bounds save writes the place, and it leaves the modification time
    // alone too.
    TStickyNoteMapper::SaveFormBounds(loaded.get());
    EXPECT_EQ(StickyNoteModified(key), Aged());
    auto moved = TDomainObject::New<TStickyNote>(key);
    EXPECT_EQ(moved->FormBoundsObj()->Left(), 300);
    EXPECT_EQ(moved->FormBoundsObj()->Top(), 200);
    // The color written by the earlier Save is still there beside the new place.
    EXPECT_EQ(moved->SettingsObj()->BackColor(), 0x00FF00);
    EXPECT_FALSE(moved->NeedSetPosition());

    moved->SetContent(QStringLiteral("Water the plants twice"));
    moved->Save();
    // A change of content is the only change in this test that sets a new modification time.
    EXPECT_NE(StickyNoteModified(key), Aged());
}

TEST_F(FreeTextRecordsTest, EachUserKeepsHisOwnWindowBounds)
{
    auto note = TDomainObject::New<TStickyNote>();
    note->SetContent(QStringLiteral("Per user"));
    note->Save();
    const int key = note->GetKey();
    // Saving a new note writes no per-user bounds row.
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM T_UserStickyNote WHERE C_StickyNoteID = %1").arg(key)).toInt(),
              0);

    // The window stores its place: the user gets a row of his own.
    auto window = TDomainObject::New<TStickyNote>(key);
    window->FormBoundsObj()->SetLeft(40);
    window->FormBoundsObj()->SetTop(50);
    TStickyNoteMapper::SaveFormBounds(window.get());
    EXPECT_EQ(TDomainObject::New<TStickyNote>(key)->FormBoundsObj()->Left(), 40);
    window->FormBoundsObj()->SetLeft(41);
    // The second bounds save updates the user's existing row instead of adding another one, as the
    // count of one shows.
    TStickyNoteMapper::SaveFormBounds(window.get());
    EXPECT_EQ(TDomainObject::New<TStickyNote>(key)->FormBoundsObj()->Left(), 41);
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM T_UserStickyNote WHERE C_StickyNoteID = %1").arg(key)).toInt(),
              1);

    // An editor opened before the move saves the text; the window stays where it was put.
    note->SetContent(QStringLiteral("Per user, edited"));
    // The editor's object was loaded before the move and still has no place of its own, yet its
    // save does not overwrite the stored bounds.
    note->Save();
    auto after = TDomainObject::New<TStickyNote>(key);
    EXPECT_EQ(after->Content(), QStringLiteral("Per user, edited"));
    EXPECT_EQ(after->FormBoundsObj()->Left(), 41);
    EXPECT_EQ(after->FormBoundsObj()->Top(), 50);
}

} // namespace
