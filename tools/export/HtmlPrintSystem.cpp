/*
 * Prints an HTML file through a hidden text document. Navigate loads the page at once, then posts
 * the progress and the load-complete step to the event loop. Each post carries a page serial, so
 * posts for a replaced page are dropped. A print, preview or page-setup request runs at once when
 * the page is ready; otherwise it waits in FTodoCmd for the load-complete step. After any command
 * the blank page is loaded again, and the printer is made on first use and kept.
 */
#include "tools/export/HtmlPrintSystem.h"

#include "foundation/files/FileUtils.h"
#include "ui/printing/KwPrinter.h"
#include "ui/printing/KwTextDocumentPrinter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtCore/QUrl>
#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// A file URL or a plain path to the local file it names.
QString HtmlPrintSystemLocalFile(const QString &AURL)
{
    // Anything that is not a file URL, a plain path included, is returned as given.
    const QUrl url(AURL);
    if (url.isLocalFile())
        return url.toLocalFile();
    return AURL;
}

QWidget *HtmlPrintSystemMainWindow()
{
    // The active window first, else the first visible top-level window; null when there is none,
    // and the panel then has no parent.
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isWindow() && top->isVisible())
            return top;
    }
    return nullptr;
}

} // namespace

THtmlPrintSystem::THtmlPrintSystem(QWidget *AParent)
    : FDocument(std::make_unique<QTextDocument>())
{
    QWidget *parent = AParent ? AParent : HtmlPrintSystemMainWindow();
    // Hidden and placed off screen, the panel only gives the dialogs a window to belong to.
    FPanel = new QWidget(parent);
    FPanel->setObjectName(QStringLiteral("HtmlPrintSystemPanel"));
    FPanel->setGeometry(-100, -100, 0, 0);
    FPanel->hide();
}

THtmlPrintSystem::~THtmlPrintSystem()
{
    // Raising the serial drops every post still queued for the current page.
    ++FPageSerial;
    delete FPanel.data();
}

bool THtmlPrintSystem::IsBlank(const QString &AURL)
{
    return AURL.compare(QStringLiteral("about:blank"), Qt::CaseInsensitive) == 0;
}

QPrinter *THtmlPrintSystem::Printer() const
{
    // Made on first use, also from const getters, and reused by every later command, so the chosen
    // page layout stays.
    if (!FPrinter)
        FPrinter = TkwPrinter::CreatePrinter();
    return FPrinter.get();
}

void THtmlPrintSystem::Navigate(const QString &AURL)
{
    // A new page cancels a waiting command and is not ready until the posted completion runs.
    FURL = AURL;
    FReady = false;
    FTodoCmd = cmdNone;
    ++FPageSerial;
    LoadPage();
    // Posted rather than called, so a command asked for right after Navigate waits for the
    // completion.
    PostProgress(0);
    PostProgress(100);
    PostForPage(&THtmlPrintSystem::DoDocumentComplete);
}

void THtmlPrintSystem::LoadPage()
{
    if (IsBlank(FURL)) {
        FDocument->clear();
        FDocument->setBaseUrl(QUrl());
        return;
    }
    const QString fileName = HtmlPrintSystemLocalFile(FURL);
    // Raises when the file cannot be read; the page then stays empty.
    FDocument->clear();
    const QString html = TFileUtils::ReadTextFile(fileName);
    // The base URL is the file's folder, so relative images and links in the page resolve next to
    // it.
    FDocument->setBaseUrl(QUrl::fromLocalFile(QFileInfo(fileName).absolutePath() + QLatin1Char('/')));
    FDocument->setHtml(html);
}

void THtmlPrintSystem::PostForPage(void (THtmlPrintSystem::*AProc)())
{
    const quint64 serial = FPageSerial;
    QMetaObject::invokeMethod(
        this,
        [this, serial, AProc] {
            if (serial == FPageSerial)
                (this->*AProc)();
        },
        Qt::QueuedConnection);
}

void THtmlPrintSystem::PostProgress(int AProgress)
{
    const quint64 serial = FPageSerial;
    QMetaObject::invokeMethod(
        this,
        [this, serial, AProgress] {
            if (serial == FPageSerial)
                DoProgressChange(AProgress, 100);
        },
        Qt::QueuedConnection);
}

void THtmlPrintSystem::DoProgressChange(int AProgress, int AProgressMax)
{
    FOnProgressChangeListeners.CallAll<void(IHtmlPrintSystem *, int, int)>(static_cast<IHtmlPrintSystem *>(this),
                                                                          AProgress, AProgressMax);
}

void THtmlPrintSystem::DoDocumentComplete()
{
    FReady = true;
    const quint64 serial = FPageSerial;
    // The blank page completes silently: ready listeners hear only of real pages.
    if (!IsBlank(FURL))
        FOnReadyListeners.CallAll<void(IHtmlPrintSystem *)>(static_cast<IHtmlPrintSystem *>(this));
    // A listener may have asked for another page meanwhile.
    if (serial != FPageSerial || FTodoCmd == cmdNone)
        return;
    const int cmd = FTodoCmd;
    FTodoCmd = cmdNone;
    ExecCommand(cmd);
}

void THtmlPrintSystem::RunCommand(int ACmd)
{
    // Before the page is ready, only the last command asked for is kept.
    if (FReady)
        ExecCommand(ACmd);
    else
        FTodoCmd = ACmd;
}

void THtmlPrintSystem::ExecCommand(int ACmd)
{
    // A panel with no parent is its own window, so the dialogs then get no owner.
    QWidget *owner = FPanel ? FPanel->window() : nullptr;
    if (owner == FPanel)
        owner = nullptr;
    QTextDocument *document = FDocument.get();
    // Rows of the report are never cut by a page break.
    const auto paint = [document](QPrinter *APrinter) { TkwTextDocumentPrinter::Print(document, APrinter); };
    // The blank page is loaded again whatever the command does, so the next
    // command waits for a new page.
    struct TBlankAfter
    {
        THtmlPrintSystem *Self;
        ~TBlankAfter() { Self->Navigate(QStringLiteral("about:blank")); }
    } blankAfter{this};
    // The report's title names the job, and the PDF file the print dialog
    // proposes when there is no printer.
    if (ACmd == cmdPrint || ACmd == cmdPrintPreview) {
        QString title = document->metaInformation(QTextDocument::DocumentTitle).trimmed();
        // Without a title element, the file name without its extension is used: "/tmp/report.html"
        // gives "report".
        if (title.isEmpty())
            title = QFileInfo(HtmlPrintSystemLocalFile(FURL)).completeBaseName();
        Printer()->setDocName(title);
    }
    switch (ACmd) {
    case cmdPrint:
        TkwPrinter::PrintWithDialog(Printer(), owner, paint);
        break;
    case cmdPrintPreview:
        TkwPrinter::PrintPreview(Printer(), owner, paint);
        break;
    case cmdPageSetup:
        TkwPrinter::PageSetup(Printer(), owner);
        break;
    default:
        break;
    }
}

void THtmlPrintSystem::Print()
{
    RunCommand(cmdPrint);
}

void THtmlPrintSystem::PrintPreview()
{
    RunCommand(cmdPrintPreview);
}

void THtmlPrintSystem::Print(const QString &AURL)
{
    Navigate(AURL);
    Print();
}

void THtmlPrintSystem::PrintPreview(const QString &AURL)
{
    Navigate(AURL);
    PrintPreview();
}

void THtmlPrintSystem::PageSetup()
{
    // The page-setup dialog needs no page, but it goes through the blank page so that it runs once
    // loading completes.
    Navigate(QStringLiteral("about:blank"));
    RunCommand(cmdPageSetup);
}

QPageLayout THtmlPrintSystem::PageLayout() const
{
    // Reading the layout creates the printer when none exists yet.
    return Printer()->pageLayout();
}

void THtmlPrintSystem::SetPageLayout(const QPageLayout &AValue)
{
    Printer()->setPageLayout(AValue);
}

void THtmlPrintSystem::AddOnReadyListener(const THtmlPrintSystemReadyEvent &AOnReady)
{
    FOnReadyListeners.Add(AOnReady);
}

void THtmlPrintSystem::RemoveOnReadyListener(const THtmlPrintSystemReadyEvent &AOnReady)
{
    FOnReadyListeners.Remove(AOnReady);
}

void THtmlPrintSystem::AddOnProgressChangeListener(const THtmlPrintSystemProgressChange &AOnProgressChange)
{
    FOnProgressChangeListeners.Add(AOnProgressChange);
}

void THtmlPrintSystem::RemoveOnProgressChangeListener(const THtmlPrintSystemProgressChange &AOnProgressChange)
{
    FOnProgressChangeListeners.Remove(AOnProgressChange);
}
