#include "foundation/files/FileUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/KwCreateForm.h"
#include "ui/datafilemgr/QueryOpenReadOnlyFileForm.h"

#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace QueryOpenReadOnlyFileFormTests {

namespace {

class QueryOpenReadOnlyFileFormTest : public BackupRestoreTest
{
protected:
    void SetUp() override
    {
        BackupRestoreTest::SetUp();
        FFile = NewDataFile(QStringLiteral("Book.vktw"), QString());
        TFileUtils::SetFileReadOnly(FFile, true);
        FBytes = Bytes(FFile);
    }

    static QByteArray Bytes(const QString &AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::unique_ptr<TQueryOpenReadOnlyFileForm> NewForm(const QString &AFile)
    {
        return std::unique_ptr<TQueryOpenReadOnlyFileForm>(
            CreateForm<TQueryOpenReadOnlyFileForm>(nullptr, AFile));
    }

    QString FFile;
    QByteArray FBytes;
};

} // namespace

// The first choice makes the file itself writable; merely showing the
// prompt leaves it read-only, and Cancel changes nothing.
TEST_F(QueryOpenReadOnlyFileFormTest, ClearsTheAttributeOfTheFileItself)
{
    {
        std::unique_ptr<TQueryOpenReadOnlyFileForm> form = NewForm(FFile);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Open Read Only File"));
        EXPECT_EQ(form->lblPrompt->text(), Format(TVxRSStore::Sole()->OpenReadOnlyFilePromptFmt(), {FFile}));
        EXPECT_TRUE(form->rbClearReadOnly->isChecked());
        EXPECT_TRUE(form->rbClearReadOnly->isEnabled());
        EXPECT_FALSE(form->edtCopiedFile->isEnabled());
        EXPECT_FALSE(form->btnBrowse->isEnabled());
        EXPECT_TRUE(TFileUtils::IsReadOnlyFile(FFile));
        SaveWindowPicture(form.get(), QStringLiteral("QueryOpenReadOnlyFileForm"));
    }

    TBackupDialogs dialogs;
    dialogs.OnDialog = [](QDialog *ADialog) {
        return ExecAndAnswer(ADialog, [](QDialog *AForm) {
            static_cast<TQueryOpenReadOnlyFileForm *>(AForm)->btnCancel->click();
            return -1;
        });
    };
    QString file = FFile;
    EXPECT_FALSE(TQueryOpenReadOnlyFileForm::Execute(file));
    EXPECT_EQ(file, FFile);
    EXPECT_TRUE(TFileUtils::IsReadOnlyFile(FFile));

    dialogs.OnDialog = [](QDialog *ADialog) {
        return ExecAndAnswer(ADialog, [](QDialog *AForm) {
            static_cast<TQueryOpenReadOnlyFileForm *>(AForm)->btnOk->click();
            return -1;
        });
    };
    ASSERT_TRUE(TQueryOpenReadOnlyFileForm::Execute(file));
    EXPECT_EQ(file, FFile);
    EXPECT_FALSE(TFileUtils::IsReadOnlyFile(FFile));
    EXPECT_EQ(Bytes(FFile), FBytes);
}

// The copy choice asks for a name at once, proposing "Copy of" the file
// beside it; a copy that cannot be made keeps the prompt open; a made copy
// is writable and opened instead, the file itself untouched.
TEST_F(QueryOpenReadOnlyFileFormTest, MakesAWritableCopy)
{
    std::unique_ptr<TQueryOpenReadOnlyFileForm> form = NewForm(FFile);
    TBackupDialogs dialogs;
    form->rbMakeCopy->click();
    ASSERT_EQ(dialogs.FileDialogs, 1);
    EXPECT_EQ(dialogs.FileDialogProposals.first(), FHome + QStringLiteral("Copy of Book.vktw"));
    EXPECT_TRUE(form->edtCopiedFile->text().isEmpty());
    EXPECT_TRUE(form->edtCopiedFile->isEnabled());

    const QString unreachable = FHome + QStringLiteral("missing/Copy.vktw");
    form->edtCopiedFile->setText(unreachable);
    form->btnOk->click();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages.first().startsWith(
        QStringLiteral("Cannot copy file '%1' to '%2'.").arg(FFile, unreachable)));
    EXPECT_NE(form->result(), QDialog::Accepted);

    const QString copy = FHome + QStringLiteral("Writable.vktw");
    form->edtCopiedFile->clear();
    dialogs.Files << copy;
    form->btnOk->click();
    EXPECT_EQ(dialogs.FileDialogs, 2);
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->GetFileToBeOpened(), copy);
    EXPECT_EQ(Bytes(copy), FBytes);
    EXPECT_FALSE(TFileUtils::IsReadOnlyFile(copy));
    EXPECT_TRUE(TFileUtils::IsReadOnlyFile(FFile));
}

// A file whose attribute cannot be cleared (a read-only file system) offers
// only the copy.
TEST_F(QueryOpenReadOnlyFileFormTest, OffersOnlyTheCopyWhenTheAttributeStays)
{
    const QString fixed = QStringLiteral("/proc/self/status");
    if (!TFileUtils::IsReadOnlyFile(fixed))
        GTEST_SKIP() << "no read-only file whose attribute cannot be cleared";
    TBackupDialogs dialogs;
    std::unique_ptr<TQueryOpenReadOnlyFileForm> form = NewForm(fixed);
    EXPECT_TRUE(form->rbMakeCopy->isChecked());
    EXPECT_FALSE(form->rbClearReadOnly->isEnabled());
    EXPECT_TRUE(form->edtCopiedFile->isEnabled());
    EXPECT_TRUE(TFileUtils::IsReadOnlyFile(fixed));
}

} // namespace QueryOpenReadOnlyFileFormTests
