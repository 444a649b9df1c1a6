/*
 * Checks the file dialogs that the dialog factory makes. Each case in the table builds one dialog
 * and compares its accept mode, its single name filter (the product name plus the case's suffix),
 * its default extension and its overwrite prompt; open dialogs must also accept only existing
 * files. A separate test checks the title of the dialog for a new data file. Every test registers
 * the Firebird data-file class as the sole class before it makes any dialog.
 */
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "foundation/app/AppInfo.h"
#include "foundation/strings/VxRSStore.h"
#include "ui/datafilemgr/VxDialogFactory.h"

#include <gtest/gtest.h>

#include <functional>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDialogFactoryTests {

namespace {

struct TVxDialogCase
{
    const char *Name;
    // A factory rather than a dialog, so each case builds a fresh dialog when it runs.
    std::function<std::unique_ptr<TkwOpenDialog>()> Create;
    bool Save;
    bool OverwritePrompt;
    const char *NameFilter;   // after the product name
    const char *DefaultExt;
};

class VxDialogFactoryTest : public ::testing::TestWithParam<TVxDialogCase>
{
protected:
    void SetUp() override { TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>()); }
};

} // namespace

TEST_P(VxDialogFactoryTest, FilterExtensionAndMode)
{
    const TVxDialogCase &c = GetParam();
    std::unique_ptr<TkwOpenDialog> dialog = c.Create();
    EXPECT_EQ(dialog->acceptMode(), c.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The dialog must have exactly one filter, e.g. the product name followed by " Files (*.vktw)"
    // for SaveDataFile.
    EXPECT_EQ(dialog->nameFilters(), QStringList{TAppInfo::ProductName() + QString::fromLatin1(c.NameFilter)});
    EXPECT_EQ(dialog->DefaultExt(), QString::fromLatin1(c.DefaultExt));
    // The option is negated, so OverwritePrompt true means the dialog confirms overwrites; even
    // the open cases expect true.
    EXPECT_EQ(!dialog->testOption(QFileDialog::DontConfirmOverwrite), c.OverwritePrompt);
    if (!c.Save) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    }
}

// The last argument names each instance after its Name, e.g. .../SaveBackup.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, VxDialogFactoryTest,
    ::testing::Values(
        TVxDialogCase{"SaveBackup", [] { return TVxDialogFactory::CreateSaveVxBackupFileDialog(nullptr, QString()); },
                      true, true, " Backup Files (*.vktwbak)", "vktwbak"},
        TVxDialogCase{"OpenBackup", [] { return TVxDialogFactory::CreateOpenVxBackupFileDialog(nullptr, QString()); },
                      false, true, " Backup Files (*.vktwbak *.vktw *.vkt)", "vktwbak"},
        TVxDialogCase{"SaveDataFile", [] { return TVxDialogFactory::CreateSaveVxFileDialog(nullptr, QString()); },
                      true, true, " Files (*.vktw)", "vktw"},
        TVxDialogCase{"OpenHolidays", [] { return TVxDialogFactory::CreateOpenHolidayFileDialog(nullptr, QString()); },
                      false, true, " Holiday Files (*.vhl)", "vhl"}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(VxDialogFactory, TheDataFileDialogIsTitledNew)
{
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    EXPECT_EQ(TVxDialogFactory::CreateSaveVxFileDialog(nullptr, QString())->windowTitle(),
              TVxRSStore::Sole()->DialogTitleForNewFile());
}

} // namespace VxDialogFactoryTests
