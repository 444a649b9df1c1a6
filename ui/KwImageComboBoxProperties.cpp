/*
 * Fills an image combo box with colour items. For each item it draws a 16×16 swatch into an image
 * list, which it creates and hands to the combo at construction, then adds the item with that
 * image's index. It also forwards item queries and edits to the combo, and nests repaint
 * suppression through an update counter.
 */
#include "ui/KwImageComboBoxProperties.h"

#include "platform/editors/CxImageComboBox.h"
#include "platform/graphics/ImageList.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

// Parented to the combo, so it is destroyed with it; the image list is parented to this object,
// and its 16×16 size matches the swatches drawn in AddColorImage.
TkwImageComboBoxProperties::TkwImageComboBoxProperties(TcxImageComboBox *ACombo)
    : QObject(ACombo)
    , FCombo(ACombo)
    , FImages(new TImageList(this, 16, 16))
{
    FCombo->SetImages(FImages);
}

TkwImageComboBoxProperties::~TkwImageComboBoxProperties() = default;

int TkwImageComboBoxProperties::AddColorImage(TColor AColor)
{
    // Background key: every pixel still holding this colour after drawing is made fully
    // transparent below.
    const TColor olive = 0x008080;
    const QColor transparentKey = TColorText::ToQColor(olive);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(transparentKey);
    {
        QPainter painter(&image);
        // clNone and clDefault have no colour of their own, so they are drawn with the window
        // colour.
        const TColor fill = AColor == TColors::clNone || AColor == TColors::clDefault ? TColors::clWindow : AColor;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        // With no pen the rect covers x and y from 1 to 15, so row 0 and column 0 keep the key and
        // end transparent. A one-pixel black ring lies at 1 and 15, and the next rect's 13×13 fill
        // covers 2 to 14.
        painter.drawRect(1, 1, 15, 15);
        painter.setBrush(TColorText::ToQColor(fill));
        painter.drawRect(2, 2, 13, 13);
    }
    // The painter was closed when its scope ended, so this scan sees the finished drawing; pixels
    // are compared as ARGB values.
    const QRgb key = transparentKey.rgba();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    // Returns the new image's index; every call adds an image, even for a colour already in the
    // list.
    return FImages->Add(QIcon(QPixmap::fromImage(image)));
}

int TkwImageComboBoxProperties::AddItem(const QString &ADescription, TColor AColor, const QVariant &AValue,
                                        int ATag)
{
    // The swatch is added first so that its image index can be given to the combo.
    return FCombo->AddItem(ADescription, AValue, AddColorImage(AColor), ATag);
}

void TkwImageComboBoxProperties::ClearItems()
{
    FCombo->ClearItems();
}

void TkwImageComboBoxProperties::BeginUpdate()
{
    // Only the outermost BeginUpdate stops repainting: after Begin, Begin, End it stays off, and
    // the second End turns it back on.
    if (FUpdateCount++ == 0)
        FCombo->setUpdatesEnabled(false);
}

void TkwImageComboBoxProperties::EndUpdate()
{
    // An End without a matching Begin is ignored, so the counter never goes below zero; the last
    // End also forces a repaint of what changed meanwhile.
    if (FUpdateCount > 0 && --FUpdateCount == 0) {
        FCombo->setUpdatesEnabled(true);
        FCombo->update();
    }
}

int TkwImageComboBoxProperties::AddColorItem(const QString &ADescription, TColor AColor, const Variant &AValue)
{
    // Same as AddItem with its default tag.
    return AddItem(ADescription, AColor, AValue);
}

int TkwImageComboBoxProperties::ItemCount() const
{
    return FCombo->count();
}

Variant TkwImageComboBoxProperties::ItemValue(int AIndex) const
{
    return FCombo->ItemValue(AIndex);
}

void TkwImageComboBoxProperties::SetItemDescription(int AIndex, const QString &ADescription)
{
    // Indexes outside 0 to count-1 are ignored.
    if (AIndex >= 0 && AIndex < FCombo->count())
        FCombo->setItemText(AIndex, ADescription);
}

void TkwImageComboBoxProperties::SetDropDownRows(int ARows)
{
    // At least one row is kept, so 0 or -3 becomes 1.
    FCombo->setMaxVisibleItems(qMax(1, ARows));
}

int TkwImageComboBoxProperties::DropDownRows() const
{
    return FCombo->maxVisibleItems();
}
