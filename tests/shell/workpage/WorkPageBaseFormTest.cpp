/*
 * Tests how a work page routes the edit commands and reports whether they are available. While a
 * line edit in the active main window has focus, the edit answers and handles them; otherwise the
 * page's own overrides do, and with the main window inactive nothing is offered. TRecordPage
 * records which overrides run, and TMainWindowWithPage builds, registers and activates the window
 * each test needs. Further tests cover the caption strip's text, font and height, SafeSaveData
 * when the check throws, and the lazily created empty page TNullWorkPageForm.
 */
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Exception.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A page whose own record commands are all available and counted.
class TRecordPage : public TWorkPageBaseForm
{
    Q_OBJECT

public:
    using TWorkPageBaseForm::TWorkPageBaseForm;
    // Reports every command as available, so any false answer in a row comes from the focused
    // editor or the inactive window, not from the page.
    void GetEditState(bool &ACut, bool &ACopy, bool &APaste, bool &ADelete, bool &ASelectAll) override
    {
        ACut = ACopy = APaste = ADelete = ASelectAll = true;
    }
    // Calls lists the overrides the page ran, which tells page handling apart from editor
    // handling.
    void DoCut() override { Calls << QStringLiteral("cut"); }
    void DoSelectAll() override { Calls << QStringLiteral("select all"); }
    // With FailCheck set, the check throws instead of returning false, and SafeSaveData must
    // absorb that without reaching SaveData.
    bool CheckData(QString &AErrMsg) override
    {
        if (FailCheck)
            throw Exception(QStringLiteral("check failed"));
        AErrMsg.clear();
        return true;
    }
    void SaveData() override { Calls << QStringLiteral("save"); }

    QStringList Calls;
    bool FailCheck = false;
};

// The main window with the page in its page area, an edit and a button.
struct TMainWindowWithPage
{
    QMainWindow Main;
    TRecordPage *Page = nullptr;
    QLineEdit *Edit = nullptr;
    QPushButton *Button = nullptr;

    // The edit and the button sit in the page's own layout, so focus can move between a text
    // editor and a non-editor inside the page; the window is then made the main form and
    // activated.
    TMainWindowWithPage()
    {
        auto *area = new QWidget(&Main);
        auto *layout = new QVBoxLayout(area);
        Page = CreateForm<TRecordPage>(area);
        auto *pageLayout = static_cast<QVBoxLayout *>(Page->layout());
        Edit = new QLineEdit(Page);
        Button = new QPushButton(QStringLiteral("Go"), Page);
        pageLayout->addWidget(Edit);
        pageLayout->addWidget(Button);
        layout->addWidget(Page);
        Main.setCentralWidget(area);
        TUIUtils::SetMainForm(&Main);
        Main.show();
        Activate(&Main);
    }
    // Unregisters the main form before Main is destroyed, so no later test sees a destroyed window
    // as the main form.
    ~TMainWindowWithPage() { TUIUtils::SetMainForm(nullptr); }

    // Processing events lets the activation settle before the test asks for the edit state.
    static void Activate(QWidget *AWindow)
    {
        AWindow->activateWindow();
        QApplication::setActiveWindow(AWindow);
        QCoreApplication::processEvents();
    }
};

// Holds the inputs first and then the expected answers of CanEdit; PrintTo names a failing row by
// Name.
struct TCapabilityCase
{
    const char *Name;
    bool MainActive;
    bool FocusEdit;
    bool ReadOnly;
    bool Selection;
    bool ClipboardText;
    bool Cut, Copy, Paste, Delete, SelectAll;
    friend void PrintTo(const TCapabilityCase &c, std::ostream *os) { *os << c.Name; }
};

class WorkPageCapabilityTest : public ::testing::TestWithParam<TCapabilityCase>
{
};

} // namespace

TEST_P(WorkPageCapabilityTest, FollowsTheFocusedEditorOrThePage)
{
    const TCapabilityCase &c = GetParam();
    TMainWindowWithPage window;
    window.Edit->setText(QStringLiteral("Ann Smith"));
    window.Edit->setReadOnly(c.ReadOnly);
    if (c.ClipboardText)
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
    else
        QApplication::clipboard()->clear();
    if (c.FocusEdit) {
        window.Edit->setFocus();
        if (c.Selection)
            window.Edit->setSelection(0, 3);
        else
            window.Edit->deselect();
    } else {
        window.Button->setFocus();
    }
    // Declared outside the branch so it stays shown and active until CanEdit is asked.
    QWidget other;
    if (!c.MainActive) {
        other.show();
        TMainWindowWithPage::Activate(&other);
    }
    bool cut, copy, paste, del, selectAll;
    window.Page->CanEdit(cut, copy, paste, del, selectAll);
    EXPECT_EQ(cut, c.Cut);
    EXPECT_EQ(copy, c.Copy);
    EXPECT_EQ(paste, c.Paste);
    EXPECT_EQ(del, c.Delete);
    EXPECT_EQ(selectAll, c.SelectAll);
    // CanPaste must agree with the paste flag from CanEdit.
    EXPECT_EQ(window.Page->CanPaste(), c.Paste);
}

// A read-only edit with a selection offers only copy and select all; an editable one without a
// selection offers paste only while the clipboard holds text; with another window active every
// answer is false, even with a selection and clipboard text.
INSTANTIATE_TEST_SUITE_P(
    WorkPage, WorkPageCapabilityTest,
    ::testing::Values(
        // name, main active, focus edit, read-only, selection, clipboard text -> cut copy paste delete all
        TCapabilityCase{"NoEditorFocusedAsksThePage", true, false, false, false, true, true, true, true, true, true},
        TCapabilityCase{"ReadOnlyEditorWithSelection", true, true, true, true, true, false, true, false, false, true},
        TCapabilityCase{"EditableWithoutSelection", true, true, false, false, true, false, false, true, false, true},
        TCapabilityCase{"EditableWithoutSelectionOrClipboard", true, true, false, false, false, false, false, false,
                        false, true},
        TCapabilityCase{"EditableWithSelection", true, true, false, true, false, true, true, false, true, true},
        TCapabilityCase{"MainWindowInactive", false, true, false, true, true, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<TCapabilityCase> &AInfo) { return std::string(AInfo.param.Name); });

// With the edit focused, cutting the first four characters leaves "Smith" and puts "Ann " on the
// clipboard, while the page's overrides stay unused.
TEST(WorkPageTest, CommandsGoToTheFocusedEditorOrToThePage)
{
    TMainWindowWithPage window;
    window.Edit->setText(QStringLiteral("Ann Smith"));
    window.Edit->setFocus();
    window.Edit->setSelection(0, 4);
    window.Page->Cut();
    EXPECT_EQ(window.Edit->text(), QStringLiteral("Smith"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Ann "));
    window.Page->SelectAll();
    EXPECT_EQ(window.Edit->selectedText(), QStringLiteral("Smith"));
    // Delete removes the selected text, which here is all of it.
    window.Page->Delete();
    EXPECT_TRUE(window.Edit->text().isEmpty());
    EXPECT_TRUE(window.Page->Calls.isEmpty());

    // With the button focused, the commands fall through to the page's DoCut and DoSelectAll.
    window.Button->setFocus();
    window.Page->Cut();
    window.Page->SelectAll();
    EXPECT_EQ(window.Page->Calls, (QStringList{"cut", "select all"}));
}

TEST(WorkPageTest, TheCaptionStripShowsAmpersandsAndGrowsOnlyFromItsDesignedHeight)
{
    std::unique_ptr<TWorkPageBaseForm> page(CreateForm<TWorkPageBaseForm>(nullptr));
    EXPECT_EQ(page->pnlCaption->height(), 24);
    EXPECT_TRUE(page->pnlCaption->font().bold());
    EXPECT_TRUE(page->pnlCaption->Office2003CaptionStyle());
    page->SetWorkPageCaption(QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(page->WorkPageCaption(), QStringLiteral("Tom & Jerry"));
    // The panel caption gets a leading blank and each ampersand doubled, so Qt's mnemonic handling
    // shows one literal ampersand; the width is measured on the text as it is shown.
    EXPECT_EQ(page->pnlCaption->Caption(), QStringLiteral(" Tom && Jerry"));
    EXPECT_EQ(page->GetCaptionTextWidth(),
              QFontMetrics(page->pnlCaption->font()).horizontalAdvance(QStringLiteral(" Tom & Jerry")));

    // A strip designed taller keeps its height.
    class TTallPage : public TWorkPageBaseForm
    {
    public:
        // The height is set in the constructor, so 40 is the designed height and must not drop to
        // 24.
        TTallPage() { pnlCaption->setFixedHeight(40); }
    };
    std::unique_ptr<TTallPage> tall(CreateForm<TTallPage>());
    EXPECT_EQ(tall->pnlCaption->height(), 40);
}

TEST(WorkPageTest, SafeSaveNeverRaisesAndTheBaseAnswersAsAnEmptyPage)
{
    TMainWindowWithPage window;
    // The check passes, so SaveData runs once.
    window.Page->SafeSaveData();
    EXPECT_EQ(window.Page->Calls, QStringList{"save"});
    window.Page->FailCheck = true;
    // The thrown check is absorbed and SaveData is skipped, so Calls keeps its single entry.
    EXPECT_NO_THROW(window.Page->SafeSaveData());
    EXPECT_EQ(window.Page->Calls.size(), 1);

    // Sole(false) only returns an existing instance; Sole(true) creates one on first use, and
    // later calls return the same object until Free.
    EXPECT_EQ(TNullWorkPageForm::Sole(false), nullptr);
    TNullWorkPageForm *null = TNullWorkPageForm::Sole(true);
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(TNullWorkPageForm::Sole(false), null);
    QString message = QStringLiteral("x");
    // The empty page clears the message and accepts the data.
    EXPECT_TRUE(null->CheckData(message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(null->IsInfoWorkPage());
    EXPECT_FALSE(null->IsCalendarWorkPage());
    EXPECT_FALSE(null->CanFind());
    EXPECT_EQ(null->GetComponentToPrint(true), nullptr);
    EXPECT_FALSE(null->NeedRefreshViewWhenDateChanges());
    EXPECT_TRUE(null->CanProcessDateChangedEventNow());
    // Every flag starts at true, which shows that GetEditState sets each one to false.
    bool cut = true, copy = true, paste = true, del = true, all = true;
    null->GetEditState(cut, copy, paste, del, all);
    EXPECT_FALSE(cut || copy || paste || del || all);
    TNullWorkPageForm::Free();
    EXPECT_EQ(TNullWorkPageForm::Sole(false), nullptr);
}

#include "WorkPageBaseFormTest.moc"
