#pragma once

#include "platform/core/Variant.h"
#include "platform/graphics/Color.h"

#include <QtCore/QString>

// A pick list whose items show a colour swatch before their text (the label
// lists of the event and task editors). The window layer implements it on
// its colour image combo; the scheduling model fills it without knowing the
// control.
class IColorItemList
{
public:
    virtual ~IColorItemList() = default;

    // Between BeginUpdate and the matching EndUpdate the control is not
    // repainted.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    virtual void ClearItems() = 0;
    // Appends an item with a swatch of AColor (clDefault and clNone: the
    // window colour); its index.
    virtual int AddColorItem(const QString &ADescription, TColor AColor, const Variant &AValue) = 0;
    virtual int ItemCount() const = 0;
    virtual Variant ItemValue(int AIndex) const = 0;
    virtual void SetItemDescription(int AIndex, const QString &ADescription) = 0;
    // Rows the drop-down shows before it scrolls (at least 1).
    virtual void SetDropDownRows(int ARows) = 0;
};
