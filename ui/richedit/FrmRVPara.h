#pragma once

#include "ui/forms/KwBaseForm.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

// The paragraph dialog: indents and spacing, tabs and text flow of the
// selected paragraphs, with "Set as Default" that keeps the current values
// for new documents (visible on the first page only). Lengths are pixels.
class TfrmRVPara : public TkwBaseForm
{
    Q_OBJECT

public:
    enum TLineSpacing { lsSingle, lsOneAndHalf, lsDouble, lsAtLeast, lsExactly, lsMultiple };

    explicit TfrmRVPara(QWidget *AOwner = nullptr);

    // Shows the dialog for the selected paragraphs of AEditor and applies the
    // values on OK.
    static bool Execute(QTextEdit *AEditor, QWidget *AOwner);

    void LoadFrom(QTextEdit *AEditor);
    void ApplyTo(QTextEdit *AEditor) const;

    void btnSetAsDefaultClick();

    QTabWidget *pcMain = nullptr;
    QComboBox *cmbAlignment = nullptr;
    QSpinBox *seLeftIndent = nullptr;
    QSpinBox *seRightIndent = nullptr;
    QComboBox *cmbFirstLine = nullptr;    // none, first line, hanging
    QSpinBox *seFirstIndent = nullptr;
    QSpinBox *seSpaceBefore = nullptr;
    QSpinBox *seSpaceAfter = nullptr;
    QComboBox *cmbLineSpacing = nullptr;
    QDoubleSpinBox *seLineSpacing = nullptr;
    QSpinBox *seTabPosition = nullptr;
    QCheckBox *cbKeepLinesTogether = nullptr;
    QCheckBox *cbKeepWithNext = nullptr;
    QPushButton *btnSetAsDefault = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void UpdateLineSpacingEdit();
};
