/*
 * A non-editable combo box in which each item holds a value in Qt::UserRole, an image index and a
 * tag in two further roles, and an icon taken from a shared image list. When the list signals
 * Changed, the icons are rebuilt from the stored indexes. Changes made through AddItem, ClearItems
 * and SetValue run with FSetting set, and EditValueChanged is tied to the user-driven activated
 * signal. When the combo is read-only or OnEditing refuses, the popup, keys and wheel are blocked.
 */
#include "platform/editors/CxImageComboBox.h"

#include "platform/graphics/ImageList.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>

namespace {
// Qt::UserRole itself holds the item's value, as addItem stores it there.
constexpr int CxImageIndexRole = Qt::UserRole + 1;
constexpr int CxTagRole = Qt::UserRole + 2;
} // namespace

TcxImageComboBox::TcxImageComboBox(QWidget *AParent)
    : QComboBox(AParent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(this, &QComboBox::activated, this, [this] {
        if (!FSetting)
            Q_EMIT EditValueChanged();
    });
}

void TcxImageComboBox::SetImages(TImageList *AImages)
{
    // Drops every connection from the old list, so its Changed no longer refreshes this combo.
    if (FImages)
        disconnect(FImages, nullptr, this, nullptr);
    FImages = AImages;
    if (FImages) {
        // Icons are shown at the list's own picture size.
        setIconSize(QSize(FImages->Width(), FImages->Height()));
        connect(FImages, &TImageList::Changed, this, &TcxImageComboBox::RefreshIcons);
    }
    // With no list, every item's icon is cleared.
    RefreshIcons();
}

void TcxImageComboBox::RefreshIcons()
{
    for (int i = 0; i < count(); ++i)
        setItemIcon(i, FImages ? FImages->Icon(ItemImageIndex(i)) : QIcon());
}

int TcxImageComboBox::AddItem(const QString &ADescription, const QVariant &AValue, int AImageIndex, int ATag)
{
    FSetting = true;
    // addItem into an empty combo would make the first item current, so the earlier selection
    // (possibly -1) is restored.
    const int selected = currentIndex();
    addItem(FImages ? FImages->Icon(AImageIndex) : QIcon(), ADescription, AValue);
    const int index = count() - 1;
    setItemData(index, AImageIndex, CxImageIndexRole);
    setItemData(index, ATag, CxTagRole);
    // A new item never becomes the value by itself.
    setCurrentIndex(selected);
    FSetting = false;
    return index;
}

void TcxImageComboBox::ClearItems()
{
    FSetting = true;
    clear();
    FSetting = false;
}

QVariant TcxImageComboBox::ItemValue(int AIndex) const
{
    return itemData(AIndex);
}

int TcxImageComboBox::ItemImageIndex(int AIndex) const
{
    const QVariant value = itemData(AIndex, CxImageIndexRole);
    // -1 when the item has no image index stored.
    return value.isValid() ? value.toInt() : -1;
}

int TcxImageComboBox::ItemTag(int AIndex) const
{
    return itemData(AIndex, CxTagRole).toInt();
}

QVariant TcxImageComboBox::Value() const
{
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

int TcxImageComboBox::IndexOfValue(const QVariant &AValue) const
{
    // An invalid or null value matches no item, so SetValue with it leaves nothing chosen.
    if (!AValue.isValid() || AValue.isNull())
        return -1;
    for (int i = 0; i < count(); ++i)
        if (itemData(i) == AValue)
            return i;
    return -1;
}

void TcxImageComboBox::SetValue(const QVariant &AValue)
{
    FSetting = true;
    setCurrentIndex(IndexOfValue(AValue));
    FSetting = false;
}

void TcxImageComboBox::showPopup()
{
    if (!FReadOnly && (!OnEditing || OnEditing()))
        QComboBox::showPopup();
}

void TcxImageComboBox::keyPressEvent(QKeyEvent *AEvent)
{
    // Tab and Backtab always pass so focus can still leave; other ignored keys go to the parent
    // widget.
    if (AEvent->key() != Qt::Key_Tab && AEvent->key() != Qt::Key_Backtab
        && (FReadOnly || (OnEditing && !OnEditing()))) {
        AEvent->ignore();
        return;
    }
    QComboBox::keyPressEvent(AEvent);
}

void TcxImageComboBox::wheelEvent(QWheelEvent *AEvent)
{
    if (FReadOnly || (OnEditing && !OnEditing())) {
        AEvent->ignore();
        return;
    }
    QComboBox::wheelEvent(AEvent);
}
