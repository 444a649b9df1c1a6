/*
 * Maps document image names to pictures. Emoticons are named "face:" plus an index and drawn by a
 * provider function that the program registers. User pictures are embedded as base64 data URLs,
 * and any other name is looked up among the document's resources. StorablePicture chooses the
 * bytes to embed, DataUrl and DecodeDataUrl convert between bytes and names, and Image,
 * ResolveFaces and PictureNames use FaceIndex to tell the kinds apart. The provider is one shared
 * function object, so replacing it changes every face looked up afterwards.
 */
#include "platform/richedit/RichViewImages.h"

#include "platform/richedit/RichTextResources.h"

#include <QtCore/QBuffer>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtGui/QImageReader>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>

namespace {

TRichViewImages::TFaceProvider &RichViewFaceProvider()
{
    // A function-local static, created on first use and shared by every caller.
    static TRichViewImages::TFaceProvider provider;
    return provider;
}

const QLatin1String FacePrefix("face:");

} // namespace

void TRichViewImages::SetFaceProvider(TFaceProvider AProvider)
{
    RichViewFaceProvider() = std::move(AProvider);
}

QImage TRichViewImages::FaceImage(int AIndex)
{
    const TFaceProvider &provider = RichViewFaceProvider();
    // An empty provider gives a null image instead of being called.
    return provider ? provider(AIndex) : QImage();
}

QImage TRichViewImages::FacePicture(int AIndex)
{
    QImage image = FaceImage(AIndex);
    if (image.isNull()) {
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    return image;
}

QString TRichViewImages::FaceName(int AIndex)
{
    return FacePrefix + QString::number(AIndex);
}

int TRichViewImages::FaceIndex(const QString &AName)
{
    if (!AName.startsWith(FacePrefix))
        return -1;
    bool ok = false;
    // "face:12" gives 12, while "face:", "face:x" and "face:-3" all give -1, as does any name
    // without the prefix.
    const int index = AName.mid(FacePrefix.size()).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

QString TRichViewImages::DataUrl(const QByteArray &ABytes, const QByteArray &AMimeType)
{
    return QStringLiteral("data:") + QString::fromLatin1(AMimeType) + QStringLiteral(";base64,")
           + QString::fromLatin1(ABytes.toBase64());
}

bool TRichViewImages::DecodeDataUrl(const QString &AUrl, QByteArray &ABytes, QByteArray &AMimeType)
{
    if (!AUrl.startsWith(QLatin1String("data:")))
        return false;
    const qsizetype comma = AUrl.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    // The head is the part between "data:" and the first comma. "data:image/png;base64,..." gives
    // the head "image/png;base64" and the type "image/png"; any head without ";base64" is refused.
    const QString head = AUrl.mid(5, comma - 5);
    if (!head.endsWith(QLatin1String(";base64")))
        return false;
    AMimeType = head.left(head.size() - 7).toLatin1();
    // Strict decoding: a character outside base64 fails the whole URL instead of being skipped.
    const auto result = QByteArray::fromBase64Encoding(AUrl.mid(comma + 1).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    ABytes = *result;
    return true;
}

bool TRichViewImages::StorablePicture(const QByteArray &AData, QByteArray &ABytes, QByteArray &AMimeType)
{
    QBuffer buffer;
    buffer.setData(AData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is taken from the reader in lower case. PNG and JPEG keep their bytes exactly,
    // and any other readable format is re-encoded below as PNG.
    const QByteArray format = reader.format().toLower();
    QImage image = reader.read();
    if (image.isNull())
        return false;
    if (format == "png" || format == "jpeg" || format == "jpg") {
        ABytes = AData;
        AMimeType = format == "png" ? QByteArray("image/png") : QByteArray("image/jpeg");
        return true;
    }
    QBuffer out(&ABytes);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG"))
        return false;
    AMimeType = "image/png";
    return true;
}

QImage TRichViewImages::Image(const QTextDocument &ADocument, const QString &AName)
{
    // Faces are checked first and data URLs second, so neither kind reaches the resource lookup.
    const int face = FaceIndex(AName);
    if (face >= 0)
        return FaceImage(face);
    QByteArray bytes;
    QByteArray mime;
    if (DecodeDataUrl(AName, bytes, mime))
        return QImage::fromData(bytes);
    // The document's resource is looked up while a TRichTextResourceScope for the document is
    // alive.
    const TRichTextResourceScope resources(ADocument);
    const QVariant resource = ADocument.resource(QTextDocument::ImageResource, QUrl(AName));
    // A resource may be an image or raw encoded bytes; anything else gives a null image.
    if (resource.canConvert<QImage>())
        return resource.value<QImage>();
    if (resource.canConvert<QByteArray>())
        return QImage::fromData(resource.toByteArray());
    return QImage();
}

void TRichViewImages::ResolveFaces(QTextDocument &ADocument)
{
    // Each name comes once, so a face used many times is registered once. FacePicture gives faces
    // without a picture a transparent square so they can still be laid out.
    for (const QString &name : PictureNames(ADocument)) {
        const int face = FaceIndex(name);
        if (face >= 0)
            ADocument.addResource(QTextDocument::ImageResource, QUrl(name), FacePicture(face));
    }
}

QStringList TRichViewImages::PictureNames(const QTextDocument &ADocument)
{
    QStringList names;
    // The set makes the duplicate check quick, and the list keeps the order of first use.
    QSet<QString> seen;
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (!seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
        }
    }
    return names;
}
