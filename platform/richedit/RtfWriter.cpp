/*
 * Turns a text document into one RTF byte string in a single pass. The body is written first,
 * walking frames, tables, paragraphs and fragments in document order, and fonts and colours are
 * collected into lists as they are met. Only then is the header put in front of the body, with the
 * font table, the colour table and an optional page background, because both tables must be
 * complete before they are written. Each call of Write uses a fresh writer, so no state carries
 * over between documents.
 */
#include "platform/richedit/RtfWriter.h"

#include "platform/richedit/RichViewImages.h"
#include "platform/richedit/RichViewLayout.h"

#include <QtCore/QBuffer>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>
#include <QtGui/QTextFrame>
#include <QtGui/QTextList>
#include <QtGui/QTextTable>

namespace {

// Twips per pixel at 96 dots per inch.
const int RtfWriterTwipsPerPixel = 15;
// The width a table takes when its columns have no widths of their own.
const int RtfWriterDefaultTableWidth = 9000;

class TRtfDocumentWriter
{
public:
    // Font 0 is the document's default family, matching \deff0 in the header. Symbol is registered
    // right after it so that bullet markers have a font index.
    explicit TRtfDocumentWriter(const QTextDocument &ADocument)
        : FDocument(ADocument)
    {
        FDefaultFont = ADocument.defaultFont();
        FontIndex(FDefaultFont.family());
        FontIndex(QStringLiteral("Symbol"));
    }

    QByteArray Run()
    {
        WriteFrame(FDocument.rootFrame(), false);
        QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < FFonts.size(); ++i) {
            head += "{\\f" + QByteArray::number(i) + "\\fnil";
            // Only the Symbol font gets a symbol character set; every other font is written with
            // \fnil alone.
            if (FFonts.at(i) == QLatin1String("Symbol"))
                head += "\\fcharset2";
            head += ' ' + EscapeText(FFonts.at(i)) + ";}";
        }
        // The lone semicolon is the automatic colour at position 0, which is why ColorIndex adds 1
        // to its list position.
        head += "}\n{\\colortbl;";
        for (const QColor &color : std::as_const(FColors))
            head += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green())
                    + "\\blue" + QByteArray::number(color.blue()) + ';';
        head += "}\n";
        const TRichViewLayout layout = TRichViewLayout::Of(FDocument);
        // The fill colour is packed as red in the low byte, then green, then blue. Red 255, green
        // 0, blue 0 gives 255, and pure blue gives 16711680.
        if (layout.BackgroundColor.isValid())
            head += "{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv "
                    + QByteArray::number(layout.BackgroundColor.red() | (layout.BackgroundColor.green() << 8)
                                         | (layout.BackgroundColor.blue() << 16))
                    + "}}}}}\n";
        return head + FBody + "}\n";
    }

private:
    // Rounds pixels to whole twips: 12.4 px gives 186, and 0.03 px gives 0.
    static QByteArray Twips(qreal APixels) { return QByteArray::number(qRound(APixels * RtfWriterTwipsPerPixel)); }

    int FontIndex(const QString &AFamily)
    {
        // An empty family falls back to the default font's, so it shares index 0 instead of adding
        // a nameless entry. Lookup is by exact string; a family seen for the first time is
        // appended.
        const QString family = AFamily.isEmpty() ? FDefaultFont.family() : AFamily;
        qsizetype index = FFonts.indexOf(family);
        if (index < 0) {
            FFonts.append(family);
            index = FFonts.size() - 1;
        }
        return static_cast<int>(index);
    }

    // Colour table positions start at 1 (0 is the automatic colour).
    int ColorIndex(const QColor &AColor)
    {
        // Colours are compared after conversion to RGB, so the same colour given in another colour
        // spec reuses one entry.
        const QColor color = AColor.toRgb();
        qsizetype index = FColors.indexOf(color);
        if (index < 0) {
            FColors.append(color);
            index = FColors.size() - 1;
        }
        return static_cast<int>(index) + 1;
    }

    static QByteArray EscapeText(const QString &AText)
    {
        QByteArray out;
        for (const QChar c : AText) {
            const ushort u = c.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u == '\t') {
                out += "\\tab ";
            } else if (u == QChar::LineSeparator || u == '\n') {
                out += "\\line ";
            } else if (u == QChar::Nbsp) {
                out += "\\~";
            } else if (u >= 0x20 && u < 0x80) {
                out += char(u);
            } else if (u >= 0x80) {
                out += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
            }
        }
        return out;
    }

    void WriteFrame(QTextFrame *AFrame, bool AInTable)
    {
        // A table met outside a table is written as full RTF table rows. A table met inside a cell
        // is walked as a plain frame, so its cells' paragraphs follow one another within the outer
        // cell.
        for (auto it = AFrame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                if (auto *table = qobject_cast<QTextTable *>(child); table && !AInTable)
                    WriteTable(table);
                else
                    WriteFrame(child, AInTable);
            } else {
                const QTextBlock block = it.currentBlock();
                // Paragraphs are separated, not ended, by \par. None is written before the first
                // paragraph, and none right after a cell or row end, because those already close
                // the previous paragraph.
                if (!FBody.isEmpty() && !FBody.endsWith("\\cell ") && !FBody.endsWith("\\row\n"))
                    FBody += "\\par\n";
                WriteParagraph(block, AInTable);
            }
        }
    }

    void WriteTable(QTextTable *ATable)
    {
        const int columns = ATable->columns();
        const QList<QTextLength> widths = ATable->format().columnWidthConstraints();
        QList<int> edges;
        int right = 0;
        // Builds each column's right edge in twips by summing widths. Three unconstrained columns
        // give edges 3000, 6000 and 9000; a fixed 100 px column is 1500 wide, and a 25 percent
        // column is 2250. Each width is at least 1, so the edges keep rising.
        for (int c = 0; c < columns; ++c) {
            int width = RtfWriterDefaultTableWidth / qMax(1, columns);
            if (c < widths.size() && widths.at(c).type() == QTextLength::FixedLength)
                width = qRound(widths.at(c).rawValue() * RtfWriterTwipsPerPixel);
            else if (c < widths.size() && widths.at(c).type() == QTextLength::PercentageLength)
                width = qRound(widths.at(c).rawValue() * RtfWriterDefaultTableWidth / 100.0);
            right += qMax(width, 1);
            edges.append(right);
        }
        // A table right after another table needs no \par; otherwise the preceding paragraph is
        // closed first.
        if (!FBody.isEmpty() && !FBody.endsWith("\\row\n"))
            FBody += "\\par\n";
        for (int r = 0; r < ATable->rows(); ++r) {
            QByteArray row = "\\trowd\\trgaph0";
            QList<QTextTableCell> cells;
            // Steps through the row one cell at a time, jumping over the columns a wider cell
            // covers. A cell that starts in the second of three columns and spans two gets a
            // single \cellx at the table's right edge, so the row has two cells.
            for (int c = 0; c < columns;) {
                const QTextTableCell cell = ATable->cellAt(r, c);
                const int span = qMax(1, cell.columnSpan());
                // cellAt returns the cell covering this position. If that cell started in an
                // earlier row, this row holds only a vertically merged continuation; the cell's
                // top row carries the borders and \clvmgf.
                if (cell.row() == r) {
                    row += "\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15\\clbrdrb\\brdrs\\brdrw15\\clbrdrr"
                           "\\brdrs\\brdrw15";
                    if (cell.rowSpan() > 1)
                        row += "\\clvmgf";
                } else {
                    row += "\\clvmrg";
                }
                // qMin places a span that runs past the last column on the table's right edge.
                row += "\\cellx" + QByteArray::number(edges.at(qMin(columns, c + span) - 1));
                cells.append(cell);
                c += span;
            }
            // The row definition is written once before the cells and again before \row.
            FBody += row + '\n';
            for (int i = 0; i < cells.size(); ++i) {
                const QTextTableCell &cell = cells.at(i);
                // Only the top row of a merged cell holds its content; continuation cells get an
                // empty table paragraph.
                if (cell.row() == r) {
                    bool first = true;
                    for (auto it = cell.begin(); !it.atEnd(); ++it) {
                        // A frame inside the cell, such as a nested table, is written flat by
                        // WriteFrame and does not start a new row.
                        if (it.currentFrame()) {
                            WriteFrame(it.currentFrame(), true);
                            continue;
                        }
                        if (!first)
                            FBody += "\\par\n";
                        WriteParagraph(it.currentBlock(), true);
                        first = false;
                    }
                } else {
                    FBody += "\\pard\\intbl";
                }
                FBody += "\\cell ";
            }
            FBody += row + "\\row\n";
        }
    }

    void WriteParagraph(const QTextBlock &ABlock, bool AInTable)
    {
        const QTextBlockFormat format = ABlock.blockFormat();
        QByteArray para = "\\pard";
        if (AInTable)
            para += "\\intbl";
        // Only the horizontal part of the alignment counts. Centre is tested first, then justify,
        // then right, and anything else is written as left.
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            para += "\\qc";
        else if (align & Qt::AlignJustify)
            para += "\\qj";
        else if (align & Qt::AlignRight)
            para += "\\qr";
        else
            para += "\\ql";
        qreal left = format.leftMargin();
        qreal first = format.textIndent();
        QTextList *list = ABlock.textList();
        // List items get 24 px of extra left indent per list level, with level 0 counted as 1.
        // Unless a block sets its own first-line indent, it gets an 18 px hanging first line, so a
        // level-2 item with no margin gets \li720\fi-270.
        if (list) {
            const qreal listIndent = 24.0 * qMax(1, list->format().indent());
            left += listIndent;
            if (first == 0)
                first = -18;
        }
        if (left != 0)
            para += "\\li" + Twips(left);
        if (format.rightMargin() != 0)
            para += "\\ri" + Twips(format.rightMargin());
        if (first != 0)
            para += "\\fi" + Twips(first);
        if (format.topMargin() != 0)
            para += "\\sb" + Twips(format.topMargin());
        if (format.bottomMargin() != 0)
            para += "\\sa" + Twips(format.bottomMargin());
        // RTF proportional spacing counts 240 as single spacing, so 150 percent becomes
        // \sl360\slmult1. Fixed height is written as a negative \sl and minimum height as a
        // positive one. Line distance goes into a private ignorable destination.
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            para += "\\sl" + QByteArray::number(qRound(format.lineHeight() * 240 / 100)) + "\\slmult1";
            break;
        case QTextBlockFormat::FixedHeight:
            para += "\\sl-" + Twips(format.lineHeight()) + "\\slmult0";
            break;
        case QTextBlockFormat::MinimumHeight:
            para += "\\sl" + Twips(format.lineHeight()) + "\\slmult0";
            break;
        case QTextBlockFormat::LineDistanceHeight:
            para += "{\\*\\qablinedistance" + Twips(format.lineHeight()) + '}';
            break;
        default:
            break;
        }
        // A trailing horizontal ruler is written as a single bottom border with a small gap.
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            para += "\\brdrb\\brdrs\\brdrw15\\brsp20";
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
            para += "\\cbpat" + QByteArray::number(ColorIndex(format.background().color()));
        // The blank ends the last control word, so the paragraph's text cannot run into it.
        para += ' ';
        if (list)
            para += ListMarker(ABlock, list);
        FBody += para;

        QString href;
        bool fieldOpen = false;
        // Consecutive fragments with the same link target share one HYPERLINK field. The field
        // closes when the target changes or the paragraph ends, and a new field opens for the next
        // non-empty target.
        for (auto it = ABlock.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat charFormat = fragment.charFormat();
            const QString fragmentHref = charFormat.isAnchor() ? charFormat.anchorHref() : QString();
            if (fragmentHref != href && fieldOpen) {
                FBody += "}}}";
                fieldOpen = false;
            }
            if (!fragmentHref.isEmpty() && !fieldOpen) {
                QString target = fragmentHref;
                // A double quote would end the quoted field argument, so it is written as %22.
                target.replace(QLatin1Char('"'), QStringLiteral("%22"));
                FBody += "{\\field{\\*\\fldinst{HYPERLINK \"" + EscapeText(target) + "\"}}{\\fldrslt{";
                fieldOpen = true;
            }
            href = fragmentHref;
            // An image fragment's length is the number of object characters it covers, and each
            // one is written as its own picture.
            if (charFormat.isImageFormat())
                WriteImage(charFormat.toImageFormat(), fragment.length());
            else
                FBody += '{' + CharProperties(charFormat) + ' ' + EscapeText(fragment.text()) + '}';
        }
        if (fieldOpen)
            FBody += "}}}";
    }

    QByteArray ListMarker(const QTextBlock &ABlock, QTextList *AList)
    {
        const QTextListFormat::Style style = AList->format().style();
        const int symbol = FontIndex(QStringLiteral("Symbol"));
        // itemNumber counts from 0, so the first item is numbered 1. Lettered and roman items take
        // their marker text from the list itself; every other style, bullets included, is written
        // with the Symbol font.
        const int item = AList->itemNumber(ABlock) + 1;
        switch (style) {
        case QTextListFormat::ListDecimal:
            return "{\\pntext " + QByteArray::number(item) + ".\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}";
        case QTextListFormat::ListLowerAlpha:
            return "{\\pntext " + AList->itemText(ABlock).toLatin1() + "\\tab}{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart1{\\pntxta .}}";
        case QTextListFormat::ListUpperAlpha:
            return "{\\pntext " + AList->itemText(ABlock).toLatin1() + "\\tab}{\\*\\pn\\pnlvlbody\\pnucltr\\pnstart1{\\pntxta .}}";
        case QTextListFormat::ListLowerRoman:
            return "{\\pntext " + AList->itemText(ABlock).toLatin1() + "\\tab}{\\*\\pn\\pnlvlbody\\pnlcrm\\pnstart1{\\pntxta .}}";
        case QTextListFormat::ListUpperRoman:
            return "{\\pntext " + AList->itemText(ABlock).toLatin1() + "\\tab}{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1{\\pntxta .}}";
        default:
            return "{\\pntext\\f" + QByteArray::number(symbol) + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf"
                   + QByteArray::number(symbol) + "{\\pntxtb\\'b7}}";
        }
    }

    QByteArray CharProperties(const QTextCharFormat &AFormat)
    {
        QByteArray props = "\\f";
        // The first font family names the font; with none, FontIndex falls back to the default
        // family.
        const QStringList families = AFormat.fontFamilies().toStringList();
        props += QByteArray::number(FontIndex(families.value(0)));
        qreal size = AFormat.fontPointSize();
        // Size falls back to the default font's point size, then to 10 pt. It is written in
        // half-points, so 10.5 pt gives \fs21.
        if (size <= 0)
            size = FDefaultFont.pointSizeF() > 0 ? FDefaultFont.pointSizeF() : 10;
        props += "\\fs" + QByteArray::number(qRound(size * 2));
        // Any weight from DemiBold up is written as bold.
        if (AFormat.fontWeight() >= QFont::DemiBold)
            props += "\\b";
        if (AFormat.fontItalic())
            props += "\\i";
        if (AFormat.fontUnderline())
            props += "\\ul";
        if (AFormat.fontStrikeOut())
            props += "\\strike";
        if (AFormat.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            props += "\\super";
        else if (AFormat.verticalAlignment() == QTextCharFormat::AlignSubScript)
            props += "\\sub";
        if (AFormat.hasProperty(QTextFormat::ForegroundBrush) && AFormat.foreground().style() != Qt::NoBrush)
            props += "\\cf" + QByteArray::number(ColorIndex(AFormat.foreground().color()));
        // The text background is written as both \chcbpat and \cb with the same colour index.
        if (AFormat.hasProperty(QTextFormat::BackgroundBrush) && AFormat.background().style() != Qt::NoBrush) {
            const QByteArray index = QByteArray::number(ColorIndex(AFormat.background().color()));
            props += "\\chcbpat" + index + "\\cb" + index;
        }
        return props;
    }

    void WriteImage(const QTextImageFormat &AFormat, int ACount)
    {
        const QString name = AFormat.name();
        const int face = TRichViewImages::FaceIndex(name);
        QByteArray bytes;
        QByteArray mime;
        QImage image;
        // PNG and JPEG bytes from a data URL are kept unchanged. Any other source is loaded as an
        // image and encoded as PNG, with a transparent 16 by 16 placeholder when nothing can be
        // loaded.
        if (!TRichViewImages::DecodeDataUrl(name, bytes, mime) || (mime != "image/png" && mime != "image/jpeg")) {
            image = TRichViewImages::Image(FDocument, name);
            if (image.isNull()) {
                image = QImage(16, 16, QImage::Format_ARGB32);
                image.fill(Qt::transparent);
            }
            bytes.clear();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            mime = "image/png";
        } else {
            image = QImage::fromData(bytes);
        }
        // \picw and \pich carry the decoded image's pixel size. The goal sizes carry the size the
        // format asks for, or the image's own size, converted to twips.
        const int width = AFormat.width() > 0 ? qRound(AFormat.width()) : image.width();
        const int height = AFormat.height() > 0 ? qRound(AFormat.height()) : image.height();
        for (int i = 0; i < ACount; ++i) {
            // An emoticon is marked by its face index in a private ignorable destination placed
            // just before its picture.
            if (face >= 0)
                FBody += "{\\*\\qabface" + QByteArray::number(face) + '}';
            FBody += "{\\*\\shppict{\\pict" + QByteArray(mime == "image/jpeg" ? "\\jpegblip" : "\\pngblip") + "\\picw"
                     + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height())
                     + "\\picwgoal" + Twips(width) + "\\pichgoal" + Twips(height) + '\n';
            // The picture data is written as hexadecimal in lines of 128 characters, which is 64
            // bytes each.
            const QByteArray hex = bytes.toHex();
            for (qsizetype at = 0; at < hex.size(); at += 128)
                FBody += hex.mid(at, 128) + '\n';
            FBody += "}}";
        }
    }

    const QTextDocument &FDocument;
    QFont FDefaultFont;
    QStringList FFonts;
    QList<QColor> FColors;
    QByteArray FBody;
};

} // namespace

// Each call builds a new writer, so the font and colour tables start empty for every document.
QByteArray TRtfWriter::Write(const QTextDocument &ADocument)
{
    return TRtfDocumentWriter(ADocument).Run();
}
