/*
 * Turns QTextEdit into the document editor. The page layout (margins, background colour and
 * picture) lives on the document through TRichViewLayout, and ApplyLayout has to run after the
 * layout or the whole document changes, so that the root frame and the palette show it. Content
 * comes in through the insert methods, files, RTF and the clipboard. Pasted HTML goes through
 * TRichHtmlNesting so tables nest no deeper than MaxTables, and RTF goes through TRtfReader.
 * Saving clones the document, strips the on-screen margins and hands the copy to TRichTextStore,
 * while FPressedHref links a mouse press to its release so that link clicks are reported instead
 * of followed.
 */
#include "platform/richedit/RichViewEdit.h"

#include "platform/core/CodePage.h"
#include "platform/core/SafeSave.h"
#include "platform/richedit/RichHtmlNesting.h"
#include "platform/richedit/RichTextResources.h"
#include "platform/richedit/RichTextStore.h"
#include "platform/richedit/RichViewImages.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QStringDecoder>
#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocumentFragment>
#include <QtGui/QTextTable>
#include <QtWidgets/QScrollBar>

#include <memory>

namespace {

// Clipboard types under which RTF is offered and accepted; a paste reads both, a copy writes only
// the first.
const char RtfMimeType[] = "text/rtf";
const char RtfMimeTypeAlt[] = "application/rtf";

// Lines wrapped at AWidth characters, at blanks where there are any.
QString RichViewWrapLines(const QString &AText, int AWidth)
{
    QStringList out;
    // Each input line is wrapped on its own and the pieces are joined with CRLF. At width 10,
    // "alpha beta gamma" finds the blank at index 10 and gives "alpha beta", then "gamma".
    for (QString line : AText.split(QLatin1Char('\n'))) {
        while (line.size() > AWidth) {
            // The search runs backwards from index AWidth, so a blank right after the AWidth-th
            // character still counts as a cut point.
            qsizetype cut = line.lastIndexOf(QLatin1Char(' '), AWidth);
            // With no blank, or only one at the very start, the line is cut hard: a 25-character
            // word at width 10 becomes pieces of 10, 10 and 5 characters.
            if (cut <= 0)
                cut = AWidth;
            out << line.left(cut);
            // trimmed drops the blank left at the start of the remainder by the cut, along with
            // any other surrounding whitespace.
            line = line.mid(cut).trimmed();
        }
        // What is left is at most AWidth characters, or the whole line if it was short; an empty
        // input line stays an empty output line.
        out << line;
    }
    return out.join(QStringLiteral("\r\n"));
}

} // namespace

TRichViewEdit::TRichViewEdit(QWidget *AParent)
    : QTextEdit(AParent)
{
    setAcceptRichText(true);
    // Tracking on both the widget and its viewport delivers mouse moves with no button pressed,
    // which mouseMoveEvent needs to show the pointing hand over links.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // A new document has no stored layout yet, so this shows the TRichViewLayout defaults.
    ApplyLayout();
}

TRichViewEdit::~TRichViewEdit() = default;

TRichViewLayout TRichViewEdit::Layout() const
{
    // The layout is read from the document on each call and never cached, so a layout that arrives
    // with a loaded document is seen at once.
    return TRichViewLayout::Of(*document());
}

void TRichViewEdit::SetLayout(const TRichViewLayout &ALayout)
{
    // ApplyTo only records the layout on the document; ApplyLayout then puts the margins onto the
    // root frame and the colour onto the palette.
    ALayout.ApplyTo(*document());
    ApplyLayout();
}

void TRichViewEdit::ApplyLayout()
{
    const TRichViewLayout layout = Layout();
    // The document margin and viewport margins are zeroed so that the layout margins alone set the
    // gap between the page edge and the text.
    document()->setDocumentMargin(0);
    setViewportMargins(0, 0, 0, 0);
    // The margins are space inside the page, painted in its colour.
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    format.setLeftMargin(layout.LeftMargin);
    format.setTopMargin(layout.TopMargin);
    format.setRightMargin(layout.RightMargin);
    format.setBottomMargin(layout.BottomMargin);
    document()->rootFrame()->setFrameFormat(format);
    QPalette p = palette();
    // An invalid colour means the page has no colour of its own, so the default Base colour is
    // restored; clearing a colour therefore undoes an earlier one.
    p.setColor(QPalette::Base, layout.BackgroundColor.isValid() ? layout.BackgroundColor
                                                                : QPalette().color(QPalette::Base));
    setPalette(p);
    // The background picture is drawn in paintEvent, so the viewport is repainted to show a
    // changed picture or style.
    viewport()->update();
}

QByteArray TRichViewEdit::SaveToBytes() const
{
    // The margins shown on the root frame are the layout's: the stored
    // document keeps them in its layout only.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    // The copy's root frame loses the on-screen margins. With margins of 5, the stored document
    // has frame margins of 0 and "5,5,5,5" in its layout text.
    copy->setDocumentMargin(0);
    QTextFrameFormat format = copy->rootFrame()->frameFormat();
    format.setMargin(0);
    copy->rootFrame()->setFrameFormat(format);
    // Writes the layout text property and the root-frame background onto the copy.
    Layout().ApplyTo(*copy);
    // Walks the editor's document and adds to the copy, under the same name, each image resource
    // that the editor's document holds for a name used in the text. Names with no valid resource
    // are left out.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QString name = it.fragment().charFormat().toImageFormat().name();
                const QVariant resource = document()->resource(QTextDocument::ImageResource, QUrl(name));
                if (resource.isValid())
                    copy->addResource(QTextDocument::ImageResource, QUrl(name), resource);
            }
    return TRichTextStore::Save(*copy);
}

void TRichViewEdit::LoadFromBytes(const QByteArray &AData)
{
    QTextDocument loaded;
    TRichTextStore::Load(AData, loaded);   // raises before anything changes
    TRichTextStore::Load(AData, *document());
    // The loaded document carries its own layout text and root-frame background; ApplyLayout shows
    // them.
    ApplyLayout();
    // A freshly loaded document counts as unchanged until it is edited.
    document()->setModified(false);
}

QString TRichViewEdit::PlainText(bool ATrim) const
{
    return TRichTextStore::DocumentPlainText(*document(), ATrim);
}

QString TRichViewEdit::FirstParagraph() const
{
    return TRichTextStore::DocumentFirstParagraph(*document());
}

void TRichViewEdit::InsertFace(int AIndex)
{
    QTextImageFormat format;
    // The name is "face:" plus the index, the stored form of an emoticon. The picture is
    // registered as a resource under that name so the document can lay it out and paint it.
    format.setName(TRichViewImages::FaceName(AIndex));
    QImage image = TRichViewImages::FaceImage(AIndex);
    // Same fallback as TRichViewImages::FacePicture: a transparent 16 x 16 square when there is no
    // provider or no picture for the index.
    if (image.isNull()) {
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    document()->addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
    // Baseline alignment makes the face sit on the text line like a character.
    format.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    textCursor().insertImage(format);
}

bool TRichViewEdit::InsertPictureData(const QByteArray &AData)
{
    QByteArray bytes;
    QByteArray mime;
    // PNG and JPEG bytes are kept, other readable formats become PNG, and bytes Qt cannot read as
    // a picture insert nothing and give false.
    if (!TRichViewImages::StorablePicture(AData, bytes, mime))
        return false;
    QTextImageFormat format;
    // The picture's bytes become the image name itself as a data URL, so the picture travels
    // inside the document.
    format.setName(TRichViewImages::DataUrl(bytes, mime));
    format.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    textCursor().insertImage(format);
    return true;
}

bool TRichViewEdit::InsertPictureFile(const QString &AFileName)
{
    QFile file(AFileName);
    // A file that cannot be opened gives false, the same as a file that holds no picture.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return InsertPictureData(file.readAll());
}

void TRichViewEdit::InsertSeparator()
{
    QTextCursor cursor = textCursor();
    // One edit block makes the whole separator a single undo step.
    cursor.beginEditBlock();
    // The rule needs a block of its own, so a current block that has text is split first; the rule
    // never lands under existing text.
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock();
    QTextBlockFormat rule;
    // A full-width trailing horizontal ruler on an empty block is how a rule is drawn. The RTF
    // reader turns a bottom-bordered empty paragraph into the same form.
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    cursor.setBlockFormat(rule);
    // A plain block after the rule lets typing continue below it rather than inside the rule's
    // block.
    cursor.insertBlock(QTextBlockFormat());
    cursor.endEditBlock();
    // The cursor was moved on a copy, so it is set back to place the caret after the separator.
    setTextCursor(cursor);
}

bool TRichViewEdit::CanInsertTable() const
{
    // Counts the tables around the caret; once that count reaches MaxTables, another table would
    // nest too deeply.
    return TRichHtmlNesting::TablesAround(textCursor()) < TRichHtmlNesting::MaxTables;
}

bool TRichViewEdit::InsertTable(int ARows, int AColumns)
{
    if (!CanInsertTable())
        return false;
    // A non-positive size inserts nothing but still reports success, because the nesting would
    // have allowed a table.
    if (ARows <= 0 || AColumns <= 0)
        return true;
    QTextTableFormat format;
    format.setBorder(1);
    // The border uses the palette's text colour so that it contrasts with the page.
    format.setBorderBrush(palette().color(QPalette::WindowText));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Outset);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    textCursor().insertTable(ARows, AColumns, format);
    return true;
}

void TRichViewEdit::InsertRtf(const QByteArray &AData)
{
    // The reader moves this copy of the cursor, and setting it back puts the caret after the
    // inserted RTF. An ERtfError from Read reaches the caller.
    QTextCursor cursor = textCursor();
    TRtfReader::Read(AData, cursor);
    setTextCursor(cursor);
}

QString TRichViewEdit::DecodeTextFile(const QByteArray &ABytes)
{
    // Byte-order marks pick the encoding: FF FE is UTF-16 little-endian and FE FF is big-endian,
    // each decoded from byte 2; EF BB BF is UTF-8, decoded from byte 3.
    if (ABytes.startsWith("\xFF\xFE") || ABytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(ABytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(ABytes.mid(2));
    }
    if (ABytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(ABytes.mid(3));
    // With no mark, the bytes are read in the ANSI code page through TCodePage.
    return TCodePage::FromAnsi(ABytes);
}

bool TRichViewEdit::InsertFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Only the suffix selects RTF, in any case: "notes.RTF" is read as RTF, while an RTF file
    // named "notes.txt" is inserted as its raw text.
    if (QFileInfo(AFileName).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0) {
        try {
            InsertRtf(bytes);
        } catch (const ERtfError &) {
            // Data that is not RTF, or that is nested too deeply, gives false; Read has already
            // closed its edit block by then.
            return false;
        }
        return true;
    }
    QString text = DecodeTextFile(bytes);
    // CRLF is replaced first and lone CRs after; the other order would turn each CRLF into two
    // line breaks. "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    textCursor().insertText(text);
    return true;
}

bool TRichViewEdit::ExportToFile(const QString &AFileName) const
{
    QByteArray data;
    if (QFileInfo(AFileName).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0) {
        data = TRtfWriter::Write(*document());
    } else {
        // Plain export uses the untrimmed text, wrapped at 80 characters with CRLF line ends.
        const QString text = RichViewWrapLines(PlainText(false), 80);
        // The FF FE mark comes first, then the string's UTF-16 code units at two bytes each, so a
        // 3-character text gives 8 bytes.
        data = QByteArray("\xFF\xFE");
        data.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    // The result of TSafeSave::TryWriteFile is the method's result.
    return TSafeSave::TryWriteFile(AFileName, data);
}

QVariant TRichViewEdit::loadResource(int AType, const QUrl &AName)
{
    // Resources named by the document are read through TRichTextResources instead of QTextEdit's
    // default lookup.
    return TRichTextResources::Load(AType, AName);
}

QString TRichViewEdit::HyperlinkAt(const QPoint &APos) const
{
    return anchorAt(APos);
}

void TRichViewEdit::mousePressEvent(QMouseEvent *AEvent)
{
    // Only a left press records the link under it. Any other press clears it, so a later left
    // release cannot report an old link.
    FPressedHref = AEvent->button() == Qt::LeftButton ? HyperlinkAt(AEvent->position().toPoint()) : QString();
    QTextEdit::mousePressEvent(AEvent);
}

void TRichViewEdit::mouseReleaseEvent(QMouseEvent *AEvent)
{
    // The base handler runs first so the selection is final before hasSelection is checked.
    QTextEdit::mouseReleaseEvent(AEvent);
    if (AEvent->button() != Qt::LeftButton || FPressedHref.isEmpty())
        return;
    const QString href = HyperlinkAt(AEvent->position().toPoint());
    // A click counts only when the release lands on the same link as the press and no text is
    // selected. A drag that selects text, or a release over another link, reports nothing.
    const bool clicked = href == FPressedHref && !textCursor().hasSelection();
    // Cleared whether or not the click counted, so each press is reported at most once.
    FPressedHref.clear();
    if (clicked)
        Q_EMIT HyperlinkClicked(href);
}

void TRichViewEdit::mouseMoveEvent(QMouseEvent *AEvent)
{
    QTextEdit::mouseMoveEvent(AEvent);
    viewport()->setCursor(HyperlinkAt(AEvent->position().toPoint()).isEmpty() ? Qt::IBeamCursor
                                                                               : Qt::PointingHandCursor);
}

void TRichViewEdit::paintEvent(QPaintEvent *AEvent)
{
    const TRichViewLayout layout = Layout();
    // The picture is drawn before the base class paints the text, so the text lies over it; with
    // no picture or bsNoBitmap nothing extra is drawn.
    if (!layout.BackgroundImage.isNull() && layout.BackgroundStyle != TRichViewLayout::bsNoBitmap) {
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        const QImage &image = layout.BackgroundImage;
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        switch (layout.BackgroundStyle) {
        case TRichViewLayout::bsStretched:
            painter.drawImage(area, image);
            break;
        case TRichViewLayout::bsTiled:
            painter.drawTiledPixmap(area, QPixmap::fromImage(image));
            break;
        case TRichViewLayout::bsTiledAndScrolled:
            // Using the scroll offset as the tile origin makes the tiles move with the text,
            // whereas bsTiled keeps them fixed to the viewport.
            painter.drawTiledPixmap(area, QPixmap::fromImage(image), scroll);
            break;
        case TRichViewLayout::bsCentered:
            // A 400 x 300 viewport has its centre at (199, 149), so a 100 x 50 picture is drawn
            // from (149, 124).
            painter.drawImage(area.center() - QPoint(image.width() / 2, image.height() / 2), image);
            break;
        case TRichViewLayout::bsTopRight:
            // The picture's right edge meets the viewport's right edge; its top sits at the top.
            painter.drawImage(QPoint(area.right() - image.width(), 0), image);
            break;
        case TRichViewLayout::bsBottomLeft:
            painter.drawImage(QPoint(0, area.bottom() - image.height()), image);
            break;
        case TRichViewLayout::bsBottomRight:
            painter.drawImage(area.bottomRight() - QPoint(image.width(), image.height()), image);
            break;
        // bsTopLeft, and any style value not listed above, draws at the viewport's top-left
        // corner.
        default:
            painter.drawImage(QPoint(0, 0), image);
            break;
        }
    }
    QTextEdit::paintEvent(AEvent);
}

bool TRichViewEdit::canInsertFromMimeData(const QMimeData *ASource) const
{
    // Claims both RTF types and bare images on top of what QTextEdit accepts, so drops and pastes
    // of those reach insertFromMimeData.
    return ASource->hasFormat(QLatin1String(RtfMimeType)) || ASource->hasFormat(QLatin1String(RtfMimeTypeAlt))
           || ASource->hasImage() || QTextEdit::canInsertFromMimeData(ASource);
}

void TRichViewEdit::insertFromMimeData(const QMimeData *ASource)
{
    // A picture with no HTML or text alternative is encoded as PNG and inserted as a picture. When
    // HTML or text is offered as well, those are used instead.
    if (ASource->hasImage() && !ASource->hasHtml() && !ASource->hasText()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        qvariant_cast<QImage>(ASource->imageData()).save(&buffer, "PNG");
        InsertPictureData(bytes);
        return;
    }
    // RTF is read only when no HTML is offered; HTML always takes the bounded path below.
    if (!ASource->hasHtml()) {
        // Tries "text/rtf", then "application/rtf"; the first one present is read.
        for (const char *type : {RtfMimeType, RtfMimeTypeAlt})
            if (ASource->hasFormat(QLatin1String(type))) {
                try {
                    InsertRtf(ASource->data(QLatin1String(type)));
                    return;
                } catch (const ERtfError &) {
                    // Data that fails as RTF leaves the loop without trying the other type and
                    // falls through to the bounded QTextEdit insertion.
                    break;
                }
            }
    }
    InsertMimeDataBounded(ASource);
}

void TRichViewEdit::InsertMimeDataBounded(const QMimeData *ASource)
{
    // QTextEdit reads "text/markdown" when it comes first, else
    // "application/x-qrichtext" or "text/html" (rich text accepted), else
    // "text/plain".
    const QStringList formats = ASource->formats();
    const QString richText = QStringLiteral("application/x-qrichtext");
    const bool html = acceptRichText() && (ASource->hasFormat(richText) || ASource->hasHtml());
    // Without usable HTML, or when markdown is listed first, QTextEdit's own insertion is used
    // unchanged.
    if (!html || formats.value(0) == QLatin1String("text/markdown")) {
        QTextEdit::insertFromMimeData(ASource);
        return;
    }
    // The HTML goes in with its nesting bounded, the tables around the
    // caret counted.
    const int tables = TRichHtmlNesting::TablesAround(textCursor());
    // Bounded gets the table count around the caret, so the tables pasted in plus those already
    // around the caret stay within MaxTables. The rebuilt data holds only the three formats below,
    // so QTextEdit cannot pick an unbounded one.
    QMimeData bounded;
    for (const QString &format : formats) {
        // The Qt rich-text format is HTML in UTF-8, bounded the same way as "text/html".
        if (format == richText)
            bounded.setData(format,
                            TRichHtmlNesting::Bounded(QString::fromUtf8(ASource->data(format)), tables).toUtf8());
        else if (format == QLatin1String("text/html"))
            bounded.setHtml(TRichHtmlNesting::Bounded(ASource->html(), tables));
        else if (format == QLatin1String("text/plain"))
            bounded.setData(format, ASource->data(format));
    }
    QTextEdit::insertFromMimeData(&bounded);
}

QMimeData *TRichViewEdit::createMimeDataFromSelection() const
{
    // The base class's formats stay, and the selection is added as RTF so it can be pasted with
    // its formatting as RTF.
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    QTextDocument selection;
    // The selection is copied into a scratch document because TRtfWriter writes a whole document.
    QTextCursor(&selection).insertFragment(textCursor().selection());
    data->setData(QLatin1String(RtfMimeType), TRtfWriter::Write(selection));
    return data;
}
