/*
 * Wraps a data-bound rich-text editor in a frame with two tool bars, an edit context menu, a
 * read-only context menu, an optional attachment strip and a banner for content written by another
 * program. Every command is a QAction that BuildActions makes once, names and parents to the
 * frame. BuildBars and BuildMenus then fetch the actions by name through Action, so they must run
 * after BuildActions; an unknown name gives nullptr. UpdateCaretDisplay copies the caret's
 * character format into the font boxes and toggle actions, and UpdateActions enables each action
 * from its name, the read-only state, the selection and whether the caret is in a table.
 */
#include "ui/KwDBRichViewEditFrame.h"

#include "ui/printing/KwPrinter.h"

#include "foundation/DialogPresenter.h"
#include "foundation/KwMultiLang.h"
#include "foundation/KwOfficeColors.h"
#include "foundation/KwRSStore.h"
#include "foundation/KwRichViewEditOptions.h"
#include "foundation/MsgBoxUtils.h"
#include "foundation/Options.h"
#include "foundation/RichViewUtils.h"
#include "foundation/ShellUtils.h"
#include "foundation/UIUtils.h"

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/graphics/ImageList.h"
#include "platform/richedit/RVAControlPanel.h"
#include "platform/richedit/RichViewImages.h"
#include "ui/DBRichViewEditDx.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "ui/DialogFactory.h"
#include "ui/FrmRVBack.h"
#include "ui/FrmRVPara.h"
#include "ui/KwAddictSpell.h"
#include "ui/KwColorDialog.h"
#include "ui/KwCreateForm.h"
#include "ui/KwFontDialog.h"
#include "ui/KwImagePicker.h"
#include "ui/KwImagesForm.h"
#include "ui/KwOpenDialog.h"
#include "ui/KwOpenPictureDialog.h"
#include "ui/KwRichViewAttachmentStrip.h"
#include "ui/KwRichViewFindDialog.h"
#include "ui/KwSkinChangedEvent.h"
#include "ui/KwTableSizeForm.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextList>
#include <QtGui/QTextTable>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

namespace {

// The face picture the Emotions button shows first.
const int RichViewFirstFace = 13;

// The sizes the font-size box offers, in points. Any positive whole number can also be typed.
const int RichViewFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The colour value that means "automatic" (or "transparent").
bool RichViewIsNoneColor(const QColor &AColor)
{
    // An invalid colour and the options' NoneColor value both count as "none".
    return !AColor.isValid() || AColor.rgba() == QRgb(TkwRichViewEditOptions::NoneColor);
}

// A Delphi colour (0x00BBGGRR) as a Qt colour.
QColor RichViewColorOf(int AValue)
{
    // The low byte is red, so 0x0000FF gives QColor(255, 0, 0) and 0xFF0000 gives QColor(0, 0,
    // 255).
    return QColor(AValue & 0xFF, (AValue >> 8) & 0xFF, (AValue >> 16) & 0xFF);
}

// The schemes a document's hyperlink may open.
bool RichViewLinkAllowed(const QUrl &AUrl)
{
    // The scheme is compared in lower case, so "HTTPS" passes. An invalid URL and any other scheme
    // are refused.
    const QString scheme = AUrl.scheme().toLower();
    return AUrl.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
                              || scheme == QLatin1String("mailto"));
}

// An input box of the editor, titled, labelled and with buttons captioned
// from the library catalogue; shown through the dialog presenter, true when
// the person accepted it.
bool RichViewAsk(QInputDialog &ADialog, const QString &ATitle, const QString &ALabel)
{
    ADialog.setWindowTitle(ATitle);
    ADialog.setLabelText(ALabel);
    ADialog.setOkButtonText(TkwRSStore::Sole()->MsgDlgOK());
    ADialog.setCancelButtonText(TkwRSStore::Sole()->MsgDlgCancel());
    // The dialog runs through the current dialog presenter, not through exec directly.
    return TkwDialogPresenter::Current().Exec(&ADialog) == QDialog::Accepted;
}

// A whole number from AMin to AMax asked for in an input box.
bool RichViewAskInt(QWidget *AOwner, const QString &ATitle, const QString &ALabel, int &AValue, int AMin, int AMax)
{
    // AValue is both the starting value and the result; it is left unchanged when the dialog is
    // cancelled.
    QInputDialog dialog(AOwner);
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(AMin, AMax);
    dialog.setIntStep(1);
    dialog.setIntValue(AValue);
    if (!RichViewAsk(dialog, ATitle, ALabel))
        return false;
    AValue = dialog.intValue();
    return true;
}

} // namespace

TkwDBRichViewEditFrame::TkwDBRichViewEditFrame(QWidget *AOwner)
    : TkwBaseForm(AOwner, Qt::Widget)
{
    setObjectName(QStringLiteral("kwDBRichViewEditFrame"));
    // Setting Qt::Widget again makes the form a child widget laid out inside its owner, not a
    // window of its own.
    setWindowFlags(Qt::Widget);
    // The font and background colours start from the frame's palette; ChooseColor and the swatches
    // replace them later.
    FFontColor = palette().color(QPalette::WindowText);
    FFontBackColor = palette().color(QPalette::Window);

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    rveMain = new TDBRichViewEditDx(pnlMain);
    rveMain->SetBorderColor(TkwOfficeColors::GetBorderColor());
    // The frame filters the editor's events to track focus for the control panel and to handle
    // Escape, as eventFilter shows.
    rveMain->installEventFilter(this);
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    pnlForeign = new QWidget(pnlMain);
    pnlForeign->setObjectName(QStringLiteral("pnlForeign"));
    auto *foreignLabel = new QLabel(QStringLiteral("This text was written by another program and cannot be shown "
                                                   "here with its formatting. Its plain text is shown."),
                                    pnlForeign);
    foreignLabel->setObjectName(QStringLiteral("lblForeign"));
    foreignLabel->setWordWrap(true);
    btnReplaceForeign = new QPushButton(QStringLiteral("&Edit as Plain Text"), pnlForeign);
    btnReplaceForeign->setObjectName(QStringLiteral("btnReplaceForeign"));
    auto *foreignLayout = new QHBoxLayout(pnlForeign);
    foreignLayout->setContentsMargins(4, 2, 4, 2);
    foreignLayout->addWidget(foreignLabel, 1);
    foreignLayout->addWidget(btnReplaceForeign);
    // The banner stays hidden until the editor reports foreign content.
    pnlForeign->hide();
    connect(btnReplaceForeign, &QPushButton::clicked, this, [this] {
        // The foreign content is replaced only when the person answers Yes; the replacement itself
        // happens in the editor.
        if (TMsgBoxUtils::ShowYesNo(QStringLiteral("The formatting the other program stored will be replaced by "
                                                   "this plain text when the record is saved. Continue?"),
                                    mbrNo, this))
            rveMain->ReplaceForeignContent();
    });
    // Foreign content changes what can be edited, so the banner and the action states follow the
    // editor's signal.
    connect(rveMain, &TDBRichViewEdit::ForeignContentChanged, this, [this](bool AForeign) {
        pnlForeign->setVisible(AForeign);
        UpdateActions();
    });

    // This order is needed: the bars and menus look up actions by name, so the actions must exist
    // first.
    BuildActions();
    BuildBars();
    BuildMenus();
    // Top to bottom: main bar, advanced bar, foreign-content banner, then the editor, which takes
    // all spare height.
    mainLayout->addWidget(tbMain);
    mainLayout->addWidget(tbAdvance);
    mainLayout->addWidget(pnlForeign);
    mainLayout->addWidget(rveMain, 1);

    // Make may return nullptr. Then no strip is laid out, and SetAllowEditAttachment keeps the
    // attachment commands hidden.
    FAttachments = IkwRichViewAttachmentStrip::Make(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(pnlMain, 1);
    if (FAttachments) {
        FAttachments->Widget()->setFixedWidth(100);
        layout->addWidget(FAttachments->Widget());
    }

    // Caret format changes refresh the font boxes and toggles; caret, selection and undo or redo
    // changes refresh which actions are enabled.
    connect(rveMain, &QTextEdit::currentCharFormatChanged, this, [this] { UpdateCaretDisplay(); });
    connect(rveMain, &QTextEdit::cursorPositionChanged, this, [this] { UpdateActions(); });
    connect(rveMain, &QTextEdit::selectionChanged, this, [this] { UpdateActions(); });
    connect(rveMain, &QTextEdit::undoAvailable, this, [this] { UpdateActions(); });
    connect(rveMain, &QTextEdit::redoAvailable, this, [this] { UpdateActions(); });
    connect(rveMain, &TRichViewEdit::HyperlinkClicked, this, &TkwDBRichViewEditFrame::FollowHyperlink);
    // A field that loads empty first gets the option defaults for paragraphs, background and
    // margins, then the caret display is refreshed from the result.
    connect(rveMain, &TDBRichViewEdit::FieldLoaded, this, [this](bool AEmpty) {
        if (AEmpty)
            ApplyDefaultsToEmptyDocument();
        UpdateCaretDisplay();
    });
    rveMain->setContextMenuPolicy(Qt::CustomContextMenu);
    // The read-only menu is chosen when either the frame or the editor itself is read-only.
    connect(rveMain, &QWidget::customContextMenuRequested, this, [this](const QPoint &APos) {
        (FReadOnly || rveMain->isReadOnly() ? pmReadOnly : pmEdit)->popup(rveMain->mapToGlobal(APos));
    });

    // The control panel's dialogs take the program's current language now; AppLanguageChanged
    // repeats this on later changes.
    TRichViewUtils::SetLanguage(TRVAControlPanel::Instance(), TkwMultiLang::Sole()->GetCurrLangID(),
                                TkwMultiLang::Sole()->GetCurrSubLangIDs());
    // The listener is removed in the destructor, provided the language service still exists then.
    TkwMultiLang::Sole()->RegisterAppLanguageChangedListener(this);
    ApplyReadingDirection();
    UpdateCaretDisplay();
    UpdateActions();
}

TkwDBRichViewEditFrame::~TkwDBRichViewEditFrame()
{
    // The find dialog and a spell check running on this editor are closed before the editor goes
    // away.
    CloseFindDialog();
    CloseSpellCheckDialog();
    // Sole(false) may give nullptr here, and the check covers that case.
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        lang->UnRegisterAppLanguageChangedListener(this);
}

QAction *TkwDBRichViewEditFrame::Action(const QString &AName) const
{
    // Only direct children are searched. The tool-bar copies of the print commands belong to
    // tbAdvance and are not found.
    return findChild<QAction *>(AName, Qt::FindDirectChildrenOnly);
}

QAction *TkwDBRichViewEditFrame::NewAction(const char *AName, const QString &ACaption, const QKeySequence &AShortcut)
{
    auto *action = new QAction(ACaption, this);
    action->setObjectName(QLatin1String(AName));
    // Only actions with a shortcut are added to the frame; a shortcut works only on an action
    // added to a widget.
    if (!AShortcut.isEmpty()) {
        action->setShortcut(AShortcut);
        // WidgetWithChildrenShortcut fires the shortcut only while the focus is inside this frame,
        // so two editors on one window do not clash.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    return action;
}

void TkwDBRichViewEditFrame::BuildActions()
{
    TDBRichViewEditDx *edit = rveMain;
    // The helper makes a named action and connects its triggered signal to AFunc. AFunc may take
    // the checked state (bool) or nothing, since Qt drops the extra argument.
    const auto on = [this](const char *AName, const QString &ACaption, const QKeySequence &AKey, auto AFunc) {
        QAction *action = NewAction(AName, ACaption, AKey);
        connect(action, &QAction::triggered, this, AFunc);
        return action;
    };
    // The edit commands call the editor directly; UpdateActions decides when each is enabled.
    on("actEditUndo", QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")), [edit] { edit->undo(); });
    on("actEditRedo", QStringLiteral("&Redo"), QKeySequence(QStringLiteral("Ctrl+Y")), [edit] { edit->redo(); });
    on("actEditCut", QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")), [edit] { edit->cut(); });
    on("actEditCopy", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")), [edit] { edit->copy(); });
    on("actEditPaste", QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")), [edit] { edit->paste(); });
    on("rvActionPasteSpecial", QStringLiteral("Paste Special..."), QKeySequence(), [edit] {
        // Pastes the clipboard's text only.
        edit->textCursor().insertText(QApplication::clipboard()->text());
    });
    on("actEditDelete", QStringLiteral("&Delete"), QKeySequence(), [edit] { edit->textCursor().removeSelectedText(); });
    on("actEditSelectAll", QStringLiteral("Select &All"), QKeySequence(QStringLiteral("Ctrl+A")),
       [edit] { edit->selectAll(); });
    // The find dialog is made on first use and reused by Find, Find Next and Replace;
    // CloseFindDialog closes it.
    FFindDialog = nullptr;
    const auto find = [this](bool AReplace) {
        // CreateForm translates the new dialog. Its owner is this frame, which frees it.
        if (!FFindDialog)
            FFindDialog = CreateForm<TkwRichViewFindDialog>(rveMain, this);
        FFindDialog->ShowFor(AReplace);
    };
    on("rvActionFind", QStringLiteral("&Find..."), QKeySequence(QStringLiteral("Ctrl+F")), [find] { find(false); });
    on("rvActionFindNext", QStringLiteral("Find &Next"), QKeySequence(QStringLiteral("F3")), [this, find] {
        // Find Next repeats the search when the dialog already holds a text; otherwise it opens
        // the dialog, as Find does.
        if (FFindDialog && !FFindDialog->edtFind->text().isEmpty())
            FFindDialog->FindNext();
        else
            find(false);
    });
    on("rvActionReplace", QStringLiteral("&Replace..."), QKeySequence(QStringLiteral("Ctrl+H")), [find] { find(true); });
    on("actInsTextFromFile", QStringLiteral("Text from &File..."), QKeySequence(), [this] { InsertTextFromFile(); });
    on("actInsPicture", QStringLiteral("&Picture..."), QKeySequence(), [this] { InsertPicture(); });
    on("rvActionInsertHyperlink", QStringLiteral("&Hypertext Link..."), QKeySequence(QStringLiteral("Ctrl+K")),
       [this] { InsertHyperlink(); });
    // The lambdas copy the default locale as it is when the actions are made, so dates and times
    // use that locale's long formats.
    const QLocale locale;
    on("actInsDateTime", QStringLiteral("Date and T&ime"), QKeySequence(), [edit, locale] {
        const QDateTime now = QDateTime::currentDateTime();
        // The inserted text is the long date and the long time joined by one space.
        edit->textCursor().insertText(locale.toString(now.date(), QLocale::LongFormat) + QLatin1Char(' ')
                                      + locale.toString(now.time(), QLocale::LongFormat));
    });
    on("actInsDate", QStringLiteral("&Date"), QKeySequence(), [edit, locale] {
        edit->textCursor().insertText(
            locale.toString(TDateTimeConv::ToQDate(TDateTimeConv::Date()), QLocale::LongFormat));
    });
    on("actInsTime", QStringLiteral("&Time"), QKeySequence(), [edit, locale] {
        edit->textCursor().insertText(locale.toString(QTime::currentTime(), QLocale::LongFormat));
    });
    on("actInsSeparator", QStringLiteral("&Separator"), QKeySequence(), [edit] { edit->InsertSeparator(); });
    // Without a strip the attachment commands do nothing; they are also hidden then.
    on("actInsAttachment", QStringLiteral("&Attachment..."), QKeySequence(), [this] {
        if (FAttachments)
            FAttachments->Add();
    });
    on("actInsLinkToFile", QStringLiteral("File &Link..."), QKeySequence(), [this] {
        if (FAttachments)
            FAttachments->AddLink();
    });
    // Inserts the face the picker shows, or the first face when none is chosen.
    on("actInsFace", QStringLiteral("Emotions"), QKeySequence(), [this] { rveMain->InsertFace(FaceIndex()); });
    on("actTabInsertTable", QStringLiteral("&Insert Table..."), QKeySequence(), [this] { InsertTable(); });
    on("actFmtFont", QStringLiteral("&Font..."), QKeySequence(), [this] { FontDialog(); });
    // On a checkable action, triggered carries the new checked state, so AOn says whether to
    // switch bold on or off.
    QAction *bold = on("actFmtBold", QStringLiteral("&Bold"), QKeySequence(QStringLiteral("Ctrl+B")), [this](bool AOn) {
        ApplyCharFormat([AOn](QTextCharFormat &f) { f.setFontWeight(AOn ? QFont::Bold : QFont::Normal); });
    });
    QAction *italic = on("actFmtItalic", QStringLiteral("&Italic"), QKeySequence(QStringLiteral("Ctrl+I")),
                         [this](bool AOn) { ApplyCharFormat([AOn](QTextCharFormat &f) { f.setFontItalic(AOn); }); });
    QAction *underline = on("actFmtUnderline", QStringLiteral("&Underline"), QKeySequence(QStringLiteral("Ctrl+U")),
                            [this](bool AOn) { ApplyCharFormat([AOn](QTextCharFormat &f) { f.setFontUnderline(AOn); }); });
    QAction *strike = on("actFmtStrikeout", QStringLiteral("&Strikeout"), QKeySequence(), [this](bool AOn) {
        ApplyCharFormat([AOn](QTextCharFormat &f) { f.setFontStrikeOut(AOn); });
    });
    // Superscript and subscript toggle. A second press on the same one resets the text to the
    // document's plain style.
    QAction *super = on("actFmtSuperscript", QStringLiteral("Sup&erscript"), QKeySequence(QStringLiteral("Ctrl+Shift+=")),
                        [this] { ToggleVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    QAction *sub = on("actFmtSubscript", QStringLiteral("Subs&cript"), QKeySequence(QStringLiteral("Ctrl+=")),
                      [this] { ToggleVerticalAlignment(QTextCharFormat::AlignSubScript); });
    // These six toggle actions are made checkable after they exist; UpdateCaretDisplay sets their
    // ticks from the caret.
    for (QAction *action : {bold, italic, underline, strike, super, sub})
        action->setCheckable(true);
    // ChangeFontSize steps by one point from the caret's size and never goes below 1.
    on("actFmtGrowFontByOnePt", QStringLiteral("&Grow Font by One Point"), QKeySequence(QStringLiteral("Ctrl+Shift+.")),
       [this] { ChangeFontSize(1); });
    on("actFmtShrinkFontByOnePt", QStringLiteral("S&hrink Font by One Point"),
       QKeySequence(QStringLiteral("Ctrl+Shift+,")), [this] { ChangeFontSize(-1); });
    on("actFmtFontColor", QStringLiteral("Font Color"), QKeySequence(), [this] { ChooseColor(false, false); });
    on("actFmtBackColor", QStringLiteral("Background Color"), QKeySequence(), [this] { ChooseColor(true, false); });
    // Auto stores the none colour and applies it, so the foreground property is removed rather
    // than set.
    on("actFmtAutoFontColor", QStringLiteral("Auto"), QKeySequence(), [this] {
        FFontColor = QColor::fromRgba(TkwRichViewEditOptions::NoneColor);
        ChooseColor(false, false);
    });
    on("actFmtTransparentBackColor", QStringLiteral("Transparent"), QKeySequence(), [this] {
        FFontBackColor = QColor::fromRgba(TkwRichViewEditOptions::NoneColor);
        ChooseColor(true, false);
    });
    // The More Colors commands ask a colour dialog first, then apply as the other colour commands
    // do.
    on("actFmtMoreFontColor", QStringLiteral("More Colors..."), QKeySequence(), [this] { ChooseColor(false, true); });
    on("actFmtMoreBackColor", QStringLiteral("More Colors..."), QKeySequence(), [this] { ChooseColor(true, true); });
    // Each indent step is 24 units of left margin; see ChangeIndent.
    on("actFmtParaIncIndent", QStringLiteral("&Increase Indent"), QKeySequence(QStringLiteral("Ctrl+Tab")),
       [this] { ChangeIndent(1); });
    on("actFmtParaDecIndent", QStringLiteral("&Decrease Indent"), QKeySequence(QStringLiteral("Ctrl+Shift+Tab")),
       [this] { ChangeIndent(-1); });
    // The alignment helper makes a checkable action that sets the alignment and refreshes the
    // ticks straight away.
    const auto align = [this, on](const char *AName, const QString &ACaption, const char *AKey, Qt::Alignment AAlign) {
        QAction *action = on(AName, ACaption, QKeySequence(QLatin1String(AKey)), [this, AAlign] {
            rveMain->setAlignment(AAlign);
            UpdateActions();
        });
        action->setCheckable(true);
    };
    // AlignAbsolute keeps left and right meaning left and right even when the editor lays out
    // right to left.
    align("actFmtParaAlignLeft", QStringLiteral("Align &Left"), "Ctrl+L", Qt::AlignLeft | Qt::AlignAbsolute);
    align("actFmtParaAlignCenter", QStringLiteral("&Center"), "Ctrl+E", Qt::AlignHCenter);
    align("actFmtParaAlignRight", QStringLiteral("Align &Right"), "Ctrl+R", Qt::AlignRight | Qt::AlignAbsolute);
    align("actFmtParaAlignJustify", QStringLiteral("&Justify"), "Ctrl+J", Qt::AlignJustify);
    on("rvActionParagraph", QStringLiteral("&Paragraph..."), QKeySequence(), [this] {
        // The paragraph dialog works on the control panel's default control, so the editor is made
        // the default first.
        TRVAControlPanel::Instance().SetDefaultControl(rveMain);
        TfrmRVPara::Execute(rveMain, this);
    });
    on("rvActionParaColor", QStringLiteral("Paragraph B&ackground Color..."), QKeySequence(), [this] {
        TkwColorDialog dialog(this);
        dialog.setCurrentColor(rveMain->textCursor().blockFormat().background().color());
        if (!dialog.Execute())
            return;
        QTextBlockFormat format;
        format.setBackground(dialog.currentColor());
        // Merging changes only the background and keeps the blocks' other paragraph settings.
        rveMain->textCursor().mergeBlockFormat(format);
    });
    on("rvActionParaBullets", QStringLiteral("&Bullets"), QKeySequence(), [this] { ToggleList(QTextListFormat::ListDisc); })
        ->setCheckable(true);
    on("rvActionParaNumbering", QStringLiteral("&Numbering"), QKeySequence(),
       [this] { ToggleList(QTextListFormat::ListDecimal); })
        ->setCheckable(true);
    // The choices are listed in one fixed order, and the position of the chosen name picks the
    // list style.
    on("rvActionParaList", QStringLiteral("B&ullets and Numbering..."), QKeySequence(), [this] {
        const TkwRSStore *texts = TkwRSStore::Sole();
        const QStringList kinds = {texts->ListStyleNone(), texts->ListStyleBullets(), texts->ListStyleNumbers(),
                                   texts->ListStyleLetters(), texts->ListStyleRomanNumbers()};
        QInputDialog dialog(this);
        dialog.setComboBoxItems(kinds);
        dialog.setComboBoxEditable(false);
        dialog.setTextValue(kinds.first());
        if (!RichViewAsk(dialog, texts->BulletsAndNumberingCaption(), texts->BulletsAndNumberingList()))
            return;
        // indexOf gives -1 for a text that is none of the items, and then nothing changes.
        const qsizetype chosen = kinds.indexOf(dialog.textValue());
        if (chosen < 0)
            return;
        // The styles follow the order of the names above, with 0 at the first name meaning no
        // list.
        static const int styles[] = {0, QTextListFormat::ListDisc, QTextListFormat::ListDecimal,
                                     QTextListFormat::ListLowerAlpha, QTextListFormat::ListLowerRoman};
        const int style = styles[chosen];
        QTextCursor cursor = rveMain->textCursor();
        // Items are taken out of the caret's list from the last one back, so removing one does not
        // shift the indexes still to visit. An item goes when its block starts no earlier than one
        // position before the selection.
        if (QTextList *list = cursor.currentList()) {
            for (int i = list->count() - 1; i >= 0; --i)
                if (list->item(i).position() >= cursor.selectionStart() - 1)
                    list->remove(list->item(i));
        }
        // For style 0 the removal above is all that happens.
        if (style)
            ToggleList(style);
        UpdateActions();
    });
    // Tables.
    const auto table = [this, on](const char *AName, const QString &ACaption, auto AFunc) {
        // Every table command acts only when the caret is inside a table; otherwise it does
        // nothing.
        on(AName, ACaption, QKeySequence(), [this, AFunc] {
            QTextCursor cursor = rveMain->textCursor();
            if (QTextTable *t = cursor.currentTable())
                AFunc(cursor, t);
        });
    };
    table("rvActionInsertRowsAbove", QStringLiteral("Insert Row &Above"),
          [](QTextCursor &c, QTextTable *t) { t->insertRows(t->cellAt(c).row(), 1); });
    table("rvActionInsertRowsBelow", QStringLiteral("Insert Row &Below"),
          [](QTextCursor &c, QTextTable *t) { t->insertRows(t->cellAt(c).row() + t->cellAt(c).rowSpan(), 1); });
    table("rvActionInsertColLeft", QStringLiteral("Insert Column to the &Left"),
          [](QTextCursor &c, QTextTable *t) { t->insertColumns(t->cellAt(c).column(), 1); });
    table("rvActionInsertColRight", QStringLiteral("Insert Column to the &Right"), [](QTextCursor &c, QTextTable *t) {
        // As with rows, the new column goes after the caret cell's full column span.
        t->insertColumns(t->cellAt(c).column() + t->cellAt(c).columnSpan(), 1);
    });
    table("rvActionDeleteRows", QStringLiteral("Delete R&ows"), [](QTextCursor &c, QTextTable *t) {
        int first = 0, rows = 0, col = 0, cols = 0;
        // selectedTableCells leaves a count that is not positive when no cells are selected, so
        // the caret's row alone is removed.
        c.selectedTableCells(&first, &rows, &col, &cols);
        if (rows <= 0) {
            first = t->cellAt(c).row();
            rows = 1;
        }
        t->removeRows(first, rows);
    });
    table("rvActionDeleteCols", QStringLiteral("Delete &Columns"), [](QTextCursor &c, QTextTable *t) {
        int row = 0, rows = 0, first = 0, cols = 0;
        // Likewise, without a cell selection only the caret's column is removed.
        c.selectedTableCells(&row, &rows, &first, &cols);
        if (cols <= 0) {
            first = t->cellAt(c).column();
            cols = 1;
        }
        t->removeColumns(first, cols);
    });
    table("rvActionSelectTable", QStringLiteral("Select &Table"), [this](QTextCursor &, QTextTable *t) {
        // The selection runs from the first cursor position of the top-left cell to the last of
        // the bottom-right cell.
        QTextCursor s = t->cellAt(0, 0).firstCursorPosition();
        s.setPosition(t->cellAt(t->rows() - 1, t->columns() - 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        rveMain->setTextCursor(s);
    });
    table("rvActionSelectRows", QStringLiteral("Select Ro&ws"), [this](QTextCursor &c, QTextTable *t) {
        // The caret's row is selected from its first cell to its last.
        const int row = t->cellAt(c).row();
        QTextCursor s = t->cellAt(row, 0).firstCursorPosition();
        s.setPosition(t->cellAt(row, t->columns() - 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        rveMain->setTextCursor(s);
    });
    table("rvActionSelectCols", QStringLiteral("Select Col&umns"), [this](QTextCursor &c, QTextTable *t) {
        // The caret's column is selected from its top cell to its bottom cell.
        const int col = t->cellAt(c).column();
        QTextCursor s = t->cellAt(0, col).firstCursorPosition();
        s.setPosition(t->cellAt(t->rows() - 1, col).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        rveMain->setTextCursor(s);
    });
    table("rvActionSelectCell", QStringLiteral("Select C&ell"), [this](QTextCursor &c, QTextTable *t) {
        const QTextTableCell cell = t->cellAt(c);
        QTextCursor s = cell.firstCursorPosition();
        s.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        rveMain->setTextCursor(s);
    });
    table("rvActionMergeCells", QStringLiteral("&Merge Cells"), [](QTextCursor &c, QTextTable *t) { t->mergeCells(c); });
    // The caret's cell is split back to one row by one column.
    table("rvActionSplitCells", QStringLiteral("&Split Cells..."), [](QTextCursor &c, QTextTable *t) {
        const QTextTableCell cell = t->cellAt(c);
        t->splitCell(cell.row(), cell.column(), 1, 1);
    });
    // The vertical alignment is stored in the caret cell's own format, so only that cell changes.
    const auto cellAlign = [table](const char *AName, const QString &ACaption, QTextCharFormat::VerticalAlignment AAlign) {
        table(AName, ACaption, [AAlign](QTextCursor &c, QTextTable *t) {
            QTextTableCell cell = t->cellAt(c);
            QTextCharFormat format = cell.format();
            format.setVerticalAlignment(AAlign);
            cell.setFormat(format);
        });
    };
    cellAlign("rvActionTableCellVAlignTop", QStringLiteral("Align Cell To The &Top"), QTextCharFormat::AlignTop);
    cellAlign("rvActionTableCellVAlignMiddle", QStringLiteral("Align Cell To The &Middle"), QTextCharFormat::AlignMiddle);
    cellAlign("rvActionTableCellVAlignBottom", QStringLiteral("Align Cell To The &Bottom"), QTextCharFormat::AlignBottom);
    cellAlign("rvActionTableCellVAlignDefault", QStringLiteral("&Default Cell Vertical Alignment"),
              QTextCharFormat::AlignNormal);
    table("rvActionTableProperties", QStringLiteral("Table &Properties..."), [this](QTextCursor &, QTextTable *t) {
        QTextTableFormat format = t->format();
        // The border width is rounded to a whole number and asked for in the range 0 to 10.
        int border = qRound(format.border());
        if (!RichViewAskInt(this, TkwRSStore::Sole()->TablePropertiesCaption(), TkwRSStore::Sole()->TableBorderWidth(),
                            border, 0, 10))
            return;
        format.setBorder(border);
        t->setFormat(format);
    });
    on("rvActionItemProperties", QStringLiteral("&Object Properties..."), QKeySequence(QStringLiteral("Alt+Return")),
       [this] {
           QTextCursor cursor = rveMain->textCursor();
           // Without a selection the next character is selected, so the format read is that of the
           // object just after the caret.
           if (!cursor.hasSelection())
               cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
           QTextCharFormat format = cursor.charFormat();
           if (!format.isImageFormat())
               return;
           QTextImageFormat image = format.toImageFormat();
           // The object's width is asked for in the range 1 to 4000.
           int width = qRound(image.width());
           if (!RichViewAskInt(this, TkwRSStore::Sole()->ObjectPropertiesCaption(), TkwRSStore::Sole()->ObjectWidth(),
                               width, 1, 4000))
               return;
           const QImage picture = TRichViewImages::Image(*rveMain->document(), image.name());
           image.setWidth(width);
           // The height keeps the picture's shape: a 200 by 100 picture set to width 50 gets
           // height 100 * 50 / 200 = 25, by integer division.
           if (!picture.isNull() && picture.width() > 0)
               image.setHeight(picture.height() * width / picture.width());
           cursor.setCharFormat(image);
       });
    on("rvActionBackground", QStringLiteral("&Background..."), QKeySequence(), [this] {
        TDataSource *source = rveMain->DataSource();
        TDataSet *dataSet = source ? source->DataSet() : nullptr;
        // The data set enters edit mode before the background dialog runs, but only when it is not
        // already editing and can be modified.
        if (dataSet && dataSet->State() != TDataSetState::dsEdit && dataSet->State() != TDataSetState::dsInsert
            && dataSet->CanModify())
            dataSet->Edit();
        TRVAControlPanel::Instance().SetDefaultControl(rveMain);
        TfrmRVBack::Execute(rveMain, this);
    });
    on("rvActionAddictSpell3", QStringLiteral("&Spell Check..."), QKeySequence(QStringLiteral("F7")),
       [this] { SpellCheck(); });
    on("rvActionPageSetup", QStringLiteral("Page Set&up..."), QKeySequence(), [this] { PageSetup(); });
    on("rvActionPrintPreview", QStringLiteral("Print Pre&view..."), QKeySequence(), [this] { PrintPreview(); });
    on("rvActionPrint", QStringLiteral("&Print..."), QKeySequence(QStringLiteral("Ctrl+P")), [this] { Print(); });
}

// Builds the drop-down of a colour button: the auto or transparent action, a grid of fixed
// swatches, then More Colors. Each choice stores the colour and applies it through ChooseColor.
QMenu *TkwDBRichViewEditFrame::NewColorMenu(const char *AName, const QString &AAutoCaption, bool ABackground)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QLatin1String(AName));
    // The auto action made in BuildActions is reused; here it gets the given caption and becomes
    // checkable.
    QAction *autoAction = Action(ABackground ? QStringLiteral("actFmtTransparentBackColor")
                                             : QStringLiteral("actFmtAutoFontColor"));
    autoAction->setText(AAutoCaption);
    autoAction->setCheckable(true);
    menu->addAction(autoAction);
    auto *grid = new QWidget(menu);
    grid->setObjectName(ABackground ? QStringLiteral("cpFontBackColor") : QStringLiteral("cpFontColor"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // Sixteen fixed swatches, laid out eight to a row.
    static const QRgb colors[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                                  0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < int(sizeof(colors) / sizeof(colors[0])); ++i) {
        auto *swatch = new QToolButton(grid);
        const QColor color(colors[i]);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(i));
        swatch->setFixedSize(18, 18);
        swatch->setToolTip(color.name());
        swatch->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid gray; }").arg(color.name()));
        // Row i / 8 and column i % 8: swatch 9 sits in row 1, column 1.
        layout->addWidget(swatch, i / 8, i % 8);
        // A click closes the menu first, stores the swatch's colour as the current font or
        // background colour, then applies it.
        connect(swatch, &QToolButton::clicked, this, [this, menu, color, ABackground] {
            menu->close();
            (ABackground ? FFontBackColor : FFontColor) = color;
            ChooseColor(ABackground, false);
        });
    }
    auto *gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    menu->addAction(Action(ABackground ? QStringLiteral("actFmtMoreBackColor") : QStringLiteral("actFmtMoreFontColor")));
    // Each time the menu opens, the auto entry is ticked when the caret's format has no brush of
    // that kind.
    connect(menu, &QMenu::aboutToShow, this, [this, autoAction, ABackground] {
        const QTextCharFormat format = rveMain->currentCharFormat();
        const int property = ABackground ? QTextFormat::BackgroundBrush : QTextFormat::ForegroundBrush;
        autoAction->setChecked(!format.hasProperty(property));
    });
    return menu;
}

void TkwDBRichViewEditFrame::BuildBars()
{
    tbMain = new QToolBar(pnlMain);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setIconSize(QSize(16, 16));
    tbAdvance = new QToolBar(QStringLiteral("Advance"), pnlMain);
    tbAdvance->setObjectName(QStringLiteral("tbAdvance"));
    tbAdvance->setIconSize(QSize(16, 16));

    // The font and size boxes belong to tbMain and are added to it below, next to the formatting
    // buttons.
    cbFontName = new QFontComboBox(tbMain);
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    cbFontName->setMaximumWidth(160);
    cbFontSize = new QComboBox(tbMain);
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    cbFontSize->setEditable(true);
    // NoInsert keeps a typed size out of the item list.
    cbFontSize->setInsertPolicy(QComboBox::NoInsert);
    for (const int size : RichViewFontSizes)
        cbFontSize->addItem(QString::number(size));
    cbFontSize->setMaximumWidth(56);
    connect(cbFontName, &QFontComboBox::currentFontChanged, this, [this](const QFont &AFont) {
        // FIgnoreChanges is set while UpdateCaretDisplay fills the box, so showing the caret's
        // font does not apply it back to the text.
        if (FIgnoreChanges)
            return;
        FFontName = AFont.family();
        ApplyCharFormat([this](QTextCharFormat &f) { f.setFontFamilies(QStringList{FFontName}); });
        // The focus returns to the editor only while the frame is visible.
        if (isVisible())
            rveMain->setFocus();
    });
    // A blank entry is ignored, and any text that is not a positive whole number applies 10: "abc"
    // and "0" both give 10, " 14 " gives 14.
    const auto applySize = [this](const QString &AText) {
        if (FIgnoreChanges || AText.trimmed().isEmpty())
            return;
        bool ok = false;
        const int size = AText.trimmed().toInt(&ok);
        FFontSize = ok && size > 0 ? size : 10;
        ApplyCharFormat([this](QTextCharFormat &f) { f.setFontPointSize(FFontSize); });
        if (isVisible())
            rveMain->setFocus();
    };
    // A size chosen from the list applies at once; a typed size applies when its edit finishes, on
    // Enter or focus loss.
    connect(cbFontSize, &QComboBox::textActivated, this, applySize);
    connect(cbFontSize->lineEdit(), &QLineEdit::editingFinished, this,
            [this, applySize] { applySize(cbFontSize->currentText()); });

    // The colour menus are made here, after BuildActions, because they fetch the auto and More
    // Colors actions by name.
    siFontColor = NewColorMenu("siFontColor", QStringLiteral("Auto"), false);
    siFontBackColor = NewColorMenu("siFontBackColor", QStringLiteral("Transparent"), true);
    Action(QStringLiteral("actFmtFontColor"))->setMenu(siFontColor);
    Action(QStringLiteral("actFmtBackColor"))->setMenu(siFontBackColor);

    pmFace = new QMenu(this);
    pmFace->setObjectName(QStringLiteral("pmFace"));
    FacePicker = new TkwImagePicker(pmFace);
    FacePicker->setObjectName(QStringLiteral("FacePicker"));
    // The picker gets the face images only when an images form exists; the icon is set only then
    // as well.
    if (TkwImagesForm *images = TkwImagesForm::Current())
        FacePicker->SetImages(images->ilFace);
    FacePicker->SetSelImageIndex(RichViewFirstFace);
    auto *faceAction = new QWidgetAction(pmFace);
    faceAction->setDefaultWidget(FacePicker);
    pmFace->addAction(faceAction);
    QAction *insFace = Action(QStringLiteral("actInsFace"));
    insFace->setMenu(pmFace);
    // Shows the chosen face as the Emotions button's icon.
    const auto showFace = [this, insFace] {
        if (TkwImagesForm *images = TkwImagesForm::Current())
            insFace->setIcon(images->ilFace->Icon(FaceIndex()));
    };
    showFace();
    // Choosing a face closes the menu, updates the icon and inserts the face at the caret.
    FacePicker->OnChange = [this, showFace] {
        pmFace->close();
        showFace();
        rveMain->InsertFace(FaceIndex());
    };

    // A theme icon is set only on an action without one. An action with a menu gets a split
    // button: clicking runs the action and the arrow opens the menu.
    const auto add = [this](QToolBar *ABar, const char *AName, const char *AIcon) {
        QAction *action = Action(QLatin1String(AName));
        if (AIcon && action->icon().isNull())
            action->setIcon(QIcon::fromTheme(QLatin1String(AIcon)));
        ABar->addAction(action);
        if (action->menu())
            if (auto *button = qobject_cast<QToolButton *>(ABar->widgetForAction(action)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
        return action;
    };
    add(tbMain, "actEditUndo", "edit-undo");
    add(tbMain, "actEditRedo", "edit-redo");
    tbMain->addSeparator();
    add(tbMain, "actEditCut", "edit-cut");
    add(tbMain, "actEditCopy", "edit-copy");
    add(tbMain, "actEditPaste", "edit-paste");
    add(tbMain, "actEditDelete", "edit-delete");
    tbMain->addSeparator();
    tbMain->addWidget(cbFontName);
    tbMain->addWidget(cbFontSize);
    tbMain->addSeparator();
    add(tbMain, "actFmtBold", "format-text-bold");
    add(tbMain, "actFmtItalic", "format-text-italic");
    add(tbMain, "actFmtUnderline", "format-text-underline");
    tbMain->addSeparator();
    add(tbMain, "actFmtFontColor", "format-text-color");
    add(tbMain, "actFmtBackColor", "format-fill-color");
    tbMain->addSeparator();
    add(tbMain, "actFmtParaAlignLeft", "format-justify-left");
    add(tbMain, "actFmtParaAlignCenter", "format-justify-center");
    add(tbMain, "actFmtParaAlignRight", "format-justify-right");
    add(tbMain, "actFmtParaAlignJustify", "format-justify-fill");
    tbMain->addSeparator();
    add(tbMain, "actInsPicture", "insert-image");
    add(tbMain, "actInsAttachment", "mail-attachment");
    add(tbMain, "actInsLinkToFile", "insert-link");
    tbMain->addSeparator();
    add(tbMain, "rvActionAddictSpell3", "tools-check-spelling");

    // The print buttons stand apart from their commands: without a printer
    // the buttons go, the menu commands stay (and tell why they cannot run).
    for (const char *name : {"rvActionPrint", "rvActionPrintPreview"}) {
        QAction *command = Action(QLatin1String(name));
        // The bar buttons are copies parented to tbAdvance that forward their trigger to the
        // frame's commands. Action and UpdateActions, which see only the frame's direct children,
        // never see them.
        auto *button = new QAction(command->text(), tbAdvance);
        button->setObjectName(QLatin1String(name) + QStringLiteral("Bar"));
        button->setIcon(QIcon::fromTheme(QLatin1String(name) == QLatin1String("rvActionPrint")
                                             ? QStringLiteral("document-print")
                                             : QStringLiteral("document-print-preview")));
        connect(button, &QAction::triggered, command, &QAction::trigger);
        tbAdvance->addAction(button);
    }
    tbAdvance->addSeparator();
    add(tbAdvance, "rvActionFind", "edit-find");
    tbAdvance->addSeparator();
    // Emotions gets no theme icon; showFace sets its icon from the face images.
    add(tbAdvance, "actInsFace", nullptr);
    tbAdvance->addSeparator();
    add(tbAdvance, "rvActionParaBullets", "format-list-unordered");
    add(tbAdvance, "rvActionParaNumbering", "format-list-ordered");
    tbAdvance->addSeparator();
    add(tbAdvance, "actFmtParaDecIndent", "format-indent-less");
    add(tbAdvance, "actFmtParaIncIndent", "format-indent-more");
    tbAdvance->addSeparator();
    add(tbAdvance, "actFmtSuperscript", "format-text-superscript");
    add(tbAdvance, "actFmtSubscript", "format-text-subscript");
    tbAdvance->addSeparator();
    add(tbAdvance, "actFmtGrowFontByOnePt", "zoom-in");
    add(tbAdvance, "actFmtShrinkFontByOnePt", "zoom-out");
    tbAdvance->addSeparator();
    add(tbAdvance, "actTabInsertTable", "insert-table");
    tbAdvance->addSeparator();
    add(tbAdvance, "rvActionMergeCells", "edit-table-cell-merge");
    add(tbAdvance, "rvActionSplitCells", "edit-table-cell-split");
    tbAdvance->addSeparator();
    add(tbAdvance, "rvActionInsertColLeft", "edit-table-insert-column-left");
    add(tbAdvance, "rvActionInsertColRight", "edit-table-insert-column-right");
    add(tbAdvance, "rvActionInsertRowsAbove", "edit-table-insert-row-above");
    add(tbAdvance, "rvActionInsertRowsBelow", "edit-table-insert-row-below");
    add(tbAdvance, "rvActionDeleteCols", "edit-table-delete-column");
    add(tbAdvance, "rvActionDeleteRows", "edit-table-delete-row");
    tbAdvance->addSeparator();
    add(tbAdvance, "rvActionInsertHyperlink", "insert-link");
    // Toolbar buttons show their captions as tips, without "&" and "...":
    // Qt's own tip of an action without one, which follows the caption into
    // another language.
}

void TkwDBRichViewEditFrame::BuildMenus()
{
    // A nullptr in the name list becomes a separator.
    const auto add = [this](QMenu *AMenu, std::initializer_list<const char *> ANames) {
        for (const char *name : ANames) {
            if (!name)
                AMenu->addSeparator();
            else
                AMenu->addAction(Action(QLatin1String(name)));
        }
    };
    pmEdit = new QMenu(this);
    pmEdit->setObjectName(QStringLiteral("pmEdit"));
    add(pmEdit, {"actEditUndo", "actEditRedo", nullptr, "actEditCut", "actEditCopy", "actEditPaste",
                 "rvActionPasteSpecial", "actEditDelete", "actEditSelectAll", nullptr, "rvActionItemProperties"});
    const auto sub = [this](const char *AName, const QString &ACaption) {
        // The submenus are named so that SetToolbarVisibleAndAdvancedEdit can find them and hide
        // them.
        QMenu *menu = pmEdit->addMenu(ACaption);
        menu->setObjectName(QLatin1String(AName));
        return menu;
    };
    add(sub("miEdit", QStringLiteral("&Edit")), {"rvActionFind", "rvActionFindNext", "rvActionReplace"});
    add(sub("miInsert", QStringLiteral("&Insert")),
        {"actInsTextFromFile", "actInsPicture", "rvActionInsertHyperlink", nullptr, "actInsDateTime", "actInsDate",
         "actInsTime", nullptr, "actInsSeparator", nullptr, "actInsAttachment", "actInsLinkToFile"});
    add(sub("miFormat", QStringLiteral("&Format")),
        {"actFmtFont", nullptr, "actFmtBold", "actFmtItalic", "actFmtUnderline", "actFmtStrikeout", nullptr,
         "actFmtSuperscript", "actFmtSubscript", nullptr, "actFmtGrowFontByOnePt", "actFmtShrinkFontByOnePt"});
    add(sub("miParagraph", QStringLiteral("Paragrap&h")),
        {"rvActionParagraph", "rvActionParaColor", nullptr, "actFmtParaIncIndent", "actFmtParaDecIndent", nullptr,
         "actFmtParaAlignLeft", "actFmtParaAlignCenter", "actFmtParaAlignRight", "actFmtParaAlignJustify", nullptr,
         "rvActionParaBullets", "rvActionParaNumbering", "rvActionParaList"});
    QMenu *table = sub("miTable", QStringLiteral("Tab&le"));
    add(table, {"actTabInsertTable", "rvActionInsertRowsAbove", "rvActionInsertRowsBelow", "rvActionInsertColLeft",
                "rvActionInsertColRight", nullptr, "rvActionDeleteCols", "rvActionDeleteRows", nullptr,
                "rvActionSelectTable", "rvActionSelectCols", "rvActionSelectRows", "rvActionSelectCell", nullptr,
                "rvActionMergeCells", "rvActionSplitCells"});
    // The cell-alignment submenu sits inside the Table submenu; Table Properties is added after
    // it.
    QMenu *cellAlign = table->addMenu(QStringLiteral("Alig&n Cell Contents"));
    cellAlign->setObjectName(QStringLiteral("miCellAlign"));
    add(cellAlign, {"rvActionTableCellVAlignTop", "rvActionTableCellVAlignMiddle", "rvActionTableCellVAlignBottom",
                    "rvActionTableCellVAlignDefault"});
    add(table, {nullptr, "rvActionTableProperties"});
    add(sub("miPrint", QStringLiteral("Pri&nt")), {"rvActionPageSetup", nullptr, "rvActionPrintPreview", "rvActionPrint"});
    // Background and Spell Check come last in the edit menu, each behind a separator.
    add(pmEdit, {nullptr, "rvActionBackground", nullptr, "rvActionAddictSpell3"});

    // The read-only menu shares the same action objects, so UpdateActions' enabled states hold in
    // both menus.
    pmReadOnly = new QMenu(this);
    pmReadOnly->setObjectName(QStringLiteral("pmReadOnly"));
    add(pmReadOnly, {"actEditCopy", "actEditSelectAll", nullptr, "rvActionFind", "rvActionFindNext", nullptr,
                     "rvActionPrint", "rvActionPrintPreview", "rvActionPageSetup"});
}

int TkwDBRichViewEditFrame::FaceIndex() const
{
    // The picker reports a negative index when nothing is chosen; the first face is used then.
    return FacePicker->SelImageIndex() >= 0 ? FacePicker->SelImageIndex() : RichViewFirstFace;
}

void TkwDBRichViewEditFrame::InitStyle()
{
    UpdateCaretDisplay();
}

void TkwDBRichViewEditFrame::SetDefaultFont(const QString &AName, int ACharset, const QColor &AColor, int ASize)
{
    (void)ACharset; // Qt fonts carry every script.
    // The font starts from the document's current default, so an empty name or a size that is not
    // positive keeps that part.
    QFont font = rveMain->document()->defaultFont();
    if (!AName.isEmpty())
        font.setFamily(AName);
    if (ASize > 0)
        font.setPointSize(ASize);
    rveMain->document()->setDefaultFont(font);
    // A none colour leaves the editor's text colour as it was.
    if (AColor.isValid() && !RichViewIsNoneColor(AColor)) {
        QPalette p = rveMain->palette();
        p.setColor(QPalette::Text, AColor);
        rveMain->setPalette(p);
    }
    UpdateCaretDisplay();
}

void TkwDBRichViewEditFrame::SetToolbarVisibleAndAdvancedEdit(bool AToolbarVisible, bool AAdvancedEdit)
{
    FAdvancedEdit = AAdvancedEdit;
    // Both bars show only for an editable, advanced editor that wants them.
    const bool advanceVisible = AToolbarVisible && AAdvancedEdit;
    tbAdvance->setVisible(advanceVisible);
    // Both bars share one visibility, true only with the tool bar wanted and advanced editing on.
    tbMain->setVisible(advanceVisible);
    // Without advanced editing the edit menu keeps its plain commands; the submenus, Object
    // Properties and Background are hidden.
    for (const char *name : {"miEdit", "miInsert", "miFormat", "miParagraph", "miTable", "miPrint"})
        if (QMenu *menu = pmEdit->findChild<QMenu *>(QLatin1String(name)))
            menu->menuAction()->setVisible(AAdvancedEdit);
    Action(QStringLiteral("rvActionItemProperties"))->setVisible(AAdvancedEdit);
    Action(QStringLiteral("rvActionBackground"))->setVisible(AAdvancedEdit);
}

void TkwDBRichViewEditFrame::SetReadOnly(bool AReadOnly)
{
    // FReadOnly is kept as well as passed on, because the context menu choice checks both the
    // frame's flag and the editor's state.
    FReadOnly = AReadOnly;
    rveMain->SetReadOnly(AReadOnly);
    UpdateActions();
}

void TkwDBRichViewEditFrame::SetAllowEditAttachment(bool AValue, TDataSource *ASource)
{
    FAllowEditAttachment = AValue;
    // The attachment commands show only when attachments may be edited and a strip exists.
    const bool strip = AValue && FAttachments;
    Action(QStringLiteral("actInsAttachment"))->setVisible(strip);
    Action(QStringLiteral("actInsLinkToFile"))->setVisible(strip);
    if (FAttachments) {
        // A strip that may not be edited gets no data source and is hidden.
        FAttachments->SetDataSource(AValue ? ASource : nullptr);
        FAttachments->SetAutoHide(AValue);
        FAttachments->Widget()->setVisible(AValue);
    }
}

void TkwDBRichViewEditFrame::SetDataSource(TDataSource *ASource, bool AAllowEditAttachment)
{
    // The editor binds first, then InitStyle refreshes the caret display from what it loaded.
    rveMain->SetDataSource(ASource);
    InitStyle();
    if (FAttachments)
        FAttachments->SetDataSource(AAllowEditAttachment ? ASource : nullptr);
}

void TkwDBRichViewEditFrame::SetDataField(const QString &AName)
{
    rveMain->SetDataField(AName);
}

void TkwDBRichViewEditFrame::SetAttachmentsDataField(const QString &AName)
{
    if (FAttachments)
        FAttachments->SetDataField(AName);
}

void TkwDBRichViewEditFrame::ApplyDefaultsToEmptyDocument()
{
    const TkwRichViewEditOptions *options = TkwRichViewEditOptions::Sole();
    QTextBlockFormat block;
    static const Qt::Alignment aligns[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute,
                                           Qt::AlignHCenter, Qt::AlignJustify};
    // The option is clamped to 0 to 3, in the order left, right, centre, justify: 7 gives justify
    // and -1 gives left.
    block.setAlignment(aligns[qBound(0, options->GetDefaultParaAlignment(), 3)]);
    block.setTextIndent(options->GetDefaultParaFirstIndent());
    block.setLeftMargin(options->GetDefaultParaLeftIndent());
    block.setRightMargin(options->GetDefaultParaRightIndent());
    block.setTopMargin(options->GetDefaultParaSpaceBefore());
    block.setBottomMargin(options->GetDefaultParaSpaceAfter());
    static const QTextBlockFormat::LineHeightTypes types[] = {
        QTextBlockFormat::ProportionalHeight, QTextBlockFormat::LineDistanceHeight, QTextBlockFormat::MinimumHeight,
        QTextBlockFormat::FixedHeight};
    const int type = qBound(0, options->GetDefaultParaLineSpacingType(), 3);
    const int spacing = options->GetDefaultParaLineSpacing();
    // Proportional spacing of 100 is single spacing, so no line height is set in that case.
    if (!(type == 0 && spacing == 100))
        block.setLineHeight(spacing, types[type]);
    QTextCursor cursor(rveMain->document());
    cursor.select(QTextCursor::Document);
    // The modified flag is saved here and restored at the end, so applying the defaults does not
    // mark the record as changed.
    const bool modified = rveMain->document()->isModified();
    // The blocker keeps the document's signals quiet from here to the end of the method, the
    // layout change included.
    const QSignalBlocker blocker(rveMain->document());
    cursor.setBlockFormat(block);

    TRichViewLayout layout = rveMain->Layout();
    const int color = options->GetDefaultBackgroundColor();
    // The none colour keeps the layout's own background colour.
    if (color != TkwRichViewEditOptions::NoneColor)
        layout.BackgroundColor = RichViewColorOf(color);
    layout.BackgroundStyle = options->GetDefaultBackgroundStyle();
    const QString picture = options->GetDefaultBackgroundBitmap();
    if (!picture.isEmpty()) {
        // The image is loaded from the stored path, and an image that fails to load leaves the
        // background image as it was.
        const QImage image(picture);
        if (!image.isNull())
            layout.BackgroundImage = image;
    }
    const int margins[] = {options->GetDefaultLeftMargin(), options->GetDefaultTopMargin(),
                           options->GetDefaultRightMargin(), options->GetDefaultBottomMargin()};
    int *targets[] = {&layout.LeftMargin, &layout.TopMargin, &layout.RightMargin, &layout.BottomMargin};
    // A negative margin keeps the layout's own value for that side.
    for (int i = 0; i < 4; ++i)
        if (margins[i] >= 0)
            *targets[i] = margins[i];
    rveMain->SetLayout(layout);
    rveMain->document()->setModified(modified);
}

void TkwDBRichViewEditFrame::UpdateCaretDisplay()
{
    // The flag stops the font and size boxes, set below, from applying their values back to the
    // text.
    FIgnoreChanges = true;
    const QTextCharFormat format = rveMain->currentCharFormat();
    const QFont font = format.font();
    const QStringList families = format.fontFamilies().toStringList();
    // A format without a family of its own shows the document's default family, and likewise for
    // the size below.
    const QString family = families.isEmpty() ? rveMain->document()->defaultFont().family() : families.first();
    cbFontName->setCurrentFont(QFont(family));
    const qreal size = format.fontPointSize() > 0 ? format.fontPointSize() : rveMain->document()->defaultFont().pointSizeF();
    // The size is shown rounded: 10.5 points shows as 11.
    cbFontSize->setEditText(QString::number(qRound(size)));
    Action(QStringLiteral("actFmtSuperscript"))->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    Action(QStringLiteral("actFmtSubscript"))->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSubScript);
    Action(QStringLiteral("actFmtBold"))->setChecked(font.bold());
    Action(QStringLiteral("actFmtItalic"))->setChecked(font.italic());
    Action(QStringLiteral("actFmtUnderline"))->setChecked(font.underline());
    Action(QStringLiteral("actFmtStrikeout"))->setChecked(font.strikeOut());
    FIgnoreChanges = false;
}

void TkwDBRichViewEditFrame::UpdateActions()
{
    const bool editable = !rveMain->isReadOnly();
    const QTextCursor cursor = rveMain->textCursor();
    const bool inTable = cursor.currentTable() != nullptr;
    const bool selection = cursor.hasSelection();
    // Every named action directly owned by the frame is visited. Actions default to enabled only
    // when the editor is editable.
    for (QAction *action : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = action->objectName();
        if (name.isEmpty())
            continue;
        bool enabled = editable;
        // Copy, Select All, the find and print commands and Page Setup also stay enabled in a
        // read-only editor.
        if (name == QLatin1String("actEditCopy") || name == QLatin1String("actEditSelectAll")
            || name.startsWith(QLatin1String("rvActionFind")) || name.startsWith(QLatin1String("rvActionPrint"))
            || name == QLatin1String("rvActionPageSetup"))
            enabled = true;
        // Copy then depends only on a selection, read-only or not.
        if (name == QLatin1String("actEditCopy"))
            enabled = selection;
        if (name == QLatin1String("actEditCut") || name == QLatin1String("actEditDelete"))
            enabled = editable && selection;
        if (name == QLatin1String("actEditUndo"))
            enabled = editable && rveMain->document()->isUndoAvailable();
        if (name == QLatin1String("actEditRedo"))
            enabled = editable && rveMain->document()->isRedoAvailable();
        // The row, column, delete, select, cell and table-property commands need both an editable
        // editor and a caret in a table.
        if ((name.startsWith(QLatin1String("rvActionInsertRows")) || name.startsWith(QLatin1String("rvActionInsertCol"))
             || name.startsWith(QLatin1String("rvActionDelete")) || name.startsWith(QLatin1String("rvActionSelect"))
             || name.startsWith(QLatin1String("rvActionTable")) || name == QLatin1String("rvActionMergeCells")
             || name == QLatin1String("rvActionSplitCells")))
            enabled = editable && inTable;
        action->setEnabled(enabled);
    }
    // Only the horizontal bits count. Left is ticked when none of centre, justify or right is set,
    // which covers the leading alignment.
    const Qt::Alignment align = rveMain->alignment() & Qt::AlignHorizontal_Mask;
    Action(QStringLiteral("actFmtParaAlignCenter"))->setChecked(align & Qt::AlignHCenter);
    Action(QStringLiteral("actFmtParaAlignJustify"))->setChecked(align & Qt::AlignJustify);
    Action(QStringLiteral("actFmtParaAlignRight"))->setChecked(align & Qt::AlignRight);
    Action(QStringLiteral("actFmtParaAlignLeft"))->setChecked(!(align & (Qt::AlignHCenter | Qt::AlignJustify | Qt::AlignRight)));
    QTextList *list = cursor.currentList();
    // A caret outside a list gives style 0, so neither Bullets nor Numbering is ticked.
    const int style = list ? list->format().style() : 0;
    Action(QStringLiteral("rvActionParaBullets"))->setChecked(style == QTextListFormat::ListDisc);
    Action(QStringLiteral("rvActionParaNumbering"))->setChecked(style == QTextListFormat::ListDecimal);
}

void TkwDBRichViewEditFrame::ApplyCharFormat(const std::function<void(QTextCharFormat &)> &AChange)
{
    if (rveMain->isReadOnly())
        return;
    // The format starts empty, so merging changes only what AChange set.
    QTextCharFormat format;
    AChange(format);
    QTextCursor cursor = rveMain->textCursor();
    cursor.mergeCharFormat(format);
    // The change is also merged into the current character format, so text typed next at the caret
    // gets it too.
    rveMain->mergeCurrentCharFormat(format);
    UpdateCaretDisplay();
}

void TkwDBRichViewEditFrame::ToggleVerticalAlignment(int AAlignment)
{
    if (rveMain->isReadOnly())
        return;
    const QTextCharFormat current = rveMain->currentCharFormat();
    QTextCharFormat format;
    const QFont base = rveMain->document()->defaultFont();
    // Pressing the same position again resets the text to the document's plain style, as set up
    // below.
    if (current.verticalAlignment() == AAlignment) {
        // Back to plain text (the document's normal text style), not to the
        // style the text had before.
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
        format.setFontFamilies(QStringList{base.family()});
        // A default font without a point size resets to 10 points.
        format.setFontPointSize(base.pointSizeF() > 0 ? base.pointSizeF() : 10);
        format.setFontWeight(QFont::Normal);
        format.setFontItalic(false);
        format.setFontUnderline(false);
        format.setFontStrikeOut(false);
        QTextCursor cursor = rveMain->textCursor();
        QTextCharFormat clear = format;
        // The colours are cleared as well, so the reset text takes automatic colour and no
        // background.
        clear.clearForeground();
        clear.clearBackground();
        // setCharFormat replaces the selection's formats whole instead of merging into them.
        cursor.setCharFormat(clear);
        rveMain->setCurrentCharFormat(clear);
        UpdateCaretDisplay();
        return;
    }
    // Otherwise only the vertical alignment is merged in.
    format.setVerticalAlignment(static_cast<QTextCharFormat::VerticalAlignment>(AAlignment));
    ApplyCharFormat([format](QTextCharFormat &f) { f = format; });
}

void TkwDBRichViewEditFrame::ChangeFontSize(int ADelta)
{
    const QTextCharFormat current = rveMain->currentCharFormat();
    const qreal size = current.fontPointSize() > 0 ? current.fontPointSize() : rveMain->document()->defaultFont().pointSizeF();
    // The result never goes below 1 point: a 1-point caret shrunk by 1 stays at 1.
    ApplyCharFormat([size, ADelta](QTextCharFormat &f) { f.setFontPointSize(qMax<qreal>(1, size + ADelta)); });
}

void TkwDBRichViewEditFrame::ToggleList(int AStyle)
{
    if (rveMain->isReadOnly())
        return;
    QTextCursor cursor = rveMain->textCursor();
    QTextList *list = cursor.currentList();
    // Pressing the style the caret's list already has takes every block in the selection out of
    // its list and zeroes its indent. Any other case makes a new list of that style.
    if (list && list->format().style() == AStyle) {
        QTextBlockFormat format = cursor.blockFormat();
        format.setObjectIndex(-1);
        format.setIndent(0);
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        QTextCursor each(rveMain->document());
        each.setPosition(start);
        while (true) {
            if (QTextList *own = each.block().textList())
                own->remove(each.block());
            QTextBlockFormat plain = each.blockFormat();
            plain.setIndent(0);
            each.setBlockFormat(plain);
            // The walk stops at the block whose end passes the selection's end, or at the last
            // block.
            if (each.block().position() + each.block().length() > end || !each.movePosition(QTextCursor::NextBlock))
                break;
        }
    } else {
        QTextListFormat format;
        format.setStyle(static_cast<QTextListFormat::Style>(AStyle));
        // New lists start one indent level in.
        format.setIndent(1);
        cursor.createList(format);
    }
    UpdateActions();
}

void TkwDBRichViewEditFrame::ChangeIndent(int ADelta)
{
    if (rveMain->isReadOnly())
        return;
    QTextBlockFormat format = rveMain->textCursor().blockFormat();
    // Each step moves the left margin by 24, never below 0: a margin of 12 decreased once becomes
    // 0.
    format.setLeftMargin(qMax<qreal>(0, format.leftMargin() + ADelta * 24));
    rveMain->textCursor().setBlockFormat(format);
}

void TkwDBRichViewEditFrame::InsertTextFromFile()
{
    std::unique_ptr<TkwOpenDialog> dialog = TDialogFactory::CreateOpenRichViewSupportedFileDialog(this, QString());
    if (!dialog->Execute())
        return;
    bool ok = false;
    // value(0) gives an empty name when no file was chosen.
    const QString file = dialog->selectedFiles().value(0);
    // The insert runs while the busy state is shown; a false result means the file could not be
    // read and brings the format warning.
    TUIUtils::DoBusy([this, &ok, file] { ok = rveMain->InsertFile(file); });
    if (!ok)
        TMsgBoxUtils::ShowWarning(TkwRSStore::Sole()->ErrorFileFormat(), this);
}

void TkwDBRichViewEditFrame::InsertPicture()
{
    std::unique_ptr<TkwOpenPictureDialog> dialog = TDialogFactory::CreateOpenPictureDialog(this, QString());
    if (!dialog->Execute())
        return;
    // The editor takes the focus before the insert, and a picture that cannot be read brings the
    // image warning.
    rveMain->setFocus();
    if (!rveMain->InsertPictureFile(dialog->selectedFiles().value(0)))
        TMsgBoxUtils::ShowWarning(TkwRSStore::Sole()->ErrorImageFormat(), this);
}

void TkwDBRichViewEditFrame::InsertTable()
{
    // The size form is owned by the unique pointer here, with the window as its Qt parent.
    std::unique_ptr<TkwTableSizeForm> form(CreateForm<TkwTableSizeForm>(window()));
    if (form->ShowModal() != QDialog::Accepted)
        return;
    // A count of zero rows or columns inserts nothing.
    if (form->GetColCount() > 0 && form->GetRowCount() > 0)
        rveMain->InsertTable(form->GetRowCount(), form->GetColCount());
}

void TkwDBRichViewEditFrame::InsertHyperlink()
{
    QTextCursor cursor = rveMain->textCursor();
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::TextInput);
    // The dialog starts with the link under the caret, if any, so an existing link can be changed.
    dialog.setTextValue(cursor.charFormat().anchorHref());
    if (!RichViewAsk(dialog, TkwRSStore::Sole()->HypertextLinkCaption(), TkwRSStore::Sole()->HypertextLinkTarget()))
        return;
    const QString target = dialog.textValue().trimmed();
    // A blank target cancels as well.
    if (target.isEmpty())
        return;
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(target);
    format.setFontUnderline(true);
    format.setForeground(QColor(Qt::darkGreen));
    if (cursor.hasSelection()) {
        // A selection becomes the link. Without one, the target text itself is inserted as the
        // link, and the format is reset so text typed next is not part of it.
        cursor.mergeCharFormat(format);
    } else {
        cursor.insertText(target, format);
        rveMain->setCurrentCharFormat(QTextCharFormat());
    }
}

void TkwDBRichViewEditFrame::FontDialog()
{
    TkwFontDialog dialog(this);
    dialog.SetStartFont(rveMain->currentCharFormat().font());
    if (!dialog.Execute())
        return;
    const QFont font = dialog.selectedFont();
    ApplyCharFormat([font](QTextCharFormat &f) { f.setFont(font); });
}

void TkwDBRichViewEditFrame::ChooseColor(bool ABackground, bool AMore)
{
    // The reference stores the colour in FFontColor or FFontBackColor, so the button remembers the
    // last colour even when it is not applied.
    QColor &color = ABackground ? FFontBackColor : FFontColor;
    if (AMore) {
        TkwColorDialog dialog(this);
        // The dialog starts from the stored colour unless that colour is none.
        if (!RichViewIsNoneColor(color))
            dialog.setCurrentColor(color);
        if (!dialog.Execute())
            return;
        color = dialog.currentColor();
    }
    const QColor chosen = color;
    // A read-only editor keeps the stored choice but leaves the text unchanged.
    if (rveMain->isReadOnly())
        return;
    QTextCursor cursor = rveMain->textCursor();
    QTextCharFormat format = cursor.charFormat();
    // For the none colour, the selection takes the caret's format with that brush removed, and the
    // current format loses the brush so text typed next has none.
    if (RichViewIsNoneColor(chosen)) {
        // Automatic colour (or transparent): the property goes.
        QTextCursor each = cursor;
        if (ABackground)
            format.clearBackground();
        else
            format.clearForeground();
        if (each.hasSelection())
            each.setCharFormat(format);
        QTextCharFormat current = rveMain->currentCharFormat();
        if (ABackground)
            current.clearBackground();
        else
            current.clearForeground();
        rveMain->setCurrentCharFormat(current);
        return;
    }
    // Any other colour is merged into the selection and the current format as a brush.
    ApplyCharFormat([chosen, ABackground](QTextCharFormat &f) {
        if (ABackground)
            f.setBackground(chosen);
        else
            f.setForeground(chosen);
    });
}

void TkwDBRichViewEditFrame::FollowHyperlink(const QString &ATarget)
{
    // StrictMode refuses loosely formed URLs, which then fail the scheme check and bring the
    // warning with the target text.
    const QUrl url(ATarget, QUrl::StrictMode);
    if (!RichViewLinkAllowed(url)) {
        TMsgBoxUtils::ShowWarning(Format(TkwRSStore::Sole()->LinkNotFollowedFmt(), {ATarget}), this);
        return;
    }
    TShellUtils::OpenURLOrTell(url.toString(), this);
}

void TkwDBRichViewEditFrame::ApplyReadingDirection()
{
    // Qt lays out right-to-left text on every system, so the option alone
    // decides.
    TOptions *options = TOptions::Sole(false);
    // Without an options object the editor lays out left to right; BiDi mode 1 lays it out right
    // to left.
    const bool rtl = options && options->GetBiDiMode() == 1;
    rveMain->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // The document's default text direction changes too, so paragraphs with no direction of their
    // own follow it.
    QTextOption option = rveMain->document()->defaultTextOption();
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    rveMain->document()->setDefaultTextOption(option);
}

void TkwDBRichViewEditFrame::SetPrinterPresenceForTests(int APresent)
{
    TkwPrinter::SetPrinterPresenceForTests(APresent);
}

void TkwDBRichViewEditFrame::PrintCommand(int AKind)
{
    // No printer installed: the preview works all the same, and the print
    // dialog offers printing to a PDF file.
    TRVAControlPanel::Instance().SetDefaultControl(rveMain);
    // One printer for every editor: the page chosen stays for the process.
    static std::unique_ptr<QPrinter> printer = TkwPrinter::CreatePrinter();
    // Preview and print both paint the whole document onto the printer given.
    const TkwPrinter::TPaintProc paint = [this](QPrinter *APrinter) { rveMain->document()->print(APrinter); };
    // Kind 0 is page setup, 1 is print preview, and any other value prints with the print dialog.
    if (AKind == 0)
        TkwPrinter::PageSetup(printer.get(), this);
    else if (AKind == 1)
        TkwPrinter::PrintPreview(printer.get(), this, paint);
    else
        TkwPrinter::PrintWithDialog(printer.get(), this, paint);
}

void TkwDBRichViewEditFrame::PageSetup()
{
    PrintCommand(0);
}

void TkwDBRichViewEditFrame::PrintPreview()
{
    PrintCommand(1);
}

void TkwDBRichViewEditFrame::Print()
{
    PrintCommand(2);
}

void TkwDBRichViewEditFrame::SpellCheck()
{
    // The spell check works on the panel's default control, so this editor is made the default
    // first.
    TRVAControlPanel::Instance().SetDefaultControl(rveMain);
    // The program's checker joins the editors on first need.
    if (!TRVAControlPanel::Instance().HasSpellCheck())
        TkwAddictSpell::Sole();
    TRVAControlPanel::Instance().RunSpellCheck(rveMain);
}

void TkwDBRichViewEditFrame::CloseFindDialog()
{
    if (FFindDialog)
        FFindDialog->close();
}

void TkwDBRichViewEditFrame::CloseSpellCheckDialog()
{
    TkwAddictSpell *spell = TkwAddictSpell::Sole(false);
    // The spell check is cancelled only when one is running and it is checking this editor.
    if (spell && spell->InSequenceChecking() && spell->GetCheckingControl() == rveMain)
        spell->CancelCheck();
}

void TkwDBRichViewEditFrame::AppLanguageChanged()
{
    // Repeats the constructor's call with the new language.
    TRichViewUtils::SetLanguage(TRVAControlPanel::Instance(), TkwMultiLang::Sole()->GetCurrLangID(),
                                TkwMultiLang::Sole()->GetCurrSubLangIDs());
}

bool TkwDBRichViewEditFrame::event(QEvent *AEvent)
{
    // A skin change recolours the editor's border; every event still passes to the base form.
    if (AEvent->type() == TkwSkinChangedEvent::EventType)
        rveMain->SetBorderColor(TkwOfficeColors::GetBorderColor());
    return TkwBaseForm::event(AEvent);
}

bool TkwDBRichViewEditFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A focused editor becomes the panel's default control, so panel dialogs act on the editor the
    // person is in.
    if (AWatched == rveMain && AEvent->type() == QEvent::FocusIn)
        TRVAControlPanel::Instance().SetDefaultControl(rveMain);
    // Escape returns false at once: the event goes on to the editor, and the base form's filter
    // does not see it.
    if (AWatched == rveMain && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Escape)
        return false;
    return TkwBaseForm::eventFilter(AWatched, AEvent);
}
