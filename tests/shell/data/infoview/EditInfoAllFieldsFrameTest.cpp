// The "All Fields" page of a record editor over a real data file: the
// record's all-fields pane under a choice of field range.
#include "tests/ui/data/RecordsFileFixture.h"

#include "platform/core/Exception.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "ui/dataedit/EditInfoAllFieldsFrame.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <memory>

namespace EditInfoAllFieldsFrameTest {

// A note pane: "General" over title and categories.
class TNoteEditorPane : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    // Builds a General category with two editor rows, each bound to a note field by its third
    // argument. The rows are kept as members so tests can read their display text and visibility.
    explicit TNoteEditorPane(QWidget *AOwner = nullptr) : TInfoAllFieldsFrame(AOwner)
    {
        TcxCategoryRow *general = grdAllFields->CreateCategoryRow(QStringLiteral("catGeneral"), QStringLiteral("General"));
        Title = grdAllFields->CreateEditorRow(QStringLiteral("grdAllFieldsC_Title"), QStringLiteral("Title"),
                                              QStringLiteral("C_Title"), general);
        Categories = grdAllFields->CreateEditorRow(QStringLiteral("grdAllFieldsC_Categories"),
                                                   QStringLiteral("Categories"), QStringLiteral("C_Categories"),
                                                   general);
    }

    // Ties the pane to notes, the record type it is registered for in the fixture.
    const TDomainClass &GetInfoClass() const override { return TNote::ClassType(); }

    TcxEditorRow *Title;
    TcxEditorRow *Categories;
};

class EditInfoAllFieldsFrameTest : public RecordsFileTest
{
protected:
    // Registered panes are cleared before the base teardown, so a pane registered in one test is
    // never found by the next.
    void TearDown() override
    {
        TInfoDetailsFrame::ClearInfoDetailsFrames();
        RecordsFileTest::TearDown();
    }

    // Registers the factory that creates the all-fields pane for notes; the editor page asks this
    // registry for its pane.
    static void RegisterNotePane()
    {
        TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(
            TNote::ClassType(), [](QWidget *AOwner) -> TInfoAllFieldsFrame * { return CreateForm<TNoteEditorPane>(AOwner); });
    }
};

} // namespace EditInfoAllFieldsFrameTest

using namespace EditInfoAllFieldsFrameTest;

TEST_F(EditInfoAllFieldsFrameTest, TheChosenRangeGoesToThePaneAndStaysChosenAcrossALanguageSwitch)
{
    RegisterNotePane();
    // The note is loaded by the key NewNote returns, so the pane shows the stored title.
    auto note = TDomainObject::New<TNote>(NewNote(QStringLiteral("Garden plans")));
    QWidget editor;
    // page is declared after editor, so the unique_ptr destroys the page while its parent widget
    // still exists.
    std::unique_ptr<TEditInfoAllFieldsFrame> page(
        TEditInfoAllFieldsFrame::ShowEditInfoAllFieldsFrame(&editor, static_cast<TInfoObject *>(note.get())));
    auto *pane = qobject_cast<TNoteEditorPane *>(page->InfoDetailsFrame());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(page->parentWidget(), &editor);
    EXPECT_EQ(pane->grdAllFields->RowDisplayText(pane->Title), QStringLiteral("Garden plans"));

    QStringList offered;
    for (int i = 0; i < page->cboFieldRangeTypes->count(); ++i)
        offered << page->cboFieldRangeTypes->itemText(i);
    EXPECT_EQ(offered, (QStringList{"All Fields", "Filled Fields", "Empty Fields"}));
    // All Fields is chosen first, and the label's buddy is the combo box, so the label's mnemonic
    // moves focus to it.
    EXPECT_EQ(page->cboFieldRangeTypes->currentIndex(), 0);
    EXPECT_EQ(page->lblFieldRangeTypes->buddy(), page->cboFieldRangeTypes);

    // Choosing Empty Fields (index 2) passes 2 to the pane. The filled title row hides and the
    // empty categories row stays.
    page->cboFieldRangeTypes->setCurrentIndex(2);
    EXPECT_EQ(pane->ShowFieldRange(), 2);
    EXPECT_FALSE(pane->Title->Visible());
    EXPECT_TRUE(pane->Categories->Visible());

    // Rebuilding the texts after a language switch keeps three items and keeps index 2 chosen on
    // both the combo box and the pane.
    page->AppLanguageChanged();
    EXPECT_EQ(page->cboFieldRangeTypes->count(), 3);
    EXPECT_EQ(page->cboFieldRangeTypes->currentIndex(), 2);
    EXPECT_EQ(pane->ShowFieldRange(), 2);

    // Filled Fields (index 1) inverts the visibility: the title shows and the categories row
    // hides.
    page->cboFieldRangeTypes->setCurrentIndex(1);
    EXPECT_TRUE(pane->Title->Visible());
    EXPECT_FALSE(pane->Categories->Visible());

    // Runs only when QAB_SCREENSHOTS is set. It saves a picture of the page with All Fields chosen
    // into that folder.
    if (qEnvironmentVariableIsSet("QAB_SCREENSHOTS")) {
        page->cboFieldRangeTypes->setCurrentIndex(0);
        page->resize(360, 180);
        page->show();
        page->grab().save(QDir(qEnvironmentVariable("QAB_SCREENSHOTS")).filePath(QStringLiteral("edit-all-fields.png")));
    }
}

TEST_F(EditInfoAllFieldsFrameTest, ARecordTypeWithoutPaneOrNoRecordIsRefused)
{
    auto note = TDomainObject::New<TNote>(NewNote(QStringLiteral("No pane")));
    QWidget editor;
    // Without a registered note pane the call throws. After registering one, a null record still
    // throws the same exception.
    EXPECT_THROW(TEditInfoAllFieldsFrame::ShowEditInfoAllFieldsFrame(&editor, static_cast<TInfoObject *>(note.get())),
                 EInvalidOperation);
    RegisterNotePane();
    EXPECT_THROW(TEditInfoAllFieldsFrame::ShowEditInfoAllFieldsFrame(&editor, nullptr), EInvalidOperation);
}

#include "EditInfoAllFieldsFrameTest.moc"
