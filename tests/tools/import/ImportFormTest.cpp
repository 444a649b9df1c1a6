/*
 * Drives the import wizard TImportForm through its three steps against the test database: choosing
 * the file and folder, mapping fields, and importing. TImportDialogScript is installed as the
 * dialog presenter and answers every dialog the form opens. Each test writes CSV files into
 * FFiles. The program folder is pointed at FProgram, which holds a copy of the shipped contact
 * rules, and the checks cover widget states, recorded messages and stored contacts.
 * TBreakingFileTypeHelper and TCountingFileTypeHelper are plugged in through SetFileTypeHelper to
 * make a read fail or to count reads. Checks that must run inside a modal loop or a long read are
 * scheduled with zero-delay timers.
 */
#include "tools/import/ImportForm.h"

#include "calendar/CalendarLayer.h"
#include "datafile/services/MainWindowServices.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "records/contacts/Contact.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "tests/support/ReadOnlyBox.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/import/CSVFileReader.h"
#include "tools/import/ImportCSVFileTypeHelper.h"
#include "tools/import/ImportDataProvider.h"
#include "tools/import/ImportInfoHelpers.h"
#include "ui/folders/FolderUtils.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include <deque>
#include <functional>
#include <memory>

namespace ImportFormTest {

// Answers the open dialog with ChosenFile (none: Cancel), message boxes from
// Answers ("Yes", "No", else OK) keeping their texts, and runs Steps inside
// the modal loop of any other dialog.
class TImportDialogScript : public IkwDialogPresenter
{
public:
    // The presenter is global, so construction installs this object and destruction removes it.
    // Copying is deleted so that no copy uninstalls the presenter.
    TImportDialogScript() { TkwDialogPresenter::Install(this); }
    ~TImportDialogScript() override { TkwDialogPresenter::Install(nullptr); }
    TImportDialogScript(const TImportDialogScript &) = delete;
    TImportDialogScript &operator=(const TImportDialogScript &) = delete;

    // File dialogs are never shown. Each is counted, its start folder recorded, and ChosenFile
    // selected, or Rejected returned when ChosenFile is empty. Message boxes record their text and
    // take the next queued answer, and anything but "Yes" or "No" reads as Ok, including an empty
    // queue. Any other dialog really runs its modal loop, with Steps queued to start inside it.
    int Exec(QDialog *ADialog) override
    {
        if (auto *files = qobject_cast<QFileDialog *>(ADialog)) {
            ++FileDialogs;
            // The canonical path resolves links so it compares equal to the canonical folders
            // checked in the documents-folder test.
            FileDialogFolders << files->directory().canonicalPath();
            if (ChosenFile.isEmpty())
                return QDialog::Rejected;
            // The choice is placed in the dialog itself before Accepted is returned.
            files->selectFile(ChosenFile);
            return QDialog::Accepted;
        }
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Messages.append(box->text());
            QString answer;
            if (!Answers.empty()) {
                answer = Answers.front();
                Answers.pop_front();
            }
            return answer == QLatin1String("Yes")  ? QMessageBox::Yes
                   : answer == QLatin1String("No") ? QMessageBox::No
                                                   : QMessageBox::Ok;
        }
        // The timer is tied to the dialog, so it is dropped if the dialog goes away before the
        // loop starts.
        QTimer::singleShot(0, ADialog, [this, ADialog] {
            if (Steps)
                Steps(ADialog);
        });
        return ADialog->exec();
    }

    QString ChosenFile;
    std::deque<QString> Answers;
    QStringList Messages;
    int FileDialogs = 0;
    // The folder each file dialog opened in.
    QStringList FileDialogFolders;
    std::function<void(QDialog *)> Steps;
};

// Comma-separated files whose rows break off after the first while Break
// is set, as a source that cannot be read to its end.
class TBreakingFileTypeHelper : public TImportCSVFileTypeHelper
{
public:
    // Each Next raises while the helper's Break is set, before reading a row. FBreak is a
    // reference, so setting Break after the reader exists still takes effect, and the helper must
    // outlive every reader it created.
    class TRows : public TCSVFileReader
    {
    public:
        TRows(const QString &AFile, const TOnProgressEvent &AOnProgress, const bool &ABreak)
            : TCSVFileReader(AFile, AOnProgress), FBreak(ABreak)
        {
        }
        void Next() override
        {
            if (FBreak)
                throw Exception(QStringLiteral("The source broke off."));
            TCSVFileReader::Next();
        }

    private:
        const bool &FBreak;
    };

    std::shared_ptr<IImportDataProvider> CreateDataProvider(const QString &AFile,
                                                            const TOnProgressEvent &AOnProgress = {}) const override
    {
        // Break is passed by reference, not by value, so later changes reach readers already made.
        return std::make_shared<TRows>(AFile, AOnProgress, Break);
    }

    bool Break = false;
};

// A contacts export of a common desktop mail program, written by hand:
// ANSI (Windows-1252), CR LF line ends, streets and notes over two lines in
// quotes, "0/0/00" where there is no date. The birthday reads the same in
// a month-first and a day-first short date format.
const QByteArray CDesktopMailExport =
    "Title,First Name,Middle Name,Last Name,Suffix,Company,Department,Job Title,Business Street,"
    "Business Street 2,Business City,Business State,Business Postal Code,Business Country/Region,Home Street,"
    "Home Street 2,Home City,Home State,Home Postal Code,Home Country/Region,Business Fax,Business Phone,"
    "Home Phone,Mobile Phone,Anniversary,Birthday,E-mail Address,E-mail Type,E-mail Display Name,"
    "E-mail 2 Address,Notes,Web Page\r\n"
    "Dr.,Ren\xE9,,M\xFCller,,Acme Tools,Sales,Manager,\"Hauptstra\xDF" "e 5\r\nGeb\xE4ude B\",,K\xF6ln,NRW,50667,"
    "Germany,\"12 Elm Street\r\nFlat 3\",,Springfield,IL,62701,United States,,+49 221 5550,+1 217 555 0101,"
    "+1 217 555 0199,0/0/00,5/5/1975,rene@example.com,SMTP,Ren\xE9 M\xFCller (rene@example.com),"
    "rene.home@example.com,\"Met at the trade fair.\r\nPrefers tea.\",http://example.com/rene\r\n"
    ",Ann,,Lee,,,,,,,,,,,,,,,,,,,,555 0102,0/0/00,0/0/00,ann@example.org,SMTP,Ann Lee,,,\r\n";

// A contacts export of a common web address book, written by hand: UTF-8
// without mark, LF line ends, values numbered within their group with the
// kind of each in a column of its own, ISO birthdays.
const QByteArray CWebAddressBookExport =
    "Name,Given Name,Additional Name,Family Name,Nickname,Birthday,Notes,E-mail 1 - Label,E-mail 1 - Value,"
    "E-mail 2 - Label,E-mail 2 - Value,Phone 1 - Label,Phone 1 - Value,Phone 2 - Label,Phone 2 - Value,"
    "Address 1 - Label,Address 1 - Street,Address 1 - City,Address 1 - Postal Code,Address 1 - Country,"
    "Organization Name,Organization Title\n"
    "Zo\xC3\xAB \xC3\x85" "berg,Zo\xC3\xAB,,\xC3\x85" "berg,Zo,1988-11-03,\"Sails on weekends.\nCall after six.\",* Home,"
    "zoe@example.net,Work,zoe@work.example,Mobile,+46 70 555 0101,Home,+46 8 555 0102,Home,"
    "\"Storgatan 1\nLgh 1102\",Stockholm,111 22,Sweden,Nordvik AB,Designer\n"
    "Li Wei,Wei,,Li,,,,* Other,li@example.cn,,,Mobile,138 0000 0000,,,,,,,,,\n";

// Fixture on ToolsFileTest's database, giving each test an empty user rule folder and the shipped
// contact rules.
class ImportFormTest : public ToolsFileTest
{
protected:
    // The calendar layer is registered before the base suite set-up and the import helpers after
    // it. TearDownTestSuite undoes them in reverse.
    static void SetUpTestSuite()
    {
        RegisterCalendarLayer();
        ToolsFileTest::SetUpTestSuite();
        RegisterImportInfoHelpers();
    }
    static void TearDownTestSuite()
    {
        UnregisterImportInfoHelpers();
        ToolsFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    void SetUp() override
    {
        ToolsFileTest::SetUp();
        // Removes contact events and the folder links of contacts, so the per-folder count in the
        // first test sees only that test's rows.
        Exec(QStringLiteral("DELETE FROM T_ContactEvent"));
        Exec(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(ContactTypeID()));
        TContactViewForm::Register();
        // Contacts become the default record type for the test; TearDown resets it to none.
        TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
        ASSERT_TRUE(FProgram.isValid());
        ASSERT_TRUE(FFiles.isValid());
        // The program folder is redirected before the shipped Contact.ini is copied into its rule
        // folder, so the wizard proposes as an installed program would. QFile::copy fails if the
        // target exists, which the fresh FProgram rules out.
        TAppInfo::OverrideExePath(FProgram.path() + QLatin1Char('/'));
        ASSERT_TRUE(QDir().mkpath(TAppInfo::DefaultImportRulePath()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QAB_DEFAULT_IMPORT_RULE_DIR "/Contact.ini"),
                                TAppInfo::DefaultImportRulePath() + QStringLiteral("Contact.ini")));
        // Learned names from an earlier test would change this test's proposals.
        QDir(TAppInfo::CustomImportRulePath()).removeRecursively();
    }
    void TearDown() override
    {
        TAppSplitUtils::RegisterDefaultInfoType(nullptr);
        TAppInfo::OverrideExePath(QString());
        TInfoViewBaseForm::UnRegisterInfoViewForm(static_cast<const TInfoObjectClass &>(TContact::ClassType()));
        ToolsFileTest::TearDown();
    }

    // EXPECT rather than ASSERT because the helper returns a value; the path is returned even if
    // writing failed.
    QString WriteFile(const QString &AName, const QByteArray &ABytes)
    {
        const QString path = FFiles.filePath(AName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ABytes);
        return path;
    }

    static int DefaultContactFolderID() { return TInfoTypeMgr::Sole()->GetDefaultFolderID(ContactTypeID()); }

    // The form has no parent and opens on contacts in their default folder; the caller owns it.
    static std::unique_ptr<TImportForm> NewForm()
    {
        return std::unique_ptr<TImportForm>(
            CreateForm<TImportForm>(static_cast<QWidget *>(nullptr), ContactTypeID(), DefaultContactFolderID()));
    }

    // The wizard on step 2 with the file chosen through Browse.
    std::unique_ptr<TImportForm> FormOnMapping(TImportDialogScript &AScript, const QString &AFile)
    {
        std::unique_ptr<TImportForm> form = NewForm();
        AScript.ChosenFile = AFile;
        form->actNextStep->trigger();
        EXPECT_EQ(form->CurrStep(), isFieldMapping);
        return form;
    }

    // Compares the column name exactly, so a name with blanks such as " Firma " must be given with
    // them. Returns null when no row has that name.
    static QTreeWidgetItem *Row(TImportForm &AForm, const QString &AColumn)
    {
        for (int i = 0; i < AForm.lvFieldMapping->topLevelItemCount(); ++i)
            if (AForm.lvFieldMapping->topLevelItem(i)->text(0) == AColumn)
                return AForm.lvFieldMapping->topLevelItem(i);
        return nullptr;
    }

    // ASSERT only leaves this helper. Making the row current is what fills the label and the combo
    // below the list.
    static void Select(TImportForm &AForm, const QString &AColumn)
    {
        QTreeWidgetItem *row = Row(AForm, AColumn);
        ASSERT_NE(row, nullptr) << AColumn.toStdString();
        AForm.lvFieldMapping->setCurrentItem(row);
    }

    // Steps 2 and 3 passed and the import run.
    static void ImportFromMapping(TImportForm &AForm)
    {
        AForm.actNextStep->trigger();
        ASSERT_EQ(AForm.CurrStep(), isImporting);
        AForm.actStartImport->trigger();
    }

    static int ContactCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(); }

    // The stored columns of the contact whose first name is given.
    static QHash<QString, QString> StoredContact(const QString &AFirstName, const QStringList &AColumns)
    {
        QHash<QString, QString> values;
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT %1 FROM T_Contact WHERE C_FirstName = ?").arg(AColumns.join(QLatin1Char(','))),
            {AFirstName}, dstReader);
        if (rows->Eof())
            return values;
        for (int i = 0; i < AColumns.size(); ++i)
            values.insert(AColumns.at(i), rows->Fields().Field(i)->AsString());
        return values;
    }

    // Uses the first matching contact's ID, or NullID when none matches.
    static std::unique_ptr<TContact> ContactNamed(const QString &AFirstName)
    {
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT C_ID FROM T_Contact WHERE C_FirstName = ?"), {AFirstName}, dstReader);
        return TDomainObject::New<TContact>(rows->Eof() ? NullID : rows->Fields().Field(0)->AsInteger());
    }
    static TDateTime Birthday(const QString &AFirstName) { return ContactNamed(AFirstName)->GetBirthday(); }
    static QString Comment(const QString &AFirstName) { return ContactNamed(AFirstName)->CommentText(); }

    // The column of the group that holds the value; empty when none does.
    static QString GroupColumnHolding(const QHash<QString, QString> &AStored, const QStringList &AGroup,
                                      const QString &AValue)
    {
        for (const QString &column : AGroup)
            if (AStored.value(column).contains(AValue))
                return column;
        return QString();
    }

    QTemporaryDir FProgram;
    QTemporaryDir FFiles;
};

TEST_F(ImportFormTest, TheStepsLeadFromTheFileThroughTheMappingToTheImport)
{
    TImportDialogScript script;
    const QString file = WriteFile(QStringLiteral("people.csv"), "Name,E-mail Address,Shoe size\r\n"
                                                                 "Ann Lee,ann@example.org,38\r\n"
                                                                 "Bob Stone,bob@example.org,44\r\n");
    std::unique_ptr<TImportForm> form = NewForm();

    // Step 1: the type the edition offers, its folders, no private box
    // outside network mode, only Next to go on.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Import Contacts"));
    // The edition offers exactly one record type here.
    ASSERT_EQ(form->cbInfoType->count(), 1);
    EXPECT_EQ(form->cbInfoType->currentText(), QStringLiteral("Contacts"));
    EXPECT_EQ(form->cbInfoType->currentData().toInt(), ContactTypeID());
    EXPECT_FALSE(form->cbPrivate->isVisibleTo(form.get()));
    EXPECT_FALSE(form->cbImportFileType->isVisibleTo(form.get()));
    EXPECT_EQ(TFolderUtils::NodeID(form->tvFolderList->currentItem()), DefaultContactFolderID());
    EXPECT_EQ(form->CurrStep(), isGeneral);
    EXPECT_EQ(form->stkSteps->currentWidget(), form->pnlGeneralStep);
    EXPECT_FALSE(form->actPrevStep->isEnabled());
    EXPECT_TRUE(form->actNextStep->isEnabled());
    EXPECT_FALSE(form->actStartImport->isEnabled());
    EXPECT_TRUE(form->btnNextStep->isDefault());

    // Next without a file opens the file dialog; cancelled, the step stays.
    form->actNextStep->trigger();
    EXPECT_EQ(script.FileDialogs, 1);
    EXPECT_EQ(form->CurrStep(), isGeneral);
    EXPECT_TRUE(form->edtImportFile->text().isEmpty());

    // Chosen, the file's columns are mapped as the rules propose.
    script.ChosenFile = file;
    // Browse opens the dialog a second time (FileDialogs 2), and the file is taken.
    form->actBrowseFile->trigger();
    EXPECT_EQ(form->edtImportFile->text(), file);
    EXPECT_TRUE(form->edtImportFile->isReadOnly());
    form->actNextStep->trigger();
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    EXPECT_EQ(form->stkSteps->currentWidget(), form->pnlFieldMappingStep);
    ASSERT_EQ(form->lvFieldMapping->topLevelItemCount(), 3);
    // The columns "Name" and "E-mail Address" get proposals from the shipped rules. "Shoe size"
    // matches nothing.
    EXPECT_EQ(Row(*form, "Name")->text(1), QStringLiteral("Full Name"));
    EXPECT_EQ(Row(*form, "E-mail Address")->text(1), QStringLiteral("E-mail"));
    EXPECT_EQ(Row(*form, "Shoe size")->text(1), QString());
    // The first row is selected and shown below the list.
    EXPECT_EQ(form->lvFieldMapping->selectedItems().value(0), Row(*form, "Name"));
    EXPECT_EQ(form->lblSourceFieldName->text(), QStringLiteral("Name"));
    EXPECT_EQ(form->cbTargetFieldList->currentText(), QStringLiteral("Full Name"));
    EXPECT_TRUE(form->cbTargetFieldList->isEnabled());
    // The combo's first entry is empty and means no target.
    EXPECT_EQ(form->cbTargetFieldList->itemText(0), QString());
    EXPECT_TRUE(form->actPrevStep->isEnabled());

    // Back and forth keep the file and the mapping.
    form->actPrevStep->trigger();
    EXPECT_EQ(form->CurrStep(), isGeneral);
    form->actNextStep->trigger();
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    // Still 2: the file is already chosen, so going forward again opens no dialog.
    EXPECT_EQ(script.FileDialogs, 2);

    // Step 3 names the file, the folder and the rows.
    form->actNextStep->trigger();
    ASSERT_EQ(form->CurrStep(), isImporting);
    EXPECT_EQ(form->lblImportingFileName->text(), QStringLiteral("people.csv"));
    EXPECT_EQ(form->lblImportToFolderName->text(), form->tvFolderList->currentItem()->text(0));
    // The 2 counts data rows only; the column-name line is not a record.
    EXPECT_EQ(form->lblRecordCount->text(), QStringLiteral("2"));
    EXPECT_FALSE(form->lblImportingPrompt->isVisibleTo(form.get()));
    EXPECT_FALSE(form->pbProgress->isVisibleTo(form.get()));
    EXPECT_FALSE(form->actNextStep->isEnabled());
    EXPECT_TRUE(form->actStartImport->isEnabled());
    EXPECT_TRUE(form->btnStartImport->isDefault());

    form->actStartImport->trigger();
    EXPECT_EQ(ContactCount(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Email FROM T_Contact WHERE C_FullName = 'Bob Stone'")).toString(),
              QStringLiteral("bob@example.org"));
    // Both imported contacts are linked to the chosen default folder.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoTypeID = %1 AND C_FolderID = %2")
                         .arg(ContactTypeID())
                         .arg(DefaultContactFolderID()))
                  .toInt(),
              2);
    // The private box was hidden, so no contact is stored as private.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_Private = %1")
                         .arg(Conn()->BoolToSQL(true)))
                  .toInt(),
              0);
    EXPECT_TRUE(form->Imported());
    EXPECT_EQ(form->lblImportingPrompt->text(), QStringLiteral("Import was successful! 2 records have been imported."));
    EXPECT_TRUE(form->lblImportingPrompt->isVisibleTo(form.get()));
    EXPECT_FALSE(form->actPrevStep->isEnabled());
    EXPECT_FALSE(form->actStartImport->isEnabled());
    // Cancel has become Close, the default button, which ends with OK.
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(form->btnCancel->isDefault());
    form->btnCancel->click();
    // Closing after a successful import accepts the dialog.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'\n').toStdString();
}

TEST_F(ImportFormTest, ExecuteShowsTheWizardModallyAndEnterAndEscapeWorkAsOnTheDesktop)
{
    TImportDialogScript script;
    script.ChosenFile = WriteFile(QStringLiteral("one.csv"), "Name\r\nAnn Lee\r\n");
    int typeID = ContactTypeID();
    // Escape before importing: Cancel, nothing imported.
    script.Steps = [](QDialog *ADialog) { QTest::keyClick(ADialog, Qt::Key_Escape); };
    // Escape rejects the wizard, so Execute returns false.
    EXPECT_FALSE(TImportForm::Execute(typeID, DefaultContactFolderID(), nullptr));
    EXPECT_EQ(ContactCount(), 0);

    // Enter presses the focused Browse button, then runs the default
    // button: Next, Next, Import; Escape after the import answers OK, as
    // Close does.
    QStringList steps;
    // Four Returns give the steps "0","1","2","2". The first presses the focused Browse, which
    // chooses the file while the step stays 0. Then Next reaches 1, Next reaches 2, and Import
    // stays on 2. If the import did not happen, reject ends the loop instead of Escape, so the
    // test still finishes.
    script.Steps = [&steps](QDialog *ADialog) {
        auto *form = static_cast<TImportForm *>(ADialog);
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Return);
            steps << QString::number(form->CurrStep());
        }
        if (form->Imported())
            QTest::keyClick(form, Qt::Key_Escape);
        else
            form->reject();
    };
    EXPECT_TRUE(TImportForm::Execute(typeID, DefaultContactFolderID(), nullptr));
    EXPECT_EQ(steps, (QStringList{"0", "1", "2", "2"}));
    // typeID is checked to still hold the contact type after Execute.
    EXPECT_EQ(typeID, ContactTypeID());
    // Exactly the one data row of one.csv was stored.
    EXPECT_EQ(ContactCount(), 1);
}

TEST_F(ImportFormTest, AnUnreadableOrEmptyFileIsRefusedAndChangesNothing)
{
    TImportDialogScript script;
    // A good file is chosen first, so the test can show that refused files do not replace it.
    const QString good = WriteFile(QStringLiteral("good.csv"), "Name\r\nAnn Lee\r\n");
    std::unique_ptr<TImportForm> form = NewForm();
    script.ChosenFile = good;
    form->actBrowseFile->trigger();
    ASSERT_EQ(form->edtImportFile->text(), good);

    // The message says why.
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        const char *Reason;
    } bad[] = {
        {"header-only.csv", "Name,E-mail Address\r\n",
         "The file has no rows of values below the column names of its first line."},
        {"empty.csv", "", "The first line of the file names no columns."},
        {"open-quote.csv", "Name,Notes\r\nAnn,Lee\r\nBob,\"never closed\r\nCy,Young\r\n",
         "The quoted value that begins on line 3 is not closed by the end of the file."},
        {"binary.csv", QByteArray("Name\r\nA\0B\r\n", 11), "The file holds NUL characters: it is not a text file."},
        {"semicolons.csv", "Name;E-mail Address\r\n",
         "The file has no rows of values below the column names of its first line.\n\n"
         "The file seems to separate its values with semicolons (;). Only commas separate values in a "
         "comma-separated file, so each line is read as one single value."},
    };
    for (const auto &file : bad) {
        script.Messages.clear();
        script.ChosenFile = WriteFile(QString::fromLatin1(file.Name), file.Bytes);
        form->actBrowseFile->trigger();
        ASSERT_EQ(script.Messages.size(), 1) << file.Name;
        EXPECT_EQ(script.Messages.first(),
                  QStringLiteral("'%1' is not a valid CSV file, or there is no valid data that can be imported from "
                                 "this file.\n\n%2")
                      .arg(script.ChosenFile, QString::fromUtf8(file.Reason)))
            << file.Name;
        // After each refusal the earlier file and its one-row provider stay in place.
        EXPECT_EQ(form->edtImportFile->text(), good) << file.Name;
        ASSERT_NE(form->DataProvider(), nullptr);
        EXPECT_EQ(form->DataProvider()->GetRecordCount(), 1) << file.Name;
    }
}

// A file that reads as one column named with semicolons or tabs, or whose
// text did not decode cleanly, is put to the user before it is taken.
TEST_F(ImportFormTest, AFileThatMayNotReadAsMeantIsPutToTheUserFirst)
{
    TImportDialogScript script;
    std::unique_ptr<TImportForm> form = NewForm();
    // Two lines with semicolons read as one column each, so the user is asked. Answered No, the
    // file is not taken and no provider exists.
    const QString semicolons = WriteFile(QStringLiteral("semicolons.csv"), "Name;E-mail\r\nAnn Lee;ann@example.org\r\n");
    script.ChosenFile = semicolons;
    script.Answers = {QStringLiteral("No")};
    form->actBrowseFile->trigger();
    ASSERT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(script.Messages.first(),
              QStringLiteral("The file seems to separate its values with semicolons (;). Only commas separate values "
                             "in a comma-separated file, so each line is read as one single value.\n\n"
                             "Import from '%1' anyway?")
                  .arg(semicolons));
    EXPECT_TRUE(form->edtImportFile->text().isEmpty());
    EXPECT_EQ(form->DataProvider(), nullptr);

    script.Messages.clear();
    script.ChosenFile = WriteFile(QStringLiteral("tabs.csv"), "Name\tE-mail\r\nAnn Lee\tann@example.org\r\n");
    script.Answers = {QStringLiteral("Yes")};
    form->actBrowseFile->trigger();
    ASSERT_EQ(script.Messages.size(), 1);
    // Answered Yes, the tab file is taken even though it reads as a single column.
    EXPECT_TRUE(script.Messages.first().startsWith(QStringLiteral("The file seems to separate its values with tabs.")));
    EXPECT_EQ(form->edtImportFile->text(), script.ChosenFile);
    ASSERT_NE(form->DataProvider(), nullptr);
    EXPECT_EQ(form->DataProvider()->GetFieldCount(), 1);

    // A UTF-8 mark before Latin-1 text: read as a file without the mark,
    // and said so; imported, the names are whole.
    script.Messages.clear();
    script.ChosenFile = WriteFile(QStringLiteral("wrong-mark.csv"),
                                  "\xEF\xBB\xBF" "First Name,Last Name\r\nJ\xFCrgen,M\xFCller\r\n");
    script.Answers = {QStringLiteral("Yes")};
    form->actBrowseFile->trigger();
    ASSERT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(script.Messages.first(),
              QStringLiteral("The file begins with the mark of UTF-8 text, but line 2 is not UTF-8. The file is read "
                             "in the system code page (CP1252), as a file without the mark.\n\n"
                             "Import from '%1' anyway?")
                  .arg(script.ChosenFile));
    ASSERT_EQ(form->edtImportFile->text(), script.ChosenFile);
    form->actNextStep->trigger();
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    ImportFromMapping(*form);
    ASSERT_TRUE(form->Imported());
    // The last name comes through whole, because the file was decoded in the code page rather than
    // as UTF-8.
    EXPECT_EQ(StoredContact(QStringLiteral("J\u00FCrgen"), {QStringLiteral("C_LastName")}).value(QStringLiteral("C_LastName")),
              QStringLiteral("M\u00FCller"));
}

// Comma-separated files whose readers are counted.
class TCountingFileTypeHelper : public TImportCSVFileTypeHelper
{
public:
    std::shared_ptr<IImportDataProvider> CreateDataProvider(const QString &AFile,
                                                            const TOnProgressEvent &AOnProgress = {}) const override
    {
        ++Reads;
        return TImportCSVFileTypeHelper::CreateDataProvider(AFile, AOnProgress);
    }
    bool IsValidFile(const QString &AFile) const override
    {
        ++Reads;
        return TImportCSVFileTypeHelper::IsValidFile(AFile);
    }

    // Mutable because both overrides are const.
    mutable int Reads = 0;
};

TEST_F(ImportFormTest, TheFileIsReadOnceForTheCheckTheMappingAndItsReset)
{
    TImportDialogScript script;
    TCountingFileTypeHelper files;
    std::unique_ptr<TImportForm> form = NewForm();
    form->SetFileTypeHelper(files);
    script.ChosenFile = WriteFile(QStringLiteral("people.csv"), "Name,E-mail Address\r\nAnn Lee,ann@example.org\r\n");
    form->actBrowseFile->trigger();
    form->actNextStep->trigger();
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    form->actRestoreFieldMappingAsDefault->trigger();
    form->actPrevStep->trigger();
    form->actNextStep->trigger();
    EXPECT_EQ(Row(*form, "Name")->text(1), QStringLiteral("Full Name"));
    // One read serves the validity check, the mapping, the reset and going back and forth, so the
    // provider is reused rather than reopened.
    EXPECT_EQ(files.Reads, 1);
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'\n').toStdString();
}

// A long read shows its progress and Cancel stops it, changing nothing;
// Escape stops it and closes the wizard.
TEST_F(ImportFormTest, ALongReadShowsItsProgressAndCancelStopsIt)
{
    TImportDialogScript script;
    std::unique_ptr<TImportForm> form = NewForm();
    form->show();
    form->SetReadProgressDelay(0);  // every read counts as long
    script.ChosenFile = WriteFile(QStringLiteral("people.csv"), "Name\r\nAnn Lee\r\n");
    bool shown = false;
    bool locked = false;
    // The timer fires inside the read's own event processing. There it sees the progress bar, the
    // locked controls and a still-enabled Cancel, and then clicks Cancel.
    QTimer::singleShot(0, form.get(), [&] {
        shown = form->Reading() && form->pbReadProgress->isVisibleTo(form.get());
        locked = !form->actBrowseFile->isEnabled() && !form->actNextStep->isEnabled() &&
                 !form->cbInfoType->isEnabled() && form->btnCancel->isEnabled();
        form->btnCancel->click();
    });
    form->actBrowseFile->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(locked);
    EXPECT_FALSE(form->Reading());
    EXPECT_FALSE(form->pbReadProgress->isVisibleTo(form.get()));
    EXPECT_TRUE(form->actNextStep->isEnabled());
    EXPECT_TRUE(form->actBrowseFile->isEnabled());
    EXPECT_TRUE(form->edtImportFile->text().isEmpty());
    EXPECT_EQ(form->DataProvider(), nullptr);
    // Cancel stops only the read: no file, no provider, and the dialog is neither accepted nor
    // rejected.
    EXPECT_EQ(form->result(), 0);
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'\n').toStdString();

    // Escape during a read, by contrast, rejects the whole wizard.
    QTimer::singleShot(0, form.get(), [&] { QTest::keyClick(form.get(), Qt::Key_Escape); });
    form->actBrowseFile->trigger();
    EXPECT_TRUE(form->edtImportFile->text().isEmpty());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(ImportFormTest, TheMappingIsChangedThroughTheComboTheMenuAndResetToDefault)
{
    TImportDialogScript script;
    const QString file = WriteFile(QStringLiteral("m.csv"), "Name,Firma,Notes\r\nAnn Lee,Acme,hello\r\n");
    std::unique_ptr<TImportForm> form = FormOnMapping(script, file);
    ASSERT_EQ(form->CurrStep(), isFieldMapping);

    // The combo writes the selected row's target.
    Select(*form, "Firma");
    EXPECT_EQ(form->lblSourceFieldName->text(), QStringLiteral("Firma"));
    // No rule knows "Firma", so the combo starts on the empty entry.
    EXPECT_EQ(form->cbTargetFieldList->currentIndex(), 0);
    form->cbTargetFieldList->setCurrentIndex(form->cbTargetFieldList->findText(QStringLiteral("Company")));
    EXPECT_EQ(Row(*form, "Firma")->text(1), QStringLiteral("Company"));

    // The menu offers "[None]" and every field, checks the current target
    // and writes what is clicked.
    Select(*form, "Notes");
    ASSERT_EQ(form->lvFieldMapping->contextMenuPolicy(), Qt::CustomContextMenu);
    const QList<QAction *> items = form->pmFieldMapping->actions();
    // One action per importable field plus "[None]".
    ASSERT_EQ(items.size(), form->ImportableFieldInfos().size() + 1);
    EXPECT_EQ(items.first()->text(), QStringLiteral("[None]"));
    // The popup handler is called directly to refresh the check marks before they are read.
    form->pmFieldMappingPopup();
    QAction *checked = nullptr;
    for (QAction *item : items)
        if (item->isChecked())
            checked = item;
    ASSERT_NE(checked, nullptr);
    // "Notes" was proposed as Comment by the shipped rules.
    EXPECT_EQ(checked->text(), QStringLiteral("Comment"));
    items.first()->trigger();
    EXPECT_EQ(Row(*form, "Notes")->text(1), QString());
    EXPECT_EQ(form->cbTargetFieldList->currentText(), QString());
    form->pmFieldMappingPopup();
    EXPECT_TRUE(items.first()->isChecked());
    for (QAction *item : items)
        if (item->text() == QLatin1String("Nickname"))
            item->trigger();
    EXPECT_EQ(Row(*form, "Notes")->text(1), QStringLiteral("Nickname"));

    // Double click opens the menu; with no row selected there is neither
    // menu nor combo.
    form->lvFieldMappingDblClick();
    EXPECT_TRUE(form->pmFieldMapping->isVisible());
    form->pmFieldMapping->hide();
    form->lvFieldMapping->clearSelection();
    // With nothing selected, the list offers no context menu, and the combo is disabled with no
    // entry.
    EXPECT_EQ(form->lvFieldMapping->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(form->cbTargetFieldList->isEnabled());
    EXPECT_EQ(form->cbTargetFieldList->currentIndex(), -1);
    EXPECT_TRUE(form->lblSourceFieldName->text().isEmpty());
    form->lvFieldMappingDblClick();
    EXPECT_FALSE(form->pmFieldMapping->isVisible());

    // Reset to Default puts the proposal back.
    form->actRestoreFieldMappingAsDefault->trigger();
    // The reset drops the hand-chosen Company and restores the proposal.
    EXPECT_EQ(Row(*form, "Firma")->text(1), QString());
    EXPECT_EQ(Row(*form, "Notes")->text(1), QStringLiteral("Comment"));

    // With every target empty, Next says so and stays.
    for (int i = 0; i < form->lvFieldMapping->topLevelItemCount(); ++i) {
        form->lvFieldMapping->setCurrentItem(form->lvFieldMapping->topLevelItem(i));
        form->cbTargetFieldList->setCurrentIndex(0);
    }
    form->actNextStep->trigger();
    EXPECT_EQ(form->CurrStep(), isFieldMapping);
    EXPECT_EQ(script.Messages, QStringList{QStringLiteral("Please specify a method for field mapping first.")});
}

TEST_F(ImportFormTest, AnotherRecordTypeRebuildsTheFieldListsAndTheProposalForTheSameFile)
{
    TImportDialogScript script;
    const QString file = WriteFile(QStringLiteral("t.csv"), "Name,Notes\r\nAnn Lee,hello\r\n");
    std::unique_ptr<TImportForm> form = FormOnMapping(script, file);
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    const int contactFields = form->cbTargetFieldList->count();
    ASSERT_GT(contactFields, 1);

    // Notes list no page here, so they offer no field: nothing is proposed.
    form->SetInfoType(NoteTypeID(), TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID()));
    EXPECT_EQ(form->CurrStep(), isGeneral);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Import Notes"));
    EXPECT_EQ(form->edtImportFile->text(), file);
    EXPECT_EQ(form->cbTargetFieldList->count(), 1);
    EXPECT_EQ(form->pmFieldMapping->actions().size(), 1);
    ASSERT_EQ(form->lvFieldMapping->topLevelItemCount(), 2);
    EXPECT_EQ(Row(*form, "Name")->text(1), QString());
    EXPECT_EQ(TFolderUtils::NodeID(form->tvFolderList->currentItem()),
              TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID()));

    form->SetInfoType(ContactTypeID(), DefaultContactFolderID());
    EXPECT_EQ(form->cbInfoType->currentData().toInt(), ContactTypeID());
    // Switching back restores the contact fields and reproposes the same file's columns.
    EXPECT_EQ(form->cbTargetFieldList->count(), contactFields);
    EXPECT_EQ(Row(*form, "Name")->text(1), QStringLiteral("Full Name"));
    EXPECT_EQ(Row(*form, "Notes")->text(1), QStringLiteral("Comment"));
}

TEST_F(ImportFormTest, ConfirmedAssignmentsAreLearnedAndProposedAtTheNextImport)
{
    TImportDialogScript script;
    {
        // "Kundenname" and " Firma " match no shipped rule and are assigned by hand; "E-mail
        // Address" is proposed.
        const QString file = WriteFile(QStringLiteral("first.csv"), "Kundenname,E-mail Address, Firma \r\n"
                                                                    "Ann Lee,ann@example.org,Acme\r\n");
        std::unique_ptr<TImportForm> form = FormOnMapping(script, file);
        ASSERT_EQ(form->CurrStep(), isFieldMapping);
        EXPECT_EQ(Row(*form, "Kundenname")->text(1), QString());
        Select(*form, "Kundenname");
        form->cbTargetFieldList->setCurrentIndex(form->cbTargetFieldList->findText(QStringLiteral("Full Name")));
        Select(*form, " Firma ");
        form->cbTargetFieldList->setCurrentIndex(form->cbTargetFieldList->findText(QStringLiteral("Company")));
        ImportFromMapping(*form);
        ASSERT_TRUE(form->Imported());
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Company FROM T_Contact WHERE C_FullName = 'Ann Lee'")).toString(),
              QStringLiteral("Acme"));

    // The user's rule file holds the chosen names (trimmed) and the name a
    // shipped rule proposed.
    QFile rules(TAppInfo::CustomImportRulePath() + QStringLiteral("Contact.ini"));
    ASSERT_TRUE(rules.open(QIODevice::ReadOnly));
    // Every name here is ASCII, so the saved file can be read as Latin-1.
    const QString text = QString::fromLatin1(rules.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Kundenname"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Firma"))) << text.toStdString();
    // The name is trimmed before it is learned.
    EXPECT_FALSE(text.contains(QStringLiteral(" Firma "))) << text.toStdString();
    // A name proposed by a shipped rule and confirmed by importing is written to the user's file
    // too.
    EXPECT_TRUE(text.contains(QStringLiteral("E-mail Address"))) << text.toStdString();

    // A second wizard proposes them for another file with those columns.
    const QString second = WriteFile(QStringLiteral("second.csv"), "Firma,Kundenname\r\nBeta,Bob Stone\r\n");
    std::unique_ptr<TImportForm> form = FormOnMapping(script, second);
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    EXPECT_EQ(Row(*form, "Kundenname")->text(1), QStringLiteral("Full Name"));
    EXPECT_EQ(Row(*form, "Firma")->text(1), QStringLiteral("Company"));
}

TEST_F(ImportFormTest, CancelWhileImportingAsksAndYesRollsBackWhileNoGoesOn)
{
    // Forty rows keep the import running until the timer's first chance to run.
    QByteArray csv = "Name\r\n";
    for (int i = 0; i < 40; ++i)
        csv += "Person " + QByteArray::number(i) + "\r\n";
    const QString file = WriteFile(QStringLiteral("many.csv"), csv);

    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Exec(QStringLiteral("DELETE FROM T_Contact"));
        TImportDialogScript script;
        std::unique_ptr<TImportForm> form = FormOnMapping(script, file);
        ASSERT_EQ(form->CurrStep(), isFieldMapping);
        form->actNextStep->trigger();
        ASSERT_EQ(form->CurrStep(), isImporting);
        bool importingWhenAsked = false;
        bool buttonsWhileImporting = true;
        // Runs in the import's first look at pending messages: Cancel, then
        // (answered No) the window's close command as well.
        script.Answers = {yes ? QStringLiteral("Yes") : QStringLiteral("No"), QStringLiteral("No")};
        QTimer::singleShot(0, form.get(), [&] {
            importingWhenAsked = form->Importing();
            buttonsWhileImporting = form->actPrevStep->isEnabled() || form->actNextStep->isEnabled()
                                    || form->actStartImport->isEnabled();
            EXPECT_TRUE(form->lblImportingPrompt->isVisibleTo(form.get()));
            EXPECT_TRUE(form->pbProgress->isVisibleTo(form.get()));
            form->btnCancel->click();
            if (!yes)
                form->reject();
        });
        form->actStartImport->trigger();
        EXPECT_TRUE(importingWhenAsked);
        EXPECT_FALSE(buttonsWhileImporting);
        ASSERT_GE(script.Messages.size(), 1);
        EXPECT_EQ(script.Messages.first(), QStringLiteral("Are you sure you want to cancel import?"));
        if (yes) {
            EXPECT_EQ(script.Messages.size(), 1);
            EXPECT_EQ(form->result(), QDialog::Rejected);
            EXPECT_FALSE(form->Imported());
            // Yes rolls back every row and learns nothing, so no user rule file is written.
            EXPECT_EQ(ContactCount(), 0);
            EXPECT_FALSE(QFile::exists(TAppInfo::CustomImportRulePath() + QStringLiteral("Contact.ini")));
        } else {
            EXPECT_EQ(script.Messages.size(), 2);
            EXPECT_TRUE(form->Imported());
            // No lets the import run to the end, with all 40 rows stored and the progress bar
            // full.
            EXPECT_EQ(ContactCount(), 40);
            EXPECT_EQ(form->pbProgress->value(), form->pbProgress->maximum());
        }
    }
}

TEST_F(ImportFormTest, AnErrorThatEndsTheImportShowsAndReturnsToTheMapping)
{
    TImportDialogScript script;
    const QString file = WriteFile(QStringLiteral("e.csv"), "Name\r\nAnn Lee\r\nBob Stone\r\nCy Young\r\n");
    TBreakingFileTypeHelper breaking;
    std::unique_ptr<TImportForm> form = NewForm();
    form->SetFileTypeHelper(breaking);
    script.ChosenFile = file;
    form->actNextStep->trigger();
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    form->actNextStep->trigger();
    // The source breaks after the first row was imported.
    breaking.Break = true;
    form->actStartImport->trigger();
    ASSERT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(script.Messages.first(), QStringLiteral("The source broke off."));
    EXPECT_EQ(form->CurrStep(), isFieldMapping);
    EXPECT_FALSE(form->Importing());
    EXPECT_FALSE(form->Imported());
    EXPECT_FALSE(form->pbProgress->isVisibleTo(form.get()));
    EXPECT_TRUE(form->actNextStep->isEnabled());
    // The first row was imported before the break, yet none remains, so the failed import is
    // rolled back as a whole.
    EXPECT_EQ(ContactCount(), 0);

    // Once the cause is gone the same wizard imports.
    breaking.Break = false;
    ImportFromMapping(*form);
    EXPECT_TRUE(form->Imported());
    // All three rows now import through the same form and provider setup.
    EXPECT_EQ(ContactCount(), 3);
}

TEST_F(ImportFormTest, ADesktopMailProgramsExportLandsInTheNamedFieldsThroughTheProposal)
{
    TImportDialogScript script;
    std::unique_ptr<TImportForm> form = FormOnMapping(script, WriteFile(QStringLiteral("desktop.csv"), CDesktopMailExport));
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    ImportFromMapping(*form);
    ASSERT_TRUE(form->Imported());
    ASSERT_EQ(ContactCount(), 2);

    // The stored columns checked for each contact; each must be filled through the shipped rules
    // alone.
    const QStringList columns = {"C_FirstName",  "C_LastName",       "C_Salutation", "C_Company",
                                 "C_JobTitle",   "C_BusinessStreet", "C_HomeStreet", "C_HomeCity",
                                 "C_BusinessPhone", "C_HomePhone",   "C_Mobile",     "C_Email",
                                 "C_Email2",     "C_PersonalWebPage"};
    const QHash<QString, QString> rene = StoredContact(QStringLiteral("Ren\u00E9"), columns);
    ASSERT_FALSE(rene.isEmpty());
    EXPECT_EQ(rene.value("C_LastName"), QStringLiteral("M\u00FCller"));
    EXPECT_EQ(rene.value("C_Salutation"), QStringLiteral("Dr."));
    EXPECT_EQ(rene.value("C_Company"), QStringLiteral("Acme Tools"));
    EXPECT_EQ(rene.value("C_JobTitle"), QStringLiteral("Manager"));
    // Quoted street values span two lines, so only each line's presence is checked.
    EXPECT_TRUE(rene.value("C_BusinessStreet").contains(QStringLiteral("Hauptstra\u00DFe 5")));
    EXPECT_TRUE(rene.value("C_BusinessStreet").contains(QStringLiteral("Geb\u00E4ude B")));
    EXPECT_TRUE(rene.value("C_HomeStreet").contains(QStringLiteral("12 Elm Street")));
    EXPECT_TRUE(rene.value("C_HomeStreet").contains(QStringLiteral("Flat 3")));
    EXPECT_EQ(rene.value("C_HomeCity"), QStringLiteral("Springfield"));
    EXPECT_EQ(rene.value("C_BusinessPhone"), QStringLiteral("+49 221 5550"));
    EXPECT_EQ(rene.value("C_HomePhone"), QStringLiteral("+1 217 555 0101"));
    EXPECT_EQ(rene.value("C_Mobile"), QStringLiteral("+1 217 555 0199"));
    EXPECT_EQ(rene.value("C_Email"), QStringLiteral("rene@example.com"));
    EXPECT_EQ(rene.value("C_Email2"), QStringLiteral("rene.home@example.com"));
    EXPECT_EQ(rene.value("C_PersonalWebPage"), QStringLiteral("http://example.com/rene"));
    // 5/5/1975 is the same date whether read month-first or day-first.
    EXPECT_EQ(Birthday(QStringLiteral("Ren\u00E9")), TDateTimeConv::EncodeDate(1975, 5, 5));
    // The CR LF inside the quoted note is stored as a single line feed.
    EXPECT_EQ(Comment(QStringLiteral("Ren\u00E9")), QStringLiteral("Met at the trade fair.\nPrefers tea."));
    EXPECT_EQ(Comment(QStringLiteral("Ann")), QString());

    // "0/0/00" is no date: no birthday.
    const QHash<QString, QString> ann = StoredContact(QStringLiteral("Ann"), columns);
    EXPECT_EQ(ann.value("C_LastName"), QStringLiteral("Lee"));
    EXPECT_EQ(ann.value("C_Mobile"), QStringLiteral("555 0102"));
    EXPECT_EQ(ann.value("C_Email"), QStringLiteral("ann@example.org"));
    // Ann's "0/0/00" leaves her birthday invalid rather than giving a date.
    EXPECT_TRUE(TDateUtils::InvalidDateTime(Birthday(QStringLiteral("Ann"))));
}

TEST_F(ImportFormTest, AWebAddressBooksExportLandsInFieldsOfTheRightGroupsThroughTheProposal)
{
    TImportDialogScript script;
    std::unique_ptr<TImportForm> form = FormOnMapping(script, WriteFile(QStringLiteral("web.csv"), CWebAddressBookExport));
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    // The kind columns are not imported.
    for (const char *kind : {"E-mail 1 - Label", "Phone 1 - Label", "Address 1 - Label"})
        EXPECT_EQ(Row(*form, kind)->text(1), QString()) << kind;
    ImportFromMapping(*form);
    ASSERT_TRUE(form->Imported());
    ASSERT_EQ(ContactCount(), 2);

    const QStringList names = {"C_FirstName", "C_LastName", "C_FullName", "C_Nickname"};
    const QStringList phones = {"C_Mobile", "C_Mobile2", "C_HomePhone", "C_HomePhone2", "C_BusinessPhone",
                                "C_BusinessPhone2"};
    const QStringList emails = {"C_Email", "C_Email2", "C_Email3", "C_Email4"};
    const QStringList streets = {"C_HomeStreet", "C_BusinessStreet"};
    const QHash<QString, QString> zoe = StoredContact(QStringLiteral("Zo\u00EB"), names + phones + emails + streets);
    ASSERT_FALSE(zoe.isEmpty());
    EXPECT_FALSE(GroupColumnHolding(zoe, names, QStringLiteral("\u00C5berg")).isEmpty());
    EXPECT_FALSE(GroupColumnHolding(zoe, phones, QStringLiteral("+46 70 555 0101")).isEmpty());
    EXPECT_FALSE(GroupColumnHolding(zoe, phones, QStringLiteral("+46 8 555 0102")).isEmpty());
    // The two e-mail values may land in any e-mail fields, but not the same one.
    const QString first = GroupColumnHolding(zoe, emails, QStringLiteral("zoe@example.net"));
    const QString second = GroupColumnHolding(zoe, emails, QStringLiteral("zoe@work.example"));
    EXPECT_FALSE(first.isEmpty());
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    const QString street = GroupColumnHolding(zoe, streets, QStringLiteral("Storgatan 1"));
    ASSERT_FALSE(street.isEmpty());
    // The second line of the quoted street stays with the first in the same field.
    EXPECT_TRUE(zoe.value(street).contains(QStringLiteral("Lgh 1102")));
    // The ISO date 1988-11-03 is read as such.
    EXPECT_EQ(Birthday(QStringLiteral("Zo\u00EB")), TDateTimeConv::EncodeDate(1988, 11, 3));
    EXPECT_EQ(Comment(QStringLiteral("Zo\u00EB")), QStringLiteral("Sails on weekends.\nCall after six."));

    const QHash<QString, QString> li = StoredContact(QStringLiteral("Wei"), names + phones + emails);
    EXPECT_FALSE(GroupColumnHolding(li, emails, QStringLiteral("li@example.cn")).isEmpty());
    EXPECT_FALSE(GroupColumnHolding(li, phones, QStringLiteral("138 0000 0000")).isEmpty());
    EXPECT_TRUE(TDateUtils::InvalidDateTime(Birthday(QStringLiteral("Wei"))));
}

// Each step as the user sees it, written where QAB_IMPORT_FORM_GRABS points
// (nothing is written without it).
TEST_F(ImportFormTest, EachStepCanBeGrabbed)
{
    TImportDialogScript script;
    std::unique_ptr<TImportForm> form = NewForm();
    const QString folder = qEnvironmentVariable("QAB_IMPORT_FORM_GRABS");
    const auto grab = [&](const char *AName) {
        // Pending events are processed first so the grab shows the current step painted.
        QCoreApplication::processEvents();
        const QPixmap picture = form->grab();
        // The picture is checked even when no folder is set; it is saved only when one is.
        EXPECT_FALSE(picture.isNull());
        if (!folder.isEmpty())
            picture.save(QDir(folder).filePath(QString::fromLatin1(AName)));
    };
    form->show();
    script.ChosenFile = WriteFile(QStringLiteral("desktop.csv"), CDesktopMailExport);
    // Step 1 while the file is read, its progress showing.
    form->SetReadProgressDelay(0);
    // This grab runs inside the read, while its progress shows.
    QTimer::singleShot(0, form.get(), [&] { grab("import-reading.png"); });
    form->actBrowseFile->trigger();
    grab("import-step1.png");
    form->actNextStep->trigger();
    grab("import-step2.png");
    form->actNextStep->trigger();
    grab("import-step3.png");
    form->actStartImport->trigger();
    grab("import-done.png");
    form->close();
}

TEST_F(ImportFormTest, TheFileBoxLooksReadOnlyAndTheFileDialogStartsInTheDocumentsFolder)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder must exist for the file dialog to be able to start there.
    ASSERT_TRUE(QDir().mkpath(documents));
    TImportDialogScript script;
    std::unique_ptr<TImportForm> form = NewForm();
    form->show();

    QLineEdit *box = form->edtImportFile;
    // The check comes from the read-only box support used by the tests.
    ExpectTakesNoTypingAndLooksReadOnly(box);
    EXPECT_TRUE(box->text().isEmpty());

    // Nothing chosen yet: the documents folder, not where the program was
    // started; a file chosen: its folder.
    script.ChosenFile = WriteFile(QStringLiteral("one.csv"), "Name\r\nAnn Lee\r\n");
    // The first Browse starts in the documents folder. The second starts in the folder of the file
    // the first chose, FFiles.
    form->actBrowseFile->trigger();
    form->actBrowseFile->trigger();
    EXPECT_EQ(script.FileDialogFolders,
              (QStringList{QDir(documents).canonicalPath(), QDir(FFiles.path()).canonicalPath()}));
    form->close();
}

} // namespace ImportFormTest
