#pragma once

#include <QtWidgets/QSpinBox>

// A spin box that takes whatever is typed: the text is read as a whole
// number (the minimum when it is none), kept within the range and written
// back when the editing ends. No error is shown.
class TLenientSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit TLenientSpinBox(QWidget *AParent = nullptr);

    // The value read from the text as it stands.
    static int ReadValue(const QString &AText, int AMinimum, int AMaximum);
    // Reads the typed text and shows the value it gave.
    void Normalize();

protected:
    QValidator::State validate(QString &AInput, int &APos) const override;
    int valueFromText(const QString &AText) const override;
};
