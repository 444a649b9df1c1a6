// The print system's page loading and command queuing, printing to PDF.
#include "platform/core/Exception.h"
#include "tests/shell/printing/PrintTestSupport.h"
#include "tools/export/HtmlPrintSystem.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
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
    // Records each ready notice and keeps its sender, so the test can check which object sent it.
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
        // The print system gets a parent widget, and the fixture listens for both of its events.
        FPrintSystem = std::make_unique<THtmlPrintSystem>(&FParent);
        FPrintSystem->AddOnReadyListener(THtmlPrintSystemReadyEvent(&FListener, &TListener::Ready));
        FPrintSystem->AddOnProgressChangeListener(THtmlPrintSystemProgressChange(&FListener, &TListener::Progress));
        // Every dialog the printing support shows is accepted at once, so printing never waits for
        // input.
        FPrinting.Answer = [this](QDialog *) { return int(QDialog::Accepted); };
    }

    QString WritePage(const QString &AName, const QString &ABody)
    {
        const QString fileName = FDir.filePath(AName);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes the UTF-8 byte order mark before the page, so non-ASCII text must be decoded as
        // UTF-8 to come through.
        file.write("\xEF\xBB\xBF");
        file.write(QStringLiteral("<html><body><p>%1</p></body></html>").arg(ABody).toUtf8());
        return fileName;
    }

    // A page of a report's shape: a title and a table with a header row and
    // the rows given (each a list of cells, HTML).
    QString WriteReport(const QString &AName, const QList<QStringList> &ARows)
    {
        // Styled like a report, with a header row inside thead, which the page break tests expect
        // to see repeated on every page.
        QString html = QStringLiteral(
            "<html><head><style type=\"text/css\">"
            "body { font-family: sans-serif; font-size: 10pt; }"
            "table { border-collapse: collapse; }"
            "th { background-color: #dde4ee; padding: 3px; border: 1px solid #8899aa; }"
            "td { vertical-align: top; padding: 3px; border: 1px solid #aabbcc; }"
            "</style></head><body><h1>Report title</h1>"
            "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
            "<thead><tr><th>NameHead</th><th>AddressHead</th><th>PhoneHead</th></tr></thead><tbody>");
        for (const QStringList &row : ARows) {
            html += QStringLiteral("<tr>");
            for (const QString &cell : row)
                html += QStringLiteral("<td>%1</td>").arg(cell);
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</tbody></table></body></html>");
        const QString fileName = FDir.filePath(AName);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html.toUtf8());
        return fileName;
    }

    // Prints the page at once and answers the printed pages.
    QStringList PrintPages(const QString &APage)
    {
        FPrintSystem->Navigate(APage);
        // Waits for the page to load, so Print runs at once instead of being queued.
        EXPECT_TRUE(WaitFor([this] { return FPrintSystem->Ready(); }));
        FPrintSystem->Print();
        return FPrinting.Pages();
    }

    // The pages holding AText (by index).
    static QList<int> PagesOf(const QStringList &APages, const QString &AText)
    {
        QList<int> result;
        for (int i = 0; i < APages.size(); ++i) {
            if (APages.at(i).contains(AText))
                result.append(i);
        }
        return result;
    }

    // Runs the event loop until ACondition holds (or a generous deadline).
    static bool WaitFor(const std::function<bool()> &ACondition)
    {
        // A 30 second limit, with events handled in 50 ms slices. The condition is checked once
        // more at the end, so the result shows the final state rather than whether the time ran
        // out.
        QDeadlineTimer deadline(30000);
        while (!ACondition() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return ACondition();
    }

    // Lets every posted notice of the print system arrive.
    static void Settle()
    {
        // A fixed 20 passes of the event loop, enough for posted notices to arrive before the test
        // checks what was heard.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }

    QString PrintedText() const { return FPrinting.Pages().join(QLatin1Char('\n')); }

    QTemporaryDir FDir;
    TPdfPrinting FPrinting;
    QWidget FParent;
    TListener FListener;
    // Members are destroyed in reverse order, so the print system goes first, before the widget
    // and listener it was given.
    std::unique_ptr<THtmlPrintSystem> FPrintSystem;
};

TEST_F(HtmlPrintSystemTest, PrintAskedWhileLoadingRunsOnceThePageIsReady)
{
    const QString page = WritePage(QStringLiteral("report.htm"), QStringLiteral("Zoë Ångström report"));
    FPrintSystem->Navigate(page);
    // Asked before the page has loaded, so the command is stored as waiting.
    FPrintSystem->Print();
    // Still loading: the command waits and nothing is printed yet.
    EXPECT_FALSE(FPrintSystem->Ready());
    EXPECT_EQ(FPrintSystem->TodoCmd(), THtmlPrintSystem::cmdPrint);
    EXPECT_FALSE(FPrinting.Printed());

    ASSERT_TRUE(WaitFor([this] { return FPrinting.Printed(); }));
    Settle();
    EXPECT_EQ(FPrinting.Dialogs, QStringList{QStringLiteral("QPrintDialog")});
    EXPECT_TRUE(PrintedText().contains(QStringLiteral("Zoë Ångström report"))) << PrintedText().toStdString();
    // Each load reports 0/100 and then 100/100. Only the report page raises ready; the blank page
    // loaded afterwards reports progress only.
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
    // The page is already ready, so the print finishes inside the call.
    EXPECT_TRUE(FPrinting.Printed());
    EXPECT_TRUE(PrintedText().contains(QStringLiteral("Ready page")));
    // Printing starts the blank page loading, so the system is no longer ready.
    EXPECT_FALSE(FPrintSystem->Ready());
}

TEST_F(HtmlPrintSystemTest, NavigateDropsTheWaitingCommand)
{
    FPrintSystem->Navigate(WritePage(QStringLiteral("first.htm"), QStringLiteral("First")));
    FPrintSystem->PrintPreview();
    FPrintSystem->Navigate(WritePage(QStringLiteral("second.htm"), QStringLiteral("Second")));
    // A new Navigate clears the waiting preview before either page has loaded.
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
    // Replaces the print queued by Print(url); only the preview dialog is expected.
    FPrintSystem->PrintPreview();
    ASSERT_TRUE(WaitFor([this] { return !FPrinting.Dialogs.isEmpty(); }));
    Settle();
    EXPECT_EQ(FPrinting.Dialogs, QStringList{QStringLiteral("QPrintPreviewDialog")});
}

TEST_F(HtmlPrintSystemTest, PageSetupTwiceOpensTheDialogOnceAndTellsNoReadyListener)
{
    FPrintSystem->PageSetup();
    FPrintSystem->PageSetup();
    // The dialog is not opened inside the call; it comes later from the event loop.
    EXPECT_TRUE(FPrinting.Dialogs.isEmpty());
    ASSERT_TRUE(WaitFor([this] { return !FPrinting.Dialogs.isEmpty(); }));
    Settle();
    // Two calls still give a single dialog.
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
    // The missing file raises at once, and afterwards no print or dialog follows.
    EXPECT_THROW(FPrintSystem->Print(FDir.filePath(QStringLiteral("missing.htm"))), Exception);
    Settle();
    EXPECT_FALSE(FPrinting.Printed());
    EXPECT_TRUE(FPrinting.Dialogs.isEmpty());
}

TEST_F(HtmlPrintSystemTest, APageBreakNeverCutsARowAndTheHeaderStandsOnEveryPage)
{
    // Rows of several lines, as addresses make them.
    QList<QStringList> rows;
    for (int i = 1; i <= 120; ++i) {
        // Row numbers are padded to three digits, so the text for one row never matches inside
        // another's, as "Person 012" cannot match "Person 120".
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        rows.append({QStringLiteral("Person %1").arg(n),
                     QStringLiteral("Street %1<br>Town %1<br>Region %1<br>Postcode %1").arg(n),
                     QStringLiteral("+47 555 %1").arg(n)});
    }
    const QStringList pages = PrintPages(WriteReport(QStringLiteral("rows.htm"), rows));
    ASSERT_GE(pages.size(), 4);
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages.at(i).count(QStringLiteral("NameHead")), 1) << "page " << i + 1;
    for (int i = 1; i <= 120; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        const QList<int> page = PagesOf(pages, QStringLiteral("Person %1").arg(n));
        ASSERT_EQ(page.size(), 1) << n.toStdString();
        // Every line of a row must be on the same single page as the row's name.
        for (const char *part : {"Street", "Region", "Postcode", "+47 555"})
            EXPECT_EQ(PagesOf(pages, QStringLiteral("%1 %2").arg(QLatin1String(part), n)), page)
                << part << " of row " << n.toStdString();
    }
    // Each page but the last is filled: a page ends where the next row does
    // not fit, not earlier.
    EXPECT_GE(pages.first().count(QStringLiteral("Person ")), 5);
}

TEST_F(HtmlPrintSystemTest, ARowTallerThanAPageIsBrokenBetweenItsLinesWhereItStands)
{
    QStringList lines;
    // 160 lines in one cell, far taller than one page.
    for (int i = 1; i <= 160; ++i)
        lines << QStringLiteral("Line %1").arg(i, 3, 10, QLatin1Char('0'));
    const QStringList pages = PrintPages(WriteReport(
        QStringLiteral("tall.htm"), {{QStringLiteral("Short one"), QStringLiteral("x"), QStringLiteral("1")},
                                     {QStringLiteral("Tall one"), lines.join(QStringLiteral("<br>")), QStringLiteral("2")},
                                     {QStringLiteral("After it"), QStringLiteral("y"), QStringLiteral("3")}}));
    ASSERT_GE(pages.size(), 3);
    const QString all = pages.join(QLatin1Char('\n'));
    // The tall row starts below the short one, on the first page.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Tall one")));
    EXPECT_TRUE(pages.first().contains(lines.first()));
    // Each line must come later in the joined pages than the one before it, so the row keeps its
    // order across the breaks.
    qsizetype at = all.indexOf(QStringLiteral("Short one"));
    for (const QString &line : lines) {
        const qsizetype next = all.indexOf(line);
        EXPECT_GT(next, at) << line.toStdString();
        at = next;
    }
    EXPECT_GT(all.indexOf(QStringLiteral("After it")), at);
}

TEST_F(HtmlPrintSystemTest, ThePageLayoutGivenIsThePagePrintedOn)
{
    // US Letter in landscape with 20 mm margins.
    const QPageLayout landscape(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20),
                                QPageLayout::Millimeter);
    FPrintSystem->SetPageLayout(landscape);
    PrintPages(WritePage(QStringLiteral("wide.htm"), QStringLiteral("Wide page")));
    ASSERT_TRUE(FPrinting.Printed());
    QProcess info;
    // Reads the PDF's page size and title with the pdfinfo command, allowing up to 60 seconds.
    info.start(QStringLiteral("pdfinfo"), {FPrinting.PdfFile()});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // Letter, the long side across.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+792 x 612 pts")))) << text.toStdString();
    // The job is named for the page (the PDF file's title).
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Title:\\s+wide\\n")))) << text.toStdString();
    // The layout set earlier reads back unchanged after printing.
    EXPECT_EQ(FPrintSystem->PageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(FPrintSystem->PageLayout().pageSize().id(), QPageSize::Letter);
}

} // namespace HtmlPrintSystemTest
