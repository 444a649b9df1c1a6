/*
 * Builds a modeless find-and-replace window bound to one text editor, and searches that editor's
 * document. FindNext starts at the end of the current selection, and each match is left selected,
 * so every found match becomes the starting point of the next search. ReplaceOne uses that
 * selection to decide what to replace. ReplaceAll repeats the search from the start of the
 * document inside one undo block. ShowFor switches the replace controls on or off and seeds the
 * search text each time it shows the window.
 */
#include "ui/richedit/KwRichViewFindDialog.h"

#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/Format.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

TkwRichViewFindDialog::TkwRichViewFindDialog(QTextEdit *AEditor, QWidget *AOwner)
    : TkwBaseForm(AOwner)
    , FEditor(AEditor)
{
    setObjectName(QStringLiteral("kwRichViewFindDialog"));
    setModal(false);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtReplace = new QLineEdit(this);
    edtReplace->setObjectName(QStringLiteral("edtReplace"));
    cbMatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    cbWholeWord = new QCheckBox(QStringLiteral("&Whole word only"), this);
    cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    btnFindNext = new QPushButton(QStringLiteral("&Find Next"), this);
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    btnFindNext->setDefault(true);
    btnReplace = new QPushButton(QStringLiteral("&Replace"), this);
    btnReplace->setObjectName(QStringLiteral("btnReplace"));
    btnReplaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    btnReplaceAll->setObjectName(QStringLiteral("btnReplaceAll"));
    auto *btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto *form = new QFormLayout;
    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setObjectName(QStringLiteral("lblFind"));
    findLabel->setBuddy(edtFind);
    form->addRow(findLabel, edtFind);
    FReplaceRow = new QLabel(QStringLiteral("Re&place with:"), this);
    FReplaceRow->setObjectName(QStringLiteral("lblReplace"));
    // The label is kept as a plain widget so ShowFor can toggle it with the other replace widgets.
    // It is cast back here only to set its buddy.
    static_cast<QLabel *>(FReplaceRow)->setBuddy(edtReplace);
    form->addRow(FReplaceRow, edtReplace);
    form->addRow(cbMatchCase);
    form->addRow(cbWholeWord);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btnFindNext, btnReplace, btnReplaceAll, btnClose})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    // The width is fixed at 420 and the height comes from the layout's hint.
    resize(420, sizeHint().height());

    connect(btnFindNext, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(btnReplace, &QPushButton::clicked, this, [this] { ReplaceOne(); });
    connect(btnReplaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

void TkwRichViewFindDialog::ShowFor(bool AReplace)
{
    setWindowTitle(AReplace ? TkwRSStore::Sole()->ReplaceDialogCaption() : TkwRSStore::Sole()->FindDialogCaption());
    for (QWidget *w : {FReplaceRow, static_cast<QWidget *>(edtReplace), static_cast<QWidget *>(btnReplace),
                       static_cast<QWidget *>(btnReplaceAll)})
        w->setVisible(AReplace);
    const QString selected = FEditor->textCursor().selectedText();
    // A selection spanning paragraphs is not copied into the single-line box. An empty selection
    // keeps the last search text.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        edtFind->setText(selected);
    show();
    raise();
    activateWindow();
    edtFind->setFocus();
    edtFind->selectAll();
}

bool TkwRichViewFindDialog::FindFrom(int APosition)
{
    QTextDocument::FindFlags flags;
    if (cbMatchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (cbWholeWord->isChecked())
        flags |= QTextDocument::FindWholeWords;
    // A null cursor means no match. The search runs forward only and never wraps, so after the
    // last match FindNext reports "not found".
    const QTextCursor found = FEditor->document()->find(edtFind->text(), APosition, flags);
    if (found.isNull())
        return false;
    FEditor->setTextCursor(found);
    return true;
}

bool TkwRichViewFindDialog::FindNext()
{
    if (edtFind->text().isEmpty())
        return false;
    // Starting at the selection's end skips the match already selected. With no selection it
    // starts at the caret.
    if (FindFrom(FEditor->textCursor().selectionEnd()))
        return true;
    TMsgBoxUtils::ShowInfo(Format(TkwRSStore::Sole()->FindTextNotFoundFmt(), {edtFind->text()}), this);
    return false;
}

bool TkwRichViewFindDialog::ReplaceOne()
{
    QTextCursor cursor = FEditor->textCursor();
    const Qt::CaseSensitivity cs = cbMatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Replaces only when the selection equals the search text under the same case rule; whole-word
    // matching is not rechecked. With nothing selected, the first press only finds a match and the
    // second press replaces it and finds the next.
    if (cursor.hasSelection() && cursor.selectedText().compare(edtFind->text(), cs) == 0 && !FEditor->isReadOnly())
        cursor.insertText(edtReplace->text());
    return FindNext();
}

int TkwRichViewFindDialog::ReplaceAll()
{
    if (edtFind->text().isEmpty() || FEditor->isReadOnly())
        return 0;
    int count = 0;
    QTextCursor edit(FEditor->document());
    edit.beginEditBlock();
    int position = 0;
    // FindFrom selects each match in the editor, and the search resumes after the inserted text.
    // Replacing "a" with "aa" therefore moves past both letters instead of looping. All insertions
    // join the edit block of the separate cursor, giving one undo step, and no message is shown
    // when nothing matches.
    while (FindFrom(position)) {
        QTextCursor found = FEditor->textCursor();
        found.insertText(edtReplace->text());
        position = found.position();
        ++count;
    }
    edit.endEditBlock();
    return count;
}
