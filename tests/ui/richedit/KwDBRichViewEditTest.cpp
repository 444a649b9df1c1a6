/*
 * Tests the data-bound rich text editor and the frame it builds on first use. It checks which tool
 * bars, menus and actions show, and how defaults from the options file fill an empty record. It
 * also checks how formatting, face insertion, printing, hyperlinks, attachments and nested tables
 * behave, and that edits reach the record. The fixture opens a data set with two records, the
 * first empty and the second holding a stored document with a blue background and a left margin of
 * 9, and binds a data source to it. Presenters answer dialogs, a local handler catches URLs, and
 * two tests repeat their checks under a shipped translation.
 */
#include "ui/richedit/KwDBRichViewEdit.h"

#include "foundation/options/KwIniFile.h"
#include "foundation/options/KwRichViewEditOptions.h"
#include "foundation/dialogs/ModalResult.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/richedit/RichHtmlNesting.h"
#include "platform/richedit/RichTextStore.h"
#include "platform/richedit/RichViewImages.h"
#include "tests/ui/ShippedLanguage.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/KwCreateForm.h"
#include "ui/richedit/KwDBRichViewEditFrame.h"
#include "ui/controls/KwImagePicker.h"
#include "ui/theme/KwImagesForm.h"
#include "ui/richedit/KwRichViewAttachmentStrip.h"
#include "ui/richedit/KwTableSizeForm.h"

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtGui/QDesktopServices>
#include <QtGui/QFontDatabase>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextList>
#include <QtGui/QTextTable>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace KwDBRichViewEditTestRows {

// The keys of the options file in memory.
class TRichEditIniFile : public IkwIniFile
{
public:
    QString ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault) override
    {
        // The key is the section, a slash and the ident; an absent key yields ADefault.
        return Keys.value(ASection + QLatin1Char('/') + AIdent, ADefault);
    }
    void WriteString(const QString &ASection, const QString &AIdent, const QString &AValue) override
    {
        Keys.insert(ASection + QLatin1Char('/') + AIdent, AValue);
    }
    QMap<QString, QString> Keys;
};

// Catches what the desktop would open.
class TRichEditUrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Registers this object for five schemes, so that QDesktopServices::openUrl calls Open instead
    // of starting another program. The destructor removes all five, so the handlers do not outlive
    // the test.
    TRichEditUrlCatcher()
    {
        for (const char *scheme : {"http", "https", "mailto", "file", "ftp"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    ~TRichEditUrlCatcher() override
    {
        for (const char *scheme : {"http", "https", "mailto", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> Urls;

public Q_SLOTS:
    // The name must match the "Open" passed to setUrlHandler, because Qt invokes the handler by
    // name; that is why it is declared a slot.
    void Open(const QUrl &AUrl) { Urls << AUrl; }
};

// A strip that records how the editor binds it.
class TFakeAttachmentStrip : public IkwRichViewAttachmentStrip
{
public:
    // The widget is given AParent as its Qt parent, which deletes the widget along with itself.
    explicit TFakeAttachmentStrip(QWidget *AParent)
        : FWidget(new QWidget(AParent))
    {
        FWidget->setObjectName(QStringLiteral("aeAttachments"));
    }
    QWidget *Widget() override { return FWidget; }
    void SetDataSource(TDataSource *ASource) override { Source = ASource; }
    void SetDataField(const QString &AName) override { Field = AName; }
    void SetAutoHide(bool AValue) override { AutoHide = AValue; }
    void Add() override { ++Adds; }
    void AddLink() override { ++Links; }

    // The maker lambda in the attachment test sets this, so the test can reach the strip that the
    // editor made.
    static inline TFakeAttachmentStrip *Last = nullptr;
    // Each override only records its argument or counts a call, which lets the test see how the
    // editor drives the strip.
    TDataSource *Source = nullptr;
    QString Field;
    bool AutoHide = false;
    int Adds = 0;
    int Links = 0;

private:
    QWidget *FWidget;
};

// The text of a message box (Qt's or the program's own).
QString MessageOf(QDialog *ADialog)
{
    // Qt's box exposes its text directly, while the program's own box is found through a child
    // label named "Message". Other dialogs give a null string, and callers test it with isNull to
    // skip them.
    if (auto *box = qobject_cast<QMessageBox *>(ADialog))
        return box->text();
    if (auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message")))
        return label->text();
    return QString();
}

class KwDBRichViewEditTest : public ::testing::Test
{
protected:
    // Makes two records: the first stays empty and the second stores a document. First() leaves
    // the cursor on the empty one, so a new editor shows the defaults.
    void SetUp() override
    {
        TkwRichViewEditOptions::Sole()->SetIniFile(&Ini);
        Images.reset(CreateForm<TkwImagesForm>());
        Data.FieldDefs().Add(QStringLiteral("C_Comment"), TFieldType::ftBlob);
        Data.FieldDefs().Add(QStringLiteral("C_Attachments"), TFieldType::ftBlob);
        Data.Open();
        Data.Append();
        Data.Post();
        Data.Append();
        Data.FieldByName(u"C_Comment")->SetAsBytes(StoredWithBlueBackground());
        Data.Post();
        Data.First();
        Source.SetDataSet(&Data);
        // Presence 1 makes the frame act as if a printer exists; the no-printer test sets 0, and
        // TearDown passes -1 after each test.
        TkwDBRichViewEditFrame::SetPrinterPresenceForTests(1);
    }
    void TearDown() override
    {
        TkwDBRichViewEditFrame::SetPrinterPresenceForTests(-1);
        // Clearing the strip maker keeps one test's fake strip out of editors made by later tests.
        IkwRichViewAttachmentStrip::RegisterMaker(nullptr);
        TkwRichViewEditOptions::Sole()->SetIniFile(nullptr);
    }

    // Builds the second record's blob: the plain text "stored" with a blue background and a left
    // margin of 9, applied to the document before it is saved.
    static QByteArray StoredWithBlueBackground()
    {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("stored"));
        TRichViewLayout layout;
        layout.BackgroundColor = QColor(Qt::blue);
        layout.LeftMargin = 9;
        layout.ApplyTo(doc);
        return TRichTextStore::Save(doc);
    }

    // Binds the field and the source before the frame exists. The frame and the rich view are made
    // only on the first GetRichView call, as the first test shows.
    std::unique_ptr<TkwDBRichViewEdit> NewEditor(bool AAdvanced = true)
    {
        auto edit = std::make_unique<TkwDBRichViewEdit>();
        edit->SetDataField(QStringLiteral("C_Comment"));
        edit->SetDataSource(&Source);
        edit->SetAdvancedEdit(AAdvanced);
        edit->resize(640, 300);
        return edit;
    }

    TScopedUiLayer Ui;
    TRichEditIniFile Ini;
    std::unique_ptr<TkwImagesForm> Images;
    TDataSet Data;
    TDataSource Source;
};

TEST_F(KwDBRichViewEditTest, SettingsBeforeTheFormAreAppliedWhenItIsMade)
{
    // The read-only state and the font are set while Frame() is still null; the checks below
    // expect them to be applied once GetRichView builds the frame.
    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
    edit->SetReadOnly(true);
    edit->SetDefaultFont(QStringLiteral("Courier"), 0, QColor(), 14);
    EXPECT_EQ(edit->Frame(), nullptr);
    TDBRichViewEditDx *rich = edit->GetRichView();
    ASSERT_NE(edit->Frame(), nullptr);
    EXPECT_TRUE(rich->isReadOnly());
    EXPECT_EQ(rich->document()->defaultFont().family(), QStringLiteral("Courier"));
    EXPECT_EQ(rich->DataField(), QStringLiteral("C_Comment"));
    EXPECT_EQ(rich->DataSource(), &Source);
    // Read-only: no tool bar, the read-only menu.
    EXPECT_TRUE(edit->Frame()->tbMain->isHidden());
    EXPECT_TRUE(edit->Frame()->tbAdvance->isHidden());
    edit->SetReadOnly(false);
    EXPECT_FALSE(rich->isReadOnly());
    EXPECT_FALSE(edit->Frame()->tbMain->isHidden());
}

TEST_F(KwDBRichViewEditTest, SmallCommentBoxesHaveNoToolbarAndNoAdvancedMenus)
{
    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor(false);
    // The comma operator calls GetRichView only to build the frame, then takes Frame().
    TkwDBRichViewEditFrame *frame = (edit->GetRichView(), edit->Frame());
    EXPECT_TRUE(frame->tbMain->isHidden());
    EXPECT_TRUE(frame->tbAdvance->isHidden());
    // With AdvancedEdit false, each of these submenus of the edit menu is hidden, and so are the
    // item-properties and background actions.
    for (const char *name : {"miEdit", "miInsert", "miFormat", "miParagraph", "miTable", "miPrint"})
        EXPECT_FALSE(frame->pmEdit->findChild<QMenu *>(QLatin1String(name))->menuAction()->isVisible()) << name;
    EXPECT_FALSE(frame->Action(QStringLiteral("rvActionItemProperties"))->isVisible());
    EXPECT_FALSE(frame->Action(QStringLiteral("rvActionBackground"))->isVisible());

    edit->SetAdvancedEdit(true);
    // The bars stay as they were (hidden) until the tool bar is asked for again.
    EXPECT_TRUE(frame->tbMain->isHidden());
    EXPECT_TRUE(frame->pmEdit->findChild<QMenu *>(QStringLiteral("miTable"))->menuAction()->isVisible());
    // Only asking for the tool bar again shows both bars.
    edit->SetToolbarVisible(true);
    EXPECT_FALSE(frame->tbMain->isHidden());
    EXPECT_FALSE(frame->tbAdvance->isHidden());
}

TEST_F(KwDBRichViewEditTest, EmptyRecordGetsTheDefaultsAStoredOneKeepsItsOwn)
{
    TkwRichViewEditOptions *options = TkwRichViewEditOptions::Sole();
    // With these defaults, the first block of the empty first record is expected to be centred,
    // with a left margin of 12 and a line height of 150.
    options->SetDefaultParaAlignment(2);
    options->SetDefaultParaLeftIndent(12);
    options->SetDefaultParaLineSpacing(150);
    options->SetDefaultBackgroundColor(0x0000FF);   // red, stored as 0x00BBGGRR
    // A margin of 0 is applied as given, while the top margin, which is not set here, keeps the
    // editor's own value.
    options->SetDefaultLeftMargin(0);

    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
    TDBRichViewEditDx *rich = edit->GetRichView();
    const QTextBlockFormat block = rich->document()->begin().blockFormat();
    EXPECT_TRUE(block.alignment() & Qt::AlignHCenter);
    EXPECT_EQ(qRound(block.leftMargin()), 12);
    EXPECT_EQ(qRound(block.lineHeight()), 150);
    EXPECT_EQ(rich->Layout().BackgroundColor, QColor(Qt::red));
    EXPECT_EQ(rich->Layout().LeftMargin, 0);
    // -1 keeps the editor's margin.
    EXPECT_EQ(rich->Layout().TopMargin, TRichViewLayout().TopMargin);
    // Showing the defaults does not change the record.
    EXPECT_EQ(Data.State(), TDataSetState::dsBrowse);

    // Moving to the stored record replaces the defaults with the document's own layout and
    // paragraph format.
    Data.Next();
    EXPECT_EQ(rich->PlainText(true), QStringLiteral("stored"));
    EXPECT_EQ(rich->Layout().BackgroundColor, QColor(Qt::blue));
    EXPECT_EQ(rich->Layout().LeftMargin, 9);
    EXPECT_FALSE(rich->document()->begin().blockFormat().alignment() & Qt::AlignHCenter);
}

TEST_F(KwDBRichViewEditTest, SuperscriptTogglesBackToNormalText)
{
    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
    TDBRichViewEditDx *rich = edit->GetRichView();
    TkwDBRichViewEditFrame *frame = edit->Frame();
    // Typing first gives the caret some text; each trigger below changes the current char format.
    rich->textCursor().insertText(QStringLiteral("x"));
    QAction *super = frame->Action(QStringLiteral("actFmtSuperscript"));
    QAction *sub = frame->Action(QStringLiteral("actFmtSubscript"));
    frame->Action(QStringLiteral("actFmtBold"))->trigger();
    // Superscript and subscript exclude each other. Choosing one unchecks the other, and
    // triggering the checked one again returns to normal alignment.
    super->trigger();
    EXPECT_EQ(rich->currentCharFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_TRUE(super->isChecked());
    sub->trigger();
    EXPECT_EQ(rich->currentCharFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_FALSE(super->isChecked());
    sub->trigger();
    // Normal text, not the bold text it was before.
    EXPECT_EQ(rich->currentCharFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_NE(rich->currentCharFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(sub->isChecked());
}

// The font dialog accepted as it opens leaves the text's font as it was,
// also for a family whose plain style has a name of its own ("Book") and for
// a family spelt in other letter case.
TEST_F(KwDBRichViewEditTest, TheFontDialogAcceptedAsItOpensKeepsTheFont)
{
    // Only families installed on this machine are tried, matched without regard to case; a missing
    // family is skipped rather than failed.
    const QStringList families = QFontDatabase::families();
    for (const QString &family : {QStringLiteral("DejaVu Sans"), QStringLiteral("dejavu serif")}) {
        SCOPED_TRACE(family.toStdString());
        bool known = false;
        for (const QString &each : families)
            known = known || each.compare(family, Qt::CaseInsensitive) == 0;
        if (!known)
            continue;
        std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
        TDBRichViewEditDx *rich = edit->GetRichView();
        rich->textCursor().insertText(QStringLiteral("x"));
        rich->selectAll();
        QTextCharFormat format;
        // Sets the family and the size on the whole selection, so the font dialog opens with them
        // as its current font.
        format.setFontFamilies({family});
        format.setFontPointSize(11);
        rich->mergeCurrentCharFormat(format);
        // Accepts the font dialog unchanged; ExecCount confirms it was shown once.
        TTestPresenter answer([](QDialog *ADialog) {
            ADialog->accept();
            return int(QDialog::Accepted);
        });
        edit->Frame()->Action(QStringLiteral("actFmtFont"))->trigger();
        ASSERT_EQ(answer.ExecCount, 1);
        const QFont font = rich->currentCharFormat().font();
        EXPECT_EQ(font.family().compare(family, Qt::CaseInsensitive), 0) << font.family().toStdString();
        EXPECT_FALSE(font.italic());
        EXPECT_EQ(font.weight(), QFont::Normal);
        EXPECT_EQ(font.pointSize(), 11);
    }
}

TEST_F(KwDBRichViewEditTest, FontSizeThatIsNoNumberCountsAsTen)
{
    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
    TDBRichViewEditDx *rich = edit->GetRichView();
    QComboBox *size = edit->Frame()->cbFontSize;
    // editingFinished is emitted by hand to apply the typed size, as pressing Enter or leaving the
    // box would.
    size->setEditText(QStringLiteral("16"));
    Q_EMIT size->lineEdit()->editingFinished();
    EXPECT_EQ(rich->currentCharFormat().fontPointSize(), 16);
    // Text that is no number gives 10 instead of keeping the previous 16.
    size->setEditText(QStringLiteral("big"));
    Q_EMIT size->lineEdit()->editingFinished();
    EXPECT_EQ(rich->currentCharFormat().fontPointSize(), 10);
}

TEST_F(KwDBRichViewEditTest, EmotionsInsertFaceThirteenUntilAnotherIsChosen)
{
    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
    TDBRichViewEditDx *rich = edit->GetRichView();
    TkwDBRichViewEditFrame *frame = edit->Frame();
    // With no face chosen, the action inserts face 13. Choosing index 2 and calling OnChange
    // inserts face 2 at once, and the next trigger inserts face 2 again, which gives three faces.
    frame->Action(QStringLiteral("actInsFace"))->trigger();
    frame->FacePicker->SetSelImageIndex(2);
    frame->FacePicker->OnChange();
    frame->Action(QStringLiteral("actInsFace"))->trigger();
    QStringList faces;
    // Adjacent images with the same format share one fragment, so each fragment adds its name once
    // per character; the two face-2 images give two entries.
    for (auto it = rich->document()->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            for (int i = 0; i < it.fragment().length(); ++i)
                faces << it.fragment().charFormat().toImageFormat().name();
    EXPECT_EQ(faces, (QStringList{QStringLiteral("face:13"), QStringLiteral("face:2"), QStringLiteral("face:2")}));
    // Typing put the record into edit mode; the faces are stored by index.
    Data.Post();
    EXPECT_TRUE(TRichTextStore::LoadHtml(Data.FieldByName(u"C_Comment")->AsBytes()).contains(QStringLiteral("face:2")));
}

TEST_F(KwDBRichViewEditTest, WithoutPrinterThePreviewWorksAndPrintingOffersTheDialogsPdfFile)
{
    // Presence 0 makes the frame act as if no printer exists.
    TkwDBRichViewEditFrame::SetPrinterPresenceForTests(0);
    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
    edit->GetRichView();
    edit->show();
    TkwDBRichViewEditFrame *frame = edit->Frame();
    // The toolbar keeps its print buttons.
    for (const char *name : {"rvActionPrintBar", "rvActionPrintPreviewBar"})
        EXPECT_TRUE(frame->tbAdvance->findChild<QAction *>(QLatin1String(name))->isVisible()) << name;
    QStringList shown;
    // Records each dialog's class name and rejects the dialog, so no printing starts.
    TTestPresenter presenter([&](QDialog *ADialog) {
        shown << QString::fromLatin1(ADialog->metaObject()->className());
        return int(QDialog::Rejected);
    });
    frame->Action(QStringLiteral("rvActionPrint"))->trigger();
    frame->Action(QStringLiteral("rvActionPrintPreview"))->trigger();
    frame->Action(QStringLiteral("rvActionPageSetup"))->trigger();
    // The panel's own commands (the main window's File menu) likewise.
    edit->Print();
    edit->PrintPreview();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("QPrintDialog"), QStringLiteral("QPrintPreviewDialog"),
                                  QStringLiteral("QPageSetupDialog"), QStringLiteral("QPrintDialog"),
                                  QStringLiteral("QPrintPreviewDialog")}));
}

TEST_F(KwDBRichViewEditTest, HyperlinksOpenOnlyWebAndMailAddresses)
{
    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
    TDBRichViewEditDx *rich = edit->GetRichView();
    TRichEditUrlCatcher catcher;
    int messages = 0;
    // Counts refusal messages; an allowed link is expected to show none.
    TTestPresenter presenter([&](QDialog *) {
        ++messages;
        return int(mrOk);
    });
    Q_EMIT rich->HyperlinkClicked(QStringLiteral("https://example.org/page"));
    Q_EMIT rich->HyperlinkClicked(QStringLiteral("mailto:anna@example.org"));
    EXPECT_EQ(messages, 0);
    // Each of these is refused with one message, including file and ftp, which the catcher would
    // also take. Only the https and mailto URLs reach it.
    for (const char *refused : {"file:///etc/passwd", "ftp://example.org/x", "javascript:alert(1)", "/bin/sh",
                                "smb://server/share"})
        Q_EMIT rich->HyperlinkClicked(QLatin1String(refused));
    EXPECT_EQ(messages, 5);
    EXPECT_EQ(catcher.Urls, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/page")),
                                         QUrl(QStringLiteral("mailto:anna@example.org"))}));
}

// The boxes that ask for a link's target and a list's kind, and the warning
// about a link that is not followed, speak the language in use; the kind is
// taken by its place in the list, whatever its name.
TEST_F(KwDBRichViewEditTest, LinkAndListBoxesAndTheRefusedLinkWarningSpeakTheLanguageInUse)
{
    // Holds one translation's expected texts: the link dialog's title and label, the list dialog's
    // title, the OK button text, the five list kinds and the start of the refusal warning.
    struct TLanguageCase
    {
        const char *File;
        const char *LinkTitle;
        const char *LinkLabel;
        const char *ListTitle;
        const char *Ok;
        QStringList Kinds;
        const char *Refused;  // the warning's start
    };
    const TLanguageCase cases[] = {
        {"English.lng", "Hypertext Link", "&Target:", "Bullets and Numbering", "OK",
         {"None", "Bullets", "Numbers", "Letters", "Roman numbers"}, "The link \"javascript:alert(1)\" is not opened"},
        {"Chinese_Simpl.lng", "超链接", "目标(&T)：", "项目符号和编号", "确定",
         {"无", "项目符号", "编号", "字母", "罗马数字"}, "链接“javascript:alert(1)”未打开"},
    };
    for (const TLanguageCase &c : cases) {
        SCOPED_TRACE(c.File);
        // The translation is loaded only for files other than English and lives until the end of
        // this iteration; English runs without one.
        std::optional<TShippedLanguage> language;
        if (QLatin1String(c.File) != QLatin1String("English.lng"))
            language.emplace(QLatin1String(c.File));
        std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
        TDBRichViewEditDx *rich = edit->GetRichView();
        QStringList titles;
        QStringList labels;
        QStringList okButtons;
        QStringList kinds;
        QStringList messages;
        TTestPresenter presenter([&](QDialog *ADialog) {
            if (auto *box = qobject_cast<QInputDialog *>(ADialog)) {
                titles << box->windowTitle();
                labels << box->labelText();
                okButtons << box->okButtonText();
                // The link dialog has a text field and no items. The list dialog offers the kinds
                // as combo items, and the third one (index 2) is chosen by its text.
                if (box->comboBoxItems().isEmpty()) {
                    box->setTextValue(QStringLiteral("https://example.org/"));
                } else {
                    kinds = box->comboBoxItems();
                    box->setTextValue(kinds.value(2));
                }
                return int(QDialog::Accepted);
            }
            if (const QString message = MessageOf(ADialog); !message.isNull())
                messages << message;
            return int(mrOk);
        });
        // Clearing the text makes the link the first character, which the cursor check below
        // relies on.
        rich->clear();
        edit->Frame()->Action(QStringLiteral("rvActionInsertHyperlink"))->trigger();
        edit->Frame()->Action(QStringLiteral("rvActionParaList"))->trigger();
        Q_EMIT rich->HyperlinkClicked(QStringLiteral("javascript:alert(1)"));

        // Expects exactly two input dialogs, link then list, and one warning for the refused link.
        ASSERT_EQ(titles.size(), 2);
        EXPECT_EQ(titles, (QStringList{QString::fromUtf8(c.LinkTitle), QString::fromUtf8(c.ListTitle)}));
        EXPECT_EQ(labels.value(0), QString::fromUtf8(c.LinkLabel));
        EXPECT_EQ(okButtons, (QStringList{QString::fromUtf8(c.Ok), QString::fromUtf8(c.Ok)}));
        EXPECT_EQ(kinds, c.Kinds);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith(QString::fromUtf8(c.Refused))) << messages.first().toStdString();
        // The link is in the text, and the third kind (numbers) is chosen.
        QTextCursor link(rich->document());
        // After moving past the first character, charFormat reports the format of the character
        // before the cursor, which is the link.
        link.movePosition(QTextCursor::NextCharacter);
        EXPECT_EQ(link.charFormat().anchorHref(), QStringLiteral("https://example.org/"));
        ASSERT_NE(rich->textCursor().currentList(), nullptr);
        EXPECT_EQ(rich->textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
    }
}

TEST_F(KwDBRichViewEditTest, AttachmentStripFollowsAllowEditAttachment)
{
    // The maker gives the editor a fake strip and keeps a pointer to it in Last; the returned
    // unique_ptr hands the strip to the caller.
    IkwRichViewAttachmentStrip::RegisterMaker([](QWidget *AParent) {
        auto strip = std::make_unique<TFakeAttachmentStrip>(AParent);
        TFakeAttachmentStrip::Last = strip.get();
        return strip;
    });
    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
    // The attachments field is set before GetRichView, and the checks below expect the strip to be
    // bound to it once the frame is built.
    edit->SetAttachmentsDataField(QStringLiteral("C_Attachments"));
    edit->GetRichView();
    edit->show();
    TFakeAttachmentStrip *strip = TFakeAttachmentStrip::Last;
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Source, &Source);
    EXPECT_EQ(strip->Field, QStringLiteral("C_Attachments"));
    EXPECT_TRUE(edit->Frame()->Action(QStringLiteral("actInsAttachment"))->isVisible());
    // The link-to-file action is expected to reach the strip's AddLink, counted in Links.
    edit->Frame()->Action(QStringLiteral("actInsLinkToFile"))->trigger();
    EXPECT_EQ(strip->Links, 1);

    // Turning attachments off unbinds the strip's source, hides its widget and hides both
    // attachment actions.
    edit->SetAllowEditAttachment(false);
    EXPECT_EQ(strip->Source, nullptr);
    EXPECT_FALSE(strip->Widget()->isVisible());
    EXPECT_FALSE(edit->Frame()->Action(QStringLiteral("actInsAttachment"))->isVisible());
    EXPECT_FALSE(edit->Frame()->Action(QStringLiteral("actInsLinkToFile"))->isVisible());

    // Without a registered strip the commands are hidden from the start.
    IkwRichViewAttachmentStrip::RegisterMaker(nullptr);
    std::unique_ptr<TkwDBRichViewEdit> plain = NewEditor();
    plain->GetRichView();
    EXPECT_EQ(plain->Frame()->Attachments(), nullptr);
    EXPECT_FALSE(plain->Frame()->Action(QStringLiteral("actInsAttachment"))->isVisible());
}

TEST_F(KwDBRichViewEditTest, PostingTheRecordWritesTheEditorsDocument)
{
    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
    TDBRichViewEditDx *rich = edit->GetRichView();
    // Typing puts the record into edit mode through the data link.
    rich->textCursor().insertText(QStringLiteral("typed"));
    ASSERT_EQ(Data.State(), TDataSetState::dsEdit);
    // The program's own way to flush a pending edit reaches the editor.
    ASSERT_NE(edit->GetDataLink(), nullptr);
    EXPECT_TRUE(edit->GetDataLink()->Editing());
    // UpdateRecord makes the editor write its document into the field before Post, so the field
    // already holds "typed".
    edit->GetDataLink()->UpdateRecord();
    EXPECT_EQ(TRichTextStore::PlainText(Data.FieldByName(u"C_Comment")->AsBytes(), true), QStringLiteral("typed"));
    Data.Post();
}

// In tables nested as deeply as tables may be, "Insert Table" says why no
// table goes in, in the language in use, and asks for no size; a level up
// it asks and inserts the table.
TEST_F(KwDBRichViewEditTest, InsertTableInTheDeepestTableSaysWhyNot)
{
    struct TLanguageCase
    {
        const char *File;
        const char *Message;
    };
    const TLanguageCase cases[] = {
        {"English.lng", "Tables can be nested at most 8 levels deep: no table can be inserted here."},
        {"Chinese_Simpl.lng", "表格最多只能嵌套 8 层：此处不能再插入表格。"},
    };
    for (const TLanguageCase &c : cases) {
        SCOPED_TRACE(c.File);
        std::optional<TShippedLanguage> language;
        if (QLatin1String(c.File) != QLatin1String("English.lng"))
            language.emplace(QLatin1String(c.File));
        std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
        TDBRichViewEditDx *rich = edit->GetRichView();
        rich->clear();
        // Builds MaxTables tables, each in the first cell of the previous one, so the caret ends
        // at the deepest allowed level.
        for (int level = 0; level < TRichHtmlNesting::MaxTables; ++level) {
            const int at = rich->textCursor().position();
            ASSERT_TRUE(rich->InsertTable(1, 2));
            // The new table is expected as the frame one position after the caret's position
            // before insertion.
            auto *table = qobject_cast<QTextTable *>(rich->document()->frameAt(at + 1));
            ASSERT_NE(table, nullptr);
            rich->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
        }
        QStringList messages;
        int sizeForms = 0;
        // Counts table-size dialogs, accepting each one, and gathers the text of any message box.
        TTestPresenter presenter([&](QDialog *ADialog) {
            if (qobject_cast<TkwTableSizeForm *>(ADialog)) {
                ++sizeForms;
                return int(QDialog::Accepted);
            }
            if (const QString message = MessageOf(ADialog); !message.isNull())
                messages << message;
            return int(mrOk);
        });
        edit->Frame()->Action(QStringLiteral("actTabInsertTable"))->trigger();
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.Message)});
        EXPECT_EQ(sizeForms, 0);

        // The second cell of the table around the innermost one.
        auto *inner = rich->textCursor().currentTable();
        ASSERT_NE(inner, nullptr);
        auto *outer = qobject_cast<QTextTable *>(inner->parentFrame());
        ASSERT_NE(outer, nullptr);
        rich->setTextCursor(outer->cellAt(0, 1).firstCursorPosition());
        // Counting the outer table's child frames before and after shows that one more table was
        // inserted at this level.
        const qsizetype tables = outer->childFrames().size();
        messages.clear();
        edit->Frame()->Action(QStringLiteral("actTabInsertTable"))->trigger();
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(sizeForms, 1);
        EXPECT_EQ(outer->childFrames().size(), tables + 1);
    }
}

// Renders a sample document with the tool bar and a face. The image is saved only when
// QAB_SCREENSHOTS names a folder; otherwise the test only checks that the grab is not null.
TEST_F(KwDBRichViewEditTest, LooksRight)
{
    std::unique_ptr<TkwDBRichViewEdit> edit = NewEditor();
    edit->SetToolbarVisible(true);
    TDBRichViewEditDx *rich = edit->GetRichView();
    rich->setHtml(QStringLiteral("<p><b>Call Anna</b> about the <i>contract</i>.</p><ul><li>milk</li><li>bread</li></ul>"));
    rich->InsertFace(13);
    edit->show();
    // Processing events lets the shown widget lay itself out before it is grabbed.
    QCoreApplication::processEvents();
    const QImage shot = edit->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (qEnvironmentVariableIsSet("QAB_SCREENSHOTS"))
        shot.save(QDir(qEnvironmentVariable("QAB_SCREENSHOTS")).filePath(QStringLiteral("richedit.png")));
}

} // namespace KwDBRichViewEditTestRows

#include "KwDBRichViewEditTest.moc"
