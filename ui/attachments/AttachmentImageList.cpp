/*
 * Builds and caches file-type pictures for an attachment list. GetImageIndex turns a file name
 * into a key made of the lower-case extension and the link flag, and returns the cached index for
 * a known key. For a new key, TypePixmap draws the theme icon that AttachmentTypeIcon finds,
 * paints PaintAttachmentLinkArrow on top for links, and the picture is added under that key.
 */
#include "ui/attachments/AttachmentImageList.h"

#include "foundation/attachments/KwAttachmentUtils.h"
#include "ui/theme/KwIconTheme.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

QIcon AttachmentTypeIcon(const QString &AFile)
{
    static const QMimeDatabase database;
    // Matched by extension only, so the file need not exist; the specific icon name is tried
    // first, then the generic one, then the theme's unknown icon.
    const QMimeType type = database.mimeTypeForFile(TkwAttachmentUtils::ExtractBareFileName(AFile),
                                                    QMimeDatabase::MatchExtension);
    for (const QString &name : {type.iconName(), type.genericIconName(), QStringLiteral("unknown")}) {
        if (name.isEmpty())
            continue;
        const QIcon icon = TkwIconTheme::Icon(name);
        if (!icon.isNull())
            return icon;
    }
    return QIcon();
}

// The shortcut arrow in the lower left corner: a white box with a bent
// arrow, as file managers mark links.
void PaintAttachmentLinkArrow(QPainter &APainter, int ASize)
{
    // At 32 pixels the box is 14 wide, so m is 3.5 and the box spans 0.5 to 14.5 across and 17.5
    // to 31.5 down; smaller sizes get a box of 9.
    const qreal box = ASize >= 32 ? 14.0 : 9.0;
    const QRectF rect(0.5, ASize - box - 0.5, box, box);
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(QPen(Qt::black, 1));
    APainter.setBrush(Qt::white);
    APainter.drawRect(rect);
    QPainterPath arrow;
    const qreal m = box * 0.25;
    arrow.moveTo(rect.left() + m, rect.bottom() - m);
    arrow.quadTo(rect.left() + m, rect.top() + m * 1.5, rect.right() - m * 1.4, rect.top() + m * 1.5);
    APainter.setBrush(Qt::NoBrush);
    APainter.setPen(QPen(QColor(0, 0, 160), ASize >= 32 ? 2.0 : 1.4));
    APainter.drawPath(arrow);
    QPolygonF head;
    head << QPointF(rect.right() - m * 0.6, rect.top() + m * 1.5) << QPointF(rect.right() - m * 1.6, rect.top() + m * 0.5)
         << QPointF(rect.right() - m * 1.6, rect.top() + m * 2.5);
    APainter.setBrush(QColor(0, 0, 160));
    APainter.setPen(Qt::NoPen);
    APainter.drawPolygon(head);
}

} // namespace

TAttachmentImageList::TAttachmentImageList(TImageKind AKind, QObject *AOwner)
    : TImageList(AOwner, AKind == ikLarge ? 32 : 16, AKind == ikLarge ? 32 : 16)
    , FImageKind(AKind)
{
}

QPixmap TAttachmentImageList::TypePixmap(const QString &AFile, bool AIsLink, int ASize)
{
    const QIcon icon = AttachmentTypeIcon(AFile);
    if (icon.isNull())
        return QPixmap();
    QPixmap pixmap(ASize, ASize);
    // Filled with transparency first, so the icon's clear parts stay clear in the list.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    icon.paint(&painter, QRect(0, 0, ASize, ASize));
    if (AIsLink)
        PaintAttachmentLinkArrow(painter, ASize);
    return pixmap;
}

int TAttachmentImageList::GetImageIndex(const QString &AFile, bool AIsLink)
{
    // For example, a link to Report.PDF gives the key pdf|1, and a file without an extension gives
    // |0 or |1.
    const QString key = QFileInfo(TkwAttachmentUtils::ExtractBareFileName(AFile)).suffix().toLower()
                        + (AIsLink ? QStringLiteral("|1") : QStringLiteral("|0"));
    const auto found = FExtList.constFind(key);
    if (found != FExtList.constEnd())
        return found.value();
    const QPixmap pixmap = TypePixmap(AFile, AIsLink, Width());
    // A failure is not stored, so the lookup is tried again on the next call for that key.
    if (pixmap.isNull())
        return -1;
    const int index = Add(QIcon(pixmap), key);
    FExtList.insert(key, index);
    return index;
}
