/*
 * Each colour asks the skin controller of the process, creating it on first use, for the whole
 * current skin-info set and returns one field of it. Nothing is cached, so the answers follow
 * every skin change. Without a skin, an empty skin is parsed on each call, giving the palette's
 * colours.
 */
#include "ui/theme/KwSkinInfo.h"

#include "ui/theme/KwSkinController.h"

QColor TkwSkinInfo::ContentEvenColor() const
{
    return TkwSkinController::Sole()->CurrentSkinInfo().ContentEvenColor;
}

QColor TkwSkinInfo::ContentOddColor() const
{
    return TkwSkinController::Sole()->CurrentSkinInfo().ContentOddColor;
}

QColor TkwSkinInfo::FormContentColor() const
{
    return TkwSkinController::Sole()->CurrentSkinInfo().FormContentColor;
}

QColor TkwSkinInfo::FormContentTextColor() const
{
    return TkwSkinController::Sole()->CurrentSkinInfo().FormContentTextColor;
}

QColor TkwSkinInfo::FormStatusBarTextColor() const
{
    return TkwSkinController::Sole()->CurrentSkinInfo().FormStatusBarTextColor;
}
