/*
 * Checks that registering the store's data-file options routes two things through the program's
 * options object: the data-file layer's option reads and the password generator's load and save.
 * It also checks that unregistering cuts both links. Each test starts from a fresh options object
 * and registers; tear-down unregisters, frees the object and deletes its file.
 */
#include "datafile/options/StoreDataFileOptions.h"

#include "datafile/services/RecordEditingServices.h"
#include "foundation/options/KwPasswordGeneratorOptions.h"
#include "foundation/options/Options.h"
#include "platform/core/Sole.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

class StoreDataFileOptionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Frees any options object left by an earlier test, so each test works on a new one.
        TSole<TOptions>::Free();
        TStoreDataFileOptions::Register();
    }
    void TearDown() override
    {
        TStoreDataFileOptions::Unregister();
        // The name is read while the object still exists, then the object is freed and its file
        // deleted.
        const QString file = TOptions::Sole()->FileName();
        TSole<TOptions>::Free();
        QFile::remove(file);
    }
};

} // namespace

TEST_F(StoreDataFileOptionsTest, ClosingAFileReadsTheStoresOptions)
{
    // Defaults before any change: auto-backup on, encryption confirmation off.
    EXPECT_TRUE(TVxDBFileBase::Options().GetAutoBackup());
    EXPECT_FALSE(TVxDBFileBase::Options().GetEncryptFileConfirmation());
    TOptions::Sole()->SetAutoBackup(false);
    TOptions::Sole()->SetEncryptFileConfirmation(true);
    // Reads follow the store's options as soon as they change.
    EXPECT_FALSE(TVxDBFileBase::Options().GetAutoBackup());
    EXPECT_TRUE(TVxDBFileBase::Options().GetEncryptFileConfirmation());

    TStoreDataFileOptions::Unregister();
    // Once unregistered, the layer no longer sees the store's false and reads true again.
    EXPECT_TRUE(TVxDBFileBase::Options().GetAutoBackup());
}

TEST_F(StoreDataFileOptionsTest, ThePasswordGeneratorLoadsAndSavesThroughTheStore)
{
    ASSERT_TRUE(PasswordGeneratorOptionsLoadProc().Proc);
    EXPECT_EQ(PasswordGeneratorOptionsLoadProc().OptionsObject, TOptions::Sole());
    TkwPasswordGeneratorOptions options;
    options.PasswordLength = 20;
    options.ExcludeSimilarCharacters = false;
    // Saves through the registered procedure, then loads into a new object for comparison.
    PasswordGeneratorOptionsSaveProc().Proc(options);
    TkwPasswordGeneratorOptions loaded;
    PasswordGeneratorOptionsLoadProc().Proc(loaded);
    EXPECT_EQ(loaded, options);
    // Stored as text under the PasswordGenerator section of the program options.
    EXPECT_EQ(TOptions::Sole()->ReadString(QStringLiteral("PasswordGenerator"), QStringLiteral("PasswordLength"),
                                           QString()),
              QStringLiteral("20"));

    TStoreDataFileOptions::Unregister();
    // Unregistering clears the procedures and their options object; TearDown unregisters again
    // after this, so a repeated call is expected to be harmless.
    EXPECT_FALSE(PasswordGeneratorOptionsLoadProc().Proc);
    EXPECT_EQ(PasswordGeneratorOptionsSaveProc().OptionsObject, nullptr);
}
