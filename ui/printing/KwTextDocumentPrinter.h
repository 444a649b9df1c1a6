#pragma once

class QPrinter;
class QTextDocument;

// Prints a text document (a report page) on a printer's pages without cutting
// a table row in two: a row that does not fit on what is left of a page
// starts the next one, unless it is taller than a page (then it is broken
// between its lines of text, as text outside tables always is). A table's
// header rows stand at the top of every page it continues on and never end a
// page alone, and every page has its number at the bottom.
//
// The document is laid out at the printer's resolution on the printer's page
// as it is set up (paper, orientation, margins); the printer's page range,
// page order and copies are kept. The document itself is not changed.
class TkwTextDocumentPrinter
{
public:
    TkwTextDocumentPrinter() = delete;

    // False when nothing could be printed (the printer, or the PDF file it
    // writes, did not open).
    static bool Print(const QTextDocument *ADocument, QPrinter *APrinter);
};
