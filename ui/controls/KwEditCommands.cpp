/*
 * Maps a widget to the text editor it stands for and runs an edit command through that editor's
 * own undo, cut, copy, paste, delete and select-all slots. EditorOf climbs at most one level, from
 * a viewport or inner line edit to its control. Send then dispatches by editor type to one of the
 * two runners.
 */
#include "ui/controls/KwEditCommands.h"

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace {

// Shared by QTextEdit and QPlainTextEdit, which offer the same slots and cursor calls.
template <typename T>
void RunOnText(T *AText, TkwEditCommand ACommand)
{
    switch (ACommand) {
    case ecUndo: AText->undo(); break;
    case ecCut: AText->cut(); break;
    case ecCopy: AText->copy(); break;
    case ecPaste: AText->paste(); break;
    case ecClear: {
        // removeSelectedText on the cursor copy edits the document; setting the copy back moves
        // the editor's cursor to where the text was. Without a selection nothing is removed.
        QTextCursor cursor = AText->textCursor();
        cursor.removeSelectedText();
        AText->setTextCursor(cursor);
        break;
    }
    case ecSelectAll: AText->selectAll(); break;
    }
}

void RunOnLine(QLineEdit *AEdit, TkwEditCommand ACommand)
{
    switch (ACommand) {
    case ecUndo: AEdit->undo(); break;
    case ecCut: AEdit->cut(); break;
    case ecCopy: AEdit->copy(); break;
    case ecPaste: AEdit->paste(); break;
    // del removes the selection, or the character after the cursor when there is no selection.
    case ecClear: AEdit->del(); break;
    case ecSelectAll: AEdit->selectAll(); break;
    }
}

} // namespace

QWidget *TkwEditCommands::EditorOf(QWidget *AWidget)
{
    if (!AWidget)
        return nullptr;
    QWidget *editor = AWidget;
    QWidget *parent = AWidget->parentWidget();
    // A scroll area's viewport (as in a text edit) stands for the area; a direct child of a spin
    // box or combo box, such as its line edit, stands for that control.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(parent); area && area->viewport() == AWidget)
        editor = area;
    else if (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent))
        editor = parent;
    // A non-editable combo has no text to edit and gives nullptr.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->isEditable() ? combo : nullptr;
    if (qobject_cast<QLineEdit *>(editor) || qobject_cast<QTextEdit *>(editor) || qobject_cast<QPlainTextEdit *>(editor)
        || qobject_cast<QAbstractSpinBox *>(editor))
        return editor;
    // A viewport of any other scroll area, such as a list's, ends here as nullptr.
    return nullptr;
}

bool TkwEditCommands::Send(QWidget *AWidget, TkwEditCommand ACommand)
{
    QWidget *editor = EditorOf(AWidget);
    if (!editor)
        return false;
    if (auto *text = qobject_cast<QTextEdit *>(editor)) {
        RunOnText(text, ACommand);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
        RunOnText(plain, ACommand);
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // lineEdit is not null here, because EditorOf accepts only editable combos.
        RunOnLine(combo->lineEdit(), ACommand);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor)) {
        // Select All uses the spin box's own slot; the other commands go to its inner line edit
        // and do nothing when there is none.
        if (ACommand == ecSelectAll)
            spin->selectAll();
        else if (auto *edit = spin->findChild<QLineEdit *>())
            RunOnLine(edit, ACommand);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        RunOnLine(edit, ACommand);
    }
    // true means that an editor was found, even when the command had nothing to act on.
    return true;
}
