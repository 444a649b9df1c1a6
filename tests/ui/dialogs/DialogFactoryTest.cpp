/*
 * Tests the dialog factory, the conversion of pipe-separated filter texts to Qt name filters, the
 * picture dialogs and KwSelectDirectory. One parameterized test runs over a table of factory
 * cases, each wrapping a factory so it takes only a starting folder, and checks the built dialog's
 * class, modes, overwrite question, filter, default extension and folder. Another table feeds the
 * filter conversion test. The folder-browser tests answer the modal browser through a test
 * presenter instead of a user, and look at what the modal form monitor reports while it shows and
 * after it closes.
 */
#include "tests/ui/UiTestSupport.h"

#include "foundation/strings/KwRSStore.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/forms/KwBaseMainForm.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwSavePictureDialog.h"
#include "ui/dialogs/KwSelectDirectory.h"
#include "tests/foundation/gui/MessageBoxTestSupport.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Goes to the single string store on each call; the case table calls it from lambdas, so the texts
// are read when each test runs rather than when the table is built.
TkwRSStore *Texts()
{
    return TkwRSStore::Sole();
}

// One row of the factory table. Save expects a TkwSaveDialog in AcceptSave mode that confirms
// overwriting, and otherwise an open dialog in AcceptOpen mode. DefaultExt is compared without a
// dot, and an empty one means none. PrintTo makes failure messages show only the case name.
struct TFactoryCase
{
    const char *Name;
    std::function<std::unique_ptr<TkwOpenDialog>(const QString &AInitialDir)> Create;
    bool Save;
    QFileDialog::FileMode FileMode;
    std::function<QString()> Filter;
    const char *DefaultExt;
    friend void PrintTo(const TFactoryCase &c, std::ostream *os) { *os << c.Name; }
};

// Turns a factory taking (owner, folder) into one taking only the folder, always passing a null
// owner. It accepts both plain function pointers and lambdas; the lambdas are needed for factories
// with extra or defaulted arguments, such as the multi-select flag, since a function pointer
// carries no defaults.
template <class F>
std::function<std::unique_ptr<TkwOpenDialog>(const QString &)> Make(F AFunction)
{
    return [AFunction](const QString &AInitialDir) -> std::unique_ptr<TkwOpenDialog> {
        return AFunction(nullptr, AInitialDir);
    };
}

// Save dialogs reuse the open filter text of their kind, with SaveAs taking the all-files one.
// Only the multi-select case, which passes true as the third argument, expects ExistingFiles.
const TFactoryCase CFactoryCases[] = {
    {"OpenAllFiles", Make([](QObject *o, const QString &d) { return TDialogFactory::CreateOpenAllFilesDialog(o, d); }),
     false, QFileDialog::ExistingFile, [] { return Texts()->OpenAllFilesDialogFilter(); }, ""},
    {"OpenAllFilesMulti",
     Make([](QObject *o, const QString &d) { return TDialogFactory::CreateOpenAllFilesDialog(o, d, true); }), false,
     QFileDialog::ExistingFiles, [] { return Texts()->OpenAllFilesDialogFilter(); }, ""},
    {"OpenCSV", Make(&TDialogFactory::CreateOpenCSVFileDialog), false, QFileDialog::ExistingFile,
     [] { return Texts()->OpenCSVFileDialogFilter(); }, "csv"},
    {"OpenPicture", Make([](QObject *o, const QString &d) { return TDialogFactory::CreateOpenPictureDialog(o, d); }),
     false, QFileDialog::ExistingFile, [] { return Texts()->OpenPictureDialogFilter(); }, ""},
    {"OpenRichView", Make(&TDialogFactory::CreateOpenRichViewSupportedFileDialog), false, QFileDialog::ExistingFile,
     [] { return Texts()->OpenRichViewSupportedFileDialogFilter(); }, "rtf"},
    {"OpenText", Make(&TDialogFactory::CreateOpenTextFileDialog), false, QFileDialog::ExistingFile,
     [] { return Texts()->OpenTextFileDialogFilter(); }, "txt"},
    {"OpenSound", Make(&TDialogFactory::CreateOpenSoundFileDialog), false, QFileDialog::ExistingFile,
     [] { return Texts()->OpenSoundFileDialogFilter(); }, "wav"},
    {"SaveAs", Make(&TDialogFactory::CreateSaveAsDialog), true, QFileDialog::AnyFile,
     [] { return Texts()->OpenAllFilesDialogFilter(); }, ""},
    {"SaveCSV", Make(&TDialogFactory::CreateSaveCSVFileDialog), true, QFileDialog::AnyFile,
     [] { return Texts()->OpenCSVFileDialogFilter(); }, "csv"},
    {"SaveHtml", Make(&TDialogFactory::CreateSaveHtmlFileDialog), true, QFileDialog::AnyFile,
     [] { return Texts()->OpenHtmlFileDialogFilter(); }, "htm"},
    {"SaveRichView", Make(&TDialogFactory::CreateSaveRichViewSupportedFileDialog), true, QFileDialog::AnyFile,
     [] { return Texts()->OpenRichViewSupportedFileDialogFilter(); }, "rtf"},
    {"SaveText", Make(&TDialogFactory::CreateSaveTextFileDialog), true, QFileDialog::AnyFile,
     [] { return Texts()->OpenTextFileDialogFilter(); }, "txt"},
};

class DialogFactory : public ::testing::TestWithParam<TFactoryCase>
{
};

// Open dialogs refuse files that do not exist; save dialogs ask before
// overwriting; each has its filter, default extension and start folder (a
// trailing delimiter given or not).
TEST_P(DialogFactory, ClassOptionsFilterAndFolder)
{
    const TFactoryCase &c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder is given with a trailing slash, but InitialDir is expected without it: given
    // "/tmp/abc/", the dialog reports "/tmp/abc".
    std::unique_ptr<TkwOpenDialog> dialog = c.Create(folder.path() + QStringLiteral("/"));
    EXPECT_EQ(dynamic_cast<TkwSaveDialog *>(dialog.get()) != nullptr, c.Save);
    EXPECT_EQ(dialog->acceptMode(), c.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), c.FileMode);
    if (c.Save) {
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    }
    EXPECT_EQ(dialog->Filter(), c.Filter());
    // Compared with the same conversion the dialog uses; whether that conversion itself is right
    // is checked by the DialogFilter cases.
    EXPECT_EQ(dialog->nameFilters(), TkwOpenDialog::NameFiltersOf(c.Filter()));
    EXPECT_EQ(dialog->DefaultExt(), QString::fromLatin1(c.DefaultExt));
    EXPECT_EQ(dialog->InitialDir(), folder.path());
    // Both sides go through absolute paths, so a difference only in the form of the path does not
    // fail the check.
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(folder.path()).absolutePath());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogFactory, ::testing::ValuesIn(CFactoryCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(DialogFactoryOwner, OwnerWindowOrTheActiveWindow)
{
    std::unique_ptr<TkwBaseMainForm> main(CreateForm<TkwBaseMainForm>());
    // The child belongs to the main form, so the dialog built for it is expected to be parented to
    // the child's top-level window rather than to the child.
    auto *child = new QWidget(main.get());
    std::unique_ptr<TkwOpenDialog> owned = TDialogFactory::CreateOpenTextFileDialog(child, QString());
    EXPECT_EQ(owned->parentWidget(), main.get());
    // A one-argument call builds the picture dialog class; the returned pointer is a temporary,
    // freed at the end of the statement.
    EXPECT_TRUE(dynamic_cast<TkwOpenPictureDialog *>(TDialogFactory::CreateOpenPictureDialog(nullptr).get()));

    // The form must be shown and become active before the call with no owner, which is then
    // expected to take the active window as parent; if activation times out, the test stops.
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    std::unique_ptr<TkwOpenDialog> unowned = TDialogFactory::CreateOpenTextFileDialog(nullptr, QString());
    EXPECT_EQ(unowned->parentWidget(), main.get());
}

struct TFilterCase
{
    const char *Name;
    const char *Filter;
    QStringList NameFilters;
    friend void PrintTo(const TFilterCase &c, std::ostream *os) { *os << c.Name; }
};

// Worked cases: "*.*" becomes "*", semicolons between patterns become spaces, and a description
// without patterns in parentheses gets them appended. An empty pattern part becomes "*", and text
// with no pattern part at all gives no name filter.
const TFilterCase CFilterCases[] = {
    {"AllFiles", "All Files (*.*)|*.*", {"All Files (*)"}},
    {"SeveralPatterns", "Comma Separated Files (*.csv;*.txt)|*.csv;*.txt", {"Comma Separated Files (*.csv *.txt)"}},
    {"SeveralEntries", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*", {"Text Files (*.txt)", "All Files (*)"}},
    {"NoPatternInDescription", "Web pages|*.htm;*.html", {"Web pages (*.htm *.html)"}},
    {"MissingPatterns", "Anything|", {"Anything (*)"}},
    {"Empty", "", {}},
    {"DescriptionOnly", "Lonely", {}},
};

class DialogFilter : public ::testing::TestWithParam<TFilterCase>
{
};

TEST_P(DialogFilter, BecomesQtNameFilters)
{
    EXPECT_EQ(TkwOpenDialog::NameFiltersOf(QString::fromUtf8(GetParam().Filter)), GetParam().NameFilters);
}

INSTANTIATE_TEST_SUITE_P(Texts, DialogFilter, ::testing::ValuesIn(CFilterCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(DialogFilter, PictureDialogsListTheFormatsQtHandles)
{
    TkwOpenPictureDialog open;
    TkwSavePictureDialog save;
    EXPECT_TRUE(open.Filter().contains(QStringLiteral("*.png")));
    EXPECT_TRUE(save.Filter().contains(QStringLiteral("*.png")));
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
}

class SelectDirectory : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary folder with an empty "sub" folder in it, and a main form as
    // owner; a failed assertion here skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("sub")));
        Sub = QDir(Folder.path()).absoluteFilePath(QStringLiteral("sub"));
        Owner.reset(CreateForm<TkwBaseMainForm>());
    }

    QTemporaryDir Folder;
    QString Sub;
    std::unique_ptr<TkwBaseMainForm> Owner;
};

// The browser starts at the given folder, names its owner to the monitor while
// it shows, and returns the folder chosen.
TEST_F(SelectDirectory, ChosenFolderIsReturned)
{
    QString start;
    QWidget *ownerWhileShowing = nullptr;
    // Runs in place of showing the browser. It records the folder the browser starts in and the
    // owner the monitor names at that moment, then moves to Sub and accepts as if the user had
    // chosen it.
    TTestPresenter presenter([&](QDialog *ADialog) {
        auto *dialog = static_cast<QFileDialog *>(ADialog);
        start = dialog->directory().absolutePath();
        ownerWhileShowing = TModalFormMonitor::Sole()->GetOwnerOfShowingMessageBox();
        dialog->setDirectory(Sub);
        return int(QDialog::Accepted);
    });
    QString path = Folder.path();
    // path is both in and out: it gives the starting folder, and on acceptance it receives the
    // chosen one.
    EXPECT_TRUE(KwSelectDirectory(Owner.get(), QStringLiteral("Export to"), QString(), path));
    EXPECT_EQ(start, QDir(Folder.path()).absolutePath());
    EXPECT_EQ(ownerWhileShowing, Owner.get());
    EXPECT_EQ(path, Sub);
    EXPECT_FALSE(TModalFormMonitor::Sole()->GetHasShowingMessageBox());
}

// A path that names no folder is emptied and the root folder is used; cancel
// answers false.
TEST_F(SelectDirectory, MissingFolderIsEmptiedAndCancelAnswersFalse)
{
    QString start;
    TTestPresenter presenter([&](QDialog *ADialog) {
        start = static_cast<QFileDialog *>(ADialog)->directory().absolutePath();
        return int(QDialog::Rejected);
    });
    // The path names no folder, so the third argument, Sub, is where the browser starts, and path
    // is emptied even though the answer is cancel.
    QString path = Folder.path() + QStringLiteral("/missing");
    EXPECT_FALSE(KwSelectDirectory(Owner.get(), QStringLiteral("Export to"), Sub, path));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(start, Sub);
    EXPECT_FALSE(TModalFormMonitor::Sole()->GetHasShowingMessageBox());
}

// The owner goes while the browser shows and takes it along: no folder is
// chosen, the path stays, and nothing is freed twice.
TEST(SelectDirectoryOwnerGone, AnswersFalse)
{
    QTemporaryDir folder;
    // The owner is created without an owning pointer because the destroyer frees it while the
    // browser shows, and the browser goes with it.
    auto *owner = new QWidget;
    owner->show();
    TOwnerDestroyer destroyer(owner);
    QString path = folder.path();
    EXPECT_FALSE(KwSelectDirectory(owner, QStringLiteral("Export to"), QString(), path));
    EXPECT_TRUE(destroyer.DialogWentWithOwner);
    EXPECT_EQ(path, folder.path());
    EXPECT_FALSE(TModalFormMonitor::Sole()->GetHasShowingMessageBox());
}

} // namespace
