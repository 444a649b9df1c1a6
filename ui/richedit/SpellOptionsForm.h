#pragma once

#include "ui/forms/KwBaseForm.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class TSpellChecker;

// The spelling options: the dictionary, what to skip, and the words the
// user taught the checker. OK saves them into the checker's files.
class TSpellOptionsForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TSpellOptionsForm(QWidget *AOwner, TSpellChecker &AChecker);

    QComboBox *cmbDictionary = nullptr;
    QCheckBox *cbIgnoreUpperCase = nullptr;
    QCheckBox *cbIgnoreNumbers = nullptr;
    QListWidget *lstLearnt = nullptr;
    QPushButton *btnRemove = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void Save();

    TSpellChecker &FChecker;
};
