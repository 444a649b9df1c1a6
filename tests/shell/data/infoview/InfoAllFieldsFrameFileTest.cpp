// The all-fields pane over a real data file: the record it is given, the
// row-header width kept per record type, and the record-details font.
#include "tests/ui/data/RecordsFileFixture.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "foundation/options/Options.h"
#include "platform/graphics/Font.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "ui/KwCreateForm.h"

#include <memory>

namespace InfoAllFieldsFrameFileTest {

// A note pane: "General" over title and importance.
class TNoteFilePane : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    // A General category with a title row and an importance row bound to C_Priority. The
    // importance row is the one the filled range hides for a new note.
    explicit TNoteFilePane(QWidget *AOwner = nullptr) : TInfoAllFieldsFrame(AOwner)
    {
        TcxCategoryRow *general = grdAllFields->CreateCategoryRow(QStringLiteral("catGeneral"), QStringLiteral("General"));
        Title = grdAllFields->CreateEditorRow(QStringLiteral("grdAllFieldsC_Title"), QStringLiteral("Title"),
                                              QStringLiteral("C_Title"), general);
        Priority = grdAllFields->CreateEditorRow(QStringLiteral("grdAllFieldsC_Priority"), QStringLiteral("Importance"),
                                                 QStringLiteral("C_Priority"), general);
    }

    const TDomainClass &GetInfoClass() const override { return TNote::ClassType(); }

    TcxEditorRow *Title;
    TcxEditorRow *Priority;
};

class InfoAllFieldsFrameFileTest : public RecordsFileTest
{
protected:
    // The file's general options, where the row-header width is stored per record type.
    static TGeneralFileOptions *General() { return TFileOptions::Sole()->GeneralFileOptionsObj(); }
};

} // namespace InfoAllFieldsFrameFileTest

using namespace InfoAllFieldsFrameFileTest;

TEST_F(InfoAllFieldsFrameFileTest, ShowsTheGivenRecordAndNothingWithoutOne)
{
    const int key = NewNote(QStringLiteral("Shopping list"));
    auto note = TDomainObject::New<TNote>(key);
    std::unique_ptr<TNoteFilePane> pane(CreateForm<TNoteFilePane>());
    // Giving the pane a record opens a data set over it, and its rows then show that record's
    // values.
    pane->SetInfoObject(static_cast<TInfoObject *>(note.get()));
    ASSERT_NE(pane->dsInfo.DataSet(), nullptr);
    EXPECT_EQ(pane->grdAllFields->RowDisplayText(pane->Title), QStringLiteral("Shopping list"));
    // A new note has normal importance: under the filled range only its title shows.
    pane->SetShowFieldRange(1);
    EXPECT_TRUE(pane->Title->Visible());
    EXPECT_FALSE(pane->Priority->Visible());
    // A null record closes the data set, leaving the pane with none.
    pane->SetInfoObject(nullptr);
    EXPECT_EQ(pane->dsInfo.DataSet(), nullptr);
}

TEST_F(InfoAllFieldsFrameFileTest, TheRowHeaderWidthIsKeptPerRecordType)
{
    struct Case
    {
        const char *name;
        int stored;
        bool applied;
    };
    // Three stored widths are tried. 180 is applied. 5 is below the grid's minimum and 0 stands
    // for nothing stored, so neither is shown. In every case the shown width is at least the
    // minimum.
    for (const Case &c : {Case{"a width the grid allows", 180, true}, Case{"below the grid's minimum", 5, false},
                          Case{"never stored", 0, false}}) {
        SCOPED_TRACE(c.name);
        General()->SetInfoViewVerticalGridRowHeaderWidth(TNote::ClassType(), c.stored);
        // Each new pane picks up the width stored for notes when it is created.
        std::unique_ptr<TNoteFilePane> pane(CreateForm<TNoteFilePane>());
        const int shown = pane->grdAllFields->RowHeaderWidth();
        if (c.applied)
            EXPECT_EQ(shown, c.stored);
        else
            EXPECT_NE(shown, c.stored);
        EXPECT_GE(shown, pane->grdAllFields->RowHeaderMinWidth());
    }

    // The width the user leaves is what the next pane of notes gets.
    {
        // The pane lives only inside this block. Once it is gone, 142 is found stored for notes,
        // and the next pane opens at that width.
        std::unique_ptr<TNoteFilePane> pane(CreateForm<TNoteFilePane>());
        pane->grdAllFields->SetRowHeaderWidth(142);
    }
    EXPECT_EQ(General()->GetInfoViewVerticalGridRowHeaderWidth(TNote::ClassType()), 142);
    std::unique_ptr<TNoteFilePane> next(CreateForm<TNoteFilePane>());
    EXPECT_EQ(next->grdAllFields->RowHeaderWidth(), 142);
}

TEST_F(InfoAllFieldsFrameFileTest, TheGridFollowsTheRecordDetailsFont)
{
    TOptions *options = TOptions::Sole();
    TFont saved;
    // The current record-details font is saved so the end of the test can restore it.
    options->GetRecordDetailsFont(saved);
    TFont font = saved;
    // Five points larger than the saved size, so the new font is distinguishable from the old one.
    font.SetSize(saved.Size() + 5);
    options->SetRecordDetailsFont(font);

    std::unique_ptr<TNoteFilePane> pane(CreateForm<TNoteFilePane>());
    EXPECT_EQ(pane->grdAllFields->font().pointSize(), font.Size());

    // A later font change reaches an open pane only through a font notice. A general notice leaves
    // the size at the saved size + 5; the font notice then brings it to + 9.
    font.SetSize(saved.Size() + 9);
    options->SetRecordDetailsFont(font);
    TOptionsNotificationMgr::Sole()->OptionsModified(TOptionsKinds{okGeneral});
    EXPECT_EQ(pane->grdAllFields->font().pointSize(), saved.Size() + 5) << "another kind of option leaves the font";
    TOptionsNotificationMgr::Sole()->OptionsModified(TOptionsKinds{okFont});
    EXPECT_EQ(pane->grdAllFields->font().pointSize(), font.Size());
    options->SetRecordDetailsFont(saved);
}

#include "InfoAllFieldsFrameFileTest.moc"
