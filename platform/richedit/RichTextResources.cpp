#include "platform/richedit/RichTextResources.h"

#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/richedit/RichViewImages.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>

#include <memory>

namespace {

// Names Qt resolves without opening a file: pictures embedded as data URLs
// and Qt's own resources (":/" names, "qrc:" URLs).
bool LeftToQt(const QUrl &AName)
{
    const QString scheme = AName.scheme().toLower();
    return scheme == QLatin1String("data") || scheme == QLatin1String("qrc")
           || (scheme.isEmpty() && AName.path().startsWith(QLatin1String(":/")));
}

// The local file a name gives as Qt reads it: a file URL, or a name without
// a scheme (a relative one from the working folder). Empty for other names.
QString LocalFileOf(const QUrl &AName)
{
    QUrl url = AName;
    if (url.scheme().isEmpty())
        url.setScheme(QStringLiteral("file"));
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The file opened for reading when it is a regular file within the bound.
std::unique_ptr<TFileStream> OpenLocalFile(const QString &AFileName)
{
    if (AFileName.isEmpty())
        return nullptr;
    try {
        auto stream = std::make_unique<TFileStream>(AFileName, fmOpenRead | fmShareDenyNone);
        if (stream->Size() > TRichTextResources::MaxFileSize)
            return nullptr;
        return stream;
    } catch (const Exception &) {
        return nullptr;
    }
}

} // namespace

QVariant TRichTextResources::Load(int AType, const QUrl &AName)
{
    if (LeftToQt(AName))
        return QVariant();
    const bool picture = AType == QTextDocument::ImageResource;
    const int face = TRichViewImages::FaceIndex(AName.toString());
    if (face >= 0)
        return picture ? QVariant(TRichViewImages::FacePicture(face)) : QVariant(QByteArray());
    // Where no file is there, Qt finds none either: a picture shows as
    // missing, a background as none, as Qt has it.
    const QString file = LocalFileOf(AName);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return QVariant();
    QByteArray bytes;
    if (ReadLocalFile(file, bytes))
        return bytes;
    return picture ? QVariant(MissingPicture()) : QVariant(QByteArray());
}

bool TRichTextResources::ReadLocalFile(const QString &AFileName, QByteArray &ABytes)
{
    const std::unique_ptr<TFileStream> stream = OpenLocalFile(AFileName);
    if (!stream)
        return false;
    try {
        // A file that grows meanwhile is read as far as it was.
        ABytes = stream->ReadBytes(stream->Size());
        return true;
    } catch (const Exception &) {
        return false;
    }
}

QImage TRichTextResources::MissingPicture()
{
    static const QImage picture = [] {
        QImage image(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
        if (!image.isNull())
            return image;
        // Without Qt's widgets' pictures: a framed square.
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::gray);
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
        return image;
    }();
    return picture;
}

void TRichTextResources::ResolveLocalPictures(QTextDocument &ADocument)
{
    for (const QString &name : TRichViewImages::PictureNames(ADocument)) {
        const QUrl url(name);
        if (LeftToQt(url) || TRichViewImages::FaceIndex(name) >= 0)
            continue;
        const QString file = LocalFileOf(url);
        if (file.isEmpty() || !QFileInfo::exists(file) || OpenLocalFile(file))
            continue;
        // Where the document looks for it.
        ADocument.addResource(QTextDocument::ImageResource, ADocument.baseUrl().resolved(url), MissingPicture());
    }
}

QVariant TRichTextResources::loadResource(int AType, const QUrl &AName)
{
    return Load(AType, AName);
}

TRichTextResourceScope::TRichTextResourceScope(const QTextDocument &ADocument)
{
    if (ADocument.parent())
        return;
    FDocument = const_cast<QTextDocument *>(&ADocument);
    FResources = std::make_unique<TRichTextResources>();
    FResources->moveToThread(FDocument->thread());
    FDocument->setParent(FResources.get());
}

TRichTextResourceScope::~TRichTextResourceScope()
{
    if (FDocument)
        FDocument->setParent(nullptr);
}
