#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Asks what to do with a data file that is read-only: make it writable and
// open it, or open a writable copy of it. A file whose attribute cannot be
// cleared (on read-only media, or not the user's) offers only the copy.
class TQueryOpenReadOnlyFileForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TQueryOpenReadOnlyFileForm(QWidget *AOwner, const QString &AFile);
    ~TQueryOpenReadOnlyFileForm() override;

    void AfterConstruction() override;

    // On OK AFile becomes the file to open: the same file made writable, or
    // the writable copy.
    static bool Execute(QString &AFile, QWidget *AOwner = nullptr);

    // The file to open after OK.
    QString GetFileToBeOpened() const { return FFileToBeOpened; }

    QLabel *lblPrompt = nullptr;
    QLabel *lblSelect = nullptr;
    QRadioButton *rbClearReadOnly = nullptr;
    QRadioButton *rbMakeCopy = nullptr;
    QLineEdit *edtCopiedFile = nullptr;
    QToolButton *btnBrowse = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void UpdateControls();
    void MakeCopyClicked();
    void Browse();
    void OkClicked();

    QString FFile;
    QString FFileToBeOpened;
};
