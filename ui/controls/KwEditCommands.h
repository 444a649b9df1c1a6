#pragma once

class QWidget;

// The edit commands a text editor takes.
enum TkwEditCommand : int { ecUndo, ecCut, ecCopy, ecPaste, ecClear, ecSelectAll };

// Runs edit commands on the program's text editors: line edits, text edits,
// plain-text edits, spin boxes and editable combo boxes. A text edit's
// viewport and a spin box's or combo box's inner line edit stand for their
// control.
class TkwEditCommands
{
public:
    TkwEditCommands() = delete;

    // The editor that AWidget is or stands for; nullptr when it is none.
    static QWidget *EditorOf(QWidget *AWidget);
    // Runs the command on the editor of AWidget; false when there is none.
    // Clear deletes the selected text; Select All selects all of it.
    static bool Send(QWidget *AWidget, TkwEditCommand ACommand);
};
