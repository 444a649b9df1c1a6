/*
 * Copies the five permission flags from another options object, leaving its owner and name as they
 * were.
 */
#include "platform/grid/GridItemOptions.h"

void TcxGridItemOptions::Assign(const TcxGridItemOptions &ASource)
{
    FSorting = ASource.FSorting;
    FEditing = ASource.FEditing;
    FFocusing = ASource.FFocusing;
    FHorzSizing = ASource.FHorzSizing;
    FMoving = ASource.FMoving;
}
