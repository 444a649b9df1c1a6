/*
 * Tests whole-application language switches through TkwMultiLang::Sole(). Language files are
 * written into the program's Language folder, and a form holding many control kinds is translated,
 * switched back and forth, freed in mid-switch, given a file font, and turned into a template
 * file. The fixture builds on AppFoldersTest and registers TGridColumnHook, so a plain QObject
 * kind is translated and generated through IkwLocalizeHook. TContactForm names each child after
 * its key in [TContactForm], and its Text helper reads a child's visible text by name. The frame,
 * the style bar, the second form and the module each have a section of their own, which shows
 * which section each text is read from.
 */
#include "tests/foundation/AppFoldersTestSupport.h"

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "foundation/i18n/KwComponentLocalizer.h"
#include "foundation/i18n/KwComponentOwner.h"
#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwLocalizeHook.h"
#include "foundation/i18n/KwSectionReader.h"
#include "foundation/i18n/KwSectionWriter.h"
#include "ui/forms/KwBaseDataModule.h"
#include "ui/forms/KwBaseForm.h"
#include "ui/forms/KwBaseFrame.h"
#include "ui/KwCreateForm.h"

#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Sets the object name, which is the key the localizer looks up, and returns the object so it can
// be built and named in one expression.
template <class T>
T *Named(T *AObject, const char *AName)
{
    AObject->setObjectName(QString::fromLatin1(AName));
    return AObject;
}

// A frame with its own section.
class TNotesFrame : public TkwBaseFrame
{
    Q_OBJECT

public:
    // The German file has lblNotes under both [TContactForm] and [TNotesFrame]; the test expects
    // the frame's own section to win.
    explicit TNotesFrame(QWidget *AOwner = nullptr) : TkwBaseFrame(AOwner)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Named(new QLabel(QStringLiteral("Notes:")), "lblNotes"));
    }
};

// A control that makes controls of its own (translated from its class's section).
class TStyleBar : public QWidget, public IkwComponentOwner
{
    Q_OBJECT

public:
    // The button is a child of the bar, so the test can check that it takes "Fett" from
    // [TStyleBar] and is left out of the form's template.
    explicit TStyleBar(QWidget *AParent) : QWidget(AParent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Named(new QPushButton(QStringLiteral("Bold")), "btnBold"));
    }
};

// A control that rebuilds its own texts.
class TAttachments : public QWidget, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TAttachments(QWidget *AParent) : QWidget(AParent) {}
    // Counts calls; after one switch the test expects exactly one, showing that listener controls
    // inside a form are notified too.
    void AppLanguageChanged() override { ++Calls; }
    int Calls = 0;
};

// A stand-in's component kind: translated through its hook.
class TGridColumn : public QObject
{
    Q_OBJECT

public:
    // Not a widget and has no property the localizer knows, so its Caption is reached only through
    // the registered hook.
    explicit TGridColumn(QObject *AParent) : QObject(AParent) {}
    QString Caption;
};

// Claims only TGridColumn objects. It reads and writes the caption under the object name, so
// colName takes part in both translation and template generation.
class TGridColumnHook : public IkwLocalizeHook
{
public:
    // qobject_cast yields null for any other class, and null converts to false.
    bool Handles(QObject *AComponent) const override { return qobject_cast<TGridColumn *>(AComponent); }
    void Localize(QObject *AComponent, const TkwSectionReader &AReader) override
    {
        const QString caption = AReader.Value(AComponent->objectName());
        // An empty result leaves the existing caption in place.
        if (!caption.isEmpty())
            static_cast<TGridColumn *>(AComponent)->Caption = caption;
    }
    void Generate(QObject *AComponent, TkwSectionWriter &AWriter) override
    {
        AWriter.Write(AComponent->objectName(), static_cast<TGridColumn *>(AComponent)->Caption);
    }
};

// Holds one control of each kind the localizer handles, named to match the keys in CGerman and
// CEnglish. Its callback lets tests act from inside a switch.
class TContactForm : public TkwBaseForm, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TContactForm(QWidget *AOwner = nullptr) : TkwBaseForm(AOwner)
    {
        setWindowTitle(QStringLiteral("Contact"));
        auto *layout = new QVBoxLayout(this);
        auto *group = Named(new QGroupBox(QStringLiteral("Name")), "grpName");
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(Named(new QLabel(QStringLiteral("Full name:")), "lblFullName"));
        // Starts empty; the German file still gives it a value, which the test expects to be
        // ignored.
        groupLayout->addWidget(Named(new QLabel(QString()), "lblEmpty"));
        // Holds a real line break; the template test expects no key to be written for it.
        groupLayout->addWidget(Named(new QLabel(QStringLiteral("Two\nlines")), "lblTwoLines"));
        // The edit's text counts as user data: German gives edtFullName=Berta, but the test
        // expects "Anna" to stay while the .Hint key replaces the tool tip.
        Edit = Named(new QLineEdit(QStringLiteral("Anna")), "edtFullName");
        Edit->setToolTip(QStringLiteral("The contact's name"));
        groupLayout->addWidget(Edit);
        layout->addWidget(group);
        layout->addWidget(Named(new QCheckBox(QStringLiteral("Private")), "chkPrivate"));
        Combo = Named(new QComboBox, "cboKind");
        Combo->addItems({QStringLiteral("Person"), QStringLiteral("Company"), QStringLiteral("Group")});
        // Index 2 is set before any translation so the test can check that new item texts neither
        // move it nor emit currentIndexChanged.
        Combo->setCurrentIndex(2);
        layout->addWidget(Combo);
        Save = Named(new QAction(QStringLiteral("&Save"), this), "actSave");
        Save->setStatusTip(QStringLiteral("Save the contact"));
        auto *saveButton = Named(new QToolButton, "tbtSave");
        // The tool button shows its default action's text, so the German tbtSave value must have
        // no visible effect.
        saveButton->setDefaultAction(Save);
        layout->addWidget(saveButton);
        auto *ok = Named(new QPushButton(QStringLiteral("OK")), "btnOK");
        layout->addWidget(ok);
        Tabs = Named(new QTabWidget, "pgcMain");
        Tabs->addTab(Named(new QWidget, "tshGeneral"), QStringLiteral("General"));
        // German gives tshOther an empty value, and the test expects the tab to keep "Other".
        Tabs->addTab(Named(new QWidget, "tshOther"), QStringLiteral("Other"));
        layout->addWidget(Tabs);
        Phones = Named(new QTreeWidget, "lvwPhones");
        Phones->setHeaderLabels({QStringLiteral("Kind"), QStringLiteral("Number")});
        // Item texts are read row by row, one value per column. German's Privat, eins, Arbeit run
        // out before the Work row's second column, so that column keeps "2".
        new QTreeWidgetItem(Phones, {QStringLiteral("Home"), QStringLiteral("1")});
        new QTreeWidgetItem(Phones, {QStringLiteral("Work"), QStringLiteral("2")});
        layout->addWidget(Phones);
        Groups = Named(new QTreeWidget, "tvwGroups");
        Groups->setHeaderHidden(true);
        // Tree item texts are walked depth first: All, Family, Other. German adds a fourth value,
        // Zuviel, with no item left to take it.
        auto *root = new QTreeWidgetItem(Groups, {QStringLiteral("All")});
        new QTreeWidgetItem(root, {QStringLiteral("Family")});
        new QTreeWidgetItem(Groups, {QStringLiteral("Other")});
        layout->addWidget(Groups);
        auto *menu = Named(new QMenu(QStringLiteral("File"), this), "mnuFile");
        // Named also names the action that addAction returned, so actOpen gets its key.
        Named(menu->addAction(QStringLiteral("Open")), "actOpen");
        // The frame is created through CreateForm with this form as owner; its label is expected
        // to come from [TNotesFrame].
        Frame = CreateForm<TNotesFrame>(this);
        layout->addWidget(Frame);
        StyleBar = Named(new TStyleBar(this), "barStyle");
        layout->addWidget(StyleBar);
        Attachments = Named(new TAttachments(this), "lvwAttachments");
        layout->addWidget(Attachments);
        // A plain QObject child that only the registered hook can translate.
        Column = Named(new TGridColumn(this), "colName");
        Column->Caption = QStringLiteral("Name");
    }

    void BeginLocalize() override { ++Begins; }
    // Runs the test's callback, when one is set, from inside the switch, so a test can translate,
    // mark or delete other forms partway through it.
    void AppLanguageChanged() override
    {
        ++Changes;
        if (OnLanguageChanged)
            OnLanguageChanged();
    }

    QLineEdit *Edit;
    QComboBox *Combo;
    QAction *Save;
    QTabWidget *Tabs;
    QTreeWidget *Phones;
    QTreeWidget *Groups;
    TNotesFrame *Frame;
    TStyleBar *StyleBar;
    TAttachments *Attachments;
    TGridColumn *Column;
    int Begins = 0;
    int Changes = 0;
    std::function<void()> OnLanguageChanged;

    QString Text(const char *AName) const
    {
        QObject *child = findChild<QObject *>(QString::fromLatin1(AName));
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            return button->text();
        if (auto *label = qobject_cast<QLabel *>(child))
            return label->text();
        if (auto *group = qobject_cast<QGroupBox *>(child))
            return group->title();
        if (auto *action = qobject_cast<QAction *>(child))
            return action->text();
        if (auto *menu = qobject_cast<QMenu *>(child))
            return menu->title();
        return QStringLiteral("<none>");
    }
};

class TSecondForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TSecondForm(QWidget *AOwner = nullptr) : TkwBaseForm(AOwner) { setWindowTitle(QStringLiteral("Second")); }
    // Counts BeginLocalize calls so a test can tell how often this form was translated.
    void BeginLocalize() override { ++Begins; }
    int Begins = 0;
};

class TActionsModule : public TkwBaseDataModule
{
    Q_OBJECT

public:
    // The action is a child of the module and is read from [TActionsModule].
    TActionsModule() { Named(new QAction(QStringLiteral("Print"), this), "actPrint"); }
};

// Each key is an object name. The caption key is the class name without T, ".Hint" keys give tool
// or status tips, and {CrLf} separates the texts of list-like controls. Several values exist only
// to be ignored: lblEmpty, edtFullName, tbtSave, tshOther, Zuviel, and the lblNotes and btnBold
// entries under [TContactForm].
const QByteArray CGerman =
    "[General]\r\nLanguageName=Deutsch\r\nLangID=07\r\n"
    "[Strings]\r\nTwoLines=Eins{CrLf}Zwei\r\n"
    "[TContactForm]\r\nContactForm=Kontakt\r\ngrpName=Name (de)\r\nlblFullName=Voller Name:\r\n"
    "lblEmpty=Nie gezeigt\r\nedtFullName=Berta\r\nedtFullName.Hint=Der Name des Kontakts\r\n"
    "chkPrivate=Privat\r\ncboKind=Person (de){CrLf}Firma{CrLf}Gruppe\r\n"
    "actSave=&Speichern\r\nactSave.Hint=Kontakt speichern\r\ntbtSave=Knopf\r\nbtnOK=Einverstanden{CrLf}ja\r\n"
    "tshGeneral=Allgemein\r\ntshOther=\r\n"
    "lvwPhones=Art{CrLf}Nummer\r\nlvwPhones.Items=Privat{CrLf}eins{CrLf}Arbeit\r\n"
    "tvwGroups=Alle{CrLf}Familie{CrLf}Andere{CrLf}Zuviel\r\n"
    "mnuFile=Datei\r\nactOpen=Öffnen\r\ncolName=Name (Spalte)\r\n"
    "lblNotes=nicht hier\r\nbtnBold=nicht hier\r\n"
    "[TNotesFrame]\r\nlblNotes=Notizen:\r\n"
    "[TStyleBar]\r\nbtnBold=Fett\r\n"
    "[TSecondForm]\r\nSecondForm=Zweites\r\n"
    "[TActionsModule]\r\nactPrint=Drucken\r\n";

// Gives only some keys, so switching back can show that texts it lacks, such as grpName, keep
// their German values.
const QByteArray CEnglish =
    "[General]\r\nLanguageName=English\r\nLangID=09\r\n"
    "[TContactForm]\r\nContactForm=Contact\r\nlblFullName=Full name:\r\nchkPrivate=Private\r\n"
    "cboKind=Person{CrLf}Company{CrLf}Group\r\nactSave=&Save\r\n"
    "[TNotesFrame]\r\nlblNotes=Notes:\r\n";

class LanguageSwitchTest : public AppFoldersTest
{
protected:
    void SetUp() override
    {
        AppFoldersTest::SetUp();
        // Registered for each test and removed in TearDown, so the hook is registered only while
        // the fixture that owns it exists.
        TkwComponentLocalizer::RegisterHook(&FHook);
    }
    void TearDown() override
    {
        TkwComponentLocalizer::UnRegisterHook(&FHook);
        AppFoldersTest::TearDown();
    }
    void PutLanguage(const char *AFileName, const QByteArray &AText)
    {
        // Writes the file under the program folder's Language directory, where the engine finds
        // languages by file name, and puts a UTF-8 byte-order mark in front of the text.
        Put(Program() + QStringLiteral("Language/") + QString::fromUtf8(AFileName), "\xEF\xBB\xBF" + AText);
    }
    static TkwMultiLang *Engine() { return TkwMultiLang::Sole(); }

private:
    TGridColumnHook FHook;
};

} // namespace

TEST_F(LanguageSwitchTest, FormIsTranslatedAndSwitchedBackAndForth)
{
    PutLanguage("German.lng", CGerman);
    PutLanguage("English.lng", CEnglish);
    std::unique_ptr<TContactForm> form(CreateForm<TContactForm>());
    // The spy is made before any switch so it counts every index change any translation might
    // cause.
    QSignalSpy comboChanges(form->Combo, &QComboBox::currentIndexChanged);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Contact"));  // built-in English: nothing read

    // Localizing by file name switches the whole application, including this form.
    Engine()->Localize(QStringLiteral("German.lng"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kontakt"));
    EXPECT_EQ(form->Text("grpName"), QStringLiteral("Name (de)"));
    EXPECT_EQ(form->Text("lblFullName"), QStringLiteral("Voller Name:"));
    EXPECT_EQ(form->Text("lblEmpty"), QString());  // an empty caption is never translated
    EXPECT_EQ(form->Edit->text(), QStringLiteral("Anna"));  // an edit keeps its text ...
    EXPECT_EQ(form->Edit->toolTip(), QStringLiteral("Der Name des Kontakts"));  // ... not its hint
    EXPECT_EQ(form->Text("chkPrivate"), QStringLiteral("Privat"));
    EXPECT_EQ(form->Combo->itemText(0), QStringLiteral("Person (de)"));
    EXPECT_EQ(form->Combo->itemText(2), QStringLiteral("Gruppe"));
    EXPECT_EQ(form->Combo->currentIndex(), 2);
    EXPECT_EQ(comboChanges.count(), 0);
    EXPECT_EQ(form->Save->text(), QStringLiteral("&Speichern"));
    EXPECT_EQ(form->Save->statusTip(), QStringLiteral("Kontakt speichern"));
    EXPECT_EQ(form->Text("tbtSave"), QStringLiteral("Speichern"));  // its action's text, not "Knopf"
    // A single caption takes "{CrLf}" as it stands.
    EXPECT_EQ(form->Text("btnOK"), QStringLiteral("Einverstanden{CrLf}ja"));
    EXPECT_EQ(form->Tabs->tabText(0), QStringLiteral("Allgemein"));
    // "Other" stays because the German value for tshOther is empty.
    EXPECT_EQ(form->Tabs->tabText(1), QStringLiteral("Other"));
    EXPECT_EQ(form->Phones->headerItem()->text(1), QStringLiteral("Nummer"));
    EXPECT_EQ(form->Phones->topLevelItem(0)->text(0), QStringLiteral("Privat"));
    EXPECT_EQ(form->Phones->topLevelItem(0)->text(1), QStringLiteral("eins"));
    EXPECT_EQ(form->Phones->topLevelItem(1)->text(0), QStringLiteral("Arbeit"));
    EXPECT_EQ(form->Phones->topLevelItem(1)->text(1), QStringLiteral("2"));  // lines ran out
    EXPECT_EQ(form->Groups->topLevelItem(0)->child(0)->text(0), QStringLiteral("Familie"));
    // "Andere" is the third value in the depth-first walk, so Zuviel is dropped.
    EXPECT_EQ(form->Groups->topLevelItem(1)->text(0), QStringLiteral("Andere"));
    EXPECT_EQ(form->Text("mnuFile"), QStringLiteral("Datei"));
    EXPECT_EQ(form->Text("actOpen"), QStringLiteral("Öffnen"));
    // The caption comes through the registered TGridColumnHook.
    EXPECT_EQ(form->Column->Caption, QStringLiteral("Name (Spalte)"));
    // Frames and controls with controls of their own read their own sections.
    EXPECT_EQ(form->Text("lblNotes"), QStringLiteral("Notizen:"));
    EXPECT_EQ(form->Text("btnBold"), QStringLiteral("Fett"));
    // One switch has brought exactly one notification to each listener.
    EXPECT_EQ(form->Attachments->Calls, 1);
    EXPECT_EQ(form->Changes, 1);
    // GetString turns {CrLf} into a real CR LF, unlike a single caption such as btnOK.
    EXPECT_EQ(Engine()->GetString(QStringLiteral("TwoLines"), QString()), QStringLiteral("Eins\r\nZwei"));

    // The switch back reads English.lng rather than restoring the texts given at construction.
    Engine()->Localize(QStringLiteral("English.lng"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Contact"));
    EXPECT_EQ(form->Text("lblFullName"), QStringLiteral("Full name:"));
    EXPECT_EQ(form->Combo->itemText(0), QStringLiteral("Person"));
    EXPECT_EQ(form->Combo->currentIndex(), 2);
    EXPECT_EQ(form->Save->text(), QStringLiteral("&Save"));
    EXPECT_EQ(form->Text("lblNotes"), QStringLiteral("Notes:"));
    // Texts the English file does not give stay as they were.
    EXPECT_EQ(form->Text("grpName"), QStringLiteral("Name (de)"));
    // Two switches have replaced the item texts without ever touching the current index.
    EXPECT_EQ(comboChanges.count(), 0);
    EXPECT_EQ(form->Changes, 2);

    // A language without a file: an empty one; windows keep their texts.
    Engine()->Localize(QStringLiteral("French.lng"));
    // The title keeps "Contact" from the English switch, and listeners are still notified, so
    // Changes reaches 3.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Contact"));
    EXPECT_EQ(form->Changes, 3);
}

TEST_F(LanguageSwitchTest, EveryOpenFormAndDataModuleIsTranslatedOnce)
{
    PutLanguage("German.lng", CGerman);
    std::unique_ptr<TContactForm> form(CreateForm<TContactForm>());
    std::unique_ptr<TSecondForm> second(CreateForm<TSecondForm>());
    std::unique_ptr<TActionsModule> module(CreateForm<TActionsModule>());
    // The contact form translates the second form itself and marks it.
    form->OnLanguageChanged = [&] {
        Engine()->Localize(second.get(), true, QString());
        Engine()->SuppressLocalize(second.get());
    };
    // Taken after creation. The switch must add exactly one, although both the callback and the
    // engine could translate this form.
    const int begins = second->Begins;
    Engine()->Localize(QStringLiteral("German.lng"));
    // The callback translated and marked the second form, and the engine then skipped it, so only
    // one begin was counted.
    EXPECT_EQ(second->Begins, begins + 1);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Zweites"));
    EXPECT_FALSE(Engine()->IsLocalized(second.get()));  // marks last for the switch only
    // The switch translates data modules as well; the action's text comes from [TActionsModule].
    EXPECT_EQ(module->findChild<QAction *>(QStringLiteral("actPrint"))->text(), QStringLiteral("Drucken"));
    // Made after the switch: translated when made.
    std::unique_ptr<TSecondForm> third(CreateForm<TSecondForm>());
    EXPECT_EQ(third->windowTitle(), QStringLiteral("Zweites"));
}

TEST_F(LanguageSwitchTest, FormDestroyedDuringASwitchIsNeverTouched)
{
    PutLanguage("German.lng", CGerman);
    std::unique_ptr<TContactForm> form(CreateForm<TContactForm>());
    // The test holds this form only by the raw pointer, which the callback deletes during the
    // switch.
    auto *later = CreateForm<TSecondForm>();
    const QPointer<TSecondForm> laterGuard(later);
    // Closing the contact form closes the later one at once.
    form->OnLanguageChanged = [&] { delete later; };
    // The switch must cope with a form deleted partway through: nothing is thrown, and the
    // QPointer confirms the delete.
    EXPECT_NO_THROW(Engine()->Localize(QStringLiteral("German.lng")));
    EXPECT_TRUE(laterGuard.isNull());
    form->OnLanguageChanged = nullptr;
    // The form whose callback did the deleting was still translated.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kontakt"));

    // A form that goes away while its own controls are translated: the
    // translation of one of its controls frees it.
    class TFreeingHook : public IkwLocalizeHook
    {
    public:
        QWidget *Victim = nullptr;
        bool Handles(QObject *AComponent) const override
        {
            // Matches the chkPrivate check box of either contact form, partway through that form's
            // control walk.
            return AComponent->objectName() == QLatin1String("chkPrivate");
        }
        void Localize(QObject *, const TkwSectionReader &) override
        {
            // Whichever chkPrivate is reached first triggers the delete; clearing Victim makes
            // later matches do nothing, since deleting a null pointer has no effect.
            delete Victim;
            Victim = nullptr;
        }
        void Generate(QObject *, TkwSectionWriter &) override {}
    } hook;
    auto *doomed = CreateForm<TContactForm>();
    const QPointer<TContactForm> doomedGuard(doomed);
    hook.Victim = doomed;
    // Removed right after the switch so the registry never holds this local object beyond its
    // scope.
    TkwComponentLocalizer::RegisterHook(&hook);
    EXPECT_NO_THROW(Engine()->Localize(QStringLiteral("German.lng")));
    TkwComponentLocalizer::UnRegisterHook(&hook);
    EXPECT_TRUE(doomedGuard.isNull());
    // The surviving form was notified once in each of the two switches.
    EXPECT_EQ(form->Changes, 2);
}

TEST_F(LanguageSwitchTest, LanguageFileFontReplacesTheMenuFontUnlessTheSystemFontIsAsked)
{
    // This file has only a General section. UseSystemFont=0 asks for the named font and size.
    PutLanguage("Greek.lng", "[General]\r\nUseSystemFont=0\r\nFontName=DejaVu Serif\r\nFontSize=14\r\n");
    PutLanguage("German.lng", CGerman);
    std::unique_ptr<TContactForm> form(CreateForm<TContactForm>());
    Engine()->Localize(QStringLiteral("Greek.lng"));
    EXPECT_EQ(form->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(form->font().pointSize(), 14);
    // The embedded frame gets the same size as the form.
    EXPECT_EQ(form->Frame->font().pointSize(), 14);
    Engine()->Localize(QStringLiteral("German.lng"));
    // The German file names no font, and the form falls back to the font QApplication keeps for
    // QMenu.
    EXPECT_EQ(form->font().family(), QApplication::font("QMenu").family());
    EXPECT_EQ(form->font().pointSize(), QApplication::font("QMenu").pointSize());
}

TEST_F(LanguageSwitchTest, TemplateOfAFormHoldsItsCurrentTexts)
{
    Engine()->Localize(QStringLiteral("Template.lng"));  // no such file: an empty one to fill
    std::unique_ptr<TContactForm> form(CreateForm<TContactForm>());
    // Writes the form's current texts into the loaded, empty file under [TContactForm].
    Engine()->GenerateLanguageFile(form.get());
    // The template overload creates and frees a TSecondForm by itself; the next overload takes a
    // factory that returns an owned object.
    Engine()->GenerateLanguageFileOf<TSecondForm>();
    Engine()->GenerateLanguageFile([] { return std::unique_ptr<QObject>(new TActionsModule()); });
    // Reads from the engine's file in memory; the "<missing>" default shows that a key was never
    // written.
    auto value = [](const char *ASection, const char *AKey) {
        return Engine()->GetSectionValue(QString::fromLatin1(ASection), QString::fromLatin1(AKey),
                                         QStringLiteral("<missing>"));
    };
    EXPECT_EQ(value("TContactForm", "ContactForm"), QStringLiteral("Contact"));
    EXPECT_EQ(value("TContactForm", "lblFullName"), QStringLiteral("Full name:"));
    // Empty captions are not written.
    EXPECT_EQ(value("TContactForm", "lblEmpty"), QStringLiteral("<missing>"));
    // A single text of several lines has no one-line form that reads back.
    EXPECT_EQ(value("TContactForm", "lblTwoLines"), QStringLiteral("<missing>"));
    // The edit's text is not written, only its hint.
    EXPECT_EQ(value("TContactForm", "edtFullName"), QStringLiteral("<missing>"));
    EXPECT_EQ(value("TContactForm", "edtFullName.Hint"), QStringLiteral("The contact's name"));
    EXPECT_EQ(value("TContactForm", "cboKind"), QStringLiteral("Person{CrLf}Company{CrLf}Group"));
    EXPECT_EQ(value("TContactForm", "actSave"), QStringLiteral("&Save"));
    EXPECT_EQ(value("TContactForm", "actSave.Hint"), QStringLiteral("Save the contact"));
    // A tool button driven by an action gets no key of its own; the action's key is written
    // instead.
    EXPECT_EQ(value("TContactForm", "tbtSave"), QStringLiteral("<missing>"));
    EXPECT_EQ(value("TContactForm", "tshGeneral"), QStringLiteral("General"));
    EXPECT_EQ(value("TContactForm", "lvwPhones"), QStringLiteral("Kind{CrLf}Number"));
    // Every column of every row is written, in order: Home, 1, Work, 2.
    EXPECT_EQ(value("TContactForm", "lvwPhones.Items"), QStringLiteral("Home{CrLf}1{CrLf}Work{CrLf}2"));
    // Tree texts are written depth first, matching the order in which they are read.
    EXPECT_EQ(value("TContactForm", "tvwGroups"), QStringLiteral("All{CrLf}Family{CrLf}Other"));
    EXPECT_EQ(value("TContactForm", "colName"), QStringLiteral("Name"));
    EXPECT_EQ(value("TContactForm", "btnBold"), QStringLiteral("<missing>"));  // the style bar's own
    EXPECT_EQ(value("TNotesFrame", "lblNotes"), QStringLiteral("Notes:"));
    EXPECT_EQ(value("TSecondForm", "SecondForm"), QStringLiteral("Second"));
    EXPECT_EQ(value("TActionsModule", "actPrint"), QStringLiteral("Print"));

    // An existing section is left as it is.
    form->setWindowTitle(QStringLiteral("Changed"));
    Engine()->GenerateLanguageFile(form.get());
    // The section already exists, so the changed title is not written.
    EXPECT_EQ(value("TContactForm", "ContactForm"), QStringLiteral("Contact"));

    // Saved, it reads back as a language file that translates the form.
    Engine()->SaveLanguageFile();
    // Read back straight from the saved path with TkwLanguageIniFile.
    const TkwLanguageIniFile saved(Program() + QStringLiteral("Language/Template.lng"));
    QString caption;
    // ReadString reports whether the key was found and returns the value with {CrLf} kept as
    // written.
    EXPECT_TRUE(saved.ReadString(QStringLiteral("TContactForm"), QStringLiteral("cboKind"), caption));
    EXPECT_EQ(caption, QStringLiteral("Person{CrLf}Company{CrLf}Group"));
}

#include "LanguageSwitchTest.moc"
