#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/ImageList.h"

// An image list of colour swatches, as the label lists show them.
class TkwColorImageList : public TImageList
{
    Q_OBJECT

public:
    explicit TkwColorImageList(QObject *AOwner = nullptr);
    ~TkwColorImageList() override;

    // Appends a 16 x 16 swatch of AColor and answers its index: a black frame
    // from (1, 1) to (15, 15) filled with the colour (clDefault and clNone as
    // the window colour); the rest, and every olive (0x008080) pixel, is
    // transparent. Every call appends a new swatch.
    int IndexOfColor(TColor AColor);
};
