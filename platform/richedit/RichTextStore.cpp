#include "platform/richedit/RichTextStore.h"

#include "platform/core/PlatformTexts.h"
#include "platform/richedit/RichHtmlNesting.h"
#include "platform/richedit/RichTextResources.h"
#include "platform/richedit/RichViewImages.h"
#include "platform/richedit/RichViewLayout.h"

#include <QtCore/QList>
#include <QtCore/QStringDecoder>

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFrame>
#include <QtGui/QTextTable>

#include <zlib.h>

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

const char MarkerText[] = "QABRTF1:";
// Documents larger than this are taken for damaged data.
const quint32 MaxDocumentSize = 256u * 1024u * 1024u;

QString DamagedText()
{
    return TPlatformTexts::RichTextDamaged();
}

// zlib's working memory for a compression (about a quarter megabyte at
// the best level), kept by each thread for its next document: getting it
// anew costs more than compressing a short comment. zlib sets up whatever
// it reads of that memory, so the output is that of new memory.
class TDeflateWorkMemory
{
public:
    TDeflateWorkMemory() = default;
    ~TDeflateWorkMemory()
    {
        for (void *block : FKept)
            std::free(block);
    }
    TDeflateWorkMemory(const TDeflateWorkMemory &) = delete;
    TDeflateWorkMemory &operator=(const TDeflateWorkMemory &) = delete;

    static voidpf Alloc(voidpf AOpaque, uInt AItems, uInt ASize)
    {
        return static_cast<TDeflateWorkMemory *>(AOpaque)->Take(std::size_t(AItems) * ASize);
    }
    static void Free(voidpf AOpaque, voidpf AAddress)
    {
        static_cast<TDeflateWorkMemory *>(AOpaque)->Keep(AAddress);
    }

private:
    // Each block carries its size in front of the memory handed out.
    static constexpr std::size_t HeaderSize = alignof(std::max_align_t);
    // More than the blocks one compression asks for.
    static constexpr std::size_t MaxKept = 8;

    void *Take(std::size_t ASize)
    {
        for (auto it = FKept.begin(); it != FKept.end(); ++it)
            if (*static_cast<std::size_t *>(*it) == ASize) {
                void *block = *it;
                FKept.erase(it);
                return static_cast<char *>(block) + HeaderSize;
            }
        void *block = std::malloc(HeaderSize + ASize);
        if (!block)
            return Z_NULL;
        *static_cast<std::size_t *>(block) = ASize;
        return static_cast<char *>(block) + HeaderSize;
    }
    void Keep(void *AData)
    {
        if (!AData)
            return;
        void *block = static_cast<char *>(AData) - HeaderSize;
        if (FKept.size() < MaxKept)
            FKept.push_back(block);
        else
            std::free(block);
    }

    std::vector<void *> FKept;
};

QByteArray Compress(const QByteArray &AData)
{
    const QString failed = TPlatformTexts::RichTextCannotBeCompressed();
    if (static_cast<quint64>(AData.size()) > std::numeric_limits<quint32>::max())
        throw ERichTextError(failed);
    const uLong bound = compressBound(static_cast<uLong>(AData.size()));
    QByteArray out(static_cast<qsizetype>(bound) + 4, Qt::Uninitialized);
    const quint32 size = static_cast<quint32>(AData.size());
    out[0] = static_cast<char>((size >> 24) & 0xFF);
    out[1] = static_cast<char>((size >> 16) & 0xFF);
    out[2] = static_cast<char>((size >> 8) & 0xFF);
    out[3] = static_cast<char>(size & 0xFF);
    // As compress2 does it, with the thread's kept memory.
    thread_local TDeflateWorkMemory memory;
    z_stream stream{};
    stream.zalloc = &TDeflateWorkMemory::Alloc;
    stream.zfree = &TDeflateWorkMemory::Free;
    stream.opaque = &memory;
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        throw ERichTextError(failed);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(AData.constData()));
    stream.avail_in = static_cast<uInt>(AData.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data() + 4);
    stream.avail_out = static_cast<uInt>(bound);
    const int rc = deflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    deflateEnd(&stream);
    if (rc != Z_STREAM_END)
        throw ERichTextError(failed);
    out.resize(static_cast<qsizetype>(written) + 4);
    return out;
}

// The payload after the marker: size, then the zlib stream. Every fault
// (short data, wrong size, broken stream, trailing bytes) raises.
QByteArray Uncompress(const QByteArray &APayload)
{
    if (APayload.size() < 4)
        throw ERichTextError(DamagedText());
    const auto *p = reinterpret_cast<const unsigned char *>(APayload.constData());
    const quint32 size = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    if (size > MaxDocumentSize)
        throw ERichTextError(DamagedText());

    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw ERichTextError(DamagedText());
    stream.next_in = const_cast<Bytef *>(p + 4);
    stream.avail_in = static_cast<uInt>(APayload.size() - 4);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(size);
    int rc = inflate(&stream, Z_FINISH);
    // A stream that would give more than the recorded size stops with
    // Z_BUF_ERROR (or Z_OK) and is refused.
    const bool ok = rc == Z_STREAM_END && stream.total_out == size && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!ok)
        throw ERichTextError(DamagedText());
    return out;
}

const QLatin1String LayoutCommentStart("<!--qab-layout:");
const QLatin1String LayoutCommentEnd("-->");

// White space and control characters at both ends go.
QString TrimPlainText(const QString &AText)
{
    qsizetype first = 0;
    qsizetype last = AText.size();
    const auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    while (first < last && blank(AText.at(first)))
        ++first;
    while (last > first && blank(AText.at(last - 1)))
        --last;
    return AText.mid(first, last - first);
}

// The text of the layout in the layout comment; that of the default page,
// which most documents keep, is made once.
QString LayoutText(const TRichViewLayout &ALayout)
{
    static const TRichViewLayout defaults;
    static const QString defaultText = defaults.ToText();
    return ALayout == defaults ? defaultText : ALayout.ToText();
}

// Qt's HTML writer leaves out an empty block right after a table, and its
// reader puts an empty block after every table, ahead of whatever follows
// it. Left alone, text typed right after a table would come back one line
// lower, and an empty line or a separator right after a table would be lost.
// So the writer is given an extra empty block after such a table (the one
// it leaves out), and the block the reader adds is taken out again.

// Every table of the document, those inside table cells too.
QList<QTextTable *> TablesOf(QTextFrame *AFrame)
{
    QList<QTextTable *> tables;
    for (QTextFrame *child : AFrame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        tables.append(TablesOf(child));
    }
    return tables;
}

// The block right after a table.
QTextBlock BlockAfter(const QTextTable *ATable)
{
    return ATable->document()->findBlock(ATable->lastPosition() + 1);
}

bool HoldsNothing(const QTextBlock &ABlock)
{
    return ABlock.length() <= 1;
}

// Whether two blocks stand in the same place: the same frame and, within a
// table, the same cell.
bool SamePlace(const QTextDocument &ADocument, const QTextBlock &A, const QTextBlock &B)
{
    QTextFrame *frame = ADocument.frameAt(A.position());
    if (frame != ADocument.frameAt(B.position()))
        return false;
    auto *table = qobject_cast<QTextTable *>(frame);
    return !table || table->cellAt(A.position()) == table->cellAt(B.position());
}

bool WriterDropsABlock(QTextDocument &ADocument)
{
    for (QTextTable *table : TablesOf(ADocument.rootFrame()))
        if (HoldsNothing(BlockAfter(table)))
            return true;
    return false;
}

void KeepBlocksAfterTables(QTextDocument &ADocument)
{
    QList<QTextTable *> tables = TablesOf(ADocument.rootFrame());
    for (auto it = tables.crbegin(); it != tables.crend(); ++it) {
        const QTextBlock after = BlockAfter(*it);
        if (!after.isValid() || !HoldsNothing(after))
            continue;
        QTextCursor cursor(after);
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // The new block stands where the empty one stood; that one keeps
        // its formats one block further down.
        QTextCursor moved(cursor.block());
        moved.setBlockFormat(after.blockFormat());
        moved.setBlockCharFormat(after.charFormat());
        QTextCursor first(cursor.block().previous());
        first.setBlockFormat(QTextBlockFormat());
        first.setBlockCharFormat(QTextCharFormat());
    }
}

void DropBlocksAfterTables(QTextDocument &ADocument)
{
    QList<QTextTable *> tables = TablesOf(ADocument.rootFrame());
    for (auto it = tables.crbegin(); it != tables.crend(); ++it) {
        const QTextBlock added = BlockAfter(*it);
        const QTextBlock next = added.next();
        if (!added.isValid() || !HoldsNothing(added) || !next.isValid() || !SamePlace(ADocument, added, next))
            continue;
        // The following block moves up into the added one's place, with its
        // formats and its list.
        QTextCursor cursor(added);
        cursor.setBlockFormat(next.blockFormat());
        cursor.setBlockCharFormat(next.charFormat());
        cursor.deleteChar();
    }
}

// Qt's HTML of a document, with the blocks after its tables kept.
QString DocumentHtml(const QTextDocument &ADocument)
{
    auto &document = const_cast<QTextDocument &>(ADocument);
    if (!WriterDropsABlock(document))
        return ADocument.toHtml();
    std::unique_ptr<QTextDocument> copy(ADocument.clone());
    KeepBlocksAfterTables(*copy);
    return copy->toHtml();
}

// Reads Qt's HTML into a document, its nesting bounded, taking out the
// blocks the reader adds. The pictures and style sheets the reader fetches
// (backgrounds, linked and imported style sheets) come through
// TRichTextResources.
void ReadDocumentHtml(const QString &AHtml, QTextDocument &ADocument)
{
    const TRichTextResourceScope resources(ADocument);
    ADocument.setHtml(TRichHtmlNesting::Bounded(AHtml));
    DropBlocksAfterTables(ADocument);
}

// The HTML of the stored form: the layout comment, then Qt's HTML of the
// document as it reads back. Reading HTML settles some formats (those of
// tables, of text after a picture), so a document is stored as it will be
// read; loading and saving it again then gives the same bytes.
QString StoredHtml(const QTextDocument &ADocument, const TRichViewLayout &ALayout)
{
    QTextDocument settled;
    settled.setDefaultFont(ADocument.defaultFont());
    ReadDocumentHtml(DocumentHtml(ADocument), settled);
    ALayout.ApplyTo(settled);
    return LayoutCommentStart + LayoutText(ALayout) + LayoutCommentEnd + DocumentHtml(settled);
}

void LoadStoredHtml(const QString &AHtml, QTextDocument &ADocument)
{
    TRichViewLayout layout;
    QString html = AHtml;
    if (html.startsWith(LayoutCommentStart)) {
        const qsizetype end = html.indexOf(LayoutCommentEnd);
        if (end > 0) {
            layout = TRichViewLayout::FromText(html.mid(LayoutCommentStart.size(), end - LayoutCommentStart.size()));
            html = html.mid(end + LayoutCommentEnd.size());
        }
    }
    ReadDocumentHtml(html, ADocument);
    layout.ApplyTo(ADocument);
    TRichViewImages::ResolveFaces(ADocument);
    TRichTextResources::ResolveLocalPictures(ADocument);
}

} // namespace

QByteArray TRichTextStore::Marker()
{
    return QByteArray(MarkerText);
}

bool TRichTextStore::IsStoredRichText(const QByteArray &AData)
{
    return AData.startsWith(MarkerText);
}

QByteArray TRichTextStore::Save(const QTextDocument &ADocument)
{
    return Save(ADocument, TRichViewLayout::Of(ADocument));
}

QByteArray TRichTextStore::Save(const QTextDocument &ADocument, const TRichViewLayout &ALayout)
{
    return SaveHtml(StoredHtml(ADocument, ALayout));
}

QByteArray TRichTextStore::SaveHtml(const QString &AHtml)
{
    return Marker() + Compress(AHtml.toUtf8());
}

QByteArray TRichTextStore::SavePlainText(const QString &AText)
{
    QTextDocument doc;
    doc.setPlainText(AText);
    return Save(doc);
}

QString TRichTextStore::LoadHtml(const QByteArray &AData)
{
    if (IsStoredRichText(AData))
        return QString::fromUtf8(Uncompress(AData.mid(Marker().size())));
    QTextDocument doc;
    doc.setPlainText(QString::fromUtf8(AData));
    return doc.toHtml();
}

void TRichTextStore::Load(const QByteArray &AData, QTextDocument &ADocument)
{
    if (IsStoredRichText(AData)) {
        const QString html = QString::fromUtf8(Uncompress(AData.mid(Marker().size())));
        LoadStoredHtml(html, ADocument);
    } else {
        ADocument.setPlainText(QString::fromUtf8(AData));
    }
}

bool TRichTextStore::Decodes(const QByteArray &AData)
{
    if (IsStoredRichText(AData)) {
        try {
            Uncompress(AData.mid(Marker().size()));
            return true;
        } catch (const ERichTextError &) {
            return false;
        }
    }
    for (const char c : AData)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(AData);
    return !decoder.hasError();
}

QString TRichTextStore::DocumentPlainText(const QTextDocument &ADocument, bool ATrim)
{
    QString text;
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next()) {
        if (block != ADocument.begin())
            text += QLatin1Char('\n');
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) && block.text().isEmpty()) {
            text += QLatin1Char('-');
            continue;
        }
        QString line = block.text();
        line.remove(QChar::ObjectReplacementCharacter);
        line.replace(QChar::LineSeparator, QLatin1Char('\n'));
        line.replace(QChar::Nbsp, QLatin1Char(' '));
        text += line;
    }
    return ATrim ? TrimPlainText(text) : text;
}

QString TRichTextStore::PlainText(const QByteArray &AData, bool ATrim)
{
    if (IsStoredRichText(AData)) {
        QTextDocument doc;
        Load(AData, doc);
        return DocumentPlainText(doc, ATrim);
    }
    const QString text = QString::fromUtf8(AData);
    return ATrim ? TrimPlainText(text) : text;
}

QString TRichTextStore::FirstParagraph(const QByteArray &AData)
{
    QTextDocument doc;
    Load(AData, doc);
    return DocumentFirstParagraph(doc);
}

QString TRichTextStore::DocumentFirstParagraph(const QTextDocument &ADocument)
{
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next()) {
        QString text = block.text();
        text.remove(QChar::ObjectReplacementCharacter);
        // A soft line break ends the paragraph's first line only; the whole
        // paragraph is kept on one line.
        text.replace(QChar::LineSeparator, QLatin1Char(' '));
        text = text.trimmed();
        if (!text.isEmpty())
            return text;
    }
    return QString();
}
