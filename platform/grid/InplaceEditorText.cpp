#include "platform/grid/InplaceEditorText.h"

#include <QtCore/QVariant>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <optional>

namespace {

// Kept on the box itself, which goes with it.
constexpr char CFilledText[] = "qabFilledText";

// What the box reads; nothing for a box of another kind.
std::optional<QString> BoxText(const QWidget *ABox)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(ABox))
        return line->text();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(ABox))
        return spin->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(ABox))
        return combo->isEditable() ? combo->currentText() : QString::number(combo->currentIndex());
    return std::nullopt;
}

} // namespace

bool TcxInplaceEditorText::MayFill(const QWidget *ABox)
{
    const QVariant filled = ABox ? ABox->property(CFilledText) : QVariant();
    if (!filled.isValid())
        return true;
    const std::optional<QString> text = BoxText(ABox);
    return !text || *text == filled.toString();
}

void TcxInplaceEditorText::Filled(QWidget *ABox)
{
    if (!ABox)
        return;
    const std::optional<QString> text = BoxText(ABox);
    ABox->setProperty(CFilledText, text ? QVariant(*text) : QVariant());
}
