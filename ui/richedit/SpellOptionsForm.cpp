/*
 * Builds the spelling-options dialog from a spell checker's current settings and writes the edits
 * back to that same checker only when OK is pressed. The learnt-word list is a local copy: Remove
 * deletes items from the widget alone. Save then makes the checker forget each learnt word that is
 * no longer listed, and saves its configuration. Cancel leaves the checker untouched.
 */
#include "ui/richedit/SpellOptionsForm.h"

#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/spell/SpellChecker.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TSpellOptionsForm::TSpellOptionsForm(QWidget *AOwner, TSpellChecker &AChecker)
    : TkwBaseForm(AOwner)
    , FChecker(AChecker)
{
    setObjectName(QStringLiteral("SpellOptionsForm"));
    setWindowTitle(QStringLiteral("Spelling Options"));
    cmbDictionary = new QComboBox(this);
    cmbDictionary->setObjectName(QStringLiteral("cmbDictionary"));
    cmbDictionary->addItems(AChecker.AvailableDictionaries());
    const int current = cmbDictionary->findText(AChecker.Dictionary());
    // If the checker's dictionary is not among those available, the first one is selected. With no
    // dictionaries at all the combo stays empty, and Save passes an empty name.
    cmbDictionary->setCurrentIndex(current >= 0 ? current : 0);
    cbIgnoreUpperCase = new QCheckBox(QStringLiteral("Ignore words in &UPPERCASE"), this);
    cbIgnoreUpperCase->setObjectName(QStringLiteral("cbIgnoreUpperCase"));
    cbIgnoreUpperCase->setChecked(AChecker.IgnoreUpperCase());
    cbIgnoreNumbers = new QCheckBox(QStringLiteral("Ignore words with &numbers"), this);
    cbIgnoreNumbers->setObjectName(QStringLiteral("cbIgnoreNumbers"));
    cbIgnoreNumbers->setChecked(AChecker.IgnoreWordsWithNumbers());
    auto *learntBox = new QGroupBox(QStringLiteral("Learnt words"), this);
    learntBox->setObjectName(QStringLiteral("gbLearnt"));
    lstLearnt = new QListWidget(learntBox);
    lstLearnt->setObjectName(QStringLiteral("lstLearnt"));
    lstLearnt->addItems(AChecker.LearntWords());
    btnRemove = new QPushButton(QStringLiteral("&Remove"), learntBox);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    auto *learntLayout = new QHBoxLayout(learntBox);
    learntLayout->addWidget(lstLearnt, 1);
    auto *removeColumn = new QVBoxLayout;
    removeColumn->addWidget(btnRemove);
    removeColumn->addStretch();
    learntLayout->addLayout(removeColumn);
    // Deleting an item removes it from the list widget. With no current item the pointer is null
    // and nothing happens.
    connect(btnRemove, &QPushButton::clicked, this, [this] { delete lstLearnt->currentItem(); });

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Save runs before accept, so a failed-save warning appears while the dialog is still
        // open. The dialog is accepted either way.
        Save();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    auto *dictionaryLabel = new QLabel(QStringLiteral("&Dictionary:"), this);
    dictionaryLabel->setObjectName(QStringLiteral("lblDictionary"));
    dictionaryLabel->setBuddy(cmbDictionary);
    form->addRow(dictionaryLabel, cmbDictionary);
    form->addRow(cbIgnoreUpperCase);
    form->addRow(cbIgnoreNumbers);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(learntBox, 1);
    layout->addWidget(buttons);
    resize(380, 360);
}

void TSpellOptionsForm::Save()
{
    FChecker.SetDictionary(cmbDictionary->currentText());
    FChecker.SetIgnoreUpperCase(cbIgnoreUpperCase->isChecked());
    FChecker.SetIgnoreWordsWithNumbers(cbIgnoreNumbers->isChecked());
    QStringList kept;
    for (int i = 0; i < lstLearnt->count(); ++i)
        kept << lstLearnt->item(i)->text();
    // Words are only forgotten here, never added. The match is exact and case-sensitive, so "Word"
    // and "word" count as different.
    for (const QString &word : FChecker.LearntWords())
        if (!kept.contains(word))
            FChecker.Forget(word);
    // By this point the dictionary and flags are already set in the checker, even if saving the
    // configuration fails.
    if (!FChecker.SaveConfig())
        TMsgBoxUtils::ShowWarning(TkwRSStore::Sole()->SpellOptionsNotSaved(), this);
}
