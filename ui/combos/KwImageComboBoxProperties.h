#pragma once

#include "calendar/eventtask/ColorItemList.h"
#include "platform/graphics/Color.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>

class TImageList;
class TkwColorImageList;
class TcxImageComboBox;

// The items of a colour image combo: each item's picture is a swatch drawn
// from a colour. Items come only through AddItem; the swatches stay in the
// image list as long as the properties live, also when the items are
// cleared. The label pick lists of the scheduling model fill it through
// IColorItemList.
class TkwImageComboBoxProperties : public QObject, public IColorItemList
{
    Q_OBJECT

public:
    // ACombo shows the items (not owned; its owner frees it).
    explicit TkwImageComboBoxProperties(TcxImageComboBox *ACombo);
    ~TkwImageComboBoxProperties() override;

    TImageList *Images() const;
    // Appends an item whose picture is AddColorImage (AColor); its index.
    int AddItem(const QString &ADescription, TColor AColor, const QVariant &AValue, int ATag = 0);
    void ClearItems() override;
    // Appends the swatch of AColor (TkwColorImageList::IndexOfColor); the
    // index of the new picture.
    int AddColorImage(TColor AColor);

    // --- IColorItemList -----------------------------------------------------
    // While updating, the combo is not repainted (nested calls count).
    void BeginUpdate() override;
    void EndUpdate() override;
    int AddColorItem(const QString &ADescription, TColor AColor, const Variant &AValue) override;
    int ItemCount() const override;
    Variant ItemValue(int AIndex) const override;
    // Nothing happens outside the items.
    void SetItemDescription(int AIndex, const QString &ADescription) override;
    // The combo's visible drop-down rows.
    void SetDropDownRows(int ARows) override;
    int DropDownRows() const;

private:
    TcxImageComboBox *FCombo;
    TkwColorImageList *FImages;
    int FUpdateCount = 0;
};
