/*
 * Turns a pick from the list, or the end of editing in its line edit, into one editValueChanged
 * signal, but only when the text differs from the text last posted or set.
 */
#include "calendarui/taskeditor/EditValueComboBox.h"

#include <QtWidgets/QLineEdit>

TEditValueComboBox::TEditValueComboBox(QWidget *AParent) : QComboBox(AParent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this] { Post(); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { Post(); });
}

void TEditValueComboBox::SetEditText(const QString &AText)
{
    // setEditText runs after setCurrentIndex so that AText stays shown even when findText finds no
    // match and returns -1.
    const QSignalBlocker blocker(this);
    setCurrentIndex(findText(AText, Qt::MatchExactly));
    setEditText(AText);
    FPostedText = AText;
}

void TEditValueComboBox::Post()
{
    const QString text = currentText();
    if (text == FPostedText)
        return;
    FPostedText = text;
    Q_EMIT editValueChanged();
}
