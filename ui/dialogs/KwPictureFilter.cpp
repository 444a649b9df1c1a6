/*
 * Builds picture-dialog filters in the program's "|" form from the image format names Qt reports
 * for reading or writing, one lower-case pattern per format.
 */
#include "ui/dialogs/KwPictureFilter.h"

#include "foundation/strings/KwRSStore.h"
#include "platform/core/Format.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QStringList>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

namespace {

QString FilterOf(const QByteArrayList &AFormats)
{
    QStringList patterns;
    QStringList entries;
    for (const QByteArray &format : AFormats) {
        const QString extension = QString::fromLatin1(format).toLower();
        const QString pattern = QStringLiteral("*.") + extension;
        // Format names that differ only in letter case, such as "jpg" and "JPG", give one entry.
        if (patterns.contains(pattern))
            continue;
        patterns.append(pattern);
        entries.append(extension.toUpper() + QStringLiteral(" (") + pattern + QStringLiteral(")|") + pattern);
    }
    const QString all = patterns.join(QLatin1Char(';'));
    // The all-pictures entry goes first; its text is the string store's format filled with the
    // ";"-joined patterns, e.g. "*.png;*.jpg".
    entries.prepend(Format(TkwRSStore::Sole()->AllPictureFormatsFilterFmt(), {all}));
    return entries.join(QLatin1Char('|'));
}

} // namespace

QString TkwPictureFilter::ReadableFilter()
{
    return FilterOf(QImageReader::supportedImageFormats());
}

QString TkwPictureFilter::WritableFilter()
{
    return FilterOf(QImageWriter::supportedImageFormats());
}
