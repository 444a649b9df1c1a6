/*
 * Tests the attachment options against a new data file that RecordsFileFixture makes for each
 * test. The first test checks that GetAttachmentOptions returns the sole TVxAttachmentOptions and
 * reads its defaults and attachment folder. It then checks that a view-style change is seen at
 * once but reaches T_FileOptions only through Save. The second test saves an attachment and writes
 * it back to a file, checking the bytes and the exceptions for a wrong key and an unwritable
 * target.
 */
#include "foundation/attachments/KwAttachmentOptions.h"
#include "platform/core/Exception.h"
#include "records/attachments/Attachment.h"
#include "records/users/FileOptions.h"
#include "records/attachments/VxAttachmentOptions.h"
#include "tests/records/RecordsFileFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

using VxAttachmentOptionsTest = RecordsFileFixture;

TEST_F(VxAttachmentOptionsTest, TheComponentsReachTheOpenFilesSettings)
{
    IkwAttachmentOptions *options = GetAttachmentOptions();
    ASSERT_EQ(options, TVxAttachmentOptions::Sole());
    // The folder is the data file's name plus ".attach/", trailing slash included.
    EXPECT_EQ(options->GetAttachFilePath(), FFile + QStringLiteral(".attach/"));
    EXPECT_TRUE(QDir(options->GetAttachFilePath()).exists());
    EXPECT_TRUE(options->GetAutoCopyAttachFiles());
    EXPECT_TRUE(options->GetAutoCopyAttachFilesBaseOnSize());
    EXPECT_EQ(options->GetNotAutoCopyAttachFileWhenGreaterThanMB(), 20);
    EXPECT_EQ(options->GetAttachmentViewStyle(), vsIcon);

    // The view style: seen at once, stored only when the settings are saved.
    options->SetAttachmentViewStyle(vsReport);
    EXPECT_EQ(TFileOptions::Sole()->GeneralFileOptionsObj()->AttachmentViewStyle(), vsReport);
    // The column is still null until the file options are saved.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_GeneralFileOptions FROM T_FileOptions")).isNull());
    ASSERT_TRUE(TFileOptions::Sole()->Save());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_GeneralFileOptions FROM T_FileOptions"))
                    .toString()
                    .contains(QStringLiteral("AttachmentViewStyle=\"3\"")));
}

TEST_F(VxAttachmentOptionsTest, AnAttachmentIsSavedWithExactlyItsStoredBytes)
{
    QByteArray data;
    // Because i * 7 cycles through all 256 byte values, zero included, every 256 steps, any
    // dropped or altered byte shows in the comparison.
    for (int i = 0; i < 200000; ++i)
        data.append(static_cast<char>(i * 7));
    auto attachment = TDomainObject::New<TAttachment>();
    attachment->SetInfoTypeID(1);
    attachment->SetInfoID(1);
    attachment->DataField()->SetAsBytes(data);
    attachment->Save();
    // The key is read after Save; key + 1 is expected to name no attachment, so writing it throws.
    const int key = attachment->GetKey();
    const QString target = QDir(TTestEnvironment::HomeDir()).filePath(QStringLiteral("saved.bin"));
    TVxAttachmentOptions::Sole()->SaveAttachmentToFile(key, target);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), data);
    saved.close();

    EXPECT_THROW(TVxAttachmentOptions::Sole()->SaveAttachmentToFile(key + 1, target), Exception);
    // A target in a directory that does not exist throws as well.
    EXPECT_THROW(TVxAttachmentOptions::Sole()->SaveAttachmentToFile(key, QStringLiteral("/nonexistent/dir/x.bin")),
                 Exception);
}

} // namespace
