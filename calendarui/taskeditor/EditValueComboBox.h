#pragma once

#include <QtWidgets/QComboBox>

// An editable combo box whose value counts as changed when the user posts
// it: a choice from the list, Enter, or leaving the field after typing.
// Keystrokes in between change nothing, so that a handler which reads the
// value and shows it again never rewrites a half-typed entry. Its
// editValueChanged signal is the one the change-event manager silences
// while code fills the editor.
class TEditValueComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TEditValueComboBox(QWidget *AParent = nullptr);

    // Shows AText as the value without telling anybody.
    void SetEditText(const QString &AText);

Q_SIGNALS:
    void editValueChanged();

private:
    void Post();

    // The text last posted or set; a leave without typing posts nothing.
    QString FPostedText;
};
