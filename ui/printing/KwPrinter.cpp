/*
 * Static printer helpers over Qt print support, with two test seams kept in file-scope state: a
 * printer-presence override and a PDF output path. Every dialog runs through
 * TkwCommonDialogRunner::Execute. Print paints at once when HasPrinter is true and otherwise falls
 * back to PrintWithDialog. Both apply the test output just before painting and after any dialog,
 * so a test's PDF wins over the target chosen in the dialog.
 */
#include "ui/printing/KwPrinter.h"

#include "ui/dialogs/KwCommonDialogRunner.h"

#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace {

// -1 asks the system, 0 means no printer, and any value above 0 means a printer is present.
int g_printerPresence = -1;

QString &OutputFile()
{
    // A function-local static, built on first use.
    static QString file;
    return file;
}

// A test's PDF file takes the place of the printer; the page stays as set.
void ApplyTestOutput(QPrinter *APrinter)
{
    if (OutputFile().isEmpty())
        return;
    // The page layout is saved before the switch to PDF and set back after it, so the file keeps
    // the page the caller set up.
    const QPageLayout layout = APrinter->pageLayout();
    APrinter->setOutputFormat(QPrinter::PdfFormat);
    APrinter->setOutputFileName(OutputFile());
    APrinter->setPageLayout(layout);
}

} // namespace

bool TkwPrinter::HasPrinter()
{
    if (g_printerPresence >= 0)
        return g_printerPresence > 0;
    // The system is asked on every call; nothing is cached.
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::unique_ptr<QPrinter> TkwPrinter::CreatePrinter()
{
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

bool TkwPrinter::PageSetup(QPrinter *APrinter, QWidget *AParent)
{
    if (!APrinter)
        return false;
    QPageSetupDialog dialog(APrinter, AParent);
    return TkwCommonDialogRunner::Execute(&dialog);
}

void TkwPrinter::PrintPreview(QPrinter *APrinter, QWidget *AParent, const TPaintProc &APaint)
{
    if (!APrinter || !APaint)
        return;
    QPrintPreviewDialog dialog(APrinter, AParent);
    // The lambda holds APaint by reference, which stays valid because the dialog lives only inside
    // this call.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&APaint](QPrinter *APreviewPrinter) { APaint(APreviewPrinter); });
    TkwCommonDialogRunner::Execute(&dialog);
}

bool TkwPrinter::Print(QPrinter *APrinter, QWidget *AParent, const TPaintProc &APaint)
{
    if (!APrinter || !APaint)
        return false;
    // Without a printer, the print dialog comes first, owned by AParent.
    if (!HasPrinter())
        return PrintWithDialog(APrinter, AParent, APaint);
    ApplyTestOutput(APrinter);
    APaint(APrinter);
    return true;
}

bool TkwPrinter::PrintWithDialog(QPrinter *APrinter, QWidget *AParent, const TPaintProc &APaint)
{
    if (!APrinter || !APaint)
        return false;
    QPrintDialog dialog(APrinter, AParent);
    // A rejected dialog returns false before anything is painted.
    if (!TkwCommonDialogRunner::Execute(&dialog))
        return false;
    ApplyTestOutput(APrinter);
    APaint(APrinter);
    return true;
}

void TkwPrinter::SetPrinterPresenceForTests(int APresent)
{
    g_printerPresence = APresent;
}

void TkwPrinter::SetOutputFileForTests(const QString &AFileName)
{
    OutputFile() = AFileName;
}

QString TkwPrinter::OutputFileForTests()
{
    return OutputFile();
}
