// Print and Print Preview of the main window's contact list, from the
// menu command through the report dialog and the print system to paper
// (a PDF read back as text).
#include "tests/tools/export/ReportTestSupport.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/WorkPageKind.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "shell/navigator/AdvancedFindNavigatorFrame.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/MainForm.h"
#include "shell/navigator/MultiTypesInfoNavigatorFrame.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/navigator/RecycleBinNavigatorFrame.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/printing/MainFormPrintCommands.h"
#include "tools/ToolsLayer.h"
#include "tools/export/HtmlPrintSystem.h"
#include "ui/KwCreateForm.h"
#include "ui/printing/KwPrinter.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QKeySequence>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace MainFormReportTest {

// The main window over the suite's file with the program's own navigator
// panes and the tools layer's services.
class MainFormReportTest : public ReportFileTest
{
protected:
    // Registers the tools layer and the four navigator frame kinds, so the main window can build
    // its work pages.
    static void SetUpTestSuite()
    {
        ReportFileTest::SetUpTestSuite();
        RegisterToolsLayer();
        TInfoNavigatorFrame::Register();
        TMultiTypesInfoNavigatorFrame::Register();
        TRecycleBinNavigatorFrame::Register();
        TAdvancedFindNavigatorFrame::Register();
    }
    // Undoes the registrations in reverse: it clears the creators of the four navigator kinds and
    // both services before the base fixture tears down.
    static void TearDownTestSuite()
    {
        for (TCreateNavigatorKind kind : {cnkSingleInfoType, cnkMultiInfoTypes, cnkRecycleBin, cnkAdvancedFind})
            TNavigatorFactory::RegisterNavigatorCreator(kind, {});
        TService<IReportBuilderForm>::Register(nullptr);
        TService<IHtmlPrintSystemFactory>::Register(nullptr);
        ReportFileTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        // The main window of the test before closed the file with it.
        TVxDBFileBase *file = TVxDBFileBase::Sole();
        // The file is opened again only when it is not active, and this is done before the base
        // SetUp runs.
        if (!file->Active())
            file->Open(FileName(), QString());
        ReportFileTest::SetUp();
    }
    void TearDown() override
    {
        // The QPointer is null if the window is already gone or was never created, and deleting
        // null does nothing.
        delete FMainForm.data();
        ReportFileTest::TearDown();
    }

    // The main window showing the contact list of every contact.
    TInfoViewBaseForm *ContactList()
    {
        // Creates the main window, tells it the file is open, and shows the info work page for the
        // contact type.
        FMainForm = CreateForm<TMainForm>();
        FMainForm->AfterOpenFile();
        FMainForm->ShowWorkPage(wpkInfo, ContactTypeID());
        // The cast yields null if the current page is not an info view; callers assert on that.
        auto *page = qobject_cast<TInfoViewBaseForm *>(FMainForm->CurrWorkPage());
        if (page) {
            page->ShowAllInfos();
            // Lets the list take in the rows that ShowAllInfos loaded before the tests inspect the
            // grid.
            QApplication::processEvents();
        }
        return page;
    }

    QPointer<TMainForm> FMainForm;
};

// Three contacts share a company, and the non-ASCII name checks that such text comes through to
// the PDF unchanged.
TEST_F(MainFormReportTest, PrintOfTheContactListPrintsItsNamesUnderItsColumnCaptions)
{
    for (const char *name : {"Ann Lee", "Bob Marsh", "Zoë Ångström"})
        NewContact(QString::fromUtf8(name), QStringLiteral("Quelmarin Ltd"));
    TInfoViewBaseForm *page = ContactList();
    ASSERT_NE(page, nullptr);
    TcxGridTableView *view = page->grdListMainView;
    QStringList captions;
    // Only the visible columns' captions are expected on paper.
    for (int i = 0; i < view->ItemCount(); ++i) {
        if (view->Items(i)->Visible())
            captions << view->Items(i)->Caption();
    }
    ASSERT_FALSE(captions.isEmpty());

    // The list's cursor on the second contact: printing leaves it there.
    view->SetFocusedRecordIndex(1);
    QApplication::processEvents();
    const int focused = page->dsInfo.DataSet()->RecNo();
    // -1 stands for no focused object; the later EXPECT_NE makes sure a real key was compared.
    const int focusedKey = page->FocusedInfoObject() ? page->FocusedInfoObject()->GetKey() : -1;

    TReportDialogScript script;
    QString range;
    // Records the object name of the checked range option, then confirms the dialog the way a
    // click on OK would.
    script.OnReportShown = [&range](TReportBuilderForm *AForm) {
        for (QRadioButton *option : AForm->findChildren<QRadioButton *>()) {
            if (option->isChecked())
                range = option->objectName();
        }
        AForm->btnOk->click();
    };
    TBarAction *print = FMainForm->alMain->ActionByName(QStringLiteral("actFilePrint"));
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    // On failure, the message lists the dialogs that appeared and any messages shown.
    ASSERT_TRUE(script.Printing.Printed()) << script.Printing.Dialogs.join(u',').toStdString() << " "
                                           << script.Messages.join(u'\n').toStdString();
    // The report dialog must come first and then the print dialog, with nothing in between.
    EXPECT_EQ(script.Printing.Dialogs,
              (QStringList{QStringLiteral("TReportBuilderForm"), QStringLiteral("QPrintDialog")}));
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'\n').toStdString();
    EXPECT_FALSE(range.isEmpty());
    EXPECT_TRUE(QFile::exists(ContactReportFile()));
    QApplication::processEvents();
    EXPECT_EQ(page->dsInfo.DataSet()->RecNo(), focused);
    EXPECT_EQ(view->FocusedRecordIndex(), 1);
    EXPECT_EQ(page->FocusedInfoObject() ? page->FocusedInfoObject()->GetKey() : -1, focusedKey);
    EXPECT_NE(focusedKey, -1);

    const QString printed = script.Printing.Pages().join(u'\n');
    // Captions may wrap in narrow columns: every word of each is there.
    const QString words = printed.simplified();
    for (const QString &caption : captions) {
        for (const QString &word : caption.split(u' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(words.contains(word)) << caption.toStdString() << "\n" << printed.toStdString();
    }
    EXPECT_TRUE(printed.contains(QStringLiteral("Contacts"))) << printed.toStdString();
    // Starting at -1 lets the first name match at position 0. Each later name must come after the
    // previous one, and a missing name returns -1, which fails.
    qsizetype at = -1;
    for (const char *name : {"Ann Lee", "Bob Marsh", "Zoë Ångström"}) {
        const qsizetype next = printed.indexOf(QString::fromUtf8(name));
        EXPECT_GT(next, at) << name << "\n" << printed.toStdString();
        at = next;
    }
    // The company is printed once per contact only when a Company column is visible; otherwise it
    // does not appear.
    EXPECT_EQ(printed.count(QStringLiteral("Quelmarin Ltd")), captions.contains(QStringLiteral("Company")) ? 3 : 0);
}

TEST_F(MainFormReportTest, PrintPreviewShowsTheReportPagesAndAPrintAfterwardsPrintsAgain)
{
    NewContact(QStringLiteral("Ann Lee"));
    ASSERT_NE(ContactList(), nullptr);

    TReportDialogScript script;
    script.OnReportShown = [](TReportBuilderForm *AForm) { AForm->btnOk->click(); };
    int previewPages = -1;
    // The default answer is copied by value; calling script.Printing.Answer inside the new lambda
    // would call the lambda itself.
    const TPdfPrinting::TAnswer answer = script.Printing.Answer;
    script.Printing.Answer = [&previewPages, answer](QDialog *ADialog) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(ADialog);
        // RunPreview stores the preview's page count in previewPages; every other dialog gets the
        // default answer.
        return preview ? TPdfPrinting::RunPreview(preview, previewPages) : answer(ADialog);
    };
    FMainForm->alMain->ActionByName(QStringLiteral("actFilePrintPreview"))->trigger();
    EXPECT_EQ(script.Printing.Dialogs,
              (QStringList{QStringLiteral("TReportBuilderForm"), QStringLiteral("QPrintPreviewDialog")}));
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'\n').toStdString();
    EXPECT_GE(previewPages, 1);
    // A preview alone does not count as printing.
    EXPECT_FALSE(script.Printing.Printed());
    // The print system waits with the blank page for the next report.
    auto *printSystem = dynamic_cast<THtmlPrintSystem *>(FMainForm->PrintCommands()->HtmlPrintSystem());
    ASSERT_NE(printSystem, nullptr);
    EXPECT_EQ(printSystem->URL(), QStringLiteral("about:blank"));

    // The same print system serves the next report.
    script.Printing.Reset();
    FMainForm->alMain->ActionByName(QStringLiteral("actFilePrint"))->trigger();
    EXPECT_EQ(script.Printing.Dialogs,
              (QStringList{QStringLiteral("TReportBuilderForm"), QStringLiteral("QPrintDialog")}));
    ASSERT_TRUE(script.Printing.Printed());
    EXPECT_TRUE(script.Printing.Pages().join(u'\n').contains(QStringLiteral("Ann Lee")));
    // The print command reuses the same print system object instead of creating a new one.
    EXPECT_EQ(dynamic_cast<THtmlPrintSystem *>(FMainForm->PrintCommands()->HtmlPrintSystem()), printSystem);
}

TEST_F(MainFormReportTest, PrintOfTheSelectedContactIsTitledWithTheSingularName)
{
    for (const char *name : {"Ann Lee", "Bob Marsh", "Cy Young"})
        NewContact(QString::fromUtf8(name));
    TInfoViewBaseForm *page = ContactList();
    ASSERT_NE(page, nullptr);
    TcxGridTableView *view = page->grdListMainView;
    // Focuses the second row and makes it the only selected one; the size check below confirms
    // exactly one ID.
    view->SetFocusedRecordIndex(1);
    view->ClearSelection();
    view->SelectRecord(1);
    QApplication::processEvents();
    ASSERT_EQ(page->SelectedRecordIDs().size(), 1);
    const int selected = page->SelectedRecordIDs().first();
    const QString selectedName = TDomainObject::New<TContact>(selected)->GetFullName();

    TReportDialogScript script;
    script.OnReportShown = [](TReportBuilderForm *AForm) {
        // The selected-records option is enabled only because a selection exists.
        ASSERT_TRUE(AForm->rbPrintSelectedRecords->isEnabled());
        AForm->rbPrintSelectedRecords->click();
        AForm->btnOk->click();
    };
    FMainForm->alMain->ActionByName(QStringLiteral("actFilePrint"))->trigger();
    ASSERT_TRUE(script.Printing.Printed()) << script.Messages.join(u'\n').toStdString();
    const QString printed = script.Printing.Pages().join(u'\n');
    // A line holding only "Contact" is the singular title; the next check rules out the plural
    // anywhere.
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("^\\s*Contact\\s*$"),
                                                    QRegularExpression::MultilineOption)))
        << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Contacts"))) << printed.toStdString();
    // A name is printed exactly when it belongs to the selected contact.
    for (const char *name : {"Ann Lee", "Bob Marsh", "Cy Young"})
        EXPECT_EQ(printed.contains(QLatin1String(name)), selectedName == QLatin1String(name)) << name;
}

TEST_F(MainFormReportTest, WithoutAPrinterThePreviewShowsTheReportAndPrintWritesAPdfFile)
{
    // Nothing pretended: the offscreen platform here has no print system.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed on this machine";
    NewContact(QStringLiteral("Ann Lee"));
    ASSERT_NE(ContactList(), nullptr);
    TReportDialogScript script;
    TkwPrinter::SetPrinterPresenceForTests(-1);
    TkwPrinter::SetOutputFileForTests(QString());
    script.OnReportShown = [](TReportBuilderForm *AForm) { AForm->btnOk->click(); };
    int previewPages = -1;
    const TPdfPrinting::TAnswer answer = script.Printing.Answer;
    // The print dialog is answered by writing a PDF with PrintToPdfFile: Accepted on success,
    // Rejected otherwise. The script is captured by reference and outlives both commands.
    script.Printing.Answer = [&previewPages, &script, answer](QDialog *ADialog) {
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(ADialog))
            return TPdfPrinting::RunPreview(preview, previewPages);
        if (qobject_cast<QPrintDialog *>(ADialog))
            return int(script.Printing.PrintToPdfFile(ADialog) ? QDialog::Accepted : QDialog::Rejected);
        return answer(ADialog);
    };

    FMainForm->alMain->ActionByName(QStringLiteral("actFilePrintPreview"))->trigger();
    EXPECT_EQ(script.Printing.Dialogs,
              (QStringList{QStringLiteral("TReportBuilderForm"), QStringLiteral("QPrintPreviewDialog")}));
    EXPECT_GE(previewPages, 1);

    script.Printing.Reset();
    TBarAction *print = FMainForm->alMain->ActionByName(QStringLiteral("actFilePrint"));
    // The print action's shortcut must be Ctrl+P.
    EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    print->trigger();
    EXPECT_EQ(script.Printing.Dialogs,
              (QStringList{QStringLiteral("TReportBuilderForm"), QStringLiteral("QPrintDialog")}));
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'\n').toStdString();
    ASSERT_TRUE(script.Printing.Printed());
    EXPECT_TRUE(script.Printing.Pages().join(u'\n').contains(QStringLiteral("Ann Lee")));
}

TEST_F(MainFormReportTest, ThePageSetUpForTheListIsThePageItsReportPrintsOn)
{
    NewContact(QStringLiteral("Ann Lee"));
    ASSERT_NE(ContactList(), nullptr);
    TReportDialogScript script;
    script.OnReportShown = [](TReportBuilderForm *AForm) { AForm->btnOk->click(); };
    QPageLayout previewed;
    const TPdfPrinting::TAnswer answer = script.Printing.Answer;
    script.Printing.Answer = [&previewed, answer](QDialog *ADialog) {
        if (auto *setup = qobject_cast<QPageSetupDialog *>(ADialog)) {
            // Landscape on US Letter, as a person chooses them in the dialog.
            QTimer::singleShot(0, setup, [setup] {
                auto *landscape = setup->findChild<QRadioButton *>(QStringLiteral("landscape"));
                auto *paper = setup->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
                if (!landscape || !paper) {
                    setup->reject();
                    return;
                }
                landscape->click();
                paper->setCurrentIndex(paper->findText(QStringLiteral("Letter"), Qt::MatchStartsWith));
                setup->accept();
            });
            return setup->exec();
        }
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(ADialog)) {
            // Takes the printer's layout as the preview received it and accepts without rendering.
            previewed = preview->printer()->pageLayout();
            return int(QDialog::Accepted);
        }
        return answer(ADialog);
    };

    FMainForm->alMain->ActionByName(QStringLiteral("actFilePageSetup"))->trigger();
    // Page setup must show its own dialog and nothing else.
    ASSERT_EQ(script.Printing.Dialogs, QStringList{QStringLiteral("QPageSetupDialog")});
    FMainForm->alMain->ActionByName(QStringLiteral("actFilePrintPreview"))->trigger();
    EXPECT_EQ(previewed.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(previewed.pageSize().id(), QPageSize::Letter);

    script.Printing.Reset();
    FMainForm->alMain->ActionByName(QStringLiteral("actFilePrint"))->trigger();
    ASSERT_TRUE(script.Printing.Printed()) << script.Printing.Dialogs.join(u',').toStdString();
    QProcess info;
    // Reads the PDF's page size with the external pdfinfo tool and waits up to 60 seconds.
    info.start(QStringLiteral("pdfinfo"), {script.Printing.PdfFile()});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // US Letter landscape is 11 x 8.5 inches, and at 72 points per inch that is 792 x 612 pts.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+792 x 612 pts")))) << text.toStdString();
}

TEST_F(MainFormReportTest, PrintOfTwoHundredContactsNeverCutsAContactsRow)
{
    // Company names long enough to take several lines in their column.
    for (int i = 1; i <= 200; ++i) {
        // Zero-padding to three digits turns 7 into "007". This keeps "Person001" from being found
        // inside "Person010", whereas "Person1" would match inside "Person10".
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        NewContact(QStringLiteral("Person%1 Example").arg(n),
                   QStringLiteral("Quelmarin Shipping and Logistics Holding Company of the Northern Fjords Tail%1").arg(n));
    }
    TInfoViewBaseForm *page = ContactList();
    ASSERT_NE(page, nullptr);
    TReportDialogScript script;
    script.OnReportShown = [](TReportBuilderForm *AForm) { AForm->btnOk->click(); };
    FMainForm->alMain->ActionByName(QStringLiteral("actFilePrint"))->trigger();
    ASSERT_TRUE(script.Printing.Printed()) << script.Printing.Dialogs.join(u',').toStdString();

    const QStringList pages = script.Printing.Pages();
    // Two hundred rows with wrapped companies must fill at least five pages.
    ASSERT_GE(pages.size(), 5);
    const auto pagesOf = [&pages](const QString &AText) {
        QList<int> found;
        for (int i = 0; i < pages.size(); ++i) {
            if (pages.at(i).contains(AText))
                found.append(i);
        }
        return found;
    };
    for (int i = 1; i <= 200; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        const QList<int> name = pagesOf(QStringLiteral("Person%1").arg(n));
        // Each person's name appears on exactly one page.
        ASSERT_EQ(name.size(), 1) << n.toStdString();
        // The company's tail, at the end of its wrapped text, must be on that same page, so no
        // page break falls inside the row.
        EXPECT_EQ(pagesOf(QStringLiteral("Tail%1").arg(n)), name) << "the row of contact " << n.toStdString();
    }
}

} // namespace MainFormReportTest
