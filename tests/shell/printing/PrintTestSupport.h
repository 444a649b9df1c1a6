#pragma once

#include "foundation/dialogs/DialogPresenter.h"
#include "ui/printing/KwPrinter.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <functional>

// Printing to a PDF file of a temporary folder with a printer pretended for
// as long as it lives (or pretended away with APrinter false); every modal
// dialog is answered by the test's function (Cancel when none is given).
class TPdfPrinting : public IkwDialogPresenter
{
public:
    using TAnswer = std::function<int(QDialog *ADialog)>;

    explicit TPdfPrinting(bool APrinter = true)
    {
        TkwPrinter::SetPrinterPresenceForTests(APrinter ? 1 : 0);
        TkwPrinter::SetOutputFileForTests(PdfFile());
        TkwDialogPresenter::Install(this);
    }
    // The printers as the system has them, nothing pretended: what is
    // printed goes where the print dialog says (PrintToPdfFile).
    struct TSystemPrinters
    {
    };
    explicit TPdfPrinting(TSystemPrinters) { TkwDialogPresenter::Install(this); }
    ~TPdfPrinting() override
    {
        TkwDialogPresenter::Install(nullptr);
        TkwPrinter::SetOutputFileForTests(QString());
        TkwPrinter::SetPrinterPresenceForTests(-1);
    }

    int Exec(QDialog *ADialog) override
    {
        Dialogs << QString::fromLatin1(ADialog->metaObject()->className());
        return Answer ? Answer(ADialog) : int(QDialog::Rejected);
    }

    QString PdfFile() const { return Dir.filePath(QStringLiteral("printed.pdf")); }

    // Shows a print preview as a person gets it, closed once it has drawn
    // its pages; their number in APages.
    static int RunPreview(QPrintPreviewDialog *APreview, int &APages)
    {
        QTimer::singleShot(0, APreview, [APreview, &APages] {
            if (auto *widget = APreview->findChild<QPrintPreviewWidget *>())
                APages = widget->pageCount();
            APreview->accept();
        });
        return APreview->exec();
    }

    // Answers a print dialog as a person does who prints to a PDF file:
    // the dialog's "Print to File (PDF)" with PdfFile() as the file, then
    // Print. False when the dialog offers no PDF file.
    bool PrintToPdfFile(QDialog *ADialog) const
    {
        // The dialog offers its PDF file once it shows.
        ADialog->show();
        auto *printers = ADialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = ADialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !fileName)
            return false;
        const int pdf = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
        if (pdf < 0)
            return false;
        printers->setCurrentIndex(pdf);
        fileName->setText(PdfFile());
        ADialog->accept();
        return ADialog->result() == QDialog::Accepted;
    }
    bool Printed() const { return QFile::exists(PdfFile()); }
    // Forgets what was printed.
    void Reset() { QFile::remove(PdfFile()); Dialogs.clear(); }
    // The printed text, page by page (pdftotext keeps the layout).
    QStringList Pages() const
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), PdfFile(), QStringLiteral("-")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return {};
        QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    QTemporaryDir Dir;
    TAnswer Answer;
    // The class names of the dialogs shown, in order.
    QStringList Dialogs;
};
