#pragma once

#include "platform/grid/EditProperties.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include "platform/graphics/ImageList.h"


// One choice of an image combo box: the text it shows, the value it stands
// for and the index of its picture in the images (-1 for none).
struct TcxImageComboBoxItem
{
    QString Description;
    Variant Value;
    int ImageIndex = -1;
};

// A value shown as the picture and, when ShowDescriptions is on, the text of
// the item that has this value (priorities, kinds). A value without item
// shows nothing.
class TcxImageComboBoxProperties : public TcxEditProperties
{
    Q_OBJECT
    Q_PROPERTY(bool ShowDescriptions READ ShowDescriptions WRITE SetShowDescriptions)

public:
    TcxImageComboBoxProperties() = default;

    std::unique_ptr<TcxEditProperties> Clone() const override;
    QString DisplayText(const Variant &AValue) const override;
    QIcon DisplayIcon(const Variant &AValue) const override;

    const QList<TcxImageComboBoxItem> &Items() const { return FItems; }
    void SetItems(const QList<TcxImageComboBoxItem> &AItems) { FItems = AItems; }
    // The first item of the value (numbers compare by value), -1 when none.
    int IndexOfValue(const Variant &AValue) const;

    bool ShowDescriptions() const { return FShowDescriptions; }
    void SetShowDescriptions(bool AValue) { FShowDescriptions = AValue; }
    // The pictures of the items; not owned.
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *AValue) { FImages = AValue; }
    // The picture of a value that has no item (-1: none).
    int DefaultImageIndex() const { return FDefaultImageIndex; }
    void SetDefaultImageIndex(int AValue) { FDefaultImageIndex = AValue; }

protected:
    void AssignTo(TcxEditProperties &ATarget) const override;

private:
    QList<TcxImageComboBoxItem> FItems;
    bool FShowDescriptions = true;
    QPointer<TImageList> FImages;
    int FDefaultImageIndex = -1;
};
