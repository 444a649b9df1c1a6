// Desktop notes that size themselves to their text, measured in a real font.
#include "foundation/dialogs/DialogPresenter.h"
#include "platform/graphics/Font.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteMapper.h"
#include "tests/records/RecordTypesTestFile.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QDialog>

namespace {

// No box may wait for a user here: any that shows is counted and closed.
class TClosingPresenter : public IkwDialogPresenter
{
public:
    // Counts the dialog and returns Rejected without showing it, so no test can block on a box.
    int Exec(QDialog *) override
    {
        ++Shown;
        return QDialog::Rejected;
    }
    int Shown = 0;
};

class StickyNoteSizeTest : public RecordTypesFileTest
{
protected:
    static void SetUpTestSuite() { SetUpFile(QStringLiteral("stickysize"), QString()); }
    // Installed for each test. TearDown removes it and then fails the test if any dialog was
    // shown.
    void SetUp() override { TkwDialogPresenter::Install(&FPresenter); }
    void TearDown() override
    {
        TkwDialogPresenter::Install(nullptr);
        EXPECT_EQ(FPresenter.Shown, 0);
    }

    // Recomputes the size the note should measure, using the note's own font. The width is the
    // widest line's advance plus 8; the height is the line count times the line spacing plus 8;
    // each side is at least 20. With three lines at a spacing of 15, the height is 3 * 15 + 8 =
    // 53.
    static QSize Expected(TStickyNote &ANote, const QStringList &ALines)
    {
        TFont font;
        ANote.FontAssignTo(font);
        const QFontMetrics metrics(font.ToQFont());
        int width = 0;
        for (const QString &line : ALines)
            width = std::max(width, metrics.horizontalAdvance(line));
        return QSize(std::max(width + 8, 20), std::max(int(ALines.size()) * metrics.lineSpacing() + 8, 20));
    }

    TClosingPresenter FPresenter;
};

TEST_F(StickyNoteSizeTest, TheMeasuredSizeFitsTheLongestLineAndEveryLine)
{
    auto note = TDomainObject::New<TStickyNote>();
    // An empty note measures the 20 by 20 minimum.
    EXPECT_EQ(note->FormBoundsObj()->MeasuredSize(), QSize(20, 20));
    // Both \r\n and \n end a line, giving the three lines passed to Expected below.
    note->SetContent(QStringLiteral("Buy\r\nflowers for the garden\nsoon"));
    const QSize size = note->FormBoundsObj()->MeasuredSize();
    EXPECT_EQ(size, Expected(*note, {QStringLiteral("Buy"), QStringLiteral("flowers for the garden"),
                                     QStringLiteral("soon")}));
    EXPECT_GT(size.width(), 20);
    EXPECT_GT(size.height(), 20);
    note->SetContent(QStringLiteral("."));
    EXPECT_GE(note->FormBoundsObj()->MeasuredSize().width(), 20);
}

TEST_F(StickyNoteSizeTest, ASelfSizingNoteFollowsItsTextAndAResizedOneKeepsItsSize)
{
    auto note = TDomainObject::New<TStickyNote>();
    note->SetContent(QStringLiteral("Short"));
    note->Save();
    const int key = note->GetKey();
    auto loaded = TDomainObject::New<TStickyNote>(key);
    // A saved note whose size was never set by hand reads back as self-sizing.
    EXPECT_TRUE(loaded->AutoSize());

    loaded->SetContent(QStringLiteral("A much longer line of text than before"));
    loaded->Save();
    auto grown = TDomainObject::New<TStickyNote>(key);
    EXPECT_TRUE(grown->AutoSize());
    // After the longer text is saved, the stored width matches the measured width of that text.
    EXPECT_EQ(grown->FormBoundsObj()->Width(), Expected(*grown, {grown->Content()}).width());

    // Sized by hand (the window stores it): a later edit keeps that size.
    grown->FormBoundsObj()->SetWidth(400);
    grown->FormBoundsObj()->SetHeight(300);
    // Stores the hand-set bounds; a note reloaded after this is no longer self-sizing.
    TStickyNoteMapper::SaveFormBounds(grown.get());
    auto resized = TDomainObject::New<TStickyNote>(key);
    EXPECT_FALSE(resized->AutoSize());
    resized->SetContent(QStringLiteral("x"));
    resized->Save();
    auto kept = TDomainObject::New<TStickyNote>(key);
    // The short text does not shrink a note that was sized by hand.
    EXPECT_EQ(kept->FormBoundsObj()->Width(), 400);
    EXPECT_EQ(kept->FormBoundsObj()->Height(), 300);
}

} // namespace
