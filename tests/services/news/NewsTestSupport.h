#pragma once

#include "platform/core/DateTime.h"
#include "services/news/KwNewsListener.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QMutex>
#include <QtCore/QStringList>

#include <atomic>
#include <functional>

// The day the news tests run on, and their program: "quelmarin-addressbook"
// version 3.6.
inline TDateTime NewsTestToday()
{
    return TDateTimeConv::EncodeDate(2026, 6, 15);
}

inline TkwNewsMatchContext NewsTestContext()
{
    TkwNewsMatchContext context;
    context.Today = NewsTestToday();
    context.ProgramName = QStringLiteral("quelmarin-addressbook");
    context.HasVersion = true;
    context.MajorVer = 3;
    context.MinorVer = 6;
    return context;
}

// A news item file as the product site publishes it; dates as day offsets
// from the test day.
struct TNewsItemFixture
{
    int ID = 8;
    int StartOffset = -1;
    int EndOffset = 10;
    QString MaxAppVer;
    QString ExcludeProducts;

    QByteArray Xml() const
    {
        const TDateTime today = NewsTestToday();
        QString xml = QStringLiteral("<TkwNewsEntry NewsKind=\"1\" ID=\"%1\" StartDate=\"%2\" EndDate=\"%3\" "
                                     "Title=\"Spring update\" Content=\"Line one&#10;Line two\" "
                                     "URLTitle=\"Read more\" URL=\"https://example.invalid/news\"")
                          .arg(ID)
                          .arg(today + StartOffset)
                          .arg(today + EndOffset);
        if (!MaxAppVer.isEmpty())
            xml += QStringLiteral(" MaxAppVer=\"%1\"").arg(MaxAppVer);
        if (!ExcludeProducts.isEmpty())
            xml += QStringLiteral(" ExcludeProducts=\"%1\"").arg(ExcludeProducts);
        xml += QStringLiteral("/>");
        return QByteArray("\xEF\xBB\xBF") + xml.toUtf8();
    }
};

// A listener with every answer set by the test; what reaches the main
// thread is logged in order.
class TTestNewsListener : public TkwNewsListener
{
public:
    QString NewsFolder;
    QString NewsInfoURL;
    QString LatestVerInfoFileURL;
    QString InstStatURL;
    QString InstStatFileName = QStringLiteral("ABC-13-409-409.htm");
    bool NewsDue = true;
    bool UpdatesDue = false;
    // The new-version check finds a newer build.
    bool NewerVersion = false;
    std::atomic<bool> CanShow{true};
    std::atomic<int> CanShowAsked{0};

    QStringList Log;  // main thread only
    TDateTime NewsNextDate = 0;
    TDateTime UpdatesNextDate = 0;

    bool CanShowNewsNow() override
    {
        ++CanShowAsked;
        return CanShow.load();
    }
    void SetCheckForUpdatesNextDate(TDateTime AValue) override { UpdatesNextDate = AValue; }
    void SetCheckForNewsNextDate(TDateTime AValue) override { NewsNextDate = AValue; }
    void MarkInstStatSuccess() override { Log.append(QStringLiteral("inst-stat")); }
    void ShowNews(const IkwNewsEntryPtr &ANews) override
    {
        // As the news window does: showing an item forgets it.
        Log.append(QStringLiteral("news %1").arg(ANews->GetID()));
        ANews->MarkAsReaded();
    }

    QString GetNewsInfoURL() override { return NewsInfoURL; }
    QString GetLatestVerInfoFileURL() override { return LatestVerInfoFileURL; }
    bool CheckForUpdatesAtStartup() override { return UpdatesDue; }
    bool CheckForNewsAtStartup() override { return NewsDue; }
    QString GetInstStatURL() override { return InstStatURL; }
    QString GetInstStatURLFileName() override { return InstStatFileName; }
    QString GetNewsFolder() override { return NewsFolder; }
    std::function<void()> GetNewVersionPrompt(const QString &, const TFetchBreak *) override
    {
        if (!NewerVersion)
            return {};
        return [this] { Log.append(QStringLiteral("prompt")); };
    }
    TDateTime Today() override { return NewsTestToday(); }
    TkwNewsMatchContext MatchContext() override { return NewsTestContext(); }
    int IdleWaitMilliseconds() override { return 0; }
    int PollMilliseconds() override { return 50; }
};

// Lets the main thread's queued calls run until ADone holds, for at most 30 s.
inline bool ProcessEventsUntil(const std::function<bool()> &ADone)
{
    QDeadlineTimer deadline(30000);
    while (!ADone() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    return ADone();
}
