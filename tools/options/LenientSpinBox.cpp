/*
 * Reads typed text leniently: validate accepts any string, and valueFromText and Normalize both
 * turn the text into an in-range value through ReadValue.
 */
#include "tools/options/LenientSpinBox.h"

#include <QtWidgets/QLineEdit>

#include <algorithm>

TLenientSpinBox::TLenientSpinBox(QWidget *AParent)
    : QSpinBox(AParent)
{
    connect(this, &QSpinBox::editingFinished, this, &TLenientSpinBox::Normalize);
}

int TLenientSpinBox::ReadValue(const QString &AText, int AMinimum, int AMaximum)
{
    bool isNumber = false;
    // Parsed as 64-bit, so a long number such as 99999999999 is clamped to the maximum; text like
    // "12abc" gives the minimum.
    const qlonglong typed = AText.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return AMinimum;
    // Taking the larger of the two bounds keeps std::clamp valid when the maximum is below the
    // minimum.
    return int(std::clamp<qlonglong>(typed, AMinimum, std::max(AMinimum, AMaximum)));
}

void TLenientSpinBox::Normalize()
{
    const int value = ReadValue(lineEdit()->text(), minimum(), maximum());
    setValue(value);
    lineEdit()->setText(textFromValue(value));
}

QValidator::State TLenientSpinBox::validate(QString &AInput, int &APos) const
{
    Q_UNUSED(AInput);
    Q_UNUSED(APos);
    return QValidator::Acceptable;
}

int TLenientSpinBox::valueFromText(const QString &AText) const
{
    return ReadValue(AText, minimum(), maximum());
}
