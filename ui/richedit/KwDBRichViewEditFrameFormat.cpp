// The rich-text editor panel's caret display and command states, and the
// character and paragraph formats its commands change (font, vertical
// alignment, size, lists and indents).
#include "ui/richedit/KwDBRichViewEditFrame.h"

#include "ui/richedit/DBRichViewEditDx.h"

#include <QtGui/QAction>
#include <QtGui/QFont>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFormat>
#include <QtGui/QTextList>
#include <QtGui/QTextTable>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>

void TkwDBRichViewEditFrame::UpdateCaretDisplay()
{
    // The flag keeps the font box signals from writing back to the text while the boxes are set
    // here. It must be cleared at the end, and there is no early return before that.
    FIgnoreChanges = true;
    const QTextCharFormat format = rveMain->currentCharFormat();
    const QFont font = format.font();
    const QStringList families = format.fontFamilies().toStringList();
    // When the format names no family or point size, the document's default font fills in. The
    // size is rounded for display: 10.5 shows as 11.
    const QString family = families.isEmpty() ? rveMain->document()->defaultFont().family() : families.first();
    cbFontName->setCurrentFont(QFont(family));
    const qreal size = format.fontPointSize() > 0 ? format.fontPointSize() : rveMain->document()->defaultFont().pointSizeF();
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
    // Only direct child actions that have object names are checked. Each starts as enabled when
    // the editor is editable. The commands that don't change text are then enabled in any case,
    // and the rules after that override both. For example, copy depends only on a selection, even
    // when the editor is read-only.
    for (QAction *action : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = action->objectName();
        if (name.isEmpty())
            continue;
        bool enabled = editable;
        if (name == QLatin1String("actEditCopy") || name == QLatin1String("actEditSelectAll")
            || name.startsWith(QLatin1String("rvActionFind")) || name.startsWith(QLatin1String("rvActionPrint"))
            || name == QLatin1String("rvActionPageSetup"))
            enabled = true;
        if (name == QLatin1String("actEditCopy"))
            enabled = selection;
        if (name == QLatin1String("actEditCut") || name == QLatin1String("actEditDelete"))
            enabled = editable && selection;
        if (name == QLatin1String("actEditUndo"))
            enabled = editable && rveMain->document()->isUndoAvailable();
        if (name == QLatin1String("actEditRedo"))
            enabled = editable && rveMain->document()->isRedoAvailable();
        // Table commands are recognised by name prefix and need both an editable editor and a
        // caret inside a table.
        if ((name.startsWith(QLatin1String("rvActionInsertRows")) || name.startsWith(QLatin1String("rvActionInsertCol"))
             || name.startsWith(QLatin1String("rvActionDelete")) || name.startsWith(QLatin1String("rvActionSelect"))
             || name.startsWith(QLatin1String("rvActionTable")) || name == QLatin1String("rvActionMergeCells")
             || name == QLatin1String("rvActionSplitCells")))
            enabled = editable && inTable;
        action->setEnabled(enabled);
    }
    // Only the horizontal bits count. Left is ticked whenever none of centre, justify or right is
    // set.
    const Qt::Alignment align = rveMain->alignment() & Qt::AlignHorizontal_Mask;
    Action(QStringLiteral("actFmtParaAlignCenter"))->setChecked(align & Qt::AlignHCenter);
    Action(QStringLiteral("actFmtParaAlignJustify"))->setChecked(align & Qt::AlignJustify);
    Action(QStringLiteral("actFmtParaAlignRight"))->setChecked(align & Qt::AlignRight);
    Action(QStringLiteral("actFmtParaAlignLeft"))->setChecked(!(align & (Qt::AlignHCenter | Qt::AlignJustify | Qt::AlignRight)));
    QTextList *list = cursor.currentList();
    // With no list, 0 matches neither list style, so neither list button is ticked. A list of any
    // other style also ticks neither.
    const int style = list ? list->format().style() : 0;
    Action(QStringLiteral("rvActionParaBullets"))->setChecked(style == QTextListFormat::ListDisc);
    Action(QStringLiteral("rvActionParaNumbering"))->setChecked(style == QTextListFormat::ListDecimal);
}

// AChange fills an empty format, so only the properties it sets are merged. The merge goes into
// the cursor's text and also into the editor's typing format, so text typed next follows. The
// boxes and check marks are then refreshed.
void TkwDBRichViewEditFrame::ApplyCharFormat(const std::function<void(QTextCharFormat &)> &AChange)
{
    if (rveMain->isReadOnly())
        return;
    QTextCharFormat format;
    AChange(format);
    QTextCursor cursor = rveMain->textCursor();
    cursor.mergeCharFormat(format);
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
    // Pressing the active alignment again gives plain text: normal alignment, the default family,
    // the default size (or 10 if that size is unknown), no bold, italic, underline or strike-out,
    // and no colours. setCharFormat replaces the format rather than merging it, so other
    // properties go too.
    if (current.verticalAlignment() == AAlignment) {
        // Back to plain text (the document's normal text style), not to the
        // style the text had before.
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
        format.setFontFamilies(QStringList{base.family()});
        format.setFontPointSize(base.pointSizeF() > 0 ? base.pointSizeF() : 10);
        format.setFontWeight(QFont::Normal);
        format.setFontItalic(false);
        format.setFontUnderline(false);
        format.setFontStrikeOut(false);
        QTextCursor cursor = rveMain->textCursor();
        QTextCharFormat clear = format;
        clear.clearForeground();
        clear.clearBackground();
        cursor.setCharFormat(clear);
        rveMain->setCurrentCharFormat(clear);
        UpdateCaretDisplay();
        return;
    }
    // Otherwise only the vertical alignment is merged, and the rest of the format stays.
    format.setVerticalAlignment(static_cast<QTextCharFormat::VerticalAlignment>(AAlignment));
    ApplyCharFormat([format](QTextCharFormat &f) { f = format; });
}

void TkwDBRichViewEditFrame::ChangeFontSize(int ADelta)
{
    const QTextCharFormat current = rveMain->currentCharFormat();
    // The size comes from the format or, if that has none, from the default font. The result never
    // drops below 1: 10 with a delta of +1 gives 11, and 1 with a delta of -1 stays 1.
    const qreal size = current.fontPointSize() > 0 ? current.fontPointSize() : rveMain->document()->defaultFont().pointSizeF();
    ApplyCharFormat([size, ADelta](QTextCharFormat &f) { f.setFontPointSize(qMax<qreal>(1, size + ADelta)); });
}

void TkwDBRichViewEditFrame::ToggleList(int AStyle)
{
    if (rveMain->isReadOnly())
        return;
    QTextCursor cursor = rveMain->textCursor();
    QTextList *list = cursor.currentList();
    // Pressing the active list style again takes every block from the selection start to its end
    // out of its list and zeroes its indent. The loop stops once a block reaches past the
    // selection end or there is no next block.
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
            if (each.block().position() + each.block().length() > end || !each.movePosition(QTextCursor::NextBlock))
                break;
        }
    } else {
        // Otherwise a new list with this style and indent 1 is made from the cursor's blocks.
        // UpdateActions then refreshes the button ticks.
        QTextListFormat format;
        format.setStyle(static_cast<QTextListFormat::Style>(AStyle));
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
    // Each step moves the margin by 24, and it never goes below 0: 12 with a delta of -1 gives 0.
    // The caret block's format is written to every block in the selection.
    format.setLeftMargin(qMax<qreal>(0, format.leftMargin() + ADelta * 24));
    rveMain->textCursor().setBlockFormat(format);
}
