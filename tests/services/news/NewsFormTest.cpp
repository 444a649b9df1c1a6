/*
 * Tests the news window and the program listener's wait behind modal windows. StoredItem writes an
 * item into a temporary News.ini folder and picks it through the inline check, and
 * TNewsForm::Execute shows it. The tests check the window's content, that a single window is
 * reused, how it closes, and that the link opens only web addresses, caught by a URL handler. The
 * listener tests use TModalFormMonitor and a real modal QDialog, first on their own and then
 * through a whole check thread.
 */
#include "tests/services/news/NewsTestSupport.h"

#include "platform/core/SafeSave.h"
#include "services/news/KwCheckNewsThread.h"
#include "services/news/KwInlineNewsManager.h"
#include "services/news/KwNewsCenter.h"
#include "services/news/KwLocalNewsIniFile.h"
#include "services/news/NewsForm.h"
#include "services/news/VxNewsListener.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDesktopServices>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Catches QDesktopServices::openUrl for five schemes, so that a link the form opens is recorded
// here instead of reaching the system. Open has to stay a slot because the handler is registered
// by method name.
class TNewsOpenedUrls : public QObject
{
    Q_OBJECT

public:
    TNewsOpenedUrls()
    {
        for (const char *scheme : {"http", "https", "ftp", "mailto", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    ~TNewsOpenedUrls() override
    {
        // The handlers are removed in the destructor so that they do not outlive the object
        // between test cases.
        for (const char *scheme : {"http", "https", "ftp", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> Urls;

public slots:
    void Open(const QUrl &AUrl) { Urls << AUrl; }
};

class NewsFormTest : public ::testing::Test
{
protected:
    // Only one form exists at a time, so deleting the current one lets the next test start without
    // a window.
    void TearDown() override
    {
        if (TNewsForm *form = TNewsForm::Current())
            delete form;
    }

    // Stores an item with the given link address and answers it as the
    // inline check picks it.
    IkwNewsEntryPtr StoredItem(int AID, const QString &AURL)
    {
        const QString folder = FFolder.path() + QLatin1Char('/');
        TkwLocalNewsIniFile index(folder);
        TNewsItemFixture item;
        item.ID = AID;
        QByteArray xml = item.Xml();
        xml.replace("https://example.invalid/news", AURL.toUtf8());
        TSafeSave::WriteFile(index.ItemFile(AID), xml);
        index.AddItem(AID, NewsTestToday() - 1, NewsTestToday() + 5);
        return TkwInlineNewsManager::CheckNews(folder, NewsTestContext());
    }

    QTemporaryDir FFolder;
};

TEST_F(NewsFormTest, ShowsTheItemOnceInOneWindow)
{
    IkwNewsEntryPtr news = StoredItem(8, QStringLiteral("https://example.invalid/news"));
    ASSERT_TRUE(news);
    // Execute shows the item; the size and the plain-text link are checked as the window sets
    // them.
    TNewsForm *form = TNewsForm::Execute(news);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Spring update"));
    EXPECT_EQ(form->Content()->toPlainText(), QStringLiteral("Line one\nLine two"));
    EXPECT_TRUE(form->Content()->isReadOnly());
    EXPECT_EQ(form->Link()->text(), QStringLiteral("Read more"));
    EXPECT_EQ(form->Link()->textFormat(), Qt::PlainText);  // a downloaded text, never markup
    EXPECT_EQ(form->size(), QSize(443, 389));
    // Shown, so forgotten.
    TkwLocalNewsIniFile index(FFolder.path() + QLatin1Char('/'));
    // Showing the item has already forgotten it: News.ini is empty and the file is gone.
    EXPECT_TRUE(index.Items().isEmpty());
    EXPECT_FALSE(QFile::exists(index.ItemFile(8)));
    EXPECT_FALSE(form->grab().isNull());

    IkwNewsEntryPtr next = StoredItem(9, QStringLiteral("https://example.invalid/other"));
    ASSERT_TRUE(next);
    // A second item goes to the same window instead of opening a new one, and a language change
    // keeps the item's title.
    EXPECT_EQ(TNewsForm::Execute(next), form);
    form->AppLanguageChanged();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Spring update"));

    // Escape closes and frees the window.
    QPointer<TNewsForm> guard = form;
    QTest::keyClick(form, Qt::Key_Escape);
    ProcessEventsUntil([&] { return guard.isNull(); });
    EXPECT_TRUE(guard.isNull());
}

TEST_F(NewsFormTest, LinkOpensOnlyWebAddressesAndCloses)
{
    const struct
    {
        const char *URL;
        bool Opens;
    } cases[] = {
        {"https://example.invalid/news", true},
        {"http://example.invalid/news", true},
        {"ftp://example.invalid/file", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.invalid", false},
    };
    // Each case stores a new ID starting at 10, so no case reuses another case's stored item.
    int id = 10;
    for (const auto &c : cases)
    {
        TNewsOpenedUrls opened;
        IkwNewsEntryPtr news = StoredItem(id++, QString::fromLatin1(c.URL));
        ASSERT_TRUE(news);
        QPointer<TNewsForm> form = TNewsForm::Execute(news);
        // OpenLink closes the form in every case, but only http and https addresses reach the
        // handler.
        form->OpenLink();
        ProcessEventsUntil([&] { return form.isNull(); });
        EXPECT_TRUE(form.isNull()) << c.URL;
        EXPECT_EQ(opened.Urls.size(), c.Opens ? 1 : 0) << c.URL;
    }
}

TEST(VxNewsListenerTest, NewsWaitsWhileAModalDialogShows)
{
    // Creates the modal form monitor; CanShowNewsNow has to be polled through events because the
    // monitor sees the dialog appear and disappear only as events run.
    TModalFormMonitor::Sole(true);
    TVxNewsListener listener;
    EXPECT_TRUE(listener.CanShowNewsNow());
    {
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        ProcessEventsUntil([&] { return !listener.CanShowNewsNow(); });
        EXPECT_FALSE(listener.CanShowNewsNow());
        dialog.close();
    }
    ProcessEventsUntil([&] { return listener.CanShowNewsNow(); });
    EXPECT_TRUE(listener.CanShowNewsNow());
}

// The check thread asks the program's own answer: the prompt and the news
// wait for the modal dialog to close, then the prompt comes first.
TEST(VxNewsListenerTest, CheckThreadWaitsForTheModalDialog)
{
    class TModalAwareListener : public TTestNewsListener
    {
    public:
        // Counts each question but takes the answer from a real TVxNewsListener, so the thread
        // waits on the real modal state.
        bool CanShowNewsNow() override
        {
            ++CanShowAsked;
            return TVxNewsListener().CanShowNewsNow();
        }
    };
    TModalFormMonitor::Sole(true);
    QTemporaryDir folder;
    auto owned = std::make_unique<TModalAwareListener>();
    TModalAwareListener *listener = owned.get();
    listener->NewsFolder = folder.path() + QLatin1Char('/');
    listener->NewsDue = false;
    listener->UpdatesDue = true;
    listener->NewerVersion = true;
    listener->LatestVerInfoFileURL = QStringLiteral("http://127.0.0.1:9/latest.txt");
    TkwLocalNewsIniFile index(listener->NewsFolder);
    // News fetching is off, and item 8 is stored as current beforehand, so the news shown later
    // comes from the stored item.
    TSafeSave::WriteFile(index.ItemFile(8), TNewsItemFixture().Xml());
    index.AddItem(8, NewsTestToday() - 1, NewsTestToday() + 5);

    TkwNewsCenter center;
    center.Init(std::move(owned));
    auto dialog = std::make_unique<QDialog>();
    dialog->setModal(true);
    // The dialog is shown before Start, so the thread's first question already finds a modal
    // window.
    dialog->show();
    center.Start();
    ASSERT_TRUE(ProcessEventsUntil([&] { return listener->CanShowAsked.load() >= 3; }));
    EXPECT_TRUE(listener->Log.isEmpty());

    dialog->close();
    dialog.reset();
    TkwCheckNewsThread *thread = center.CheckThread();
    ASSERT_TRUE(ProcessEventsUntil([thread] { return thread->isFinished(); }));
    // Once the dialog is gone, the prompt comes before the news.
    EXPECT_EQ(listener->Log, (QStringList{"prompt", "news 8"}));
}

} // namespace

#include "NewsFormTest.moc"
