// The print system's page loading and command queuing, printing to PDF.
#include "platform/core/Exception.h"
#include "tests/shell/printing/PrintTestSupport.h"
#include "tools/export/HtmlPrintSystem.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace HtmlPrintSystemTest {

// What the print system told its listeners, in order.
class TListener
{
public:
    void Ready(IHtmlPrintSystem *ASender)
    {
        Events << QStringLiteral("ready");
        Sender = ASender;
    }
    void Progress(IHtmlPrintSystem *, int AProgress, int AProgressMax)
    {
        Events << QStringLiteral("progress %1/%2").arg(AProgress).arg(AProgressMax);
    }

    QStringList Events;
    IHtmlPrintSystem *Sender = nullptr;
};

class HtmlPrintSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FPrintSystem = std::make_unique<THtmlPrintSystem>(&FParent);
        FPrintSystem->AddOnReadyListener(THtmlPrintSystemReadyEvent(&FListener, &TListener::Ready));
        FPrintSystem->AddOnProgressChangeListener(THtmlPrintSystemProgressChange(&FListener, &TListener::Progress));
        FPrinting.Answer = [this](QDialog *) { return int(QDialog::Accepted); };
    }

    QString WritePage(const QString &AName, const QString &ABody)
    {
        const QString fileName = FDir.filePath(AName);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF");
        file.write(QStringLiteral("<html><body><p>%1</p></body></html>").arg(ABody).toUtf8());
        return fileName;
    }

    // Runs the event loop until ACondition holds (or a generous deadline).
    static bool WaitFor(const std::function<bool()> &ACondition)
    {
        QDeadlineTimer deadline(30000);
        while (!ACondition() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return ACondition();
    }

    // Lets every posted notice of the print system arrive.
    static void Settle()
    {
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }

    QString PrintedText() const { return FPrinting.Pages().join(QLatin1Char('\n')); }

    QTemporaryDir FDir;
    TPdfPrinting FPrinting;
    QWidget FParent;
    TListener FListener;
    std::unique_ptr<THtmlPrintSystem> FPrintSystem;
};

TEST_F(HtmlPrintSystemTest, PrintAskedWhileLoadingRunsOnceThePageIsReady)
{
    const QString page = WritePage(QStringLiteral("report.htm"), QStringLiteral("Zoë Ångström report"));
    FPrintSystem->Navigate(page);
    FPrintSystem->Print();
    // Still loading: the command waits and nothing is printed yet.
    EXPECT_FALSE(FPrintSystem->Ready());
    EXPECT_EQ(FPrintSystem->TodoCmd(), THtmlPrintSystem::cmdPrint);
    EXPECT_FALSE(FPrinting.Printed());

    ASSERT_TRUE(WaitFor([this] { return FPrinting.Printed(); }));
    Settle();
    EXPECT_EQ(FPrinting.Dialogs, QStringList{QStringLiteral("QPrintDialog")});
    EXPECT_TRUE(PrintedText().contains(QStringLiteral("Zoë Ångström report"))) << PrintedText().toStdString();
    EXPECT_EQ(FListener.Events,
              (QStringList{QStringLiteral("progress 0/100"), QStringLiteral("progress 100/100"),
                           QStringLiteral("ready"),
                           // The blank page loaded after printing is no page for the ready listeners.
                           QStringLiteral("progress 0/100"), QStringLiteral("progress 100/100")}));
    EXPECT_EQ(FListener.Sender, FPrintSystem.get());
    // After the command the blank page is loaded, so the next command waits for a new page.
    EXPECT_EQ(FPrintSystem->URL(), QStringLiteral("about:blank"));
    EXPECT_EQ(FPrintSystem->TodoCmd(), THtmlPrintSystem::cmdNone);
}

TEST_F(HtmlPrintSystemTest, PrintOnAReadyPageRunsAtOnce)
{
    FPrintSystem->Navigate(WritePage(QStringLiteral("report.htm"), QStringLiteral("Ready page")));
    ASSERT_TRUE(WaitFor([this] { return FPrintSystem->Ready(); }));
    FPrintSystem->Print();
    EXPECT_TRUE(FPrinting.Printed());
    EXPECT_TRUE(PrintedText().contains(QStringLiteral("Ready page")));
    EXPECT_FALSE(FPrintSystem->Ready());
}

TEST_F(HtmlPrintSystemTest, NavigateDropsTheWaitingCommand)
{
    FPrintSystem->Navigate(WritePage(QStringLiteral("first.htm"), QStringLiteral("First")));
    FPrintSystem->PrintPreview();
    FPrintSystem->Navigate(WritePage(QStringLiteral("second.htm"), QStringLiteral("Second")));
    EXPECT_EQ(FPrintSystem->TodoCmd(), THtmlPrintSystem::cmdNone);
    ASSERT_TRUE(WaitFor([this] { return FPrintSystem->Ready(); }));
    Settle();
    EXPECT_TRUE(FPrinting.Dialogs.isEmpty()) << FPrinting.Dialogs.join(u',').toStdString();
    // Only the second page completed.
    EXPECT_EQ(FListener.Events.count(QStringLiteral("ready")), 1);
    EXPECT_TRUE(FPrintSystem->Document()->toPlainText().contains(QStringLiteral("Second")));
}

TEST_F(HtmlPrintSystemTest, OnlyTheLastCommandAskedWaits)
{
    FPrintSystem->Print(WritePage(QStringLiteral("report.htm"), QStringLiteral("Last one")));
    FPrintSystem->PrintPreview();
    ASSERT_TRUE(WaitFor([this] { return !FPrinting.Dialogs.isEmpty(); }));
    Settle();
    EXPECT_EQ(FPrinting.Dialogs, QStringList{QStringLiteral("QPrintPreviewDialog")});
}

TEST_F(HtmlPrintSystemTest, PageSetupTwiceOpensTheDialogOnceAndTellsNoReadyListener)
{
    FPrintSystem->PageSetup();
    FPrintSystem->PageSetup();
    EXPECT_TRUE(FPrinting.Dialogs.isEmpty());
    ASSERT_TRUE(WaitFor([this] { return !FPrinting.Dialogs.isEmpty(); }));
    Settle();
    EXPECT_EQ(FPrinting.Dialogs.size(), 1);
    EXPECT_TRUE(FPrinting.Dialogs.value(0).contains(QStringLiteral("PageSetup"))) << FPrinting.Dialogs.value(0).toStdString();
    EXPECT_FALSE(FListener.Events.contains(QStringLiteral("ready")));
}

TEST_F(HtmlPrintSystemTest, RemovedListenersHearNothing)
{
    FPrintSystem->RemoveOnReadyListener(THtmlPrintSystemReadyEvent(&FListener, &TListener::Ready));
    FPrintSystem->RemoveOnProgressChangeListener(THtmlPrintSystemProgressChange(&FListener, &TListener::Progress));
    FPrintSystem->Navigate(WritePage(QStringLiteral("report.htm"), QStringLiteral("Nobody listens")));
    ASSERT_TRUE(WaitFor([this] { return FPrintSystem->Ready(); }));
    Settle();
    EXPECT_TRUE(FListener.Events.isEmpty());
}

TEST_F(HtmlPrintSystemTest, AMissingPageRaisesAndLeavesNoCommandWaiting)
{
    EXPECT_THROW(FPrintSystem->Print(FDir.filePath(QStringLiteral("missing.htm"))), Exception);
    Settle();
    EXPECT_FALSE(FPrinting.Printed());
    EXPECT_TRUE(FPrinting.Dialogs.isEmpty());
}

} // namespace HtmlPrintSystemTest
