#pragma once

#include "ui/forms/KwBaseForm.h"

class QLabel;
class QPushButton;
class QRadioButton;

// Asked before a file larger than the limit becomes an attachment: the file
// may be added as a file link (the recommended choice) or still be copied
// into the data file.
class TInsertLargeAttachFilePromptForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TInsertLargeAttachFilePromptForm(QWidget *AOwner = nullptr);

    // Shows the prompt for AAttachFile, owned by AOwner or, without one, by
    // the active form. On OK AInsertAsAttach becomes the choice of "Still add
    // as an attachment" and the answer is true; on Cancel the flag stays and
    // the answer is false. The attachment choice starts checked when the
    // flag is true on entry.
    static bool Execute(const QString &AAttachFile, int ALargeAttachFileMinSizeMBytes, QWidget *AOwner,
                        bool &AInsertAsAttach);

    QLabel *lblInfo = nullptr;
    QRadioButton *rbFileLink = nullptr;
    QRadioButton *rbAttach = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void Init(const QString &AAttachFile, int ALargeAttachFileMinSizeMBytes, bool AInsertAsAttach);

    QString FAttachFile;
    int FLargeAttachFileMinSizeMBytes = 0;
    bool FInsertAsAttach = false;
};
