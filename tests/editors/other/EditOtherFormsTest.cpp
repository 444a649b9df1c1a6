/*
 * Tests the editors of the non-contact record types (password, software registration code, e-mail
 * account, FTP account, favorite URL and note) over a test data file. The fixture registers those
 * editors for the suite and empties their tables before each test. The table-driven suites open
 * each editor for a new record, type its fields, save through the editor's save action, check the
 * stored columns and reopen the record. Further suites cover saves refused for text a column
 * cannot hold, the shared hide-password setting, addresses handed to the desktop (caught by
 * TOpenedUrls), and the note's focus and font.
 */
#include "tests/editors/EditorsTestSupport.h"

#include "editors/KwDBCheckBox.h"
#include "editors/other/EditEmailAccountForm.h"
#include "editors/other/EditFTPAccountForm.h"
#include "editors/other/EditFavoriteURLForm.h"
#include "editors/other/EditNoteForm.h"
#include "editors/other/EditPasswordForm.h"
#include "editors/other/EditSoftRegCodeForm.h"
#include "editors/EditorsLayer.h"
#include "records/notes/StickyNote.h"
#include "editors/passwordgen/KwDBPasswordEdit.h"
#include "editors/passwordgen/KwPasswordGeneratorForm.h"
#include "editors/otherlists/OtherRecordViews.h"
#include "foundation/i18n/KwMultiLang.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "ui/dataedit/EditInfoAllFieldsFrame.h"
#include "ui/combos/KwDBImageComboBox.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "platform/graphics/Font.h"

#include <QtCore/QDir>
#include <QtGui/QDesktopServices>
#include <QtTest/QTest>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace EditOtherFormsTests
{

// Catches what the desktop would open, while it lives.
class TOpenedUrls : public QObject
{
    Q_OBJECT

public:
    // Registers this object for all six schemes, so while it lives QDesktopServices::openUrl for
    // any of them calls Open by name instead of the desktop. That lookup by name is why Open sits
    // under public slots, the class has Q_OBJECT and the moc file is included at the end.
    TOpenedUrls()
    {
        for (const char *scheme : {"http", "https", "ftp", "mailto", "javascript", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    // Unsets the same six schemes; keep this list in step with the constructor's, or a scheme
    // stays pointed at this object after it is gone.
    ~TOpenedUrls() override
    {
        for (const char *scheme : {"http", "https", "ftp", "mailto", "javascript", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Every requested address, in the order asked; the link tests expect either none or exactly
    // one per instance.
    QList<QUrl> Urls;

public slots:
    void Open(const QUrl &AUrl) { Urls << AUrl; }
};

// Turns a domain class descriptor into the info object class the editor registry takes; the
// static_cast assumes each descriptor passed in is one.
const TInfoObjectClass &ClassOf(const TDomainClass &AClass)
{
    return static_cast<const TInfoObjectClass &>(AClass);
}

// The data file with the editors of the other record types and their
// all-fields panes registered.
class OtherEditorsTest : public EditorsFileTest
{
protected:
    // The base opens the data file first; the all-fields views and the six editors are then
    // registered once for every test in the suite.
    static void SetUpTestSuite()
    {
        EditorsFileTest::SetUpTestSuite();
        RegisterOtherRecordViews();
        TEditNoteForm::Register();
        TEditPasswordForm::Register();
        TEditSoftRegCodeForm::Register();
        TEditEmailAccountForm::Register();
        TEditFTPAccountForm::Register();
        TEditFavoriteURLForm::Register();
    }
    // Withdraws the five editors and the views before the base closes the file.
    static void TearDownTestSuite()
    {
        TEditPasswordForm::UnRegister();
        TEditSoftRegCodeForm::UnRegister();
        TEditEmailAccountForm::UnRegister();
        TEditFTPAccountForm::UnRegister();
        TEditFavoriteURLForm::UnRegister();
        UnregisterOtherRecordViews();
        // The base withdraws the note editor.
        EditorsFileTest::TearDownTestSuite();
    }
    // The tables are emptied so each test starts with no records; the refuse test counts rows and
    // expects zero.
    void SetUp() override
    {
        EditorsFileTest::SetUp();
        for (const char *table : {"T_Note", "T_Password", "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount",
                                  "T_FavoriteURL"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Tests toggle this shared option, so each test starts with passwords hidden; the
        // hide-password test expects its first box ticked.
        GeneralOptions()->SetHidePasswordInEdit(true);
    }

    // The file's general options, the shared store the hide-password boxes read and write.
    static TGeneralFileOptions *GeneralOptions() { return TFileOptions::Sole()->GeneralFileOptionsObj(); }

    // Opens an editor for a new record of T's class without an owner; dynamic_cast yields null if
    // the registry hands back another form class, which the callers assert against.
    template <class T>
    static T *OpenNew()
    {
        return dynamic_cast<T *>(TEditInfoBaseForm::ExecuteForNew(nullptr, T::InfoClass(), NullID, nullptr));
    }
    // Opens an editor on the stored record with key AKey, with the same null result on a form of
    // another class.
    template <class T>
    static T *OpenEdit(int AKey)
    {
        return dynamic_cast<T *>(TEditInfoBaseForm::ExecuteForEdit(nullptr, T::InfoClass(), AKey, NullID));
    }
    // Finds the action by its object name in the editor's action list, triggers it and lets
    // pending events run.
    static void Run(TEditInfoBaseForm *AEditor, const char *AAction)
    {
        TBarAction *action = AEditor->alMain()->ActionByName(QString::fromLatin1(AAction));
        // In a helper returning void, a failed ASSERT only leaves this helper; the calling test
        // goes on.
        ASSERT_NE(action, nullptr) << AAction;
        // An exception thrown while the action runs leaves before Settle and reaches the caller,
        // which the refuse test relies on to catch EAbort.
        action->trigger();
        Settle();
    }
    // Types into an edit as the user does (the edit posts it when left).
    static void Type(TkwDBEdit *AEdit, const QString &AText)
    {
        AEdit->setText(AText);
        // The modified flag is set as typing would, so the data link treats the text as a user
        // change.
        AEdit->setModified(true);
        // Posts the text into the record at once instead of waiting for the edit to lose focus.
        AEdit->GetDataLink()->UpdateRecord();
    }
    // The text goes into the inner line edit of the password control, while the data link belongs
    // to the outer control.
    static void Type(TkwDBPasswordEdit *AEdit, const QString &AText)
    {
        AEdit->Editor()->setText(AText);
        AEdit->Editor()->setModified(true);
        AEdit->GetDataLink()->UpdateRecord();
    }
    // Types into the edit or password field of that name.
    static void TypeInto(QWidget *AEditor, const char *AName, const QString &AText)
    {
        // A missing control fails the test with its name; the assertion leaves only this helper.
        QWidget *control = AEditor->findChild<QWidget *>(QLatin1String(AName));
        ASSERT_NE(control, nullptr) << AName;
        // Password controls are tried first and plain edits second; any other kind of control
        // fails the test.
        if (auto *password = qobject_cast<TkwDBPasswordEdit *>(control))
            Type(password, AText);
        else if (auto *edit = qobject_cast<TkwDBEdit *>(control))
            Type(edit, AText);
        else
            FAIL() << AName;
    }
    static QString TextOf(QWidget *AEditor, const char *AName)
    {
        QWidget *control = AEditor->findChild<QWidget *>(QLatin1String(AName));
        if (auto *password = qobject_cast<TkwDBPasswordEdit *>(control))
            return password->Text();
        if (auto *edit = qobject_cast<TkwDBEdit *>(control))
            return edit->text();
        return QStringLiteral("<none>");
    }
    // Any echo mode other than Normal counts as hidden.
    static bool Hidden(QLineEdit *AEdit) { return AEdit->echoMode() != QLineEdit::Normal; }
    static bool Hidden(TkwDBPasswordEdit *AEdit) { return Hidden(AEdit->Editor()); }
    // Closes every open editor through the registry and lets the closing finish, so the next open
    // starts from the stored record.
    static void CloseAll()
    {
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
    }
    // Saves a picture of the editor only when QAB_SNAPSHOT_DIR is set, creating the folder if
    // needed; the file is named after AName with a .png suffix.
    static void Snapshot(QWidget *AEditor, const QString &AName)
    {
        const QString snapshots = qEnvironmentVariable("QAB_SNAPSHOT_DIR");
        if (snapshots.isEmpty())
            return;
        QDir().mkpath(snapshots);
        AEditor->grab().save(snapshots + u'/' + AName + QStringLiteral(".png"));
    }
};

// --- the family as one table -------------------------------------------------------

// One field typed into a paged editor: the edit's name, the column, the text
// typed and whether the column is enciphered in the file.
struct TTypedField
{
    // Object name of the control to type into.
    const char *Edit;
    const char *Column;
    const char *Text;
    // Only the password-like entries set this; it makes the test expect a stored value that
    // differs from the typed text.
    bool Secret = false;
};

// One editor under test: a name for the test, its table, factories for new and stored records, the
// caption its title must contain, the control that takes the first focus and the fields to type in
// order.
struct TEditorCase
{
    const char *Name;
    const char *Table;
    std::function<TEditInfoBaseForm *()> OpenNew;
    std::function<TEditInfoBaseForm *(int)> OpenEdit;
    QString Caption;
    const char *FirstFocus;
    QList<TTypedField> Fields;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const TEditorCase &ACase, std::ostream *AStream)
{
    *AStream << ACase.Name;
}

// Builds a case from editor class T; both lambdas capture nothing and call the registry like
// OpenNew and OpenEdit but keep the base pointer, so the test itself checks for null.
template <class T>
TEditorCase EditorCase(const char *AName, const char *ATable, const char *ACaption, const char *AFirstFocus,
                       QList<TTypedField> AFields)
{
    // The caption is read as UTF-8 so non-ASCII captions compare against the window title as the
    // user sees them.
    return {AName,
            ATable,
            [] { return TEditInfoBaseForm::ExecuteForNew(nullptr, T::InfoClass(), NullID, nullptr); },
            [](int AKey) { return TEditInfoBaseForm::ExecuteForEdit(nullptr, T::InfoClass(), AKey, NullID); },
            QString::fromUtf8(ACaption),
            AFirstFocus,
            AFields};
}

// Six cases; the note has only a title and no secret field, and the favorite URL takes the first
// focus on its address rather than its title.
std::vector<TEditorCase> EditorCases()
{
    return {
        EditorCase<TEditPasswordForm>("Password", "T_Password", "Password", "edtTitle",
                                      {{"edtTitle", "C_Title", "Bank"},
                                       {"edtLocation", "C_Location", "bank.example.com"},
                                       {"edtUserName", "C_UserName", "anna"},
                                       {"edtAccountID", "C_AccountID", "4711"},
                                       {"edtPassword", "C_Password", "s3cr\xc3\xa9t!", true}}),
        EditorCase<TEditSoftRegCodeForm>("SoftRegCode", "T_SoftRegCode", "Software Registration Code",
                                         "edtSoftwareName",
                                         {{"edtSoftwareName", "C_SoftwareName", "Editor Pro"},
                                          {"edtSoftwareURL", "C_SoftwareURL", "https://editor.example.com"},
                                          {"edtRegUserName", "C_RegUserName", "Anna Berg"},
                                          {"edtSoftwareVersion", "C_SoftwareVersion", "4.2"},
                                          {"edtRegCode", "C_RegCode", "ABCD-1234-EFGH", true}}),
        EditorCase<TEditEmailAccountForm>("EmailAccount", "T_EmailAccount", "Email Account", "edtEmailAddress",
                                          {{"edtEmailAddress", "C_EmailAddress", "anna@example.com"},
                                           {"edtWebmailURL", "C_WebmailURL", "mail.example.com"},
                                           {"edtIncomingHost", "C_IncomingHost", "imap.example.com"},
                                           {"edtIncomingPort", "C_IncomingPort", "993"},
                                           {"edtIncomingUserName", "C_IncomingUserName", "anna.in"},
                                           {"edtIncomingPassword", "C_IncomingPassword", "in-pass", true},
                                           {"edtOutgoingHost", "C_OutgoingHost", "smtp.example.com"},
                                           {"edtOutgoingPort", "C_OutgoingPort", "587"},
                                           {"edtOutgoingUserName", "C_OutgoingUserName", "anna.out"},
                                           {"edtOutgoingPassword", "C_OutgoingPassword", "out-pass", true}}),
        EditorCase<TEditFTPAccountForm>("FTPAccount", "T_FTPAccount", "FTP Account", "edtName",
                                        {{"edtName", "C_Name", "Uploads"},
                                         {"edtHost", "C_Host", "ftp.example.com"},
                                         {"edtPort", "C_Port", "2121"},
                                         {"edtUserName", "C_UserName", "uploader"},
                                         {"edtPassword", "C_Password", "ftp-pass", true}}),
        EditorCase<TEditFavoriteURLForm>("FavoriteURL", "T_FavoriteURL", "Favorite URL", "edtURL",
                                         {{"edtTitle", "C_Title", "News"},
                                          {"edtURL", "C_URL", "https://news.example.com/today"},
                                          {"edtUserName", "C_UserName", "reader"},
                                          {"edtPassword", "C_Password", "url-pass", true}}),
        EditorCase<TEditNoteForm>("Note", "T_Note", "Note", "edtTitle", {{"edtTitle", "C_Title", "Shopping"}}),
    };
}

// Runs the shared fixture once for each editor case.
class OtherEditorsTable : public OtherEditorsTest, public ::testing::WithParamInterface<TEditorCase>
{
};

// Each editor must save what was typed, encipher its secret columns in the file and show every
// field back in clear once reopened.
TEST_P(OtherEditorsTable, ANewRecordIsSavedAndReopensWithItsFieldsAndSecrets)
{
    const TEditorCase &c = GetParam();
    TMessageScript script;
    TEditInfoBaseForm *editor = c.OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->show();
    Settle();
    Snapshot(editor, QStringLiteral("Edit%1Form").arg(QLatin1String(c.Name)));
    EXPECT_TRUE(editor->windowTitle().contains(c.Caption)) << editor->windowTitle().toStdString();
    // Compares the name of the control the editor reports for first focus with the one given in
    // the case.
    EXPECT_EQ(editor->GetFirstFocusControl()->objectName(), QLatin1String(c.FirstFocus));
    // Every editor in the table carries the categories frame.
    EXPECT_NE(editor->findChild<QWidget *>(QStringLiteral("fraContactsCategories")), nullptr);
    for (const TTypedField &field : c.Fields)
        TypeInto(editor, field.Edit, QString::fromUtf8(field.Text));
    Run(editor, "actFileSave");
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'|').toStdString();
    // The save assigns the record's key; NullID here means nothing was written.
    const int key = editor->InfoID();
    ASSERT_NE(key, NullID);
    EXPECT_FALSE(editor->IsModified());
    for (const TTypedField &field : c.Fields) {
        // The two-argument arg fills %1 and %2, and the following arg(key) fills %3; for the
        // password title with key 5 this reads SELECT C_Title FROM T_Password WHERE C_ID = 5.
        const QVariant stored = Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3")
                                           .arg(QLatin1String(field.Column), QLatin1String(c.Table))
                                           .arg(key));
        // Secrets are stored enciphered, the rest as typed.
        if (field.Secret)
            EXPECT_NE(stored.toString(), QString::fromUtf8(field.Text)) << field.Column;
        else
            EXPECT_EQ(stored.toString(), QString::fromUtf8(field.Text)) << field.Column;
    }
    // Closing first makes the reopen read the record back from the file.
    CloseAll();

    // Secret fields must now show in clear, so the stored values are deciphered on loading.
    editor = c.OpenEdit(key);
    ASSERT_NE(editor, nullptr);
    for (const TTypedField &field : c.Fields)
        EXPECT_EQ(TextOf(editor, field.Edit), QString::fromUtf8(field.Text)) << field.Edit;
    EXPECT_FALSE(editor->IsModified());

    // The paged editors: the comment shows on both pages and the all-fields
    // pane sits on its page.
    if (auto *paged = dynamic_cast<TEditOtherInfoBaseForm *>(editor)) {
        EXPECT_EQ(paged->GetAllFieldsPage(), paged->tsAllFields);
        // The all-fields page is made current before the pane's visibility is checked against it.
        paged->pcMain->setCurrentWidget(paged->tsAllFields);
        Settle();
        auto *allFields = paged->tsAllFields->findChild<TEditInfoAllFieldsFrame *>();
        ASSERT_NE(allFields, nullptr);
        EXPECT_TRUE(allFields->isVisibleTo(paged->tsAllFields));
        // Both comment editors, in this order, must be the rich view edits the editor reports.
        EXPECT_EQ(paged->GetRichViewEdits(), (QList<TkwDBRichViewEdit *>{paged->edtComment1, paged->edtComment2}));
    }
    // Reopening and switching pages must also raise no message.
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'|').toStdString();
}

// The names passed here become test names, which gtest requires to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Editors, OtherEditorsTable, ::testing::ValuesIn(EditorCases()),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// --- what a column cannot hold -----------------------------------------------------

// One text typed into one field of a new record that its column cannot hold
// (as typed, or enciphered): the save is refused with a message naming the
// field, the field has the focus, nothing is written, and the record saves
// once the text is one the column holds.
struct TRefusedCase
{
    // Test name; it must suit gtest's naming rules.
    const char *Name;
    std::function<TEditInfoBaseForm *()> OpenNew;
    const char *Table;
    // Object name of the control that receives the refused text.
    const char *Edit;
    QString Text;
    // The message must start with this label followed at once by Why.
    const char *Field;  // the field's name in the message
    const char *Why;
    // Text the column holds, typed after the refusal; the record must then save and read back as
    // this.
    QString Fixed;
};

void PrintTo(const TRefusedCase &ACase, std::ostream *AStream)
{
    *AStream << ACase.Name;
}

// Factory for a new record's editor of class T, for the cases that share a form.
template <class T>
std::function<TEditInfoBaseForm *()> NewEditorOf()
{
    return [] { return TEditInfoBaseForm::ExecuteForNew(nullptr, T::InfoClass(), NullID, nullptr); };
}

// Three characters with a NUL in the middle; the explicit size keeps the NUL and the b, where a
// plain C string would end at the NUL.
const QString CNulText = QString::fromUtf8("a\0b", 3);
// Each unit is six characters (two CJK characters, a space, a, b, a space) and ten UTF-8 bytes;
// left(40) keeps six units plus four characters, 40 characters and 68 bytes.
const QString CMixedText = QString::fromUtf8("中文 ab ").repeated(20);  // 120 characters, 200 bytes

// Ten cases. The NUL cases are fixed by "ab", the text without its NUL; the mixed texts by their
// first 40 characters; the long names by 256 characters; the 257-character host, one over, is
// replaced by a real host.
std::vector<TRefusedCase> RefusedCases()
{
    const char *nul = " contains characters that cannot be stored";
    const QString ab = QStringLiteral("ab");
    return {
        {"NulInPassword", NewEditorOf<TEditPasswordForm>(), "T_Password", "edtPassword", CNulText, "Password", nul, ab},
        {"NulInRegistrationCode", NewEditorOf<TEditSoftRegCodeForm>(), "T_SoftRegCode", "edtRegCode", CNulText,
         "Registration Code", nul, ab},
        {"NulInIncomingPassword", NewEditorOf<TEditEmailAccountForm>(), "T_EmailAccount", "edtIncomingPassword",
         CNulText, "Incoming Server Password", nul, ab},
        {"NulInOutgoingPassword", NewEditorOf<TEditEmailAccountForm>(), "T_EmailAccount", "edtOutgoingPassword",
         CNulText, "Outgoing Server Password", nul, ab},
        {"NulInFTPPassword", NewEditorOf<TEditFTPAccountForm>(), "T_FTPAccount", "edtPassword", CNulText, "Password",
         nul, ab},
        {"MixedPassword", NewEditorOf<TEditPasswordForm>(), "T_Password", "edtPassword", CMixedText, "Password",
         " is too long to be stored", CMixedText.left(40)},
        {"MixedFavoritePassword", NewEditorOf<TEditFavoriteURLForm>(), "T_FavoriteURL", "edtPassword", CMixedText,
         "Password", " is too long to be stored", CMixedText.left(40)},
        {"LongNoteTitle", NewEditorOf<TEditNoteForm>(), "T_Note", "edtTitle", QString(10000, u't'), "Title",
         " cannot be more than 256 characters", QString(256, u't')},
        {"LongSoftwareName", NewEditorOf<TEditSoftRegCodeForm>(), "T_SoftRegCode", "edtSoftwareName",
         QString(300, u's'), "Software Name", " cannot be more than 256 characters", QString(256, u's')},
        {"LongFTPHost", NewEditorOf<TEditFTPAccountForm>(), "T_FTPAccount", "edtHost", QString(257, u'h'), "Host",
         " cannot be more than 256 characters", QStringLiteral("ftp.example.com")},
    };
}

// Runs the shared fixture once for each refused case.
class OtherEditorsRefuse : public OtherEditorsTest, public ::testing::WithParamInterface<TRefusedCase>
{
};

// A refused save must tell the user once, keep the record unsaved and modified, put the focus back
// on the field and accept the corrected text.
TEST_P(OtherEditorsRefuse, WhatTheColumnCannotHold)
{
    const TRefusedCase &c = GetParam();
    TMessageScript script;
    TEditInfoBaseForm *editor = c.OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->show();
    Settle();
    TypeInto(editor, c.Edit, c.Text);
    // The refused save ends in the silent abort that the program's event
    // loop swallows.
    EXPECT_THROW(Run(editor, "actFileSave"), EAbort);
    // Exactly one message, the refusal; later checks keep the count at one to show nothing new was
    // reported.
    ASSERT_EQ(script.Messages.size(), 1);
    const QString message = script.Messages.first();
    // For the NUL password this is "Password contains characters that cannot be stored".
    EXPECT_TRUE(message.startsWith(QLatin1String(c.Field) + QLatin1String(c.Why))) << message.toStdString();
    // The message must not pass database error text on to the user.
    EXPECT_FALSE(message.contains(QLatin1String("SQL"))) << message.toStdString();
    // No key was assigned, the editor still holds unsaved changes and the table stays empty.
    EXPECT_EQ(editor->InfoID(), NullID);
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.Table))).toInt(), 0);
    QWidget *field = editor->findChild<QWidget *>(QLatin1String(c.Edit));
    QWidget *focused = editor->focusWidget();
    // The focus may sit on a child of the field, such as the inner line edit of a password
    // control.
    EXPECT_TRUE(focused && (focused == field || field->isAncestorOf(focused)))
        << (focused ? focused->objectName().toStdString() : std::string("none"));

    // The corrected text overwrites the refused one in the same editor.
    TypeInto(editor, c.Edit, c.Fixed);
    Run(editor, "actFileSave");
    // Still the single earlier message: the corrected save reports nothing.
    EXPECT_EQ(script.Messages.size(), 1) << script.Messages.join(u'|').toStdString();
    const int key = editor->InfoID();
    ASSERT_NE(key, NullID);
    // Taken before CloseAll, since the editor is closed after that and only the class and key are
    // needed to reopen.
    const TInfoObjectClass &infoClass = editor->GetInfoClass();
    CloseAll();
    editor = TEditInfoBaseForm::ExecuteForEdit(nullptr, infoClass, key, NullID);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(TextOf(editor, c.Edit), c.Fixed);
    EXPECT_EQ(script.Messages.size(), 1) << script.Messages.join(u'|').toStdString();
    CloseAll();
}

INSTANTIATE_TEST_SUITE_P(Fields, OtherEditorsRefuse, ::testing::ValuesIn(RefusedCases()),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// The editors layer must register an editor for all seven record types, including the sticky note
// that the suite does not register itself, and withdraw them all again.
TEST_F(OtherEditorsTest, TheProgramRegistersAnEditorForEachOfTheSevenRecordTypes)
{
    TMessageScript script;
    // Parallel to the list of editor class names below, matched by index.
    const QList<const TDomainClass *> classes = {&TNote::ClassType(),        &TPassword::ClassType(),
                                                 &TSoftRegCode::ClassType(), &TEmailAccount::ClassType(),
                                                 &TFTPAccount::ClassType(),  &TFavoriteURL::ClassType(),
                                                 &TStickyNote::ClassType()};
    const QStringList editors = {"TEditNoteForm",        "TEditPasswordForm",   "TEditSoftRegCodeForm",
                                 "TEditEmailAccountForm", "TEditFTPAccountForm", "TEditFavoriteURLForm",
                                 "TEditStickyNoteForm"};
    RegisterEditorsLayer();
    for (int i = 0; i < classes.size(); ++i) {
        const TInfoObjectClass &infoClass = ClassOf(*classes[i]);
        ASSERT_NE(TEditInfoBaseForm::FindEditInfoFormClass(infoClass), nullptr) << editors[i].toStdString();
        TEditInfoBaseForm *editor = TEditInfoBaseForm::ExecuteForNew(nullptr, infoClass, NullID, nullptr);
        ASSERT_NE(editor, nullptr) << editors[i].toStdString();
        // Compares the class name Qt's meta object reports with the expected editor name.
        EXPECT_EQ(QLatin1String(editor->metaObject()->className()), editors[i]);
        // The editor must hold the very class descriptor it was opened for.
        EXPECT_EQ(&editor->GetInfoClass(), &infoClass);
    }
    CloseAll();
    UnregisterEditorsLayer();
    // After the layer is withdrawn, no class may still find an editor, the suite's own
    // registrations included.
    for (const TDomainClass *infoClass : classes)
        EXPECT_EQ(TEditInfoBaseForm::FindEditInfoFormClass(ClassOf(*infoClass)), nullptr);
    // The suite's own registrations again.
    TEditNoteForm::Register();
    // Restores what SetUpTestSuite registered, so the tests that follow in the suite still find
    // their editors.
    TEditPasswordForm::Register();
    TEditSoftRegCodeForm::Register();
    TEditEmailAccountForm::Register();
    TEditFTPAccountForm::Register();
    TEditFavoriteURLForm::Register();
    RegisterOtherRecordViews();
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'|').toStdString();
}

// --- hiding passwords -----------------------------------------------------------

TEST_F(OtherEditorsTest, ClearingHidePasswordInOneEditorShowsPasswordsInEveryEditorOpenedAfterwards)
{
    // SetUp ticked the option, so the first password editor starts hidden.
    TMessageScript script;
    auto *password = OpenNew<TEditPasswordForm>();
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->cbHidePassword->isChecked());
    EXPECT_TRUE(Hidden(password->edtPassword));
    // Clearing the box must show the password and write the shared option at once.
    password->cbHidePassword->setChecked(false);
    EXPECT_FALSE(Hidden(password->edtPassword));
    EXPECT_FALSE(GeneralOptions()->HidePasswordInEdit());
    // Toggling the box is no edit of the record.
    EXPECT_FALSE(password->IsModified());
    CloseAll();

    // Four editors are open together, each reading the option cleared above.
    auto *ftp = OpenNew<TEditFTPAccountForm>();
    auto *url = OpenNew<TEditFavoriteURLForm>();
    auto *email = OpenNew<TEditEmailAccountForm>();
    auto *again = OpenNew<TEditPasswordForm>();
    // Pairs each hide box with the field it governs; the e-mail editor has two pairs.
    for (auto [box, edit] : {std::pair<QCheckBox *, TkwDBPasswordEdit *>{ftp->cbHidePassword, ftp->edtPassword},
                             {url->cbHidePassword, url->edtPassword},
                             {email->cbHideIncomingPassword, email->edtIncomingPassword},
                             {email->cbHideOutgoingPassword, email->edtOutgoingPassword},
                             {again->cbHidePassword, again->edtPassword}}) {
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(Hidden(edit)) << edit->objectName().toStdString();
    }
    // Ticked again in the URL editor: the next editors hide again.
    url->cbHidePassword->setChecked(true);
    EXPECT_TRUE(GeneralOptions()->HidePasswordInEdit());
    CloseAll();
    // A fresh editor reads the option ticked again in the URL editor.
    ftp = OpenNew<TEditFTPAccountForm>();
    EXPECT_TRUE(ftp->cbHidePassword->isChecked());
    EXPECT_TRUE(Hidden(ftp->edtPassword));
}

// In the e-mail editor, either box must drive both boxes, both password fields and the shared
// option together.
TEST_F(OtherEditorsTest, TheEmailEditorsHideBoxesMoveTogether)
{
    TMessageScript script;
    auto *email = OpenNew<TEditEmailAccountForm>();
    ASSERT_NE(email, nullptr);
    struct TToggle
    {
        QCheckBox *Box;
        bool Checked;
    };
    // Each box is cleared and ticked once; the outgoing box goes to ticked and back in the middle
    // two steps.
    for (const TToggle &toggle : {TToggle{email->cbHideIncomingPassword, false},
                                  TToggle{email->cbHideOutgoingPassword, true},
                                  TToggle{email->cbHideOutgoingPassword, false},
                                  TToggle{email->cbHideIncomingPassword, true}}) {
        toggle.Box->setChecked(toggle.Checked);
        const std::string name = toggle.Box->objectName().toStdString();
        EXPECT_EQ(email->cbHideIncomingPassword->isChecked(), toggle.Checked) << name;
        EXPECT_EQ(email->cbHideOutgoingPassword->isChecked(), toggle.Checked) << name;
        EXPECT_EQ(Hidden(email->edtIncomingPassword), toggle.Checked) << name;
        EXPECT_EQ(Hidden(email->edtOutgoingPassword), toggle.Checked) << name;
        EXPECT_EQ(GeneralOptions()->HidePasswordInEdit(), toggle.Checked) << name;
    }
}

// The registration code editor must ignore the hide-password option when it opens, and its box
// must only hide the field for the moment.
TEST_F(OtherEditorsTest, ARegistrationCodeAlwaysOpensInClear)
{
    TMessageScript script;
    // The record is saved through its domain object, so no editor touches it before the test opens
    // one.
    auto code = TDomainObject::New<TSoftRegCode>();
    code->SetSoftwareName(QStringLiteral("Editor Pro"));
    code->SetRegCode(QStringLiteral("ABCD-1234"));
    code->Save();
    const int key = code->GetKey();
    GeneralOptions()->SetHidePasswordInEdit(true);
    auto *editor = OpenEdit<TEditSoftRegCodeForm>(key);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->cbHideRegCode->isChecked());
    EXPECT_FALSE(Hidden(editor->edtRegCode));
    // The box hides it for now and changes no setting.
    editor->cbHideRegCode->setChecked(true);
    EXPECT_TRUE(Hidden(editor->edtRegCode));
    // With the option cleared and the box cleared, the option must stay cleared.
    GeneralOptions()->SetHidePasswordInEdit(false);
    editor->cbHideRegCode->setChecked(false);
    EXPECT_FALSE(GeneralOptions()->HidePasswordInEdit());
    // Left ticked before closing, so the reopen below shows that the box resets to clear.
    editor->cbHideRegCode->setChecked(true);
    CloseAll();
    // Opened again (from the pool): in clear.
    editor = OpenEdit<TEditSoftRegCodeForm>(key);
    EXPECT_FALSE(editor->cbHideRegCode->isChecked());
    EXPECT_FALSE(Hidden(editor->edtRegCode));
}

// A password generated from the drop-down must be stored enciphered and read back as generated.
TEST_F(OtherEditorsTest, APasswordTakenFromTheDropDownIsSavedEnciphered)
{
    TMessageScript script;
    auto stored = TDomainObject::New<TFTPAccount>();
    stored->SetName(QStringLiteral("Uploads"));
    stored->SetPassword(QStringLiteral("old-pass"));
    stored->Save();
    auto *editor = OpenEdit<TEditFTPAccountForm>(stored->GetKey());
    ASSERT_NE(editor, nullptr);
    editor->show();
    Settle();
    TkwDBPasswordEdit *field = editor->edtPassword;
    EXPECT_EQ(field->Text(), QStringLiteral("old-pass"));
    // The drop-down shows the stored password; a new one goes into the field with OK.
    field->DropDown();
    TkwPasswordGeneratorForm *generator = field->GeneratorForm();
    EXPECT_EQ(generator->Password(), QStringLiteral("old-pass"));
    generator->btnGenerate->click();
    const QString generated = generator->Password();
    ASSERT_FALSE(generated.isEmpty());
    ASSERT_NE(generated, QStringLiteral("old-pass"));
    // OK must close the drop-down, put the generated password into the field and count as an edit.
    generator->btnOK->click();
    EXPECT_FALSE(field->DroppedDown());
    EXPECT_EQ(field->Text(), generated);
    EXPECT_TRUE(editor->IsModified());
    Run(editor, "actFileSave");
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'|').toStdString();
    // The stored column must differ from the plain password, while the domain object reread below
    // must give it back in clear.
    EXPECT_NE(Scalar(QStringLiteral("SELECT C_Password FROM T_FTPAccount WHERE C_ID = %1").arg(stored->GetKey()))
                  .toString(),
              generated);
    auto reread = TDomainObject::New<TFTPAccount>(stored->GetKey());
    EXPECT_EQ(reread->Password(), generated);
}

// A password record saved elsewhere while its editor is open: the editor
// follows the title saved with it, and its own save of another field leaves
// the password of the other save as the file holds it.
TEST_F(OtherEditorsTest, AnEditorsSaveKeepsAPasswordSavedElsewhereMeanwhile)
{
    // Two domain objects on the same key stand for the editor and another save of the same record.
    TMessageScript script;
    auto stored = TDomainObject::New<TPassword>();
    stored->SetTitle(QStringLiteral("Bank"));
    stored->SetPassword(QStringLiteral("old-pass"));
    stored->Save();
    const int key = stored->GetKey();
    auto *editor = OpenEdit<TEditPasswordForm>(key);
    ASSERT_NE(editor, nullptr);
    auto elsewhere = TDomainObject::New<TPassword>(key);
    elsewhere->SetTitle(QStringLiteral("Bank, renamed"));
    elsewhere->SetPassword(QStringLiteral("their-pass"));
    // The other save changes title and password while the editor is open.
    elsewhere->Save();
    // The editor's title must already show the other save's title.
    EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("Bank, renamed"));

    // Same steps as Type: set the text, mark it as a user change, post it.
    editor->edtLocation->setText(QStringLiteral("Vault"));
    editor->edtLocation->setModified(true);
    editor->edtLocation->GetDataLink()->UpdateRecord();
    Run(editor, "actFileSave");
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'|').toStdString();
    auto reread = TDomainObject::New<TPassword>(key);
    EXPECT_EQ(reread->Location(), QStringLiteral("Vault"));
    EXPECT_EQ(reread->Title(), QStringLiteral("Bank, renamed"));
    // The editor changed only the location, so its save must leave the other save's password as
    // the file holds it.
    EXPECT_EQ(reread->Password(), QStringLiteral("their-pass"));
}

// --- the e-mail account -----------------------------------------------------------

TEST_F(OtherEditorsTest, TheAuthenticationListIsRetranslatedWithoutCountingAsAnEdit)
{
    // Refilling the authentication list after a language switch must keep its choice and its
    // modified state.
    TMessageScript script;
    auto account = TDomainObject::New<TEmailAccount>();
    account->SetEmailAddress(QStringLiteral("anna@example.com"));
    account->SetOutgoingAuthenticationType(TAuthenticationType::atLogin);
    account->Save();
    auto *editor = OpenEdit<TEditEmailAccountForm>(account->GetKey());
    ASSERT_NE(editor, nullptr);
    TkwDBImageComboBox *combo = editor->cbOutgoingAuthenticationType;
    // The login type saved above must select the second of the two entries.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Not Require Authentication"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Require Authentication"));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_FALSE(editor->IsModified());

    // What a language switch runs; the list is filled anew.
    combo->setItemText(1, QStringLiteral("stale"));
    editor->AppLanguageChanged();
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Require Authentication"));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_FALSE(editor->IsModified());

    // A choice of the user is an edit, and a refill keeps it as one.
    combo->setCurrentIndex(0);
    // Emitted by hand as a user choice would, after setting the index from code.
    Q_EMIT combo->EditValueChanged();
    EXPECT_TRUE(editor->IsModified());
    editor->AppLanguageChanged();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(editor->IsModified());
    Run(editor, "actFileSave");
    // The chosen first entry is stored as 0.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_OutgoingAuthenticationType FROM T_EmailAccount WHERE C_ID = %1")
                         .arg(editor->InfoID()))
                  .toInt(),
              0);
}

// Port fields must accept digits only, nine at most.
TEST_F(OtherEditorsTest, PortsTakeAtMostNineDigits)
{
    TMessageScript script;
    auto *email = OpenNew<TEditEmailAccountForm>();
    auto *ftp = OpenNew<TEditFTPAccountForm>();
    for (TkwDBEdit *port : {email->edtIncomingPort, email->edtOutgoingPort, ftp->edtPort}) {
        port->clear();
        // Of the eleven keys the letter is dropped and the tenth digit, the final 0, does not fit,
        // leaving 123456789.
        QTest::keyClicks(port, QStringLiteral("12a34567890"));
        EXPECT_EQ(port->text(), QStringLiteral("123456789")) << port->objectName().toStdString();
    }
    // The "same settings" box is a plain field: the outgoing log-in stays editable.
    email->cbOutgoingSameAsIncoming->click();
    EXPECT_TRUE(email->edtOutgoingUserName->isEnabled());
    EXPECT_TRUE(email->edtOutgoingPassword->isEnabled());
}

// --- links ---------------------------------------------------------------------------

struct TLinkCase
{
    // Test name; it must suit gtest's naming rules.
    const char *Name;
    const char *Text;
    // What the desktop is asked to open; empty: nothing.
    const char *Opened;
};

const TLinkCase LinkCases[] = {
    {"BareHost", "www.example.com", "http://www.example.com"},
    {"WebAddress", "https://example.com/a?b=c", "https://example.com/a?b=c"},
    {"Ftp", "ftp://files.example.com/pub", "ftp://files.example.com/pub"},
    {"LocalFile", "file:///etc/passwd", ""},
    {"Path", "/etc/passwd", ""},
    {"DesktopLauncher", "/usr/share/applications/evil.desktop", ""},
    {"DesktopLauncherUrl", "file:///home/anna/run.desktop", ""},
    {"Script", "javascript:alert(1)", ""},
    {"Empty", "   ", ""},
};

// Lets gtest print a link case by its name.
void PrintTo(const TLinkCase &ACase, std::ostream *AStream)
{
    *AStream << ACase.Name;
}

// Runs the shared fixture once for each link text.
class OtherEditorsLinks : public OtherEditorsTest, public ::testing::WithParamInterface<TLinkCase>
{
};

// Every editor's address button must open the same text the same way.
TEST_P(OtherEditorsLinks, TheAddressButtonsOpenOnlyWebAddresses)
{
    const TLinkCase &c = GetParam();
    TMessageScript script;
    auto *password = OpenNew<TEditPasswordForm>();
    auto *code = OpenNew<TEditSoftRegCodeForm>();
    auto *email = OpenNew<TEditEmailAccountForm>();
    auto *url = OpenNew<TEditFavoriteURLForm>();
    // Each address field paired with a call to its editor's button handler.
    const QList<std::pair<TkwDBEdit *, std::function<void()>>> buttons = {
        {password->edtLocation, [password] { password->edtLocationPropertiesButtonClick(); }},
        {code->edtSoftwareURL, [code] { code->edtSoftwareURLPropertiesButtonClick(); }},
        {email->edtWebmailURL, [email] { email->edtWebmailURLPropertiesButtonClick(); }},
        {url->edtURL, [url] { url->edtURLPropertiesButtonClick(); }},
    };
    for (const auto &[edit, click] : buttons) {
        // A fresh catcher per button, so each button's request is counted alone and the handlers
        // are unset at the end of each pass.
        TOpenedUrls opened;
        Type(edit, QString::fromUtf8(c.Text));
        click();
        // A non-empty Opened means exactly that address must be asked for.
        if (*c.Opened) {
            ASSERT_EQ(opened.Urls.size(), 1) << edit->objectName().toStdString();
            EXPECT_EQ(opened.Urls.first(), QUrl(QString::fromUtf8(c.Opened))) << edit->objectName().toStdString();
        } else {
            EXPECT_TRUE(opened.Urls.isEmpty()) << edit->objectName().toStdString();
        }
    }
    // The button inside the edit runs the same.
    TOpenedUrls opened;
    Type(url->edtURL, QString::fromUtf8(c.Text));
    // The edit's own button action is found by its object name and triggered directly.
    url->edtURL->findChild<QAction *>(QStringLiteral("edtURLButton"))->trigger();
    EXPECT_EQ(opened.Urls.size(), *c.Opened ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, OtherEditorsLinks, ::testing::ValuesIn(LinkCases),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// The e-mail address button must open nothing for an empty address and a mailto address for one
// recipient only.
TEST_F(OtherEditorsTest, TheAddressButtonWritesOneRecipientOnly)
{
    TMessageScript script;
    auto *email = OpenNew<TEditEmailAccountForm>();
    TOpenedUrls opened;
    Type(email->edtEmailAddress, QString());
    email->edtEmailAddressPropertiesButtonClick();
    EXPECT_TRUE(opened.Urls.isEmpty());
    // The text carries a query-like tail with a further recipient and a body.
    Type(email->edtEmailAddress, QStringLiteral("anna@example.com?bcc=eve@example.com&body=x"));
    email->edtEmailAddressPropertiesButtonClick();
    ASSERT_EQ(opened.Urls.size(), 1);
    const QUrl &mail = opened.Urls.first();
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    // The whole text must end up in the path, so the tail is no query the mail program would read.
    EXPECT_FALSE(mail.hasQuery());
    EXPECT_EQ(mail.path(), QStringLiteral("anna@example.com?bcc=eve@example.com&body=x"));
}

// --- the note ----------------------------------------------------------------------

TEST_F(OtherEditorsTest, TheNoteEditorFocusesTheContentOnlyWhenTheNoteHasATitle)
{
    // Two notes saved directly, one with a title and one without.
    TMessageScript script;
    auto titled = TDomainObject::New<TNote>();
    titled->SetTitle(QStringLiteral("Titled"));
    titled->Save();
    auto untitled = TDomainObject::New<TNote>();
    untitled->SetTitle(QString());
    untitled->Save();
    auto *editor = OpenEdit<TEditNoteForm>(titled->GetKey());
    ASSERT_NE(editor, nullptr);
    // With a title, the first focus goes to the content.
    EXPECT_EQ(editor->GetFirstFocusControl(), static_cast<QWidget *>(editor->edtContent));
    CloseAll();
    editor = OpenEdit<TEditNoteForm>(untitled->GetKey());
    // Without a title, the first focus stays on the title.
    EXPECT_EQ(editor->GetFirstFocusControl(), static_cast<QWidget *>(editor->edtTitle));
    // No pages, no all-fields page, no comment editors.
    EXPECT_EQ(editor->GetAllFieldsPage(), nullptr);
    EXPECT_TRUE(editor->GetRichViewEdits().isEmpty());
    EXPECT_EQ(editor->findChild<QTabWidget *>(), nullptr);
    // The spell check action must be shown in the note editor.
    EXPECT_TRUE(editor->alMain()->ActionByName(QStringLiteral("actToolsSpellCheck"))->isVisible());
}

// A new note's content must use the default note font, not the comment font.
TEST_F(OtherEditorsTest, ANewNoteTakesTheDefaultNoteFontNotTheCommentFont)
{
    TMessageScript script;
    TOptions *options = TOptions::Sole();
    TFont savedNote;
    TFont savedComment;
    // The current defaults are kept so they can be put back at the end.
    options->GetDefaultNoteFont(savedNote);
    options->GetDefaultCommentFont(savedComment);
    TFont noteFont;
    // Note and comment fonts differ in family and size, so either one can be told from the other.
    noteFont.AssignQFont(QFont(QStringLiteral("DejaVu Serif"), 15));
    TFont commentFont;
    commentFont.AssignQFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    options->SetDefaultNoteFont(noteFont);
    options->SetDefaultCommentFont(commentFont);
    auto *editor = OpenNew<TEditNoteForm>();
    ASSERT_NE(editor, nullptr);
    editor->show();
    Settle();
    // Reads the default font of the document behind the content's rich view.
    const QFont shown = editor->edtContent->GetRichView()->document()->defaultFont();
    EXPECT_EQ(shown.pointSize(), 15);
    EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Serif"));
    // Puts the original defaults back for the tests that follow.
    options->SetDefaultNoteFont(savedNote);
    options->SetDefaultCommentFont(savedComment);
}

} // namespace EditOtherFormsTests

#include "EditOtherFormsTest.moc"
