// The report dialog: its report file, captions and ranges, the run of OK
// (writing, loading into the print system, progress over both), Cancel and
// the window's close while the report is built, and errors.
#include "tests/tools/export/ReportTestSupport.h"

#include "foundation/app/AppInfo.h"
#include "persistence/views/GridColumnInfo.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/NullValues.h"
#include "records/contacts/Contact.h"
#include "records/types/InfoType.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/customize/ViewSetting.h"
#include "tests/records/RecordTypesTestFile.h"
#include "tools/export/HtmlPrintSystem.h"
#include "tools/export/ReportBuilderForm.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtGui/QTextTable>
#include <QtTest/QTest>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace ReportBuilderFormTest {

// Each plural name gains ".htm", and a slash or a NUL character becomes an underscore; for example
// "Events/Tasks" gives "Events_Tasks.htm". Letters outside Latin are kept as they are.
TEST(ReportBuilderFormFileName, PluralNameWithSlashAndNulReplaced)
{
    const struct
    {
        QString PluralName;
        QString FileName;
    } cases[] = {
        {QStringLiteral("Contacts"), QStringLiteral("Contacts.htm")},
        {QStringLiteral("Events/Tasks"), QStringLiteral("Events_Tasks.htm")},
        {QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B"), QStringLiteral("A_B.htm")},
        {QStringLiteral("Контакты"), QStringLiteral("Контакты.htm")},
    };
    // The plural name goes into the failure message, so a failing row of the table can be told
    // apart.
    for (const auto &c : cases)
        EXPECT_EQ(TReportBuilderForm::ReportFileName(c.PluralName), c.FileName) << c.PluralName.toStdString();
}

// The fixture runs over the record-types test file; ContactTypeID gives the report type that every
// test of this file uses.
class ReportBuilderFormTest : public RecordTypesFileTest
{
protected:
    // ClassType() is cast to TInfoObjectClass to read its InfoTypeID.
    static int ContactTypeID() { return static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeID(); }
};

TEST_F(ReportBuilderFormTest, CaptionsFileAndRangesOfAContactReport)
{
    QWidget owner;
    THtmlPrintSystem printSystem(&owner);
    // The form is declared after owner and printSystem, so the unique_ptr destroys it before
    // either of them; the form is made without being shown or run.
    std::unique_ptr<TReportBuilderForm> form(CreateForm<TReportBuilderForm>(
        &owner, &printSystem, ContactTypeID(), QString(), NullID, nullptr, nullptr, QList<int>()));
    // The title takes the singular type name, while the tab and the file take the plural.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Contact Report"));
    EXPECT_EQ(form->pcReport->tabText(0), QStringLiteral("Contacts"));
    EXPECT_EQ(form->HtmlFile(), TAppInfo::ReportFilesPath() + QStringLiteral("Contacts.htm"));
    // No folder, no view and no selection: only all records.
    EXPECT_FALSE(form->rbPrintCurrentFolder->isEnabled());
    EXPECT_FALSE(form->rbPrintCurrentView->isEnabled());
    EXPECT_FALSE(form->rbPrintSelectedRecords->isEnabled());
    EXPECT_TRUE(form->rbPrintAllInfo->isEnabled());
    EXPECT_TRUE(form->rbPrintAllInfo->isChecked());
    // The form itself is never shown, so isVisibleTo(form) asks whether the bar would show if the
    // form were shown; isVisible would be false anyway.
    EXPECT_FALSE(form->pbProgress->isVisibleTo(form.get()));
    EXPECT_TRUE(form->btnOk->isDefault());
    QDir().mkpath(TAppInfo::ReportFilesPath());
    // The grab is saved only to be looked at; the result of save is not checked.
    form->grab().save(QDir::temp().filePath(QStringLiteral("report_builder_form.png")));
}

TEST_F(ReportBuilderFormTest, CancelBeforeOkReturnsNoFile)
{
    QWidget owner;
    THtmlPrintSystem printSystem(&owner);
    TPdfPrinting printing;
    // The hook stands in for the modal loop. For the report form it clicks Cancel and returns the
    // form's result; any other dialog is rejected.
    printing.Answer = [](QDialog *ADialog) {
        if (auto *form = qobject_cast<TReportBuilderForm *>(ADialog)) {
            form->btnCancel->click();
            return form->result();
        }
        return int(QDialog::Rejected);
    };
    // Cancel before OK gives an empty path, which means no report.
    EXPECT_TRUE(TReportBuilderForm::Execute(&printSystem, ContactTypeID(), QString(), NullID, nullptr, nullptr,
                                            QList<int>(), &owner)
                    .isEmpty());
    // Only the form was shown, so Cancel with nothing being built asks no question.
    EXPECT_EQ(printing.Dialogs, QStringList{QStringLiteral("TReportBuilderForm")});
}

// The dialog run as the main window runs it, over the report template that
// ships and a print system printing to PDF.
class ReportBuilderFormRunTest : public ReportFileTest
{
protected:
    void SetUp() override
    {
        // The print system is made after the base SetUp, and it is reset in TearDown before the
        // base TearDown, so each test gets a fresh one.
        ReportFileTest::SetUp();
        FPrintSystem = std::make_unique<THtmlPrintSystem>(&FOwner);
    }
    void TearDown() override
    {
        FPrintSystem.reset();
        ReportFileTest::TearDown();
    }

    // Runs the dialog for contacts with no folder, view or selection and with an optional page
    // title; it returns the report's path, or an empty string when none was made.
    QString Execute(const QString &ATitle = QString())
    {
        return TReportBuilderForm::Execute(FPrintSystem.get(), ContactTypeID(), ATitle, NullID, nullptr, nullptr,
                                           QList<int>(), &FOwner);
    }

    static void NewContacts(const QStringList &ANames)
    {
        for (const QString &name : ANames)
            NewContact(name);
    }

    // Whether the print system was asked for the report (the second phase).
    bool Loading() const { return FPrintSystem->URL() == ContactReportFile(); }

    // FOwner is the parent of the print system and the owner handed to every dialog run.
    QWidget FOwner;
    std::unique_ptr<THtmlPrintSystem> FPrintSystem;
};

TEST_F(ReportBuilderFormRunTest, OkWritesTheReportAndAnswersItOnceLoadedSoAPrintRunsAtOnce)
{
    // The script is made first so that its Printing hook answers every dialog of the test;
    // OnReportShown is queued and runs inside the form's own exec loop.
    TReportDialogScript script;
    NewContacts({QStringLiteral("Ann Lee"), QStringLiteral("Bob Marsh"), QStringLiteral("Cy Young")});
    {
        // An older report of the type is replaced.
        QFile old(ContactReportFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("stale report");
    }
    // Each progress value is kept together with whether the print system had already been handed
    // the report at that moment.
    struct TStep
    {
        int Value;
        bool Loading;
    };
    QList<TStep> steps;
    bool optionsDisabled = false;
    script.OnReportShown = [&](TReportBuilderForm *AForm) {
        // With AForm as the context, the connection ends with the form. optionsDisabled is
        // rewritten on every change, so it holds the state at the last one.
        QObject::connect(AForm->pbProgress, &QProgressBar::valueChanged, AForm, [&, AForm](int AValue) {
            steps.append({AValue, Loading()});
            optionsDisabled = !AForm->rbPrintAllInfo->isEnabled() && !AForm->btnOk->isEnabled() &&
                              AForm->pbProgress->isVisible();
        });
        // Clicking OK inside the running loop starts the build; Execute returns once the dialog
        // closes.
        AForm->btnOk->click();
    };
    const QString report = Execute();
    // On failure the texts of any message boxes are printed.
    ASSERT_EQ(report, ContactReportFile()) << script.Messages.join(u'\n').toStdString();
    EXPECT_TRUE(script.Messages.isEmpty());
    // Ready already holds when Execute returns, so the page was loaded before the dialog answered.
    EXPECT_TRUE(FPrintSystem->Ready());
    EXPECT_TRUE(optionsDisabled);

    const QString html = ReadUtf8(report);
    EXPECT_FALSE(html.contains(QStringLiteral("stale report")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Contacts</title>"))) << html.toStdString();
    for (const char *name : {"Ann Lee", "Bob Marsh", "Cy Young"})
        EXPECT_TRUE(html.contains(QLatin1String(name))) << name;

    // Writing fills the first half, loading the second; the bar ends full.
    ASSERT_FALSE(steps.isEmpty());
    QString trace;
    for (const TStep &step : steps)
        trace += QStringLiteral(" %1%2").arg(step.Value).arg(step.Loading ? QStringLiteral("L") : QString());
    bool wrote = false;
    // Values never fall; writing stays at or below 50 and loading at or above 50. For example, a
    // 60 without L fails.
    for (int i = 0; i < steps.size(); ++i) {
        if (i > 0)
            EXPECT_GE(steps[i].Value, steps[i - 1].Value) << trace.toStdString();
        if (steps[i].Loading) {
            EXPECT_GE(steps[i].Value, 50) << trace.toStdString();
        } else {
            EXPECT_LE(steps[i].Value, 50) << trace.toStdString();
            // Writing must show a step strictly between 0 and 50; a run that only jumped from 0 to
            // 50 would leave wrote false.
            wrote = wrote || (steps[i].Value > 0 && steps[i].Value < 50);
        }
    }
    EXPECT_TRUE(wrote) << trace.toStdString();
    EXPECT_TRUE(steps.last().Loading) << trace.toStdString();
    EXPECT_EQ(steps.last().Value, 100) << trace.toStdString();

    // The dialog answered only once the page was ready: Print runs at once.
    FPrintSystem->Print();
    ASSERT_TRUE(script.Printing.Printed());
    // The text of every PDF page is joined so each contact name can be found in it.
    const QString printed = script.Printing.Pages().join(u'\n');
    for (const char *name : {"Ann Lee", "Bob Marsh", "Cy Young"})
        EXPECT_TRUE(printed.contains(QLatin1String(name))) << printed.toStdString();
}

// Web pages arrive from any imported file: one that hides a script behind a
// tab, a line break or a control character is printed as text, never as a
// link a click in the report would run.
TEST_F(ReportBuilderFormRunTest, AScriptHiddenInAWebPageIsNoLinkOfTheReport)
{
    TReportDialogScript script;
    {
        // In the contact view of all records, every column whose name ends in "WebPage" is made
        // visible; there must be exactly two. The setting is saved so the report shows those
        // columns.
        std::unique_ptr<TViewSetting> setting = TViewSetting::Create(ContactTypeID(), vstAllInfos, NullID, true);
        // The grid's columns are named after their fields.
        int shown = 0;
        for (int i = 0; i < setting->GridViewSettingObj().ColumnCount(); ++i) {
            TGridColumnInfo *info = setting->GridViewSettingObj().GetColumns(i);
            if (info->ColumnName().endsWith(QLatin1String("WebPage"))) {
                info->SetVisible(true);
                ++shown;
            }
        }
        ASSERT_EQ(shown, 2);
        setting->Save();
    }
    // The first contact hides a tab inside one value and has an ordinary http address in the
    // other; the second has a leading control character in one value and a line break in the
    // other.
    const struct
    {
        QString Name;
        QString Personal;
        QString Business;
    } contacts[] = {
        {QStringLiteral("Ann Lee"), QStringLiteral("java\tscript:alert(4)"), QStringLiteral("http://example.com/ann")},
        {QStringLiteral("Bob Marsh"), QStringLiteral("\x01javascript:alert(4)"), QStringLiteral("javascript\n:alert(4)")},
    };
    for (const auto &c : contacts) {
        auto contact = TDomainObject::New<TContact>(NewContact(c.Name));
        contact->SetPersonalWebPage(c.Personal);
        contact->SetBusinessWebPage(c.Business);
        contact->Save();
    }
    script.OnReportShown = [](TReportBuilderForm *AForm) { AForm->btnOk->click(); };
    const QString report = Execute();
    ASSERT_EQ(report, ContactReportFile()) << script.Messages.join(u'\n').toStdString();

    const QString html = ReadUtf8(report);
    // The tab stays in the text as it is, and the line break becomes <br>.
    EXPECT_TRUE(html.contains(QStringLiteral("java\tscript:alert(4)"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("javascript<br>:alert(4)"))) << html.toStdString();
    // A single "<a " means only the http address became a link, so none of the three hidden values
    // did.
    EXPECT_EQ(html.count(QStringLiteral("<a ")), 1) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"http://example.com/ann\" target=\"_blank\">")))
        << html.toStdString();
}

TEST_F(ReportBuilderFormRunTest, TheTitleIsThePageTitleElseTheTypeNameByTheRecordCount)
{
    // With no page title, the type name is singular for 0 or 1 records and plural for 2. A page
    // title given is used instead, HTML-escaped, so "&" becomes "&amp;".
    const struct
    {
        int Count;
        QString PageTitle;
        QString Title;
    } cases[] = {
        {1, QString(), QStringLiteral("Contact")},
        {0, QString(), QStringLiteral("Contact")},
        {2, QString(), QStringLiteral("Contacts")},
        {1, QStringLiteral("Friends & family"), QStringLiteral("Friends &amp; family")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        // Both tables are emptied each round so the count is exactly c.Count.
        Exec(QStringLiteral("DELETE FROM T_InfoContact"));
        Exec(QStringLiteral("DELETE FROM T_Contact"));
        for (int i = 0; i < c.Count; ++i)
            NewContact(QStringLiteral("Person %1").arg(i));
        // A new script in each round answers only that round's run.
        TReportDialogScript script;
        script.OnReportShown = [](TReportBuilderForm *AForm) { AForm->btnOk->click(); };
        const QString report = Execute(c.PageTitle);
        ASSERT_EQ(report, ContactReportFile()) << script.Messages.join(u'\n').toStdString();
        const QString html = ReadUtf8(report);
        // The same title must stand in both the <title> and the <h1> of the page.
        EXPECT_TRUE(html.contains(QStringLiteral("<title>%1</title>").arg(c.Title))) << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("<h1>%1</h1>").arg(c.Title))) << html.toStdString();
    }
}

TEST_F(ReportBuilderFormRunTest, CancellingWhileBuildingAsksAndYesClosesWithoutLoadingTheReport)
{
    // The cancel request is made by one of three ways: the Cancel button, the Escape key or
    // closing the window.
    enum TWay { wCancelButton, wEscape, wWindowClose };
    const struct
    {
        TWay Way;
        bool WhileLoading;
        const char *Answer;
    } cases[] = {
        {wCancelButton, false, "Yes"}, {wCancelButton, false, "No"}, {wEscape, false, "Yes"},
        {wWindowClose, false, "Yes"},  {wWindowClose, false, "No"},  {wCancelButton, true, "Yes"},
    };
    NewContacts({QStringLiteral("Ann Lee"), QStringLiteral("Bob Marsh"), QStringLiteral("Cy Young")});
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "way " << c.Way << (c.WhileLoading ? " loading " : " writing ")
                                        << c.Answer);
        // A fresh print system in each case keeps an earlier case's URL from making Loading()
        // true.
        FPrintSystem = std::make_unique<THtmlPrintSystem>(&FOwner);
        // The old report is removed so that the read below sees only this case's file.
        QFile::remove(ContactReportFile());
        TReportDialogScript script;
        // Exactly one answer is queued, for the single confirmation box.
        script.Answers.push_back(QString::fromLatin1(c.Answer));
        bool asked = false;
        bool stayedOpen = false;
        script.OnReportShown = [&](TReportBuilderForm *AForm) {
            QObject::connect(AForm->pbProgress, &QProgressBar::valueChanged, AForm, [&, AForm](int AValue) {
                // Acts once, on the first progress value above 0 in the chosen phase; asked keeps
                // later changes from acting again.
                if (asked || AValue == 0 || Loading() != c.WhileLoading)
                    return;
                asked = true;
                switch (c.Way) {
                case wCancelButton:
                    AForm->btnCancel->click();
                    break;
                case wEscape:
                    QTest::keyClick(AForm, Qt::Key_Escape);
                    break;
                case wWindowClose:
                    AForm->close();
                    break;
                }
                // Visibility is taken right after the cancel request returns: after Yes while
                // writing the form is still open, and while loading it is already closed.
                stayedOpen = AForm->isVisible();
            });
            AForm->btnOk->click();
        };
        const QString report = Execute();
        EXPECT_TRUE(asked);
        // Every way asks the same single question, and the box is shown under an arrow pointer.
        EXPECT_EQ(script.Messages,
                  QStringList{QStringLiteral("Are you sure you want to cancel the current operation?")});
        EXPECT_EQ(script.MessageCursors, QList<Qt::CursorShape>{Qt::ArrowCursor});
        // The report is written to its end whatever the answer.
        const QString html = ReadUtf8(ContactReportFile());
        for (const char *name : {"Ann Lee", "Bob Marsh", "Cy Young"})
            EXPECT_TRUE(html.contains(QLatin1String(name))) << name;
        if (QLatin1String(c.Answer) == QLatin1String("Yes")) {
            EXPECT_TRUE(report.isEmpty());
            // Writing goes on to its end before the dialog closes; nothing more is loaded.
            EXPECT_EQ(stayedOpen, !c.WhileLoading);
            // Cancelled while writing, the print system was never handed the report; cancelled
            // while loading, it already had been.
            EXPECT_EQ(Loading(), c.WhileLoading);
        } else {
            // After No the run goes on and answers with the report, fully loaded.
            EXPECT_EQ(report, ContactReportFile());
            EXPECT_TRUE(FPrintSystem->Ready());
        }
        EXPECT_FALSE(script.Printing.Printed());
    }
}

TEST_F(ReportBuilderFormRunTest, AnErrorShowsAndTheDialogGoesBackToTheRangeChoice)
{
    // The first fault puts a file where the report folder should be, so the report cannot be
    // written there; the second removes the template.
    enum TFault { fReportFolderIsAFile, fTemplateMissing };
    NewContacts({QStringLiteral("Ann Lee"), QStringLiteral("Bob Marsh")});
    // cleanPath drops the trailing separator, so the path names the file that is created in place
    // of the folder.
    const QString reportFolder = QDir::cleanPath(TAppInfo::ReportFilesPath());
    for (TFault fault : {fReportFolderIsAFile, fTemplateMissing}) {
        SCOPED_TRACE(testing::Message() << "fault " << fault);
        if (fault == fReportFolderIsAFile) {
            ASSERT_TRUE(QDir(reportFolder).removeRecursively());
            // Opening for writing creates the empty blocking file; QFile closes it at the end of
            // the scope.
            QFile blocker(reportFolder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        } else {
            ASSERT_TRUE(QFile::remove(TAppInfo::ReportTemplateFile()));
        }
        TReportDialogScript script;
        bool backToRange = false;
        script.OnReportShown = [&](TReportBuilderForm *AForm) {
            AForm->btnOk->click();
            // The state is taken as soon as the click returns: not building, with OK and the
            // ranges enabled again, all records still checked, the bar hidden and the form still
            // shown.
            backToRange = !AForm->BuildingReport() && AForm->btnOk->isEnabled() &&
                          AForm->rbPrintAllInfo->isEnabled() && AForm->rbPrintAllInfo->isChecked() &&
                          !AForm->pbProgress->isVisible() && AForm->isVisible();
            // The range choice takes Cancel again at once, without asking.
            AForm->btnCancel->click();
        };
        EXPECT_TRUE(Execute().isEmpty());
        EXPECT_TRUE(backToRange);
        // Exactly one message is shown, the error, and it is not empty.
        ASSERT_EQ(script.Messages.size(), 1);
        EXPECT_FALSE(script.Messages[0].isEmpty());
        // An empty URL means the print system was never handed a report.
        EXPECT_TRUE(FPrintSystem->URL().isEmpty());
        EXPECT_FALSE(script.Printing.Printed());
        // The folder or template is put back for the next fault and for TearDown.
        if (fault == fReportFolderIsAFile) {
            ASSERT_TRUE(QFile::remove(reportFolder));
            ASSERT_TRUE(QDir().mkpath(reportFolder));
        } else {
            ASSERT_TRUE(QFile::copy(QStringLiteral(QAB_REPORT_TEMPLATE_FILE), TAppInfo::ReportTemplateFile()));
        }
    }
}

TEST_F(ReportBuilderFormRunTest, TheLoadedReportShowsEveryRowAsTextAndItsHeaderOnEveryPage)
{
    const QString tagged = QStringLiteral("<b>Tom & \"Jerry's\"</b> O'Brien");
    // Thirty contacts with long values make the table run over more than one printed page; the
    // first name holds markup, an ampersand and quotes.
    for (int i = 0; i < 30; ++i) {
        auto contact = TDomainObject::New<TContact>();
        // The other names are zero-padded to two digits, "Person 01" to "Person 29".
        contact->SetFullName(i == 0 ? tagged : QStringLiteral("Person %1").arg(i, 2, 10, QLatin1Char('0')));
        contact->SetCompany(QStringLiteral("Quelmarin Shipping and Trading Company Limited"));
        contact->SetBusinessPhone(QStringLiteral("+44 20 7946 %1").arg(1000 + i));
        contact->SetMobile(QStringLiteral("+44 7700 900%1").arg(100 + i));
        contact->SetEmail(QStringLiteral("person.with.a.long.address%1@quelmarin-shipping.example.com").arg(i));
        contact->Save();
    }
    TReportDialogScript script;
    script.OnReportShown = [](TReportBuilderForm *AForm) { AForm->btnOk->click(); };
    ASSERT_EQ(Execute(), ContactReportFile());

    // The page as loaded: one table, the captions as its header row, a row
    // per contact, a name with markup shown as the text it is.
    QTextDocument *document = FPrintSystem->Document();
    QTextTable *table = nullptr;
    // The loop does not break, so the last table among the root frame's child frames is kept.
    for (QTextFrame *frame : document->rootFrame()->childFrames()) {
        if (auto *found = qobject_cast<QTextTable *>(frame))
            table = found;
    }
    ASSERT_NE(table, nullptr) << document->toHtml().toStdString();
    // 31 rows are the header row and the 30 contacts.
    EXPECT_EQ(table->rows(), 31);
    // One header row is what makes the captions repeat at the top of each printed page.
    EXPECT_EQ(table->format().headerRowCount(), 1);
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("Full Name"));
    QStringList names;
    for (int row = 1; row < table->rows(); ++row)
        names << table->cellAt(row, 0).firstCursorPosition().block().text();
    // The exact string with its tags is found as cell text, so the markup was not applied.
    EXPECT_TRUE(names.contains(tagged)) << names.join(u'|').toStdString();

    // The loaded document is laid out at the image's 900-pixel width and drawn into it, then saved
    // to the temporary folder to be looked at.
    QImage image(900, 1300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        document->setTextWidth(image.width());
        document->drawContents(&painter, QRectF(image.rect()));
    }
    image.save(QDir::temp().filePath(QStringLiteral("contact_report.png")));

    // On paper the captions head every page.
    FPrintSystem->Print();
    const QStringList pages = script.Printing.Pages();
    // There must be at least two pages for the check on every page to mean anything.
    ASSERT_GE(pages.size(), 2);
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Full Name"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("E-mail"))) << page.toStdString();
    }
}

TEST_F(ReportBuilderFormRunTest, EveryRecordTypeReportsIntoTheFileOfItsPluralName)
{
    // Every registered info type is tried; those without an InfoClass are passed over.
    TInfoTypeMgr *types = TInfoTypeMgr::Sole();
    int reported = 0;
    for (int i = 0; i < types->Count(); ++i) {
        const TInfoObjectClass *infoClass = types->GetInfoType(i)->InfoClass();
        if (!infoClass)
            continue;
        SCOPED_TRACE(infoClass->ClassName().toStdString());
        // The expected path joins the report folder and the file name of the plural name; it is
        // removed first so that its existence proves this run wrote it.
        const QString file = TAppInfo::ReportFilesPath() + TReportBuilderForm::ReportFileName(infoClass->InfoTypePluralName());
        QFile::remove(file);
        TReportDialogScript script;
        script.OnReportShown = [](TReportBuilderForm *AForm) { AForm->btnOk->click(); };
        const QString report = TReportBuilderForm::Execute(FPrintSystem.get(), infoClass->InfoTypeID(), QString(), NullID,
                                                           nullptr, nullptr, QList<int>(), &FOwner);
        EXPECT_EQ(report, file) << script.Messages.join(u'\n').toStdString();
        EXPECT_TRUE(QFile::exists(file));
        QFile::remove(file);
        ++reported;
    }
    // At least three types must have been reported for the loop to count.
    EXPECT_GE(reported, 3);
}

} // namespace ReportBuilderFormTest
