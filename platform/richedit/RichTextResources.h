#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QImage>

#include <memory>

class QTextDocument;

// What a rich-text document reads for the pictures and style sheets its text
// names. Qt's own loading (QTextDocument::loadResource, and the picture
// handler's reading of a name it finds no picture for) reads whatever local
// file a name gives: a FIFO named as a picture waits for ever, /dev/zero or a
// huge file uses up memory, and a stored document names what it likes. Here
// a local file is read only when it is a regular file of at most MaxFileSize
// bytes (TFileStream refuses FIFOs, devices, sockets and folders without
// waiting); any other file that is there shows as the missing picture (a
// background too). Names that give no file are left to Qt, which opens
// nothing for them: embedded pictures (data URLs), Qt's own resources (":/",
// "qrc:"), other schemes and files that are not there. Emoticons ("face:N")
// come from the face list.
//
// A document reads through its parent's loadResource: the editor's through
// TRichViewEdit::loadResource, a document without a parent through an
// object of this class while a TRichTextResourceScope lasts.
class TRichTextResources : public QObject
{
    Q_OBJECT

public:
    // 32 MiB: a photograph from a camera takes a few megabytes; a larger
    // file is no picture a comment shows.
    static constexpr qint64 MaxFileSize = qint64(32) * 1024 * 1024;

    // The resource AName stands for: a null variant where Qt opens no file
    // for it; the bytes of a file that reads; for one that does not, the
    // missing picture (never null, so that Qt tries no file of its own) or,
    // for any other resource, no bytes.
    static QVariant Load(int AType, const QUrl &AName);

    // The bytes of a local file that is a regular file of at most
    // MaxFileSize bytes; false for any other.
    static bool ReadLocalFile(const QString &AFileName, QByteArray &ABytes);

    // The picture shown for one that does not read: Qt's own.
    static QImage MissingPicture();

    // Gives every picture the document names by a file that is there but
    // does not read the missing picture, so that laying the document out or
    // painting it later opens none of them, whatever its parent.
    static void ResolveLocalPictures(QTextDocument &ADocument);

    // The name QTextDocument::loadResource looks for on a document's parent.
    Q_INVOKABLE QVariant loadResource(int AType, const QUrl &AName);
};

// While it lasts, a document without a parent reads its resources through
// TRichTextResources, its parent meanwhile. A document with a parent keeps
// reading through that parent (the editor's reads through the editor).
class TRichTextResourceScope
{
public:
    explicit TRichTextResourceScope(const QTextDocument &ADocument);
    ~TRichTextResourceScope();
    TRichTextResourceScope(const TRichTextResourceScope &) = delete;
    TRichTextResourceScope &operator=(const TRichTextResourceScope &) = delete;

private:
    QTextDocument *FDocument = nullptr;
    std::unique_ptr<TRichTextResources> FResources;
};
