/*
 * Turns a QComboBox's edits into one editValueChanged signal for each settled value. Typing only
 * raises a flag; Enter, losing focus or picking an item from the list turns it into the signal.
 * SetValueText clears the flag, so text the program sets never signals.
 */
#include "ui/combos/KwValueComboBox.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QLineEdit>

TkwValueComboBox::TkwValueComboBox(QWidget *AParent, bool AEditable)
    : QComboBox(AParent)
{
    setEditable(AEditable);
    if (AEditable) {
        // NoInsert keeps a typed text that is entered with Enter from being added as a new list
        // item.
        setInsertPolicy(QComboBox::NoInsert);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { FUserTyped = true; });
        connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { Settle(); });
    }
    connect(this, &QComboBox::textActivated, this, [this] {
        FUserTyped = false;
        Q_EMIT editValueChanged();
    });
}

void TkwValueComboBox::SetMask(const QString &ARegularExpression)
{
    if (ARegularExpression.isEmpty())
        setValidator(nullptr);
    else
        setValidator(new QRegularExpressionValidator(QRegularExpression(ARegularExpression), this));
}

void TkwValueComboBox::SetValueText(const QString &AText)
{
    FUserTyped = false;
    FShownText = AText;
    if (isEditable()) {
        const int index = findText(AText);
        // A different matching item is made current only when it is not current already;
        // setEditText then writes the exact text in either case.
        if (index >= 0 && index != currentIndex())
            setCurrentIndex(index);
        setEditText(AText);
    } else {
        // findText gives -1 for an unknown text, and index -1 leaves no item current.
        setCurrentIndex(findText(AText));
    }
}

void TkwValueComboBox::focusOutEvent(QFocusEvent *AEvent)
{
    QComboBox::focusOutEvent(AEvent);
    // Leaving the field settles a pending typed text, just as Enter does.
    Settle();
}

void TkwValueComboBox::Settle()
{
    if (!FUserTyped)
        return;
    FUserTyped = false;
    Q_EMIT editValueChanged();
}
