// Tools > Import in Chinese (Simplified), with the language folder and the
// import rules of this build as they ship: the contacts exports that Chinese
// spreadsheet programs and address books write (GBK without a mark, or
// UTF-8) import with every text exact and their usual columns assigned; and
// an English ANSI file still imports exactly once English is back.
#include "tests/tools/ToolsTestSupport.h"

#include "calendar/CalendarLayer.h"
#include "datafile/services/MainWindowServices.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/i18n/KwMultiLang.h"
#include "platform/core/CodePage.h"
#include "platform/core/DateTime.h"
#include "records/contacts/Contact.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "tests/support/TestText.h"
#include "tools/import/ImportForm.h"
#include "tools/import/ImportInfoHelpers.h"
#include "tools/import/ImportableFieldInfoProvider.h"
#include "platform/core/StringList.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace ChineseImportTests {

// Answers the file dialog with the chosen file and keeps the texts of the
// message boxes (answered Yes).
class TFileChoice : public IkwDialogPresenter
{
public:
    // Installing itself routes every dialog the import form shows to Exec; the destructor removes
    // it. Copying is deleted because the presenter holds this object's address.
    TFileChoice() { TkwDialogPresenter::Install(this); }
    ~TFileChoice() override { TkwDialogPresenter::Install(nullptr); }
    TFileChoice(const TFileChoice &) = delete;
    TFileChoice &operator=(const TFileChoice &) = delete;

    // File dialogs get ChosenFile and are accepted. Message boxes have their text kept and are
    // answered Yes. Any other dialog is rejected. Tests take an empty Messages as proof that no
    // warning or question came up.
    int Exec(QDialog *ADialog) override
    {
        if (auto *files = qobject_cast<QFileDialog *>(ADialog)) {
            files->selectFile(ChosenFile);
            return QDialog::Accepted;
        }
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Messages.append(box->text());
            return QMessageBox::Yes;
        }
        return QDialog::Rejected;
    }

    QString ChosenFile;
    QStringList Messages;
};

// A contacts list as a Chinese spreadsheet program saves it: the family and
// the given name, a mobile (手机) and an office phone (电话), company (单位),
// position (职务), the address over its usual columns, a birthday, a note
// and a mailbox.
const char *const CChineseContacts =
    "姓,名,手机,电话,单位,职务,地址,城市,省份,邮编,生日,备注,邮箱\r\n"
    "王,小明,13800138000,010-65001234,北京星光科技有限公司,销售经理,朝阳区建国路88号,北京,北京市,100022,"
    "1985-03-08,老同学，喜欢喝茶。,wxm@example.cn\r\n"
    "李,娜,13911112222,021-63005678,上海东方贸易公司,财务主管,浦东新区世纪大道100号,上海,上海市,200120,"
    "1990-11-20,\"周末打羽毛球\r\n电话请在晚上七点后\",lina@example.cn\r\n";

class ChineseImportTest : public ToolsFileTest
{
protected:
    // The calendar layer is registered before the base suite setup and the import helpers after
    // it; teardown undoes them in reverse order.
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
        // Each test starts with no contact events and no folders of the contact type in the test
        // file.
        Exec(QStringLiteral("DELETE FROM T_ContactEvent"));
        Exec(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(ContactTypeID()));
        TContactViewForm::Register();
        TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
        // Both temporary folders must exist: one plays the program folder, the other holds the
        // import files.
        ASSERT_TRUE(FProgram.isValid() && FFiles.isValid());
        // The exe path is overridden before the language and rule paths below are read. The
        // trailing slash matters because those paths are joined to file names without a separator.
        TAppInfo::OverrideExePath(FProgram.path() + QLatin1Char('/'));
        // The language folder and the program's own rules of this build.
        const QString shipped = QStringLiteral(QAB_PROGRAM_LANGUAGE_DIR);
        // CopyFolderFiles must return an empty text; anything else fails the test and shows that
        // text.
        ASSERT_EQ(CopyFolderFiles(shipped, TAppInfo::LanguagePath()), QString());
        ASSERT_TRUE(QDir().mkpath(TAppInfo::DefaultImportRulePath()));
        // The shipped contact rule file comes from the DefaultImportRule folder next to the
        // language folder.
        ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/../DefaultImportRule/Contact.ini"),
                                TAppInfo::DefaultImportRulePath() + QStringLiteral("Contact.ini")));
        // Removing the custom rules leaves only the shipped default rules to decide the mapping.
        QDir(TAppInfo::CustomImportRulePath()).removeRecursively();
    }
    void TearDown() override
    {
        // Switching back to English means the next test starts in English, whatever language this
        // one chose.
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        TAppSplitUtils::RegisterDefaultInfoType(nullptr);
        TAppInfo::OverrideExePath(QString());
        TInfoViewBaseForm::UnRegisterInfoViewForm(static_cast<const TInfoObjectClass &>(TContact::ClassType()));
        ToolsFileTest::TearDown();
    }

    // Writes the bytes unchanged, so the test controls their exact encoding. The QFile closes as
    // the function returns, before the wizard opens the file.
    QString WriteFile(const QString &AName, const QByteArray &ABytes)
    {
        const QString path = FFiles.filePath(AName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ABytes);
        return path;
    }

    // The wizard on its mapping step for the file: the column of each
    // field caption it proposes, by column name.
    std::unique_ptr<TImportForm> FormOnMapping(TFileChoice &AChoice, const QString &AFile)
    {
        // The form has no parent and targets the default contact folder. Next, with the file
        // dialog answered by ChosenFile, moves it from choosing the file to the mapping step.
        std::unique_ptr<TImportForm> form(CreateForm<TImportForm>(
            static_cast<QWidget *>(nullptr), ContactTypeID(), TInfoTypeMgr::Sole()->GetDefaultFolderID(ContactTypeID())));
        AChoice.ChosenFile = AFile;
        form->actNextStep->trigger();
        return form;
    }
    // Column 0 holds the file's column name and column 1 the proposed field caption; an unassigned
    // column maps to an empty caption.
    static QMap<QString, QString> Proposal(TImportForm &AForm)
    {
        QMap<QString, QString> proposal;
        for (int i = 0; i < AForm.lvFieldMapping->topLevelItemCount(); ++i)
            proposal.insert(AForm.lvFieldMapping->topLevelItem(i)->text(0), AForm.lvFieldMapping->topLevelItem(i)->text(1));
        return proposal;
    }
    // Next from the mapping step must reach the importing step, and starting the import must leave
    // Imported true.
    static void Import(TImportForm &AForm)
    {
        AForm.actNextStep->trigger();
        ASSERT_EQ(AForm.CurrStep(), isImporting);
        AForm.actStartImport->trigger();
        ASSERT_TRUE(AForm.Imported());
    }

    // The stored columns of the contact whose mobile number is given.
    static QMap<QString, QString> Stored(const QString &AMobile, const QStringList &AColumns)
    {
        QMap<QString, QString> values;
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT %1 FROM T_Contact WHERE C_Mobile = ?").arg(AColumns.join(QLatin1Char(','))),
            {AMobile}, dstReader);
        if (rows->Eof())
            return values;
        for (int i = 0; i < AColumns.size(); ++i)
            values.insert(AColumns.at(i), rows->Fields().Field(i)->AsString());
        return values;
    }
    static std::unique_ptr<TContact> ContactOfMobile(const QString &AMobile)
    {
        // An unmatched mobile yields NullID rather than an error.
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT C_ID FROM T_Contact WHERE C_Mobile = ?"), {AMobile}, dstReader);
        return TDomainObject::New<TContact>(rows->Eof() ? NullID : rows->Fields().Field(0)->AsInteger());
    }

    // Imports the Chinese contacts from AFile and checks every text.
    void ImportsTheChineseContactsExactly(const QString &AFile)
    {
        TFileChoice choice;
        std::unique_ptr<TImportForm> form = FormOnMapping(choice, AFile);
        ASSERT_EQ(form->CurrStep(), isFieldMapping);
        const QMap<QString, QString> proposal = Proposal(*form);
        // Each column named as the language's captions name the fields.
        const QMap<QString, QString> expected = {
            {S("姓"), S("姓")},           {S("名"), S("名")},
            {S("手机"), S("移动电话")},   {S("电话"), S("单位电话")},
            {S("单位"), S("单位")},       {S("职务"), S("职务")},
            {S("地址"), S("街道（住宅）")}, {S("城市"), S("城市（住宅）")},
            {S("省份"), S("省/州（住宅）")}, {S("邮编"), S("邮编（住宅）")},
            {S("生日"), S("生日")},       {S("备注"), S("备注")},
            {S("邮箱"), S("电子邮件")}};
        EXPECT_EQ(proposal, expected);
        Import(*form);
        EXPECT_TRUE(choice.Messages.isEmpty()) << choice.Messages.join(u'\n').toStdString();
        // Two contacts, because the quoted note running over two lines counts as one field of the
        // second data row.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 2);

        const QStringList columns = {"C_LastName",   "C_FirstName", "C_BusinessPhone", "C_Company",
                                     "C_JobTitle",   "C_HomeStreet", "C_HomeCity",     "C_HomeState",
                                     "C_HomeZipcode", "C_Email"};
        EXPECT_EQ(Stored(S("13800138000"), columns),
                  (QMap<QString, QString>{{"C_LastName", S("王")},
                                          {"C_FirstName", S("小明")},
                                          {"C_BusinessPhone", S("010-65001234")},
                                          {"C_Company", S("北京星光科技有限公司")},
                                          {"C_JobTitle", S("销售经理")},
                                          {"C_HomeStreet", S("朝阳区建国路88号")},
                                          {"C_HomeCity", S("北京")},
                                          {"C_HomeState", S("北京市")},
                                          {"C_HomeZipcode", S("100022")},
                                          {"C_Email", S("wxm@example.cn")}}));
        EXPECT_EQ(Stored(S("13911112222"), columns).value("C_HomeStreet"), S("浦东新区世纪大道100号"));
        const std::unique_ptr<TContact> wang = ContactOfMobile(S("13800138000"));
        EXPECT_EQ(wang->GetBirthday(), TDateTimeConv::EncodeDate(1985, 3, 8));
        EXPECT_EQ(wang->CommentText(), S("老同学，喜欢喝茶。"));
        // The CRLF inside the quoted note is stored as a single newline.
        EXPECT_EQ(ContactOfMobile(S("13911112222"))->CommentText(), S("周末打羽毛球\n电话请在晚上七点后"));
    }

    QTemporaryDir FProgram;
    QTemporaryDir FFiles;
};

// GBK bytes with no byte order mark, so the importer has to recognise the encoding from the
// content alone.
TEST_F(ChineseImportTest, AGbkFileOfAChineseSpreadsheetImportsExactlyWithItsColumnsAssigned)
{
    TkwMultiLang::Sole()->Localize(QStringLiteral("Chinese_Simpl.lng"));
    ImportsTheChineseContactsExactly(
        WriteFile(QStringLiteral("contacts-gbk.csv"), TCodePage::Encode(S(CChineseContacts), QStringLiteral("GBK"))));
}

// The same contacts written as UTF-8 must import to the same stored texts.
TEST_F(ChineseImportTest, AUtf8FileImportsTheSame)
{
    TkwMultiLang::Sole()->Localize(QStringLiteral("Chinese_Simpl.lng"));
    ImportsTheChineseContactsExactly(WriteFile(QStringLiteral("contacts-utf8.csv"), S(CChineseContacts).toUtf8()));
}

TEST_F(ChineseImportTest, AnEnglishAnsiFileStillImportsExactlyInEnglish)
{
    // Switching to Chinese and back tests that English captions and the ANSI reading of files are
    // fully restored.
    TkwMultiLang::Sole()->Localize(QStringLiteral("Chinese_Simpl.lng"));
    TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
    TFileChoice choice;
    // The literal is split after \xE9 because a following e would otherwise be read as another hex
    // digit of the escape.
    std::unique_ptr<TImportForm> form = FormOnMapping(
        choice, WriteFile(QStringLiteral("contacts-cp1252.csv"),
                          "First Name,Last Name,Mobile Phone,Business City\r\nJ\xFCrgen,M\xFCller,+49 170 5550,K\xF6ln\r\n"
                          "Ren\xE9" "e,L\xE9vesque,+33 6 5550,Qu\xE9" "bec\r\n"));
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    Import(*form);
    EXPECT_TRUE(choice.Messages.isEmpty()) << choice.Messages.join(u'\n').toStdString();
    EXPECT_EQ(Stored(S("+49 170 5550"), {"C_FirstName", "C_LastName", "C_BusinessCity"}),
              (QMap<QString, QString>{{"C_FirstName", S("Jürgen")}, {"C_LastName", S("Müller")},
                                      {"C_BusinessCity", S("Köln")}}));
    EXPECT_EQ(Stored(S("+33 6 5550"), {"C_FirstName", "C_LastName", "C_BusinessCity"}),
              (QMap<QString, QString>{{"C_FirstName", S("Renée")}, {"C_LastName", S("Lévesque")},
                                      {"C_BusinessCity", S("Québec")}}));
}

// A file of this program's English export: its columns are the contact
// list's English captions (First Name, Last Name, Company, Business Phone,
// Mobile Phone, E-mail ...). In Chinese each still finds its field and the
// values land in it; custom fields left to their default names too. The
// messenger columns stay unassigned: the default messengers of English (ICQ,
// AOL, MSN) are not those of Chinese (QQ, 微信, 钉钉).
TEST_F(ChineseImportTest, AFileOfTheEnglishExportHasEveryColumnAssignedInChinese)
{
    // The English captions are collected before the switch to Chinese, since the captions depend
    // on the active language.
    const TFieldNameDisplayNamePairDynArray english = TImportableFieldInfoProvider::GetImportableFieldInfos(ContactTypeID());
    ASSERT_GT(english.size(), 60);
    TkwMultiLang::Sole()->Localize(QStringLiteral("Chinese_Simpl.lng"));
    QMap<QString, QString> chineseCaptions;
    for (const TFieldNameDisplayNamePair &field : TImportableFieldInfoProvider::GetImportableFieldInfos(ContactTypeID()))
        chineseCaptions.insert(field.FieldName, field.DisplayName);
    ASSERT_EQ(chineseCaptions.value(QStringLiteral("C_FirstName")), S("名"));

    const QMap<QString, QString> values = {{"C_FirstName", "Ada"},
                                           {"C_LastName", "Lovelace"},
                                           {"C_Company", "Analytical Engines Ltd"},
                                           {"C_BusinessPhone", "+44 20 5550"},
                                           {"C_Mobile", "+44 7700 5550"},
                                           {"C_Email", "ada@example.org"},
                                           {"C_Custom3", "Bernoulli numbers"}};
    TStringList header;
    TStringList row;
    QMap<QString, QString> expected;
    // The header gets every English caption; the row fills only the seven chosen fields and leaves
    // the rest empty.
    for (const TFieldNameDisplayNamePair &field : english) {
        header.Add(field.DisplayName);
        row.Add(values.value(field.FieldName));
        // Messenger fields are those whose names start with C_IM; the only mapping expected for
        // them is an empty one.
        const bool messenger = field.FieldName.startsWith(QLatin1String("C_IM"));
        expected.insert(field.DisplayName, messenger ? QString() : chineseCaptions.value(field.FieldName));
    }
    ASSERT_EQ(expected.value(QStringLiteral("Business Phone")), S("单位电话"));
    TFileChoice choice;
    std::unique_ptr<TImportForm> form =
        FormOnMapping(choice, WriteFile(QStringLiteral("contacts-english.csv"),
                                        (header.CommaText() + QStringLiteral("\r\n") + row.CommaText()).toUtf8()));
    ASSERT_EQ(form->CurrStep(), isFieldMapping);
    const QMap<QString, QString> proposal = Proposal(*form);
    QStringList wrong;
    // Every mismatch is collected first, so one run reports all the wrong columns together.
    for (auto column = expected.cbegin(); column != expected.cend(); ++column)
        if (proposal.value(column.key()) != column.value())
            wrong << column.key() + QStringLiteral(" -> \"") + proposal.value(column.key())
                         + QStringLiteral("\" instead of \"") + column.value() + u'"';
    EXPECT_EQ(wrong, QStringList()) << wrong.join(u'\n').toStdString();

    Import(*form);
    EXPECT_TRUE(choice.Messages.isEmpty()) << choice.Messages.join(u'\n').toStdString();
    // All seven values, the custom field included, must be stored under the contact found by its
    // mobile number.
    EXPECT_EQ(Stored(QStringLiteral("+44 7700 5550"), values.keys()), values);
}

} // namespace ChineseImportTests
