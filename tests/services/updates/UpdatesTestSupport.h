#pragma once

#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/options/Options.h"
#include "foundation/options/QMOptions.h"
#include "platform/core/Sole.h"
#include "services/updates/InstStatManager.h"
#include "services/updates/KwAppUsedInfo.h"
#include "tests/foundation/AppFoldersTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

// Records the texts of the message boxes the program shows and answers each
// at once with OK.
class TUpdatesMessages : public IkwDialogPresenter
{
public:
    TUpdatesMessages() { TkwDialogPresenter::Install(this); }
    ~TUpdatesMessages() override { TkwDialogPresenter::Install(nullptr); }
    TUpdatesMessages(const TUpdatesMessages &) = delete;
    TUpdatesMessages &operator=(const TUpdatesMessages &) = delete;

    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Texts.append(box->text());
            return QMessageBox::Ok;
        }
        if (auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message")))
            Texts.append(label->text());
        else
            Texts.append(ADialog->objectName());
        return QDialog::Accepted;
    }

    QStringList Texts;
};

// Takes the web addresses the program opens (http, https and ftp) instead of
// the desktop's browser.
class TOpenedUrls : public QObject
{
    Q_OBJECT

public:
    TOpenedUrls()
    {
        for (const char *scheme : {"http", "https", "ftp"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    ~TOpenedUrls() override
    {
        for (const char *scheme : {"http", "https", "ftp"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    QStringList Urls;

public slots:
    void Open(const QUrl &AUrl) { Urls.append(AUrl.toString()); }
};

// A temporary program folder and home, the options over them, a fixed
// today and build, and the loopback server for the product site.
class UpdatesTest : public AppFoldersTest
{
protected:
    void SetUp() override
    {
        AppFoldersTest::SetUp();
        FreeOptions();
        TkwAppUsedInfo::SetTodayProvider([this] { return FToday; });
        TkwAppUsedInfo::SetBuildProvider([this] { return FBuild; });
        ASSERT_TRUE(FServer.Start());
    }

    void TearDown() override
    {
        FServer.Stop();
        TkwAppUsedInfo::SetTodayProvider({});
        TkwAppUsedInfo::SetBuildProvider({});
        TInstStatManager::SetVersionProvider({});
        TInstStatManager::ForgetStartRecord();
        FreeOptions();
        AppFoldersTest::TearDown();
    }

    static void FreeOptions()
    {
        TSole<TOptions>::Free();
        TSole<TQMOptions>::Free();
    }

    // The product site on the loopback server, through the language's
    // "Local.ini" ([URL]), as a build without a built-in site is set up.
    void PointSiteAtServer()
    {
        Put(Program() + QStringLiteral("Language/English/Local.ini"),
            "[URL]\nProductWebsiteURL=" + FServer.Url(QStringLiteral("/site")).toUtf8()
                + "\nLatestVerInfoFileURL=" + FServer.Url(QStringLiteral("/site/lvi.txt")).toUtf8() + "\n");
        TSole<TLocal>::Free();
    }

    TDateTime FToday = 45000;  // 15 March 2023
    int FBuild = 500;
    TLoopbackHttpServer FServer;
};
