#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The program's printer and its dialogs: whether a printer is installed, the
// page-setup dialog, the modal preview and printing with or without the print
// dialog. Everything the program prints, previews or sets up goes through
// here; the dialogs run through the dialog presenter (as common dialogs), so
// a test answers them, and a test can pretend a printer is there (or is not)
// and send what is printed to a PDF file.
//
// Many desktops have no printer installed: the page setup and the preview
// work without one, and printing then goes through the print dialog, whose
// "Print to File (PDF)" writes a PDF file.
class TkwPrinter
{
public:
    TkwPrinter() = delete;

    // Draws the pages of a document on the printer (the painter is the
    // caller's to open).
    using TPaintProc = std::function<void(QPrinter *APrinter)>;

    // A printer is installed (or a test says so).
    static bool HasPrinter();
    // A new high-resolution printer set to the default printer.
    static std::unique_ptr<QPrinter> CreatePrinter();

    // The page-setup dialog on APrinter; true when the user accepted it (the
    // printer then holds the chosen page).
    static bool PageSetup(QPrinter *APrinter, QWidget *AParent);
    // The modal preview of what APaint draws.
    static void PrintPreview(QPrinter *APrinter, QWidget *AParent, const TPaintProc &APaint);
    // Prints what APaint draws at once, without a dialog. Without a printer
    // installed nothing can be printed at once: the print dialog comes first
    // (printing to a PDF file), owned by AParent; false when the user
    // cancelled it.
    static bool Print(QPrinter *APrinter, QWidget *AParent, const TPaintProc &APaint);
    // The print dialog first; prints when the user accepted it (true).
    static bool PrintWithDialog(QPrinter *APrinter, QWidget *AParent, const TPaintProc &APaint);

    // --- Test seams
    // 1 pretends there is a printer, 0 that there is none, -1 asks the system.
    static void SetPrinterPresenceForTests(int APresent);
    // What is printed goes into this PDF file (empty: to the printer).
    static void SetOutputFileForTests(const QString &AFileName);
    static QString OutputFileForTests();
};
