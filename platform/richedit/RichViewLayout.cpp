/*
 * Keeps a page layout on a QTextDocument in two places. The whole layout is stored as compact JSON
 * text in a dynamic property of the document object, and the background colour is stored again as
 * the root frame's background. Of reads the text and takes the colour from the frame, while
 * ApplyTo writes both. ToText and FromText convert between the fields and the JSON, and values
 * that are missing or unreadable fall back to the defaults.
 */
#include "platform/richedit/RichViewLayout.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFrame>

namespace {

// The layout rides on the document object: Qt writes any change of the
// root frame's format but its background into its HTML as an extra table.
const char LayoutDocumentProperty[] = "qabRichViewLayout";

// A null image gives an empty byte array; any other image is encoded as PNG.
QByteArray LayoutImageBytes(const QImage &AImage)
{
    QByteArray bytes;
    if (AImage.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TRichViewLayout TRichViewLayout::Of(const QTextDocument &ADocument)
{
    TRichViewLayout layout = FromText(ADocument.property(LayoutDocumentProperty).toString());
    const QTextFrameFormat format = ADocument.rootFrame()->frameFormat();
    // The colour comes from the root frame, not from the stored text, so a background set directly
    // on the frame is what Of reports. A frame with no brush, or with NoBrush, gives an invalid
    // colour.
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        layout.BackgroundColor = format.background().color();
    else
        layout.BackgroundColor = QColor();
    return layout;
}

void TRichViewLayout::ApplyTo(QTextDocument &ADocument) const
{
    ADocument.setProperty(LayoutDocumentProperty, ToText());
    // The colour sits on the root frame, where the editor paints it.
    QTextFrameFormat format = ADocument.rootFrame()->frameFormat();
    // An invalid colour clears the frame's background so no earlier colour remains.
    if (BackgroundColor.isValid())
        format.setBackground(BackgroundColor);
    else
        format.clearBackground();
    ADocument.rootFrame()->setFrameFormat(format);
}

QString TRichViewLayout::ToText() const
{
    QJsonObject object;
    // HexArgb keeps the alpha channel, giving a form such as "#ff336699".
    if (BackgroundColor.isValid())
        object.insert(QStringLiteral("color"), BackgroundColor.name(QColor::HexArgb));
    object.insert(QStringLiteral("style"), BackgroundStyle);
    if (!BackgroundImage.isNull())
        object.insert(QStringLiteral("picture"), QString::fromLatin1(LayoutImageBytes(BackgroundImage).toBase64()));
    // All four margins go into one comma-separated string in the order left, top, right, bottom;
    // the defaults give "5,5,5,5".
    object.insert(QStringLiteral("margins"), QStringLiteral("%1,%2,%3,%4")
                                                 .arg(LeftMargin).arg(TopMargin).arg(RightMargin).arg(BottomMargin));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TRichViewLayout TRichViewLayout::FromText(const QString &AText)
{
    TRichViewLayout layout;
    const QJsonObject object = QJsonDocument::fromJson(AText.toUtf8()).object();
    // Text that does not parse as a JSON object, including empty text, gives the defaults.
    if (object.isEmpty())
        return layout;
    const QColor color(object.value(QStringLiteral("color")).toString());
    if (color.isValid())
        layout.BackgroundColor = color;
    // The style is clamped to the enum's range 0 to 8, and a missing style reads as 0.
    layout.BackgroundStyle = qBound(0, object.value(QStringLiteral("style")).toInt(), 8);
    const QString picture = object.value(QStringLiteral("picture")).toString();
    if (!picture.isEmpty())
        layout.BackgroundImage = QImage::fromData(QByteArray::fromBase64(picture.toLatin1()));
    const QStringList margins = object.value(QStringLiteral("margins")).toString().split(QLatin1Char(','));
    // Exactly four parts are required: "10,20,30" keeps every default margin. Negative values
    // become 0, and a part that is not a number also becomes 0.
    if (margins.size() == 4) {
        layout.LeftMargin = qMax(0, margins.at(0).toInt());
        layout.TopMargin = qMax(0, margins.at(1).toInt());
        layout.RightMargin = qMax(0, margins.at(2).toInt());
        layout.BottomMargin = qMax(0, margins.at(3).toInt());
    }
    return layout;
}

bool TRichViewLayout::operator==(const TRichViewLayout &AOther) const
{
    return BackgroundColor == AOther.BackgroundColor && BackgroundStyle == AOther.BackgroundStyle
           && BackgroundImage == AOther.BackgroundImage && LeftMargin == AOther.LeftMargin
           && TopMargin == AOther.TopMargin && RightMargin == AOther.RightMargin
           && BottomMargin == AOther.BottomMargin;
}
