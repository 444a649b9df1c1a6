#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>

class QTextDocument;
class QTextImageFormat;

// How documents name their pictures. A picture the user inserted travels
// inside the document as a data URL ("data:image/png;base64,..."); an
// emoticon is named by its index in the program's face list ("face:12"), so
// the order of that list is part of the stored form.
class TRichViewImages
{
public:
    TRichViewImages() = delete;

    using TFaceProvider = std::function<QImage(int AIndex)>;

    // The program's face list registers itself here at start-up; without a
    // provider, emoticons show as empty squares.
    static void SetFaceProvider(TFaceProvider AProvider);
    // The face picture of AIndex; a null image when there is none.
    static QImage FaceImage(int AIndex);
    // The picture a document shows for face AIndex: its face picture, or a
    // clear 16 x 16 square where there is none.
    static QImage FacePicture(int AIndex);

    static QString FaceName(int AIndex);
    // The face index of an image name; -1 when it names no face.
    static int FaceIndex(const QString &AName);

    static QString DataUrl(const QByteArray &ABytes, const QByteArray &AMimeType);
    // The bytes and type of a data URL; false for any other name.
    static bool DecodeDataUrl(const QString &AUrl, QByteArray &ABytes, QByteArray &AMimeType);

    // The picture bytes of a file or of encoded image data ready to be kept in
    // a document: PNG and JPEG stay as they are, other formats become PNG.
    // False when the bytes are no picture Qt can read.
    static bool StorablePicture(const QByteArray &AData, QByteArray &ABytes, QByteArray &AMimeType);

    // The picture an image name stands for in the document; null when none.
    // A name of a local file that does not read as a picture (no regular
    // file, too large, no picture) gives the missing picture
    // (TRichTextResources).
    static QImage Image(const QTextDocument &ADocument, const QString &AName);

    // Hands the document the pictures of its emoticons, so that it can lay
    // them out and paint them.
    static void ResolveFaces(QTextDocument &ADocument);

    // The names of the pictures in the document, each once, in order.
    static QStringList PictureNames(const QTextDocument &ADocument);
};
