// The Help menu's commands that leave the program for the desktop's mail
// program, web browser or help viewer: on a desktop without one, the person
// is told so, with the address to write to or the page to open by hand.
#include "foundation/app/AppInfo.h"
#include "foundation/app/Local.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "tests/foundation/gui/MessageBoxTestSupport.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace MainFormHelpCommandsTest {

// The desktop's program for the addresses of one scheme while it lives:
// keeps what it is given.
class TDesktopProgram : public QObject
{
    Q_OBJECT

public:
    explicit TDesktopProgram(const QString &AScheme)
        : FScheme(AScheme)
    {
        QDesktopServices::setUrlHandler(FScheme, this, "Open");
    }
    ~TDesktopProgram() override { QDesktopServices::unsetUrlHandler(FScheme); }

    QList<QUrl> Urls;

public slots:
    void Open(const QUrl &AUrl) { Urls << AUrl; }

private:
    QString FScheme;
};

// The main window on the open file, for one command of its Help menu.
class HelpMenuTest : public MainFormTest
{
protected:
    TBarAction *ShownCommand(const char *AName)
    {
        OpenFile();
        TMainForm *main = NewMainForm();
        main->AfterOpenFile();
        return main->alMain->ActionByName(QLatin1String(AName));
    }

    TTestNavigators FNavigators;
};

} // namespace MainFormHelpCommandsTest

using namespace MainFormHelpCommandsTest;

TEST_F(HelpMenuTest, ContactUsWithoutAMailProgramNamesTheAddressToWriteTo)
{
    TBarAction *contactUs = ShownCommand("actHelpSendEmailToAuthor");
    ASSERT_NE(contactUs, nullptr);
    const QString address = TLocal::Sole()->SupportEmail();
    ASSERT_FALSE(address.isEmpty());

    // A mail program there: it gets the address, nothing is said.
    {
        TToldMessages told;
        TDesktopProgram mail(QStringLiteral("mailto"));
        contactUs->trigger();
        ASSERT_EQ(mail.Urls.size(), 1);
        EXPECT_EQ(mail.Urls.first().path(), address);
        EXPECT_TRUE(told.Texts.isEmpty());
    }
    // None: the person learns where to write.
    TToldMessages told;
    contactUs->trigger();
    ASSERT_EQ(told.Texts.size(), 1);
    EXPECT_TRUE(told.Texts.first().contains(address)) << told.Texts.first().toStdString();
}

TEST_F(HelpMenuTest, HelpThatIsMissingOrThatTheDesktopCannotOpenIsExplained)
{
    // A program folder of the test's own, where the help pages go.
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    TAppInfo::OverrideExePath(program.path());
    const auto restore = qScopeGuard([] { TAppInfo::OverrideExePath(QString()); });
    TBarAction *help = ShownCommand("actHelpContents");
    ASSERT_NE(help, nullptr);

    // No help pages: the person learns that none are installed.
    {
        TToldMessages told;
        help->trigger();
        EXPECT_EQ(told.Texts, QStringList{TVxRSStore::Sole()->HelpNotInstalled()});
    }

    const QString folder = TAppInfo::HelpFile();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString page = folder + QStringLiteral("index.htm");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The pages, and a desktop that opens them: the page opens, nothing is said.
    {
        TToldMessages told;
        TDesktopProgram viewer(QStringLiteral("file"));
        help->trigger();
        ASSERT_EQ(viewer.Urls.size(), 1);
        EXPECT_EQ(viewer.Urls.first(), QUrl::fromLocalFile(page));
        EXPECT_TRUE(told.Texts.isEmpty());
    }
    // A desktop that cannot open them: the help is there, and the person is
    // told which page to open by hand.
    TToldMessages told;
    help->trigger();
    ASSERT_EQ(told.Texts.size(), 1);
    EXPECT_NE(told.Texts.first(), TVxRSStore::Sole()->HelpNotInstalled());
    EXPECT_TRUE(told.Texts.first().contains(QDir::toNativeSeparators(page))) << told.Texts.first().toStdString();
}

#include "MainFormHelpCommandsTest.moc"
