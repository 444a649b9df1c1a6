/*
 * Sets a combo box's text and appends the text as a new last item when no item matches, so used
 * texts gather in the list.
 */
#include "foundation/CxUtils.h"

#include <QtWidgets/QComboBox>

void TcxUtils::SetTextForMRUEdit(QComboBox *AEdit, const QString &AText)
{
    if (!AEdit)
        return;
    int index = AText.isEmpty() ? -1 : AEdit->findText(AText, Qt::MatchFixedString);
    if (index < 0 && !AText.isEmpty()) {
        AEdit->addItem(AText);
        index = AEdit->count() - 1;
    }
    // An editable box shows the text in its edit field; a fixed one selects the item, or none (-1)
    // for an empty text.
    if (AEdit->isEditable())
        AEdit->setEditText(AText);
    else
        AEdit->setCurrentIndex(index);
}
