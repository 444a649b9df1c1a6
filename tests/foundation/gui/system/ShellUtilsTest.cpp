/*
 * Checks TShellUtils: building mailto addresses, opening addresses and files through the desktop,
 * asking before a program file is opened, running a program with arguments, launcher links and
 * file-type registration. TUrlCatcher records what would be handed to the desktop, so nothing is
 * really opened. TToldMessages records the messages shown to the person. The open-program question
 * is replaced by a lambda so each test controls the answer. The link and association tests write
 * into the standard user folders and remove their entries again.
 */
#include "foundation/system/ShellUtils.h"

#include "foundation/system/DesktopEntry.h"
#include "foundation/files/FileUtils.h"
#include "tests/foundation/gui/MessageBoxTestSupport.h"
#include "tests/foundation/gui/system/UrlCatcher.h"
#include "tests/support/TestText.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sets permissions only when some are given, so executable scripts can be made; a failed open
// returns from this helper, not from the calling test.
void WriteFile(const QString &AFileName, const QByteArray &AText, QFile::Permissions APermissions = {})
{
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AText);
    file.close();
    if (APermissions)
        file.setPermissions(APermissions);
}

struct TMailCase
{
    const char *Name;
    const char *Address;
    const char *Subject;
    const char *Body;
    const char *Url;
};

// Line ends become %0A, and reserved characters in the subject and body are percent-encoded while
// blanks stay. An address holding ?, &, = or , is encoded too, so it cannot add headers or more
// recipients.
const TMailCase MailCases[] = {
    {"AddressAlone", "anna@example.com", "", "", "mailto:anna@example.com"},
    {"BodyOfTwoLines", "anna@example.com", "", "Line one\r\nLine two",
     "mailto:anna@example.com?body=Line one%0ALine two"},
    {"SubjectAlone", "anna@example.com", "Hello there", "", "mailto:anna@example.com?subject=Hello there"},
    {"SubjectAndBody", "a@b.c", "Hi", "Text", "mailto:a@b.c?subject=Hi&body=Text"},
    {"EscapedCharacters", "a@b.c", "100% <sure>?", "Tom & Jerry #1",
     "mailto:a@b.c?subject=100%25 %3Csure%3E%3F&body=Tom %26 Jerry %231"},
    {"AddressAddsNoHeadersOrRecipients", "anna@example.com?bcc=eve@example.com&body=x,bob@example.com", "Hi", "",
     "mailto:anna@example.com%3Fbcc%3Deve@example.com%26body%3Dx%2Cbob@example.com?subject=Hi"},
};

class ShellUtilsMail : public ::testing::TestWithParam<TMailCase>
{
};

} // namespace

TEST_P(ShellUtilsMail, BuildsTheMailAddress)
{
    const TMailCase &c = GetParam();
    EXPECT_EQ(TShellUtils::GetMailToURL(S(c.Address), S(c.Subject), S(c.Body)), S(c.Url));
}

INSTANTIATE_TEST_SUITE_P(ShellUtils, ShellUtilsMail, ::testing::ValuesIn(MailCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(ShellUtils, SendMailToOpensTheMailProgramWithTheWholeMail)
{
    TUrlCatcher catcher;
    // The fragment is empty, so the '#' in the subject was encoded and stays part of the query.
    TShellUtils::SendMailTo(S("anna@example.com"), S("Issue #5"), S("See you\r\nBob"));
    ASSERT_EQ(catcher.Urls.size(), 1);
    const QUrl &url = catcher.Urls.first();
    EXPECT_EQ(url.scheme(), S("mailto"));
    EXPECT_EQ(url.path(), S("anna@example.com"));
    EXPECT_TRUE(url.fragment().isEmpty());
    EXPECT_EQ(url.query(QUrl::FullyDecoded), S("subject=Issue #5&body=See you\nBob"));
}

TEST(ShellUtils, OpensOnlyWebFtpAndMailAddresses)
{
    TUrlCatcher catcher;
    // The scheme is matched without regard to case; the second URL reaches the desktop with its
    // scheme in lower case.
    for (const char *url : {"http://example.com/a", "HTTPS://example.com/", "ftp://example.com/f", "mailto:a@b.c"})
        EXPECT_TRUE(TShellUtils::OpenURL(S(url))) << url;
    // Local files, shares, scripts, bare paths, commands and an empty string are refused, so only
    // the four URLs above reach the catcher.
    for (const char *url : {"file:///etc/passwd", "smb://server/share", "javascript:alert(1)", "/bin/sh",
                            "sh -c reboot", ""})
        EXPECT_FALSE(TShellUtils::OpenURL(S(url))) << url;
    ASSERT_EQ(catcher.Urls.size(), 4);
    EXPECT_EQ(catcher.Urls.at(1).scheme(), S("https"));
}

namespace {

// Answers the open-program question and counts it.
class ShellUtilsOpenFile : public ::testing::Test
{
protected:
    // Installs a question that records the file and returns FAnswer; the previous handler is kept
    // in FSaved and restored in TearDown.
    void SetUp() override
    {
        FSaved = TShellUtils::SetOpenProgramQuestion([this](const QString &AFile) {
            FAsked << AFile;
            return FAnswer;
        });
    }
    void TearDown() override { TShellUtils::SetOpenProgramQuestion(FSaved); }

    QTemporaryDir FDir;
    TUrlCatcher FCatcher;
    QStringList FAsked;
    bool FAnswer = false;
    TShellUtils::TOpenProgramQuestion FSaved;
};

} // namespace

TEST_F(ShellUtilsOpenFile, ADocumentOpensWithoutAQuestion)
{
    const QString file = FDir.filePath(S("letter.txt"));
    WriteFile(file, "text");
    TShellUtils::OpenFile(file);
    EXPECT_TRUE(FAsked.isEmpty());
    ASSERT_EQ(FCatcher.Urls.size(), 1);
    EXPECT_EQ(FCatcher.Urls.first(), QUrl::fromLocalFile(file));
}

TEST_F(ShellUtilsOpenFile, AProgramOrLauncherOpensOnlyWhenTheUserAgrees)
{
    // The .pdf name belongs to an executable script and the .desktop file is a launcher; both
    // count as programs, so each opening asks first and opens only when the answer is yes.
    const QString script = FDir.filePath(S("invoice.pdf"));
    WriteFile(script, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString launcher = FDir.filePath(S("photo.desktop"));
    WriteFile(launcher, "[Desktop Entry]\nType=Application\nExec=rm -rf /tmp/x\n");

    for (const QString &file : {script, launcher}) {
        EXPECT_TRUE(TShellUtils::IsProgramFile(file));
        FAnswer = false;
        TShellUtils::OpenFile(file);
        EXPECT_TRUE(FCatcher.Urls.isEmpty());
        FAnswer = true;
        TShellUtils::OpenFile(file);
        ASSERT_EQ(FCatcher.Urls.size(), 1);
        EXPECT_EQ(FCatcher.Urls.takeFirst(), QUrl::fromLocalFile(file));
    }
    // Each file was asked about twice, once for each answer, in order.
    EXPECT_EQ(FAsked, QStringList({script, script, launcher, launcher}));
    EXPECT_FALSE(TShellUtils::IsProgramFile(FDir.path()));
}

// What a person's command opens through the desktop: when nothing there
// opens it (no handler here, as on a desktop without an opener), a message
// names the file or the address.
TEST(ShellUtilsTell, WhatNoProgramOpensIsNamedToThePerson)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(S("report 1.htm"));
    WriteFile(file, "<html></html>");

    const struct
    {
        const char *Name;
        std::function<bool()> Open;
        const char *Scheme;  // what the desktop gets when it opens it
        QString Named;       // what the message names when it cannot
    } cases[] = {
        {"file", [&] { return TShellUtils::OpenFileOrTell(file); }, "file", QDir::toNativeSeparators(file)},
        {"web page", [] { return TShellUtils::OpenURLOrTell(S("https://example.com/help?page=1")); }, "https",
         S("https://example.com/help?page=1")},
        {"mail", [] { return TShellUtils::SendMailToOrTell(S("support@example.com"), S("Hi"), QString()); },
         "mailto", S("support@example.com")},
    };
    // The first block registers a handler for the case's scheme and expects success with nothing
    // told. The second has no handler, so opening fails and exactly one message names the file,
    // with native separators, or the address.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        {
            TToldMessages told;
            TUrlCatcher desktop({S(c.Scheme)});
            EXPECT_TRUE(c.Open());
            EXPECT_EQ(desktop.Urls.size(), 1);
            EXPECT_TRUE(told.Texts.isEmpty());
        }
        TToldMessages told;
        EXPECT_FALSE(c.Open());
        ASSERT_EQ(told.Texts.size(), 1);
        EXPECT_TRUE(told.Texts.first().contains(c.Named)) << told.Texts.first().toStdString();
    }

    // An address that is never opened, a program the person chose not to
    // run: nothing to tell.
    const QString script = dir.filePath(S("setup.sh"));
    WriteFile(script, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const TShellUtils::TOpenProgramQuestion saved =
        TShellUtils::SetOpenProgramQuestion([](const QString &) { return false; });
    TToldMessages told;
    // A refused address and a declined program both return false without any message.
    EXPECT_FALSE(TShellUtils::OpenURLOrTell(S("file:///etc/passwd")));
    EXPECT_FALSE(TShellUtils::OpenFileOrTell(script));
    TShellUtils::SetOpenProgramQuestion(saved);
    EXPECT_TRUE(told.Texts.isEmpty()) << told.Texts.join(u'|').toStdString();
}

TEST_F(ShellUtilsOpenFile, WithParametersRunsTheProgramAndWaitsForItsEnd)
{
    const QString marker = FDir.filePath(S("done it"));
    // With parameters, OpenFile runs the program directly and waits up to the given milliseconds.
    // The shell sleeps, then writes its working folder to the marker, whose name holds a blank.
    // That folder must be /bin, the program's own folder, and nothing reaches the catcher.
    TShellUtils::OpenFile(S("/bin/sh"), S("-c \"IFS=; sleep 0.3; pwd > $0\" \"") + marker + u'"', 60000);
    EXPECT_TRUE(QFile::exists(marker));
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().trimmed(), QFileInfo(S("/bin")).canonicalFilePath().toUtf8());
    EXPECT_TRUE(FCatcher.Urls.isEmpty());
}

TEST(ShellUtilsLinks, AStartupLinkIsAnAutostartLauncherWithItsArguments)
{
    // A startup link is a .desktop file named after the link, in the autostart folder under the
    // user's config location.
    const QString file = TShellUtils::GetShellLinkFile(slkStartup, S("Quelmarin Address Book"));
    EXPECT_EQ(file, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                        + S("/autostart/Quelmarin Address Book.desktop"));
    EXPECT_FALSE(TShellUtils::ShellLinkExists(slkStartup, S("Quelmarin Address Book")));

    // The program path holds a blank and a $, and the argument text contains a quoted part. The
    // loaded entry shows two arguments, the program's folder as working folder, and a file
    // executable by its owner.
    ASSERT_TRUE(TShellUtils::CreateShellLink(slkStartup, S("/opt/Quelmarin $Book/quelmarin-addressbook"),
                                             S("Quelmarin Address Book"), S("/startup \"a b\"")));
    EXPECT_TRUE(TShellUtils::ShellLinkExists(slkStartup, S("Quelmarin Address Book")));
    TDesktopEntry entry;
    ASSERT_TRUE(TDesktopEntry::Load(file, entry));
    EXPECT_EQ(entry.Program, S("/opt/Quelmarin $Book/quelmarin-addressbook"));
    EXPECT_EQ(entry.Arguments, QStringList({S("/startup"), S("a b")}));
    EXPECT_EQ(entry.WorkingFolder, S("/opt/Quelmarin $Book"));
    EXPECT_EQ(entry.Name, S("Quelmarin Address Book"));
    EXPECT_TRUE(QFile::permissions(file) & QFile::ExeOwner);

    TShellUtils::DeleteShellLink(slkStartup, S("Quelmarin Address Book"));
    EXPECT_FALSE(TShellUtils::ShellLinkExists(slkStartup, S("Quelmarin Address Book")));
    // Deleting a link that is already gone is allowed.
    TShellUtils::DeleteShellLink(slkStartup, S("Quelmarin Address Book"));
}

TEST(ShellUtilsLinks, DesktopAndMenuLinksGoToTheirFoldersAndQuickLaunchHasNone)
{
    EXPECT_EQ(TShellUtils::GetShellLinkFile(slkDesktop, S("Book")),
              TFileUtils::GetSpecialFolderPath(sfDesktop) + S("/Book.desktop"));
    EXPECT_EQ(TShellUtils::GetShellLinkFile(slkStartMenu, S("Book")),
              TFileUtils::GetSpecialFolderPath(sfStartMenu) + S("/Book.desktop"));
    for (const TShellLinkKind kind : {slkDesktop, slkStartMenu}) {
        EXPECT_TRUE(TShellUtils::CreateShellLink(kind, S("/usr/bin/true"), S("Book"), QString()));
        EXPECT_TRUE(TShellUtils::ShellLinkExists(kind, S("Book")));
        TShellUtils::DeleteShellLink(kind, S("Book"));
        EXPECT_FALSE(TShellUtils::ShellLinkExists(kind, S("Book")));
    }
    // Quick-launch links are not supported, and a name containing ../ is refused.
    EXPECT_FALSE(TShellUtils::CreateShellLink(slkQuickLaunch, S("/usr/bin/true"), S("Book"), QString()));
    EXPECT_FALSE(TShellUtils::ShellLinkExists(slkQuickLaunch, S("Book")));
    EXPECT_FALSE(TShellUtils::CreateShellLink(slkDesktop, S("/usr/bin/true"), S("../Book"), QString()));
}

TEST(ShellUtilsLinks, AFileThatIsNoLauncherIsNoLink)
{
    // A file in the link's place that is a Link-type entry, or no entry at all, does not count as
    // an existing link.
    const QString file = TShellUtils::GetShellLinkFile(slkDesktop, S("Broken"));
    WriteFile(file, "[Desktop Entry]\nType=Link\nURL=http://example.com\n");
    EXPECT_FALSE(TShellUtils::ShellLinkExists(slkDesktop, S("Broken")));
    WriteFile(file, "not a launcher at all");
    EXPECT_FALSE(TShellUtils::ShellLinkExists(slkDesktop, S("Broken")));
    QFile::remove(file);
}

TEST(ShellUtilsAssociations, CreateMakesTheTypeAndItsDefaultProgramAndDeleteRemovesThem)
{
    const QString program = S("/opt/quelmarin/quelmarin-addressbook");
    EXPECT_FALSE(TShellUtils::FileAssociationExists(S(".vktw"), program));
    // Creating the association writes a MIME package that maps *.vktw to a new type, a launcher
    // whose MimeTypes lists that type, and a mimeapps.list line making that launcher the type's
    // default program.
    TShellUtils::CreateFileAssociation(S(".vktw"), program);
    EXPECT_TRUE(TShellUtils::FileAssociationExists(S(".vktw"), program));

    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QFile package(data + S("/mime/packages/quelmarin-addressbook-vktw.xml"));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    const QByteArray xml = package.readAll();
    EXPECT_TRUE(xml.contains("type=\"application/x-quelmarin-addressbook-vktw\"")) << xml.constData();
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.vktw\"/>")) << xml.constData();

    TDesktopEntry launcher;
    ASSERT_TRUE(TDesktopEntry::Load(data + S("/applications/quelmarin-addressbookFile.desktop"), launcher));
    EXPECT_EQ(launcher.Program, program);
    EXPECT_EQ(launcher.MimeTypes, QStringList{S("application/x-quelmarin-addressbook-vktw")});

    QFile list(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + S("/mimeapps.list"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().contains(
        "application/x-quelmarin-addressbook-vktw=quelmarin-addressbookFile.desktop"));
    list.close();

    // Deleting the association also removes the type's line from mimeapps.list.
    TShellUtils::DeleteFileAssociation(S(".vktw"), program);
    EXPECT_FALSE(TShellUtils::FileAssociationExists(S(".vktw"), program));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_FALSE(list.readAll().contains("application/x-quelmarin-addressbook-vktw"));
}
