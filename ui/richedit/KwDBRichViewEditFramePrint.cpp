// The rich-text editor panel's printing (page set-up, preview and print)
// and spell check, and the closing of its find and spelling dialogs.
#include "ui/richedit/KwDBRichViewEditFrame.h"

#include "platform/richedit/RVAControlPanel.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/richedit/KwAddictSpell.h"
#include "ui/richedit/KwRichViewFindDialog.h"
#include "ui/printing/KwPrinter.h"

#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrinter>

#include <memory>

void TkwDBRichViewEditFrame::SetPrinterPresenceForTests(int APresent)
{
    TkwPrinter::SetPrinterPresenceForTests(APresent);
}

void TkwDBRichViewEditFrame::PrintCommand(int AKind)
{
    // No printer installed: the preview works all the same, and the print
    // dialog offers printing to a PDF file.
    TRVAControlPanel::Instance().SetDefaultControl(rveMain);
    // One printer for every editor: the page chosen stays for the process.
    static std::unique_ptr<QPrinter> printer = TkwPrinter::CreatePrinter();
    const TkwPrinter::TPaintProc paint = [this](QPrinter *APrinter) { rveMain->document()->print(APrinter); };
    if (AKind == 0)
        TkwPrinter::PageSetup(printer.get(), this);
    else if (AKind == 1)
        TkwPrinter::PrintPreview(printer.get(), this, paint);
    else
        TkwPrinter::PrintWithDialog(printer.get(), this, paint);
}

void TkwDBRichViewEditFrame::PageSetup()
{
    PrintCommand(0);
}

void TkwDBRichViewEditFrame::PrintPreview()
{
    PrintCommand(1);
}

void TkwDBRichViewEditFrame::Print()
{
    PrintCommand(2);
}

void TkwDBRichViewEditFrame::SpellCheck()
{
    TRVAControlPanel::Instance().SetDefaultControl(rveMain);
    // The program's checker joins the editors on first need.
    if (!TRVAControlPanel::Instance().HasSpellCheck())
        TkwAddictSpell::Sole();
    TRVAControlPanel::Instance().RunSpellCheck(rveMain);
}

void TkwDBRichViewEditFrame::CloseFindDialog()
{
    if (FFindDialog)
        FFindDialog->close();
}

void TkwDBRichViewEditFrame::CloseSpellCheckDialog()
{
    TkwAddictSpell *spell = TkwAddictSpell::Sole(false);
    if (spell && spell->InSequenceChecking() && spell->GetCheckingControl() == rveMain)
        spell->CancelCheck();
}
