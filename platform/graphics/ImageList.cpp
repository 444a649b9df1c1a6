/*
 * Keeps the slots as a list of icon-and-name pairs and turns them into pixmaps at the list's fixed
 * size. Changed is emitted only when the slots really change: a Replace outside the list and a
 * Clear of an empty list stay silent.
 */
#include "platform/graphics/ImageList.h"

#include <QtGui/QPainter>

TImageList::TImageList(QObject *AOwner, int AWidth, int AHeight)
    : QObject(AOwner)
    , FWidth(AWidth)
    , FHeight(AHeight)
{
}

TImageList::~TImageList() = default;

int TImageList::Add(const QIcon &AIcon, const QString &AName)
{
    FItems.append({AIcon, AName});
    emit Changed();
    // The new slot is last, so its index is Count() - 1.
    return Count() - 1;
}

void TImageList::Replace(int AIndex, const QIcon &AIcon)
{
    if (AIndex < 0 || AIndex >= Count())
        return;
    FItems[AIndex].Icon = AIcon;
    emit Changed();
}

void TImageList::Clear()
{
    if (FItems.isEmpty())
        return;
    FItems.clear();
    emit Changed();
}

QIcon TImageList::Icon(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems.at(AIndex).Icon : QIcon();
}

bool TImageList::HasImage(int AIndex) const
{
    return !Icon(AIndex).isNull();
}

QString TImageList::Name(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems.at(AIndex).Name : QString();
}

int TImageList::IndexOfName(const QString &AName) const
{
    // Unnamed slots hold an empty name, so an empty name is refused rather than matching the first
    // of them. When names repeat, the first slot wins.
    if (AName.isEmpty())
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (FItems.at(i).Name == AName)
            return i;
    return -1;
}

QPixmap TImageList::Pixmap(int AIndex, QIcon::Mode AMode) const
{
    const QIcon icon = Icon(AIndex);
    // An icon may give a smaller pixmap than was asked for; Draw stretches it to the list's size.
    return icon.isNull() ? QPixmap() : icon.pixmap(QSize(FWidth, FHeight), AMode);
}

void TImageList::Draw(QPainter *APainter, int AX, int AY, int AIndex, bool AEnabled) const
{
    const QPixmap pixmap = Pixmap(AIndex, AEnabled ? QIcon::Normal : QIcon::Disabled);
    // A null painter draws nothing.
    if (APainter && !pixmap.isNull())
        APainter->drawPixmap(QRect(AX, AY, FWidth, FHeight), pixmap);
}
