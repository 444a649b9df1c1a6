// Access files as the older versions left them -- hand-made Jet 4 files
// protected by a database password -- opened by the data-file manager: the
// password is asked for and proved by the file's header, and the file is
// converted step by step into the current format beside it. The original
// stays as it was; nothing of the steps between stays behind.
#include "foundation/crypto/KwEncryption.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "platform/core/Format.h"
#include "tests/converters/AccessShapesTestSupport.h"
#include "tests/support/jet/JetFileWriter.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QFileInfo>

namespace AccessJetConversionTest
{
using namespace AccessShapesTestSupport;

constexpr int CSeed = 1459;  // the Access formats' scrambler seed

class AccessJetConversion : public AccessShapedConversion
{
protected:
    void SetUp() override
    {
        AccessShapedConversion::SetUp();
        RegisterDataFileLayer();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        FUiLayer = std::make_unique<TScopedUiLayer>();
        FMgr = std::make_unique<TVxDBFileMgr>(nullptr);
    }
    void TearDown() override
    {
        FMgr.reset();
        TVxDBFileBase::FreeSole();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        FUiLayer.reset();
    }

    // A contact, an event and a password record whose secret the record
    // column keeps (as both formats did before the password sets).
    static void Rows(TAdoWorkingCopy *C)
    {
        InsertKnown(C, "T_Contact", {{"C_ID", 1}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                     {"C_DeletedFlag", 0}, {"C_AttachmentFlag", 0}, {"C_PhotoFlag", 0},
                                     {"C_Priority", 2}, {"C_FullName", "Ann Example"}, {"C_FullNameOrder", 0},
                                     {"C_TitleOrder", 0}, {"C_Gender", 0}, {"C_BirthdayCalendarID", 7},
                                     {"C_RemindBirthday", 0}, {"C_AnniversaryCalendarID", 7},
                                     {"C_RemindAnniversary", 0}, {"C_MailingAddressType", 0}});
        InsertKnown(C, "T_Event", {{"C_ID", 1}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                   {"C_DeletedFlag", 0}, {"C_AttachmentFlag", 0}, {"C_HasSpecialItem", 0},
                                   {"C_AnniversaryType", 0}, {"C_LabelID", 3}, {"C_Color", 1},
                                   {"C_Content", "Lunch with Ann"}, {"C_StartTime", 45000.5},
                                   {"C_EndTime", 45000.6}, {"C_WholeDayFlag", 0}, {"C_Priority", 1},
                                   {"C_RemindType", 0}, {"C_RecurrencePattern", 0}, {"C_CalendarID", 7},
                                   {"C_Workdays", 0}, {"C_FirstDayOfWeek", 0}, {"C_ConsiderDST", 0}});
        InsertKnown(C, "T_Password", {{"C_ID", 4}, {"C_CreationTime", 45000.0}, {"C_LastModificationTime", 45000.0},
                                      {"C_DeletedFlag", 0}, {"C_AttachmentFlag", 0}, {"C_Priority", 2},
                                      {"C_Title", "Bank"},
                                      {"C_Password", TkwEncryption::Encode(QStringLiteral("pin 1234"), CSeed)}});
    }

    // A second-format file of revision 1: no stored password check nor
    // password sets, the record secrets in their columns, and none of the
    // columns of the later revisions.
    void FillSecondFormatRevisionOne(TAdoWorkingCopy *ACopy)
    {
        FillSource(ACopy, &Rows);
        ACopy->Execute(QStringLiteral("DROP TABLE T_FileOptions"));
        ACopy->Execute(QStringLiteral("CREATE TABLE T_FileOptions (C_ID INT, C_GeneralFileOptions MEMO, "
                                      "C_CalendarTaskPaneGridViewSetting MEMO)"));
        ACopy->Insert(QStringLiteral("T_FileOptions"), {{"C_ID", 1}});
        for (const auto &[table, column] :
             {std::pair{"T_Diary", "C_ContentPlainText"}, std::pair{"T_Note", "C_ContentPlainText"},
              std::pair{"T_Task", "C_RecurrenceRemindType"}, std::pair{"T_Event", "C_LastDismissedScheduledTime"}})
            if (HasColumn(ACopy, QString::fromLatin1(table), QString::fromLatin1(column)))
                ACopy->Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(table), QLatin1String(column)));
        ACopy->Execute(QStringLiteral("UPDATE T_Common SET C_RevisionVer = 1"));
    }

    static QByteArray BytesOf(const QString &AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opens AFile through the manager, the user answering every log-in with
    // a wrong password first and then the right one; checks what arrived in
    // the current format's file beside it.
    void OpenConverted(const QString &AFile)
    {
        const QByteArray original = BytesOf(AFile);
        TBackupDialogs dialogs;
        dialogs.Passwords << QStringLiteral("wrong");
        for (int i = 0; i < 8; ++i)
            dialogs.Passwords << CPassword;
        ASSERT_TRUE(FMgr->Open(AFile)) << dialogs.Messages.join(u'\n').toStdString();
        ASSERT_FALSE(dialogs.LoginPrompts.isEmpty());
        EXPECT_EQ(dialogs.LoginPrompts.first(),
                  Format(TVxRSStore::Sole()->InputPasswordPromptFmt(), {QFileInfo(AFile).fileName()}));
        EXPECT_EQ(dialogs.RefusedPasswords, 1);
        // One dialog runs the converters of all steps.
        EXPECT_EQ(dialogs.UpgradeDialogs, 1);

        TVxDBFileBase *sole = TVxDBFileBase::Sole();
        const QString converted = FDir + u'/' + QFileInfo(AFile).completeBaseName() + QStringLiteral(".vktw");
        EXPECT_EQ(sole->FilePathName(), converted);
        EXPECT_EQ(sole->Password(), CPassword);
        TkwConnectionBase *c = sole->Conn();
        EXPECT_EQ(Text(c, "SELECT C_FullName FROM T_Contact WHERE C_ID = 1"), QStringLiteral("Ann Example"));
        EXPECT_EQ(Text(c, "SELECT C_Subject FROM T_Event WHERE C_ID = 1"), QStringLiteral("Lunch with Ann"));
        QString secret;
        EXPECT_TRUE(TPasswordDataSetConverter::TryDecryptText(Text(c, "SELECT C_Password FROM T_Password WHERE C_ID = 4"),
                                                              CPassword, true, secret));
        EXPECT_EQ(secret, QStringLiteral("pin 1234"));
        sole->Close(nullptr, false, false);

        EXPECT_EQ(BytesOf(AFile), original);
        // Only the original and the converted file stay: the numbered files
        // of the steps between are gone.
        QStringList left = QDir(FDir).entryList({QFileInfo(AFile).completeBaseName() + QStringLiteral("*")},
                                                QDir::Files);
        left.sort();
        QStringList expected{QFileInfo(AFile).fileName(), QFileInfo(converted).fileName()};
        expected.sort();
        EXPECT_EQ(left, expected);
    }

    std::unique_ptr<TScopedUiLayer> FUiLayer;
    std::unique_ptr<TVxDBFileMgr> FMgr;
};

// A file of the first format goes through all three steps: into the second
// format's shape, into the previous Firebird format, into the current one.
TEST_F(AccessJetConversion, AFirstFormatFileConvertsWhenItsHeaderAcceptsThePassword)
{
    TAdoWorkingCopy copy;
    FillFirstFormatSource(&copy, &Rows);
    const QString file = FDir + QStringLiteral("/Old.vxf");
    TJetFileWriter::WriteWorkingCopy(file, copy, TJetHeader::jgJet4, QStringLiteral("vbqm") + CPassword);
    OpenConverted(file);
}

// A file of the second format below revision 2 keeps no check value: its
// header proves the password, its revisions are brought up in the working
// copy, and it converts in two steps.
TEST_F(AccessJetConversion, AnOlderSecondFormatFileConvertsWhenItsHeaderAcceptsThePassword)
{
    TAdoWorkingCopy copy;
    FillSecondFormatRevisionOne(&copy);
    const QString file = FDir + QStringLiteral("/Book.vkt");
    TJetFileWriter::WriteWorkingCopy(file, copy, TJetHeader::jgJet4, TVx2AccessDBFile().GetRealPassword(CPassword));
    OpenConverted(file);
}
} // namespace AccessJetConversionTest
