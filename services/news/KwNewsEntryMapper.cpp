/*
 * Moves news items between TkwNewsEntry and UTF-8 XML. Load and Save work on item files, and
 * LoadDownloaded checks downloaded bytes before it fills the entry. Save writes a byte-order mark,
 * which NewsItemText strips again on reading.
 */
#include "services/news/KwNewsEntryMapper.h"

#include "foundation/xml/XmlSerializer.h"
#include "platform/core/SafeSave.h"
#include "services/news/KwNewsEntry.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

namespace {

// The text of an item file: UTF-8, with or without the byte-order mark.
QString NewsItemText(const QByteArray &ABytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    return QString::fromUtf8(ABytes.startsWith(bom) ? ABytes.mid(bom.size()) : ABytes);
}

bool IsNewsItemXml(const QString &AText)
{
    QXmlStreamReader reader(AText);
    while (!reader.atEnd())
    {
        if (reader.readNext() == QXmlStreamReader::StartElement)
        {
            // Only the first start element is checked; text with no element at all is rejected
            // below.
            if (reader.name() != QLatin1String("TkwNewsEntry"))
                return false;
            // The whole document must be well formed.
            while (!reader.atEnd())
                reader.readNext();
            // Reads to the end, so a well-formedness error later in the document also rejects it.
            return !reader.hasError();
        }
    }
    return false;
}

} // namespace

void TkwNewsEntryMapper::Load(TkwNewsEntry &ANewsEntry, const QString &AFile)
{
    try
    {
        QFile file(AFile);
        if (!file.open(QIODevice::ReadOnly))
            return;
        TXmlSerializer::Deserialize(&ANewsEntry, NewsItemText(file.readAll()));
    }
    catch (...)
    {
    }
}

void TkwNewsEntryMapper::Save(TkwNewsEntry &ANewsEntry, const QString &AFile)
{
    try
    {
        QString text;
        TXmlSerializer::Serialize(&ANewsEntry, text);
        TSafeSave::WriteFile(AFile, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    }
    catch (...)
    {
    }
}

bool TkwNewsEntryMapper::LoadDownloaded(TkwNewsEntry &ANewsEntry, const QByteArray &ABytes)
{
    try
    {
        const QString text = NewsItemText(ABytes);
        // Checked before Deserialize, so rejected bytes leave the entry untouched.
        if (!IsNewsItemXml(text))
            return false;
        TXmlSerializer::Deserialize(&ANewsEntry, text);
        // A well-formed item without both dates still fails.
        return ANewsEntry.HasDateWindow();
    }
    catch (...)
    {
        return false;
    }
}
