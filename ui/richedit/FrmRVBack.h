#pragma once

#include "platform/richedit/RichViewLayout.h"
#include "ui/forms/KwBaseForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TRichViewEdit;

// The background dialog: the page colour, a picture with its position and
// the margins (padding) of a document, shown in a preview, with "Set as
// Default" that keeps them for new documents.
class TfrmRVBack : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TfrmRVBack(QWidget *AOwner = nullptr);

    // Shows the dialog for AEditor's document and applies it on OK.
    static bool Execute(TRichViewEdit *AEditor, QWidget *AOwner);

    void SetLayout(const TRichViewLayout &ALayout);
    // What the preview shows.
    TRichViewLayout Layout() const;

    void btnSetAsDefaultClick();
    void LoadPicture(const QString &AFileName);

    TRichViewEdit *rvPreview = nullptr;
    QCheckBox *cbColor = nullptr;
    QPushButton *btnColor = nullptr;
    QPushButton *btnOpenPicture = nullptr;
    QPushButton *btnSavePicture = nullptr;
    QPushButton *btnClearPicture = nullptr;
    QComboBox *cmbPosition = nullptr;
    QSpinBox *seLeft = nullptr;
    QSpinBox *seTop = nullptr;
    QSpinBox *seRight = nullptr;
    QSpinBox *seBottom = nullptr;
    QPushButton *btnSetAsDefault = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void UpdatePreview();

    QColor FColor;
    QImage FPicture;
    bool FLoading = false;
};
