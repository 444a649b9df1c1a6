// The Help menu's commands that leave the program for the desktop's mail
// program or web browser: on a desktop without one, the person is told so,
// with the address to write to.
#include "foundation/Local.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "tests/foundation/gui/MessageBoxTestSupport.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace MainFormHelpCommandsTest {

// The mail program of the desktop while it lives: keeps what it is given.
class TMailProgram : public QObject
{
    Q_OBJECT

public:
    TMailProgram() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "Open"); }
    ~TMailProgram() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }

    QList<QUrl> Urls;

public slots:
    void Open(const QUrl &AUrl) { Urls << AUrl; }
};

} // namespace MainFormHelpCommandsTest

using namespace MainFormHelpCommandsTest;

TEST_F(MainFormTest, ContactUsWithoutAMailProgramNamesTheAddressToWriteTo)
{
    TTestNavigators navigators;
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    TBarAction *contactUs = main->alMain->ActionByName(QStringLiteral("actHelpSendEmailToAuthor"));
    ASSERT_NE(contactUs, nullptr);
    const QString address = TLocal::Sole()->SupportEmail();
    ASSERT_FALSE(address.isEmpty());

    // A mail program there: it gets the address, nothing is said.
    {
        TToldMessages told;
        TMailProgram mail;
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

#include "MainFormHelpCommandsTest.moc"
