#pragma once

#include "ui/forms/KwBaseForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// Find and replace in a rich-text control; stays open beside the editor.
class TkwRichViewFindDialog : public TkwBaseForm
{
    Q_OBJECT

public:
    TkwRichViewFindDialog(QTextEdit *AEditor, QWidget *AOwner);

    // Shows the dialog for finding, or for replacing too.
    void ShowFor(bool AReplace);
    // Finds the next match after the caret; false (with a message) when none.
    bool FindNext();
    bool ReplaceOne();
    int ReplaceAll();

    QLineEdit *edtFind = nullptr;
    QLineEdit *edtReplace = nullptr;
    QCheckBox *cbMatchCase = nullptr;
    QCheckBox *cbWholeWord = nullptr;
    QPushButton *btnFindNext = nullptr;
    QPushButton *btnReplace = nullptr;
    QPushButton *btnReplaceAll = nullptr;

private:
    bool FindFrom(int APosition);

    QTextEdit *FEditor;
    QWidget *FReplaceRow = nullptr;
};
