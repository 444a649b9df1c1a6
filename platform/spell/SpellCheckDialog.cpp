/*
 * Builds the spelling dialog and wires it so each action button ends the modal dialog with its
 * TAnswer code as the result. SetWord fills the label, the suggestion list and the replacement
 * before the dialog runs, and ChangeTo reads the replacement after it returns. Making a suggestion
 * current copies it into the edit line, and double-clicking one answers Change.
 */
#include "platform/spell/SpellCheckDialog.h"

#include "platform/core/Format.h"
#include "platform/core/PlatformTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TSpellCheckDialog::TSpellCheckDialog(QWidget *AParent)
    : QDialog(AParent)
{
    setObjectName(QStringLiteral("SpellCheckDialog"));
    setWindowTitle(TPlatformTexts::SpellCheckCaption());
    lblNotFound = new QLabel(this);
    lblNotFound->setObjectName(QStringLiteral("lblNotFound"));
    edtChangeTo = new QLineEdit(this);
    edtChangeTo->setObjectName(QStringLiteral("edtChangeTo"));
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    auto *changeLabel = new QLabel(TPlatformTexts::SpellCheckChangeTo(), this);
    // Buddies let a shortcut in a label's text move focus to its field.
    changeLabel->setBuddy(edtChangeTo);
    auto *suggestLabel = new QLabel(TPlatformTexts::SpellCheckSuggestions(), this);
    suggestLabel->setBuddy(lstSuggestions);

    // Creates a named button whose click calls done with the given code, so exec returns that
    // code. saCancel is 0, the same value as QDialog::Rejected, so closing with Escape also reads
    // as Cancel.
    const auto button = [this](const char *AName, const QString &ACaption, int AAnswer) {
        auto *b = new QPushButton(ACaption, this);
        b->setObjectName(QLatin1String(AName));
        connect(b, &QPushButton::clicked, this, [this, AAnswer] { done(AAnswer); });
        return b;
    };
    btnIgnore = button("btnIgnore", TPlatformTexts::SpellCheckIgnore(), saIgnore);
    btnIgnoreAll = button("btnIgnoreAll", TPlatformTexts::SpellCheckIgnoreAll(), saIgnoreAll);
    btnAdd = button("btnAdd", TPlatformTexts::SpellCheckAdd(), saAdd);
    btnChange = button("btnChange", TPlatformTexts::SpellCheckChange(), saChange);
    btnChangeAll = button("btnChangeAll", TPlatformTexts::SpellCheckChangeAll(), saChangeAll);
    btnCancel = button("btnCancel", TPlatformTexts::SpellCheckCancel(), saCancel);
    // Being the default button, Change is what the Enter key answers.
    btnChange->setDefault(true);

    // Whenever the current suggestion changes, its text replaces the edit line. This is how
    // setCurrentRow in SetWord prefills the replacement.
    connect(lstSuggestions, &QListWidget::currentTextChanged, edtChangeTo, &QLineEdit::setText);
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, [this] { done(saChange); });

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblNotFound, 0, 0, 1, 2);
    layout->addWidget(changeLabel, 1, 0);
    layout->addWidget(edtChangeTo, 2, 0);
    layout->addWidget(suggestLabel, 3, 0);
    // The suggestion list spans rows 4 to 9, and the button column beside it spans rows 1 to 9.
    layout->addWidget(lstSuggestions, 4, 0, 6, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btnIgnore, btnIgnoreAll, btnAdd, btnChange, btnChangeAll, btnCancel})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons, 1, 1, 9, 1);
    resize(420, 300);
}

void TSpellCheckDialog::SetWord(const QString &AWord, const QStringList &ASuggestions)
{
    // The word is HTML-escaped because the label may render its text as rich text; escaping keeps
    // characters such as < and & literal.
    lblNotFound->setText(Format(TPlatformTexts::SpellCheckNotInDictionaryFmt(), {AWord.toHtmlEscaped()}));
    lstSuggestions->clear();
    lstSuggestions->addItems(ASuggestions);
    // With suggestions, the first one becomes current and so fills the edit line. Without any, the
    // edit line holds the word itself, so an unedited Change leaves the text as it was.
    if (!ASuggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    else
        edtChangeTo->setText(AWord);
}

QString TSpellCheckDialog::ChangeTo() const
{
    return edtChangeTo->text();
}
