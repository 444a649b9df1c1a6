#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>

#include <functional>

#include "platform/graphics/ImageList.h"

// The image combo box of the editor pack: a fixed list of items, each a
// description with a value, a picture from an image list and a tag. The
// editor's value is the value of the chosen item (an invalid variant when
// none is chosen).
class TcxImageComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TcxImageComboBox(QWidget *AParent = nullptr);

    // The pictures (not owned).
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *AImages);

    // Appends an item; its index.
    int AddItem(const QString &ADescription, const QVariant &AValue, int AImageIndex = -1, int ATag = 0);
    void ClearItems();
    QVariant ItemValue(int AIndex) const;
    int ItemImageIndex(int AIndex) const;
    int ItemTag(int AIndex) const;

    QVariant Value() const;
    // Chooses the item of that value (none for a value no item has); tells
    // nothing.
    void SetValue(const QVariant &AValue);
    int IndexOfValue(const QVariant &AValue) const;

    // A read-only combo shows its value but cannot be changed.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }

    // Asked before the user starts to change the value (the list opens, a
    // key or the wheel would choose another item); false keeps the value
    // and the list closed.
    std::function<bool()> OnEditing;

    void showPopup() override;

Q_SIGNALS:
    // The user chose another item.
    void EditValueChanged();

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;

private:
    void RefreshIcons();

    QPointer<TImageList> FImages;
    bool FReadOnly = false;
    bool FSetting = false;
};
