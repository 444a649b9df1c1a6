/*
 * Tests for the sticky-note list page and its file import and export. ReadImportFile is checked on
 * its own against one text saved in several encodings, and a missing file must be refused. The
 * fixture shows the list page over an emptied T_StickyNote table. It registers a one-field
 * sticky-note editor for the suite when no other editor is registered, and gives each test
 * injected desktop-window answers. Tests that need desktop windows create their own
 * TDesktopStickyNoteManager in FManager, and TearDown closes editors and windows before the
 * fixture's own teardown.
 */
#include "tests/editors/otherlists/OtherListsFileFixture.h"
#include "tests/editors/otherlists/FileDialogAnswers.h"

#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/KwDBEdit.h"
#include "editors/otherlists/StickyNoteViewForm.h"
#include "editors/stickynotes/DesktopStickyNoteForm.h"
#include "editors/stickynotes/DesktopStickyNoteManager.h"
#include "editors/stickynotes/DesktopWindowSystem.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "records/notes/StickyNote.h"
#include "shell/InfoClassOf.h"
#include "tests/support/TestText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringEncoder>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace StickyNoteViewFormTest {

using OtherListsFixture::OtherListsFileTest;

// The smallest editor of sticky notes: its content in one line.
class TTestStickyNoteEditForm : public TEditInfoBaseForm
{
public:
    // Builds a page holding one TkwDBEdit bound to C_Content through the form's own dsInfo, so the
    // registry can open sticky notes and the tests can read the note's content back.
    explicit TTestStickyNoteEditForm(QWidget *AOwner) : TEditInfoBaseForm(AOwner)
    {
        auto *page = new QWidget(this);
        auto *layout = new QVBoxLayout(page);
        edtContent = new TkwDBEdit(page);
        edtContent->SetDataField(QStringLiteral("C_Content"));
        edtContent->SetDataSource(dsInfo());
        layout->addWidget(edtContent);
        // The page becomes the editor area, and edtContent is the control that gets focus first.
        SetEditorWidget(page);
    }
    // The class both registration and unregistration look up, so both refer to the same record
    // class.
    static const TInfoObjectClass &InfoClass() { return *InfoClassOf<TStickyNote>(); }
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    QWidget *GetFirstFocusControl() const override { return edtContent; }

    TkwDBEdit *edtContent = nullptr;
};

using OtherListsFixture::TFileAnswers;

// Holds non-ASCII letters and a CR LF pair, so a reader that guesses the wrong encoding or changes
// line ends cannot match it.
const QString Text = S("Café – naïve\r\nsecond line");

// Encodes Text in the given encoding, with a byte order mark at the front only when AMark is set.
QByteArray Encoded(QStringConverter::Encoding AEncoding, bool AMark)
{
    QStringEncoder encoder(AEncoding, AMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(Text);
}

// The same text however the file is encoded: marked UTF-8, UTF-16 in both
// byte orders, the ANSI code page (CP1252) and unmarked UTF-8 (the usual
// text file here, which the ANSI code page would garble).
struct TEncodingCase
{
    const char *Name;
    // The exact file contents written to disk for the case.
    QByteArray Bytes;
};

class StickyImportEncodings : public ::testing::TestWithParam<TEncodingCase>
{
};

TEST_P(StickyImportEncodings, ReadAsTheSameText)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("note.txt"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes go to disk unchanged, so ReadImportFile sees exactly what the case built.
    file.write(GetParam().Bytes);
    file.close();
    QString text;
    // Success alone is not enough: the decoded text must equal Text, CR LF included.
    ASSERT_TRUE(TStickyNoteViewForm::ReadImportFile(name, text));
    EXPECT_EQ(text, Text);
}

// The Cp1252 case gives its bytes literally rather than through Encoded; every other case encodes
// Text.
INSTANTIATE_TEST_SUITE_P(
    Files, StickyImportEncodings,
    ::testing::Values(TEncodingCase{"MarkedUtf8", Encoded(QStringConverter::Utf8, true)},
                      TEncodingCase{"Utf16LE", Encoded(QStringConverter::Utf16LE, true)},
                      TEncodingCase{"Utf16BE", Encoded(QStringConverter::Utf16BE, true)},
                      TEncodingCase{"Cp1252", QByteArray("Caf\xE9 \x96 na\xEFve\r\nsecond line")},
                      TEncodingCase{"UnmarkedUtf8", Encoded(QStringConverter::Utf8, false)}),
    CaseName);

// A file that does not exist is reported as unread, and the output string keeps what it held
// before.
TEST(StickyImportFile, MissingFileIsNotRead)
{
    QTemporaryDir folder;
    QString text = S("kept");
    EXPECT_FALSE(TStickyNoteViewForm::ReadImportFile(folder.filePath(QStringLiteral("none.txt")), text));
    EXPECT_EQ(text, S("kept"));
}

class StickyNoteViewFormTest : public OtherListsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        OtherListsFileTest::SetUpTestSuite();
        // Registers the test editor only when no editor is registered for sticky notes, and
        // remembers that, so teardown removes only what this suite added.
        FOwnEditor = !TEditInfoBaseForm::FindEditInfoFormClass(TTestStickyNoteEditForm::InfoClass());
        if (FOwnEditor)
            TEditInfoBaseForm::RegisterEditInfoForm<TTestStickyNoteEditForm>();
    }
    static void TearDownTestSuite()
    {
        if (FOwnEditor)
            TEditInfoBaseForm::UnRegisterEditInfoForm(TTestStickyNoteEditForm::InfoClass());
        OtherListsFileTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        OtherListsFileTest::SetUp();
        // Every test runs against these injected desktop-window answers; TearDown clears them
        // again with nullopt.
        TDesktopWindowSystem::Inject(TDesktopWindowAnswers{});
    }
    void TearDown() override
    {
        // Editors are closed before the manager goes, and deferred deletions are flushed so
        // widgets released with deleteLater are destroyed now rather than during a later test.
        TEditInfoFormRegistry::Sole()->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FManager.reset();
        TDesktopWindowSystem::Inject(std::nullopt);
        OtherListsFileTest::TearDown();
    }

    // Saves a new note straight to the file and returns its key, which the tests use to find its
    // grid row and its desktop window.
    static int NewStickyNote(const QString &AContent, bool AShown)
    {
        auto note = TDomainObject::New<TStickyNote>();
        note->SetContent(AContent);
        note->SetShowOnDesktop(AShown);
        note->Save();
        return note->GetKey();
    }

    // Null when the page the fixture shows is not a TStickyNoteViewForm.
    TStickyNoteViewForm *Page()
    {
        return qobject_cast<TStickyNoteViewForm *>(ShowPage(*InfoClassOf<TStickyNote>()));
    }

    // Focuses the row of the first key, then selects every row whose key is listed; AKeys must not
    // be empty. Events are processed after each step so the page reacts to focus and selection in
    // turn.
    static void Select(TInfoViewBaseForm *APage, const QList<int> &AKeys)
    {
        TcxGridTableView *view = APage->grdListMainView;
        for (int row = 0; row < view->RecordCount(); ++row)
            if (view->RecordKey(row).toInt() == AKeys.first())
                view->SetFocusedRecordIndex(row);
        QApplication::processEvents();
        // Selection is cleared after focusing, so only the listed rows end up selected.
        view->ClearSelection();
        for (int row = 0; row < view->RecordCount(); ++row)
            if (AKeys.contains(view->RecordKey(row).toInt()))
                view->SelectRecord(row);
        QApplication::processEvents();
    }

    // Polls ACondition while processing events for up to 50 ms per pass. It returns false once 20
    // seconds pass without the condition holding.
    static bool WaitFor(const std::function<bool()> &ACondition)
    {
        QDeadlineTimer deadline(20000);
        while (!ACondition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }

    // Set in SetUpTestSuite and shared by the whole suite.
    static inline bool FOwnEditor = false;
    // Null unless a test creates a manager; tests without one check that nothing appears.
    std::unique_ptr<TDesktopStickyNoteManager> FManager;
};

// Ticking "Show on Desktop" in the list stores it at once, and the
// desktop-note manager opens the window without an editor; clearing it
// closes the window.
TEST_F(StickyNoteViewFormTest, ShowOnDesktopTickedInTheListOpensAndClosesTheWindow)
{
    const int key = NewStickyNote(S("Buy stamps"), false);
    FManager = std::make_unique<TDesktopStickyNoteManager>();
    TStickyNoteViewForm *page = Page();
    ASSERT_TRUE(page);
    TcxGridTableView *view = page->grdListMainView;
    // The column is looked up by field name only to prove the grid has it; the edit goes through
    // the model column that carries the header text.
    int column = -1;
    for (int i = 0; i < view->ColumnCount(); ++i)
        if (view->Items(i)->FieldName() == QLatin1String("C_ShowOnDesktop"))
            column = i;
    ASSERT_GE(column, 0);
    QAbstractItemModel *model = view->Site()->model();
    const int visual = [&] {
        for (int i = 0; i < model->columnCount(); ++i)
            if (model->headerData(i, Qt::Horizontal).toString() == QLatin1String("Show on Desktop"))
                return i;
        return -1;
    }();
    ASSERT_GE(visual, 0);
    // Row 0 is the only note. The value is set through the model's edit role, as a tick in the
    // grid would set it.
    ASSERT_TRUE(model->setData(model->index(0, visual), true, Qt::EditRole));
    // The window opens asynchronously, so the test waits for the manager to own a form for the
    // key.
    ASSERT_TRUE(WaitFor([&] { return FManager->FindStickyNoteForm(key) != nullptr; }));
    EXPECT_TRUE(TDomainObject::New<TStickyNote>(key)->ShowOnDesktop());
    // No entry in the editor registry proves the tick opened no editor.
    EXPECT_TRUE(TEditInfoFormRegistry::Sole()->Forms().isEmpty());

    ASSERT_TRUE(model->setData(model->index(0, visual), false, Qt::EditRole));
    EXPECT_TRUE(WaitFor([&] { return FManager->FindStickyNoteForm(key) == nullptr; }));
    EXPECT_FALSE(TDomainObject::New<TStickyNote>(key)->ShowOnDesktop());
}

// "Ensure It Is Visible" with three notes selected, one of them not shown
// on the desktop, brings the two windows into view and ignores the third.
TEST_F(StickyNoteViewFormTest, EnsureItVisibleMovesTheSelectedWindowsIntoView)
{
    // Two notes are shown on the desktop and one is not, so Refresh opens exactly two windows.
    const int first = NewStickyNote(S("one"), true);
    const int second = NewStickyNote(S("two"), true);
    const int hidden = NewStickyNote(S("three"), false);
    FManager = std::make_unique<TDesktopStickyNoteManager>();
    FManager->Refresh();
    ASSERT_TRUE(FManager->FindStickyNoteForm(first) && FManager->FindStickyNoteForm(second));
    ASSERT_FALSE(FManager->FindStickyNoteForm(hidden));
    // Both windows are moved far off the screen, so only EnsureItVisible can bring them back into
    // view.
    for (const int key : {first, second})
        FManager->FindStickyNoteForm(key)->move(-4000, -4000);
    TStickyNoteViewForm *page = Page();
    Select(page, {first, second, hidden});
    // The hidden note is selected too, so the command must skip a selected row that has no window.
    ASSERT_EQ(page->GetSelectedRecordCount(), 3);
    // The command is reached through the IStickyNoteViewCommands interface.
    static_cast<IStickyNoteViewCommands *>(page)->EnsureItVisible();
    // "In view" means each window's whole frame lies inside the primary screen's available area.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int key : {first, second}) {
        const QRect frame = FManager->FindStickyNoteForm(key)->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << key;
    }
    // The command opens no window for the note that is not shown on the desktop.
    EXPECT_FALSE(FManager->FindStickyNoteForm(hidden));
}

TEST_F(StickyNoteViewFormTest, EnsureItVisibleWithoutManagerDoesNothing)
{
    NewStickyNote(S("one"), true);
    TStickyNoteViewForm *page = Page();
    Select(page, {page->grdListMainView->RecordKey(0).toInt()});
    // No manager exists here, and the command must not create one.
    static_cast<IStickyNoteViewCommands *>(page)->EnsureItVisible();
    EXPECT_FALSE(TDesktopStickyNoteManager::Sole());
}

// A text file becomes the content of a new note whose editor opens
// modified (closing it asks to save); nothing is stored until then.
TEST_F(StickyNoteViewFormTest, ImportedFileOpensANewModifiedNote)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("list.txt"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // UTF-16 little-endian with a byte order mark, so the page must decode it through
    // ReadImportFile.
    file.write(Encoded(QStringConverter::Utf16LE, true));
    file.close();
    TStickyNoteViewForm *page = Page();
    // answers.File gives the file dialog's result for as long as answers lives.
    TFileAnswers answers;
    answers.File = name;
    page->ImportFromFile();
    // Exactly one editor opens, and it holds the new unsaved note.
    ASSERT_EQ(TEditInfoFormRegistry::Sole()->Forms().size(), 1);
    TEditInfoBaseForm *editor = TEditInfoFormRegistry::Sole()->Forms().first();
    auto *note = dynamic_cast<TStickyNote *>(editor->InfoObject());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Content(), Text);
    EXPECT_TRUE(note->GetModified());
    // The table was emptied in SetUp, so a count of zero shows the import stored nothing.
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM T_StickyNote")).toInt(), 0);
}

TEST_F(StickyNoteViewFormTest, CancelledOrUnreadableImportOpensNothing)
{
    TStickyNoteViewForm *page = Page();
    TFileAnswers answers;
    // answers.File is not set yet, so this first call is the cancelled dialog; the count proves
    // the dialog was still asked.
    page->ImportFromFile();
    EXPECT_EQ(answers.FileDialogs, 1);
    QTemporaryDir folder;
    // A path inside the temporary folder that is never created, so the file cannot be read.
    answers.File = folder.filePath(QStringLiteral("gone.txt"));
    page->ImportFromFile();
    EXPECT_TRUE(TEditInfoFormRegistry::Sole()->Forms().isEmpty());
}

// The focused note's content goes to the file as UTF-16 little-endian text
// after its mark, each line ended by CR LF, and the user is told; a file
// that cannot be written brings the warning instead.
TEST_F(StickyNoteViewFormTest, ExportWritesUtf16WithMarkAndTells)
{
    // The content has a bare LF, and the export must turn it into CR LF.
    NewStickyNote(S("Grüße\nzweite Zeile"), false);
    TStickyNoteViewForm *page = Page();
    Select(page, {page->grdListMainView->RecordKey(0).toInt()});
    QTemporaryDir folder;
    TFileAnswers answers;
    answers.File = folder.filePath(QStringLiteral("out.txt"));
    page->ExportToFile();
    QFile file(answers.File);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // FF FE is the UTF-16 little-endian byte order mark.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString written = QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
    // The inner LF became CR LF, and a CR LF also ends the last line.
    EXPECT_EQ(written, S("Grüße\r\nzweite Zeile\r\n"));
    ASSERT_EQ(answers.Messages.size(), 1);
    EXPECT_EQ(answers.Messages.first(), S("Exporting to file '%1' succeeded.").arg(answers.File));
    EXPECT_EQ(answers.Icons.first(), QMessageBox::Information);

    answers.Messages.clear();
    answers.Icons.clear();
    // A name the user may not write a file to: a folder's.
    answers.File = folder.filePath(QStringLiteral("taken.txt"));
    // A folder with the target name makes opening the file for writing fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.txt")));
    page->ExportToFile();
    ASSERT_EQ(answers.Messages.size(), 1);
    EXPECT_EQ(answers.Messages.first(), S("Failed to export to file '%1'.").arg(answers.File));
    EXPECT_EQ(answers.Icons.first(), QMessageBox::Warning);
}

TEST_F(StickyNoteViewFormTest, PageOffersFilesAndThePlainMemoPane)
{
    TStickyNoteViewForm *page = Page();
    // The sticky-note page offers the file import and export action, and its comment pane is the
    // plain memo frame.
    EXPECT_TRUE(page->ShowImportExportFileAction());
    ASSERT_TRUE(page->InfoCommentFrame());
    EXPECT_EQ(page->InfoCommentFrame()->objectName(), S("TInfoMemoCommentFrame"));
}

} // namespace StickyNoteViewFormTest
