// The rich-text editor panel's commands: each action with its caption,
// shortcut and what it does (editing, finding, inserting, character and
// paragraph formats, tables, objects, background, spelling and printing).
#include "ui/richedit/KwDBRichViewEditFrame.h"
#include "ui/richedit/KwDBRichViewEditFramePrivate.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/options/KwRichViewEditOptions.h"

#include "platform/core/DateTime.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/richedit/RVAControlPanel.h"
#include "platform/richedit/RichViewImages.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/richedit/FrmRVBack.h"
#include "ui/richedit/FrmRVPara.h"
#include "ui/dialogs/KwColorDialog.h"
#include "ui/KwCreateForm.h"
#include "ui/richedit/KwRichViewAttachmentStrip.h"
#include "ui/richedit/KwRichViewFindDialog.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QKeySequence>
#include <QtGui/QTextCursor>
#include <QtGui/QTextList>
#include <QtGui/QTextTable>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>

using KwDBRichViewEditFramePrivate::RichViewAsk;

namespace {

// A whole number from AMin to AMax asked for in an input box.
bool RichViewAskInt(QWidget *AOwner, const QString &ATitle, const QString &ALabel, int &AValue, int AMin, int AMax)
{
    // The dialog opens with the caller's value. AValue changes only on acceptance, and the range
    // keeps the answer between AMin and AMax.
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

QAction *TkwDBRichViewEditFrame::NewAction(const char *AName, const QString &ACaption, const QKeySequence &AShortcut)
{
    auto *action = new QAction(ACaption, this);
    action->setObjectName(QLatin1String(AName));
    // Only actions with a shortcut are added to the form, in the widget-with-children context.
    // Their keys then work only while focus is inside this form, so two editors on one screen do
    // not clash. Actions without a shortcut are still parented to the form and can be found by
    // Action.
    if (!AShortcut.isEmpty()) {
        action->setShortcut(AShortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    return action;
}

void TkwDBRichViewEditFrame::BuildActions()
{
    TDBRichViewEditDx *edit = rveMain;
    // The helper makes the action and connects triggered to AFunc. AFunc may take the checked bool
    // or no argument, because Qt drops the extra signal argument.
    const auto on = [this](const char *AName, const QString &ACaption, const QKeySequence &AKey, auto AFunc) {
        QAction *action = NewAction(AName, ACaption, AKey);
        connect(action, &QAction::triggered, this, AFunc);
        return action;
    };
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
    // The find dialog is made on the first Find or Replace and reused afterwards.
    FFindDialog = nullptr;
    const auto find = [this](bool AReplace) {
        if (!FFindDialog)
            FFindDialog = CreateForm<TkwRichViewFindDialog>(rveMain, this);
        FFindDialog->ShowFor(AReplace);
    };
    on("rvActionFind", QStringLiteral("&Find..."), QKeySequence(QStringLiteral("Ctrl+F")), [find] { find(false); });
    // If a dialog exists and already holds search text, F3 searches again without showing it.
    // Otherwise it opens the Find dialog.
    on("rvActionFindNext", QStringLiteral("Find &Next"), QKeySequence(QStringLiteral("F3")), [this, find] {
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
    // The locale is captured by value when the actions are built. A later change of the default
    // locale does not alter these date and time texts.
    const QLocale locale;
    on("actInsDateTime", QStringLiteral("Date and T&ime"), QKeySequence(), [edit, locale] {
        const QDateTime now = QDateTime::currentDateTime();
        // The long date and long time formats are joined by one space.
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
    on("actInsAttachment", QStringLiteral("&Attachment..."), QKeySequence(), [this] {
        if (FAttachments)
            FAttachments->Add();
    });
    on("actInsLinkToFile", QStringLiteral("File &Link..."), QKeySequence(), [this] {
        if (FAttachments)
            FAttachments->AddLink();
    });
    on("actInsFace", QStringLiteral("Emotions"), QKeySequence(), [this] { rveMain->InsertFace(FaceIndex()); });
    on("actTabInsertTable", QStringLiteral("&Insert Table..."), QKeySequence(), [this] { InsertTable(); });
    on("actFmtFont", QStringLiteral("&Font..."), QKeySequence(), [this] { FontDialog(); });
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
    // Superscript and subscript use ToggleVerticalAlignment instead of the checked state.
    QAction *super = on("actFmtSuperscript", QStringLiteral("Sup&erscript"), QKeySequence(QStringLiteral("Ctrl+Shift+=")),
                        [this] { ToggleVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    QAction *sub = on("actFmtSubscript", QStringLiteral("Subs&cript"), QKeySequence(QStringLiteral("Ctrl+=")),
                      [this] { ToggleVerticalAlignment(QTextCharFormat::AlignSubScript); });
    for (QAction *action : {bold, italic, underline, strike, super, sub})
        action->setCheckable(true);
    on("actFmtGrowFontByOnePt", QStringLiteral("&Grow Font by One Point"), QKeySequence(QStringLiteral("Ctrl+Shift+.")),
       [this] { ChangeFontSize(1); });
    on("actFmtShrinkFontByOnePt", QStringLiteral("S&hrink Font by One Point"),
       QKeySequence(QStringLiteral("Ctrl+Shift+,")), [this] { ChangeFontSize(-1); });
    on("actFmtFontColor", QStringLiteral("Font Color"), QKeySequence(), [this] { ChooseColor(false, false); });
    on("actFmtBackColor", QStringLiteral("Background Color"), QKeySequence(), [this] { ChooseColor(true, false); });
    on("actFmtAutoFontColor", QStringLiteral("Auto"), QKeySequence(), [this] {
        // Auto stores the options' NoneColor as the current font colour, then applies it through
        // ChooseColor without the more-colours dialog. Transparent does the same for the
        // background colour.
        FFontColor = QColor::fromRgba(TkwRichViewEditOptions::NoneColor);
        ChooseColor(false, false);
    });
    on("actFmtTransparentBackColor", QStringLiteral("Transparent"), QKeySequence(), [this] {
        FFontBackColor = QColor::fromRgba(TkwRichViewEditOptions::NoneColor);
        ChooseColor(true, false);
    });
    on("actFmtMoreFontColor", QStringLiteral("More Colors..."), QKeySequence(), [this] { ChooseColor(false, true); });
    on("actFmtMoreBackColor", QStringLiteral("More Colors..."), QKeySequence(), [this] { ChooseColor(true, true); });
    on("actFmtParaIncIndent", QStringLiteral("&Increase Indent"), QKeySequence(QStringLiteral("Ctrl+Tab")),
       [this] { ChangeIndent(1); });
    on("actFmtParaDecIndent", QStringLiteral("&Decrease Indent"), QKeySequence(QStringLiteral("Ctrl+Shift+Tab")),
       [this] { ChangeIndent(-1); });
    // Each alignment action is checkable and calls UpdateActions after aligning, so the checked
    // marks follow at once.
    const auto align = [this, on](const char *AName, const QString &ACaption, const char *AKey, Qt::Alignment AAlign) {
        QAction *action = on(AName, ACaption, QKeySequence(QLatin1String(AKey)), [this, AAlign] {
            rveMain->setAlignment(AAlign);
            UpdateActions();
        });
        action->setCheckable(true);
    };
    // AlignAbsolute keeps Left and Right literal, so a right-to-left layout set by
    // ApplyReadingDirection does not mirror them. Center and Justify need no such flag.
    align("actFmtParaAlignLeft", QStringLiteral("Align &Left"), "Ctrl+L", Qt::AlignLeft | Qt::AlignAbsolute);
    align("actFmtParaAlignCenter", QStringLiteral("&Center"), "Ctrl+E", Qt::AlignHCenter);
    align("actFmtParaAlignRight", QStringLiteral("Align &Right"), "Ctrl+R", Qt::AlignRight | Qt::AlignAbsolute);
    align("actFmtParaAlignJustify", QStringLiteral("&Justify"), "Ctrl+J", Qt::AlignJustify);
    on("rvActionParagraph", QStringLiteral("&Paragraph..."), QKeySequence(), [this] {
        TRVAControlPanel::Instance().SetDefaultControl(rveMain);
        TfrmRVPara::Execute(rveMain, this);
    });
    on("rvActionParaColor", QStringLiteral("Paragraph B&ackground Color..."), QKeySequence(), [this] {
        TkwColorDialog dialog(this);
        // The colour dialog starts from the current paragraph's background colour.
        dialog.setCurrentColor(rveMain->textCursor().blockFormat().background().color());
        if (!dialog.Execute())
            return;
        // A fresh format carrying only the background is merged, so the paragraph's other block
        // properties stay as they are.
        QTextBlockFormat format;
        format.setBackground(dialog.currentColor());
        rveMain->textCursor().mergeBlockFormat(format);
    });
    on("rvActionParaBullets", QStringLiteral("&Bullets"), QKeySequence(), [this] { ToggleList(QTextListFormat::ListDisc); })
        ->setCheckable(true);
    on("rvActionParaNumbering", QStringLiteral("&Numbering"), QKeySequence(),
       [this] { ToggleList(QTextListFormat::ListDecimal); })
        ->setCheckable(true);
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
        // The combo box is not editable, but an answer not in the list is still ignored.
        const qsizetype chosen = kinds.indexOf(dialog.textValue());
        if (chosen < 0)
            return;
        static const int styles[] = {0, QTextListFormat::ListDisc, QTextListFormat::ListDecimal,
                                     QTextListFormat::ListLowerAlpha, QTextListFormat::ListLowerRoman};
        const int style = styles[chosen];
        QTextCursor cursor = rveMain->textCursor();
        if (QTextList *list = cursor.currentList()) {
            // Items are walked from last to first so each removal leaves the indices still to
            // visit unchanged. A block leaves the list when it starts no earlier than one position
            // before the selection start: with a selection starting at 20, a block at 19 goes and
            // one at 10 stays.
            for (int i = list->count() - 1; i >= 0; --i)
                if (list->item(i).position() >= cursor.selectionStart() - 1)
                    list->remove(list->item(i));
        }
        // Style 0 (none) only removes items and starts no new list.
        if (style)
            ToggleList(style);
        UpdateActions();
    });
    // Tables.
    const auto table = [this, on](const char *AName, const QString &ACaption, auto AFunc) {
        // Every table command does nothing while the caret is outside a table.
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
        t->insertColumns(t->cellAt(c).column() + t->cellAt(c).columnSpan(), 1);
    });
    table("rvActionDeleteRows", QStringLiteral("Delete R&ows"), [](QTextCursor &c, QTextTable *t) {
        int first = 0, rows = 0, col = 0, cols = 0;
        // With no cell selection the counts come back non-positive. The command then falls back to
        // the caret cell's row, one row only; the column command does the same with columns.
        c.selectedTableCells(&first, &rows, &col, &cols);
        if (rows <= 0) {
            first = t->cellAt(c).row();
            rows = 1;
        }
        t->removeRows(first, rows);
    });
    table("rvActionDeleteCols", QStringLiteral("Delete &Columns"), [](QTextCursor &c, QTextTable *t) {
        int row = 0, rows = 0, first = 0, cols = 0;
        c.selectedTableCells(&row, &rows, &first, &cols);
        if (cols <= 0) {
            first = t->cellAt(c).column();
            cols = 1;
        }
        t->removeColumns(first, cols);
    });
    table("rvActionSelectTable", QStringLiteral("Select &Table"), [this](QTextCursor &, QTextTable *t) {
        // The selection runs from the first position of the top-left cell to the last position of
        // the bottom-right cell.
        QTextCursor s = t->cellAt(0, 0).firstCursorPosition();
        s.setPosition(t->cellAt(t->rows() - 1, t->columns() - 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        rveMain->setTextCursor(s);
    });
    table("rvActionSelectRows", QStringLiteral("Select Ro&ws"), [this](QTextCursor &c, QTextTable *t) {
        const int row = t->cellAt(c).row();
        // Rows and columns are selected the same way, limited to the caret cell's row or column.
        QTextCursor s = t->cellAt(row, 0).firstCursorPosition();
        s.setPosition(t->cellAt(row, t->columns() - 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        rveMain->setTextCursor(s);
    });
    table("rvActionSelectCols", QStringLiteral("Select Col&umns"), [this](QTextCursor &c, QTextTable *t) {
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
    table("rvActionSplitCells", QStringLiteral("&Split Cells..."), [](QTextCursor &c, QTextTable *t) {
        const QTextTableCell cell = t->cellAt(c);
        // Splitting to 1 by 1 turns the caret cell's merged area back into single cells.
        t->splitCell(cell.row(), cell.column(), 1, 1);
    });
    const auto cellAlign = [table](const char *AName, const QString &ACaption, QTextCharFormat::VerticalAlignment AAlign) {
        table(AName, ACaption, [AAlign](QTextCursor &c, QTextTable *t) {
            QTextTableCell cell = t->cellAt(c);
            // Vertical alignment lives in the cell's own character format, so only that cell
            // changes.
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
        // The border width is rounded to a whole number for the input box and limited to 0 through
        // 10.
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
           // Without a selection, one character after the caret is selected. charFormat then
           // reports that character, so an image right after the caret is found.
           if (!cursor.hasSelection())
               cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
           QTextCharFormat format = cursor.charFormat();
           if (!format.isImageFormat())
               return;
           QTextImageFormat image = format.toImageFormat();
           int width = qRound(image.width());
           // The new width is asked between 1 and 4000.
           if (!RichViewAskInt(this, TkwRSStore::Sole()->ObjectPropertiesCaption(), TkwRSStore::Sole()->ObjectWidth(),
                               width, 1, 4000))
               return;
           const QImage picture = TRichViewImages::Image(*rveMain->document(), image.name());
           image.setWidth(width);
           // The height is scaled to keep the picture's shape: a 200 by 100 picture set to width
           // 300 gets height 150. A null or zero-width picture leaves the height as it was.
           if (!picture.isNull() && picture.width() > 0)
               image.setHeight(picture.height() * width / picture.width());
           cursor.setCharFormat(image);
       });
    on("rvActionBackground", QStringLiteral("&Background..."), QKeySequence(), [this] {
        TDataSource *source = rveMain->DataSource();
        TDataSet *dataSet = source ? source->DataSet() : nullptr;
        // Before the dialog, a modifiable dataset that is neither editing nor inserting is put
        // into edit state, so the record is in edit state while the background changes.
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
