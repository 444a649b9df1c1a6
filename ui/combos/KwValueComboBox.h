#pragma once

#include <QtWidgets/QComboBox>

// A combo whose edit value is what the user settles on: an item chosen from
// the list, or (editable) a typed text once the user presses Enter or leaves
// the field. editValueChanged() tells each settled change of the user, not
// the keystrokes in between nor the program's own changes, so an editor can
// read the value as the user means it (a half-typed time is not a time). An
// optional mask, a regular expression the whole text must match, refuses
// other input while typing.
class TkwValueComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TkwValueComboBox(QWidget *AParent = nullptr, bool AEditable = true);

    // An empty mask accepts any text.
    void SetMask(const QString &ARegularExpression);
    // Shows the text without telling (the edit text of an editable combo,
    // else the item of that text, none when no item has it).
    void SetValueText(const QString &AText);
    // The user typed a text other than the one shown last, not settled yet
    // (a text typed back to the one shown is none).
    bool TextTyped() const { return FUserTyped && currentText() != FShownText; }
    // The index of the first item whose data equals AValue, -1 when none.
    int IndexOfData(const QVariant &AValue) const { return findData(AValue); }

Q_SIGNALS:
    void editValueChanged();

protected:
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    void Settle();

    bool FUserTyped = false;
    // The text SetValueText showed last.
    QString FShownText;
};
