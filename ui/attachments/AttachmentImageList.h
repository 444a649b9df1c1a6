#pragma once

#include "platform/graphics/ImageList.h"

#include <QtCore/QHash>

// The file-type pictures of an attachment list, one per extension and link
// flag: the desktop's icon for the type (the MIME database and the icon
// theme), with a link arrow painted on for file links. Pictures are made
// once and reused by later files of the same kind.
class TAttachmentImageList : public TImageList
{
    Q_OBJECT

public:
    enum TImageKind : int { ikLarge, ikSmall };

    explicit TAttachmentImageList(TImageKind AKind, QObject *AOwner = nullptr);

    TImageKind ImageKind() const { return FImageKind; }
    // The index of the picture of AFile's type (the file need not exist);
    // -1 when the desktop has no icon for it, which is not remembered.
    int GetImageIndex(const QString &AFile, bool AIsLink);

    // The type's icon at ASize, with the link arrow for links; null when the
    // icon theme has none.
    static QPixmap TypePixmap(const QString &AFile, bool AIsLink, int ASize);

private:
    TImageKind FImageKind;
    // Extension (lower case) + link flag -> index.
    QHash<QString, int> FExtList;
};
