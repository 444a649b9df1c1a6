/*
 * Drives the export dialog TExportForm through its steps: first the format and the file, then the
 * range summary and the export. Each test uses a TExportDialogScript: the file dialog returns its
 * ChosenFile, questions take their replies from Answers, and every text shown lands in Messages.
 * The fixture points the program folder at a temporary folder and writes a small report template
 * there for HTML exports to read; removing it makes an HTML export fail. TOpenedFileCatcher takes
 * over the opening of file URLs, so the tests see what would be opened. A cancel in the middle of
 * an export comes from a zero timer, which fires while actStartExport is still running.
 */
#include "tools/export/ExportForm.h"

#include "tests/support/ReadOnlyBox.h"
#include "tests/tools/export/ExportTestSupport.h"

#include "foundation/app/AppInfo.h"
#include "platform/core/FileStream.h"
#include "foundation/strings/VxRSStore.h"
#include "tools/export/ExportInfoHelpers.h"
#include "tools/export/InfoRecordRangeSelectionController.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace ExportFormTest {

// Catches the files the desktop would open while it lives: no program starts.
class TOpenedFileCatcher : public QObject
{
    Q_OBJECT

public:
    // QDesktopServices calls the slot named "Open" for every file URL while the handler is set, so
    // Open must stay a slot taking a QUrl. The destructor removes the handler again. A scheme has
    // only one handler, so only one catcher should live at a time.
    TOpenedFileCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~TOpenedFileCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // The URLs in the order they were asked to open.
    QList<QUrl> Urls;

public slots:
    void Open(const QUrl &AUrl) { Urls << AUrl; }
};

class ExportFormTest : public ExportFileTest
{
protected:
    // The export info helpers are registered once for the suite, after the base class has set up.
    static void SetUpTestSuite()
    {
        ExportFileTest::SetUpTestSuite();
        RegisterExportInfoHelpers();
    }

    void SetUp() override
    {
        ExportFileTest::SetUp();
        ASSERT_TRUE(FProgram.isValid());
        ASSERT_TRUE(FFiles.isValid());
        // Overriding the program path moves ReportPath and ReportTemplateFile into FProgram, which
        // is a new folder for each test.
        TAppInfo::OverrideExePath(FProgram.path() + QLatin1Char('/'));
        ASSERT_TRUE(QDir().mkpath(TAppInfo::ReportPath()));
        QFile templ(TAppInfo::ReportTemplateFile());
        ASSERT_TRUE(templ.open(QIODevice::WriteOnly));
        // The title test expects %title% to be replaced. The QFile is closed, and its bytes
        // written, when it is destroyed as SetUp returns.
        templ.write("<html><head><title>%title%</title></head><body><table>%gridheader%%gridcontent%</table></body></html>");
    }
    void TearDown() override
    {
        TAppInfo::OverrideExePath(QString());
        ExportFileTest::TearDown();
    }

    // The form has no parent, so the unique_ptr alone owns it; an empty title leaves the HTML
    // title to the type name.
    std::unique_ptr<TExportForm> NewForm(int AFolderID, const QString &ATitle = QString())
    {
        return std::unique_ptr<TExportForm>(CreateForm<TExportForm>(static_cast<QWidget *>(nullptr), ContactTypeID(),
                                                                    ATitle, AFolderID, nullptr, nullptr, QList<int>()));
    }

    QString Target(const QString &AName) const { return FFiles.filePath(AName); }

    static QByteArray Bytes(const QString &AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A folder with some contacts.
    int FolderWith(int ACount)
    {
        const int folder = NewContactFolder(QStringLiteral("Friends"));
        for (int i = 0; i < ACount; ++i)
            NewFiledContact(QStringLiteral("Person %1").arg(i, 3, 10, QLatin1Char('0')), folder);
        return folder;
    }

    QTemporaryDir FProgram;
    QTemporaryDir FFiles;
};

TEST_F(ExportFormTest, TheStepsLeadFromTheFileThroughTheRangeToTheExport)
{
    TExportDialogScript script;
    const int folder = FolderWith(3);
    std::unique_ptr<TExportForm> form = NewForm(folder);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Export Contacts"));
    EXPECT_EQ(form->CurrStep(), esGeneral);
    EXPECT_TRUE(form->rbExportToCSV->isChecked());
    EXPECT_TRUE(form->rbExportCurrentFolder->isChecked());
    EXPECT_FALSE(form->rbExportCurrentView->isEnabled());
    EXPECT_FALSE(form->actPrevStep->isEnabled());
    EXPECT_FALSE(form->actStartExport->isEnabled());

    // Next without a path opens the save dialog; cancelled, the step stays.
    form->actNextStep->trigger();
    // The cancelled save dialog counts once and leaves the form on the first step, since there is
    // still no path.
    EXPECT_EQ(script.FileDialogs, 1);
    EXPECT_EQ(form->CurrStep(), esGeneral);

    script.ChosenFile = Target(QStringLiteral("friends.csv"));
    form->actNextStep->trigger();
    ASSERT_EQ(form->CurrStep(), esExporting);
    EXPECT_EQ(form->lblExportToFileName->text(), QStringLiteral("friends.csv"));
    // A folder was given, so the range reads as the current group with its 3 records.
    EXPECT_EQ(form->lblExportDataFromDescription->text(), QStringLiteral("All records in current group"));
    EXPECT_EQ(form->lblRecordCount->text(), QStringLiteral("3"));
    EXPECT_TRUE(form->actPrevStep->isEnabled());
    EXPECT_FALSE(form->actNextStep->isEnabled());
    EXPECT_FALSE(form->lblExportingPrompt->isVisibleTo(form.get()));

    form->actStartExport->trigger();
    ASSERT_TRUE(form->Exported()) << script.Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->lblExportingPrompt->text(),
              QStringLiteral("Export was successful! 3 records have been exported."));
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("&Close"));
    EXPECT_FALSE(form->actPrevStep->isEnabled());
    const QByteArray csv = Bytes(Target(QStringLiteral("friends.csv")));
    // The CSV file begins with the UTF-8 byte order mark EF BB BF.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    // A header line plus the three contacts make four lines, each ending in CRLF.
    EXPECT_EQ(csv.count("\r\n"), 4) << csv.constData();
    EXPECT_TRUE(csv.contains("Person 002"));
    form->btnCancel->click();
    // After a success the cancel button reads &Close, and clicking it accepts the dialog.
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(ExportFormTest, TheFormatButtonsClearThePathAndShowTheCommentOnlyForHtml)
{
    TExportDialogScript script;
    std::unique_ptr<TExportForm> form = NewForm(NullID);
    script.ChosenFile = Target(QStringLiteral("a.csv"));
    form->actBrowseFile->trigger();
    EXPECT_FALSE(form->edtExportToFile->text().isEmpty());
    EXPECT_TRUE(form->cbIncludeComment->isHidden());

    form->rbExportToHtml->click();
    // Choosing HTML empties the path and shows the include-comment box; choosing CSV again empties
    // the path again and hides the box.
    EXPECT_TRUE(form->edtExportToFile->text().isEmpty());
    EXPECT_FALSE(form->cbIncludeComment->isHidden());

    script.ChosenFile = Target(QStringLiteral("a.htm"));
    form->actBrowseFile->trigger();
    EXPECT_FALSE(form->edtExportToFile->text().isEmpty());
    form->rbExportToCSV->click();
    EXPECT_TRUE(form->edtExportToFile->text().isEmpty());
    EXPECT_TRUE(form->cbIncludeComment->isHidden());
}

TEST_F(ExportFormTest, AnHtmlExportIsTitledByThePageElseByTheTypeName)
{
    // One contact gives the singular type name and two give the plural. A given page title is
    // HTML-escaped, "<" becoming "&lt;".
    const struct
    {
        int Contacts;
        const char *PageTitle;
        const char *Title;
    } cases[] = {{1, "", "Contact"}, {2, "", "Contacts"}, {1, "My <friends>", "My &lt;friends&gt;"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Title);
        // Deleting the filings, the contacts and the non-default folders before each case leaves
        // the folder from FolderWith with exactly c.Contacts contacts.
        Exec(QStringLiteral("DELETE FROM T_InfoFolder"));
        Exec(QStringLiteral("DELETE FROM T_Contact"));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
        TExportDialogScript script;
        std::unique_ptr<TExportForm> form = NewForm(FolderWith(c.Contacts), QString::fromUtf8(c.PageTitle));
        form->rbExportToHtml->click();
        script.ChosenFile = Target(QStringLiteral("t.htm"));
        form->actNextStep->trigger();
        form->actStartExport->trigger();
        ASSERT_TRUE(form->Exported()) << script.Messages.join(QLatin1Char('\n')).toStdString();
        const QString html = QString::fromUtf8(Bytes(Target(QStringLiteral("t.htm"))));
        EXPECT_TRUE(html.contains(QStringLiteral("<title>%1</title>").arg(QString::fromUtf8(c.Title))))
            << html.toStdString();
    }
}

TEST_F(ExportFormTest, AHeldTargetIsRefusedBeforeAnythingIsWritten)
{
    TExportDialogScript script;
    const QString target = Target(QStringLiteral("held.csv"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older content");
    }
    std::unique_ptr<TExportForm> form = NewForm(FolderWith(2));
    script.ChosenFile = target;
    form->actNextStep->trigger();
    ASSERT_EQ(form->CurrStep(), esExporting);
    {
        // The stream holds the target open and denies writers only while StartExport runs inside
        // this block. The export is refused with one message, the old content stays, and Start
        // stays enabled for another try.
        TFileStream holder(target, fmOpenRead | fmShareDenyWrite);
        form->actStartExport->trigger();
    }
    ASSERT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(script.Messages.first(),
              QStringLiteral("File '%1' is opened by another program. It cannot be overwritten.").arg(target));
    EXPECT_FALSE(form->Exported());
    EXPECT_FALSE(form->Exporting());
    EXPECT_EQ(Bytes(target), QByteArray("older content"));
    EXPECT_TRUE(form->actStartExport->isEnabled());
}

TEST_F(ExportFormTest, CancelWhileExportingAsksAndYesWritesNoFileWhileNoGoesOn)
{
    const int folder = FolderWith(30);
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        TExportDialogScript script;
        const QString target = Target(yes ? QStringLiteral("yes.csv") : QStringLiteral("no.csv"));
        std::unique_ptr<TExportForm> form = NewForm(folder);
        script.ChosenFile = target;
        form->actNextStep->trigger();
        ASSERT_EQ(form->CurrStep(), esExporting);
        bool exportingWhenAsked = false;
        bool buttonsWhileExporting = true;
        // The first answer replies to the cancel question. In the No case, the reject() call below
        // asks again, and the second "No" keeps the dialog open, which gives the two messages
        // checked below.
        script.Answers = {yes ? QStringLiteral("Yes") : QStringLiteral("No"), QStringLiteral("No")};
        // The zero timer runs once control reaches an event loop, which happens inside the export.
        // The lambda therefore sees the form mid-export: every step button and the view box
        // disabled, and the progress bar visible.
        QTimer::singleShot(0, form.get(), [&] {
            exportingWhenAsked = form->Exporting();
            buttonsWhileExporting = form->actPrevStep->isEnabled() || form->actNextStep->isEnabled()
                                    || form->actStartExport->isEnabled()
                                    || form->cbViewExportedFileAfterDone->isEnabled();
            EXPECT_TRUE(form->pbProgress->isVisibleTo(form.get()));
            form->btnCancel->click();
            if (!yes)
                form->reject();
        });
        form->actStartExport->trigger();
        EXPECT_TRUE(exportingWhenAsked);
        EXPECT_FALSE(buttonsWhileExporting);
        ASSERT_GE(script.Messages.size(), 1);
        EXPECT_EQ(script.Messages.first(), QStringLiteral("Are you sure you want to cancel export?"));
        if (yes) {
            EXPECT_EQ(form->result(), QDialog::Rejected);
            EXPECT_FALSE(form->Exported());
            // A confirmed cancel leaves no file behind, not even a partly written one.
            EXPECT_FALSE(QFile::exists(target));
        } else {
            EXPECT_EQ(script.Messages.size(), 2);
            EXPECT_TRUE(form->Exported());
            // With No the export finishes: a header line plus 30 contacts give 31 CRLF line ends.
            EXPECT_EQ(Bytes(target).count("\r\n"), 31);
        }
    }
}

TEST_F(ExportFormTest, AnErrorWhileExportingShowsAndReturnsToTheFirstStep)
{
    TExportDialogScript script;
    std::unique_ptr<TExportForm> form = NewForm(FolderWith(2));
    // Without the report template the HTML export fails. The form shows one message and goes back
    // to the file step with Next enabled.
    QFile::remove(TAppInfo::ReportTemplateFile());
    form->rbExportToHtml->click();
    script.ChosenFile = Target(QStringLiteral("e.htm"));
    form->actNextStep->trigger();
    ASSERT_EQ(form->CurrStep(), esExporting);
    form->actStartExport->trigger();
    EXPECT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(form->CurrStep(), esGeneral);
    EXPECT_FALSE(form->Exporting());
    EXPECT_FALSE(form->Exported());
    EXPECT_TRUE(form->actNextStep->isEnabled());
}

// Both steps as the user sees them, written where QAB_EXPORT_FORM_GRABS
// points (nothing is written without it).
TEST_F(ExportFormTest, EachStepCanBeGrabbed)
{
    TExportDialogScript script;
    std::unique_ptr<TExportForm> form = NewForm(FolderWith(2));
    const QString folder = qEnvironmentVariable("QAB_EXPORT_FORM_GRABS");
    const auto grab = [&](const char *AName) {
        // Processing pending events first lets the shown form lay out and paint before it is
        // grabbed.
        QCoreApplication::processEvents();
        const QPixmap picture = form->grab();
        EXPECT_FALSE(picture.isNull());
        // Without QAB_EXPORT_FORM_GRABS, only the non-null check runs.
        if (!folder.isEmpty())
            picture.save(QDir(folder).filePath(QString::fromLatin1(AName)));
    };
    form->show();
    form->rbExportToHtml->click();
    script.ChosenFile = Target(QStringLiteral("g.htm"));
    form->actBrowseFile->trigger();
    grab("export-step1.png");
    form->actNextStep->trigger();
    grab("export-step2.png");
    form->actStartExport->trigger();
    grab("export-done.png");
    form->close();
}

TEST_F(ExportFormTest, TheExportedFileOpensOnRequestOnlyAfterSuccess)
{
    const int folder = FolderWith(3);
    const struct
    {
        const char *Name;
        bool View;
        bool Html;
        bool Opened;
    } cases[] = {
        {"csv viewed", true, false, true},
        {"html viewed", true, true, true},
        {"not asked", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own catcher and script. With the view box checked, the chosen file
        // must be opened exactly once, for CSV and HTML alike; with it cleared, nothing opens.
        TOpenedFileCatcher opened;
        TExportDialogScript script;
        std::unique_ptr<TExportForm> form = NewForm(folder);
        if (c.Html)
            form->rbExportToHtml->click();
        form->cbViewExportedFileAfterDone->setChecked(c.View);
        script.ChosenFile = Target(QString::fromLatin1(c.Name) + (c.Html ? QStringLiteral(".htm") : QStringLiteral(".csv")));
        form->actNextStep->trigger();
        form->actStartExport->trigger();
        ASSERT_TRUE(form->Exported()) << script.Messages.join(QLatin1Char('\n')).toStdString();
        if (c.Opened) {
            ASSERT_EQ(opened.Urls.size(), 1);
            EXPECT_EQ(opened.Urls.first(), QUrl::fromLocalFile(script.ChosenFile));
        } else {
            EXPECT_TRUE(opened.Urls.isEmpty());
        }
    }

    // Nothing opens when the export fails or is cancelled.
    TOpenedFileCatcher opened;
    {
        TExportDialogScript script;
        std::unique_ptr<TExportForm> form = NewForm(folder);
        form->cbViewExportedFileAfterDone->setChecked(true);
        form->rbExportToHtml->click();
        script.ChosenFile = Target(QStringLiteral("failed.htm"));
        form->actNextStep->trigger();
        // The template is removed only after Next, so the failure comes from the export itself and
        // not from the first step.
        QFile::remove(TAppInfo::ReportTemplateFile());
        form->actStartExport->trigger();
        EXPECT_FALSE(form->Exported());
        EXPECT_EQ(script.Messages.size(), 1);
    }
    {
        TExportDialogScript script;
        std::unique_ptr<TExportForm> form = NewForm(folder);
        form->cbViewExportedFileAfterDone->setChecked(true);
        script.ChosenFile = Target(QStringLiteral("cancelled.csv"));
        form->actNextStep->trigger();
        script.Answers = {QStringLiteral("Yes")};
        // The cancel click, answered Yes, runs from within the export, as in the cancel test.
        QTimer::singleShot(0, form.get(), [&] { form->btnCancel->click(); });
        form->actStartExport->trigger();
        EXPECT_FALSE(form->Exported());
        EXPECT_FALSE(QFile::exists(script.ChosenFile));
    }
    // One catcher lived across both failures, so an empty list means neither of them opened its
    // file.
    EXPECT_TRUE(opened.Urls.isEmpty());
}

TEST_F(ExportFormTest, TheFileBoxLooksReadOnlyAndTheSaveDialogStartsInTheDocumentsFolder)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder must exist, because canonicalPath gives an empty string for a missing
    // folder.
    ASSERT_TRUE(QDir().mkpath(documents));
    TExportDialogScript script;
    std::unique_ptr<TExportForm> form = NewForm(FolderWith(1));
    form->show();

    QLineEdit *box = form->edtExportToFile;
    ExpectTakesNoTypingAndLooksReadOnly(box);
    EXPECT_TRUE(box->text().isEmpty());

    // Nothing chosen yet: the documents folder, not where the program was
    // started; a file chosen: its folder.
    script.ChosenFile = Target(QStringLiteral("friends.csv"));
    form->actBrowseFile->trigger();
    EXPECT_EQ(box->text(), script.ChosenFile);
    form->actBrowseFile->trigger();
    // FileDialogFolders records where each save dialog started: the documents folder the first
    // time, then the folder of the file chosen. Both are compared as canonical paths, so symbolic
    // links do not break the comparison.
    EXPECT_EQ(script.FileDialogFolders,
              (QStringList{QDir(documents).canonicalPath(), QDir(FFiles.path()).canonicalPath()}));
    form->close();
}

TEST_F(ExportFormTest, AnExportedFileThatNoProgramOpensIsNamedToTheUser)
{
    // No program here opens files: the desktop answers that it cannot.
    TExportDialogScript script;
    std::unique_ptr<TExportForm> form = NewForm(FolderWith(2));
    form->cbViewExportedFileAfterDone->setChecked(true);
    script.ChosenFile = Target(QStringLiteral("friends.csv"));
    form->actNextStep->trigger();
    form->actStartExport->trigger();
    ASSERT_TRUE(form->Exported()) << script.Messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(script.Messages.size(), 1);
    // No catcher is installed, so opening fails, and the only message names the file with native
    // separators (backslashes on Windows).
    EXPECT_TRUE(script.Messages.first().contains(QDir::toNativeSeparators(script.ChosenFile)))
        << script.Messages.first().toStdString();
    EXPECT_TRUE(QFile::exists(script.ChosenFile));
    // The failure to open the file does not undo the export.
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("&Close"));
}

} // namespace ExportFormTest

#include "ExportFormTest.moc"
