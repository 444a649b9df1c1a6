/*
 * Builds a fixed set of sample documents, each by a function that fills a QTextDocument either
 * from HTML or with a cursor, paired with the plain text expected of it. Pictures go in as data
 * URLs and faces by index, both named through TRichViewImages. The two helpers read a document
 * back. DeepestTables counts the frames nesting each block. Describe writes each block's place,
 * list, alignment, indents and runs as a string, so the result of any save and load can be checked
 * against the sample it started from.
 */
#pragma once

#include "platform/richedit/RichViewImages.h"

#include <QtCore/QBuffer>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>
#include <QtGui/QTextFrame>
#include <QtGui/QTextList>
#include <QtGui/QTextTable>

#include <ostream>

// Small documents that every way of keeping rich text must carry through, and
// a text that shows what of a document matters to the user (text, character
// and paragraph formats, lists, tables, pictures and links), so that two
// documents compare.
namespace RichTextSamples {

// Build either replaces the whole content through setHtml or inserts from the document's start
// with a cursor, so the cursor-built samples give their listed text only on an empty document.
struct TSample
{
    const char *Name;
    void (*Build)(QTextDocument &ADocument);
    // The expected plain text puts each table cell on its own line and an empty line after a
    // table, as in "Before\na1\nb1\na2\nb2\n\nAfter".
    const char *PlainText;
    // The first paragraph, when it is not the first line of the plain text.
    const char *Brief = nullptr;
    // GoogleTest calls this to print a sample by its name in messages and parameter names.
    friend void PrintTo(const TSample &ASample, std::ostream *AOut) { *AOut << ASample.Name; }
};

// A square of one colour; Describe reads pixel (2,2), so a size below 3 would read outside the
// picture.
inline QImage SamplePicture(QColor AColor, int ASize = 8)
{
    QImage image(ASize, ASize, QImage::Format_RGB32);
    image.fill(AColor);
    return image;
}

// Encodes the picture in the format Qt's writer is given, such as "PNG" or "JPEG", for
// InsertSamplePicture.
inline QByteArray SamplePictureBytes(QColor AColor, const char *AFormat)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SamplePicture(AColor).save(&buffer, AFormat);
    return bytes;
}

// The bytes travel inside the image name as a data URL, so the picture is part of the document
// itself and needs no separate resource.
inline void InsertSamplePicture(QTextCursor &ACursor, const QByteArray &ABytes, const QByteArray &AMime)
{
    QTextImageFormat format;
    format.setName(TRichViewImages::DataUrl(ABytes, AMime));
    ACursor.insertImage(format);
}

// A face is named only by its index; Describe maps the name back with FaceIndex and prints {face
// N} instead of a size and colour.
inline void InsertSampleFace(QTextCursor &ACursor, int AIndex)
{
    QTextImageFormat format;
    format.setName(TRichViewImages::FaceName(AIndex));
    ACursor.insertImage(format);
}

// Declared inline so that every test file including this header shares one array.
inline const TSample Samples[] = {
    {"Styles",
     [](QTextDocument &d) {
         d.setHtml(QStringLiteral("<p><b>Bold</b> <i>italic</i> <u>under</u> <s>gone</s> "
                                  "<span style='color:#ff0000'>red</span> "
                                  "<span style='background-color:#ffff00'>marked</span> "
                                  "<span style='font-family:Courier; font-size:14pt'>mono</span></p>"));
     },
     "Bold italic under gone red marked mono"},
    {"SuperAndSubscript",
     [](QTextDocument &d) { d.setHtml(QStringLiteral("<p>E=mc<sup>2</sup> H<sub>2</sub>O</p>")); },
     "E=mc2 H2O"},
    {"Paragraphs",
     [](QTextDocument &d) {
         d.setHtml(QStringLiteral(
             "<p align='center'>Centre</p><p align='right'>Right</p><p align='justify'>Justified text</p>"
             "<p style='margin-left:30px; margin-right:12px; text-indent:-15px; margin-top:6px; "
             "margin-bottom:8px; line-height:150%'>Indented</p>"));
     },
     "Centre\nRight\nJustified text\nIndented"},
    {"Lists",
     [](QTextDocument &d) {
         d.setHtml(QStringLiteral("<p>Shopping</p><ul><li>milk</li><li>bread</li></ul>"
                                  "<ol><li>first</li><li>second</li></ol><p>end</p>"));
     },
     "Shopping\nmilk\nbread\nfirst\nsecond\nend"},
    {"Table",
     [](QTextDocument &d) {
         d.setHtml(QStringLiteral("<p>Before</p><table border='1'><tr><td>a1</td><td><b>b1</b></td></tr>"
                                  "<tr><td>a2</td><td>b2</td></tr></table><p>After</p>"));
     },
     "Before\na1\nb1\na2\nb2\n\nAfter"},
    {"MergedCells",
     [](QTextDocument &d) {
         // Built with a cursor because it needs merged cells.
         QTextCursor c(&d);
         // The block inserted after "Top" stays empty before the table, which gives the "\n\n" in
         // the expected text.
         c.insertText(QStringLiteral("Top"));
         c.insertBlock();
         QTextTable *table = c.insertTable(2, 3);
         // Joins columns 0 and 1 of row 0, so that row has cells at columns 0 and 2 only. This is
         // why the text goes to (0,0) and (0,2).
         table->mergeCells(0, 0, 1, 2);
         table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("wide"));
         table->cellAt(0, 2).firstCursorPosition().insertText(QStringLiteral("c"));
         table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("x"));
         table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("y"));
         table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("z"));
     },
     "Top\n\nwide\nc\nx\ny\nz"},
    {"Pictures",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("png "));
         InsertSamplePicture(c, SamplePictureBytes(Qt::red, "PNG"), "image/png");
         c.insertText(QStringLiteral(" jpeg "));
         InsertSamplePicture(c, SamplePictureBytes(Qt::blue, "JPEG"), "image/jpeg");
     },
     "png  jpeg"},
    {"Emoticons",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("Hi "));
         InsertSampleFace(c, 13);
         InsertSampleFace(c, 0);
         c.insertText(QStringLiteral(" bye"));
     },
     "Hi  bye"},
    {"Hyperlink",
     [](QTextDocument &d) {
         d.setHtml(QStringLiteral("<p>See <a href='https://example.org/a?b=1&amp;c=2'>the site</a> now</p>"));
     },
     "See the site now"},
    {"NonLatin",
     [](QTextDocument &d) {
         d.setHtml(QStringLiteral("<p>Grüße from Zürich</p><p>中文 笔记 \u0420\u0443\u0441\u0441\u043a\u0438\u0439 "
                                  "\u05e2\u05d1\u05e8\u05d9\u05ea \U0001F600</p>"));
     },
     "Grüße from Zürich\n中文 笔记 Русский עברית 😀"},
    {"SpecialCharacters",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("braces {x} back\\slash\ttab"));
         // A line separator breaks the line inside one block. The plain text shows it as a
         // newline, while Brief, the first paragraph, has a space in its place.
         c.insertText(QString(QChar::LineSeparator));
         c.insertText(QStringLiteral("soft break"));
     },
     "braces {x} back\\slash\ttab\nsoft break", "braces {x} back\\slash\ttab soft break"},
    {"Separator",
     [](QTextDocument &d) { d.setHtml(QStringLiteral("<p>above</p><hr/><p>below</p>")); },
     "above\n-\nbelow"},
};

// The most tables (and text frames) around a paragraph of the document.
inline int DeepestTables(const QTextDocument &ADocument)
{
    // Counts the frames around each block and keeps the largest count.
    int deepest = 0;
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next()) {
        int tables = 0;
        // frameAt gives the innermost frame at the block. The loop stops at the root frame, which
        // has no parent, so a paragraph in a cell of a table inside another table's cell counts 2,
        // and a top-level paragraph counts 0.
        for (QTextFrame *frame = ADocument.frameAt(block.position()); frame && frame->parentFrame();
             frame = frame->parentFrame())
            ++tables;
        deepest = tables > deepest ? tables : deepest;
    }
    return deepest;
}

// One line per paragraph: where it is (table cell), its list, alignment and
// indents, then each run with its formats.
inline QString Describe(const QTextDocument &ADocument)
{
    QString out;
    // Runs that set no family or size fall back to the document's default font, so every run still
    // prints both.
    const QFont base = ADocument.defaultFont();
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        QTextCursor cursor(block);
        // A block in a cell is prefixed with the cell's row, column, spans and the table's size,
        // e.g. [cell 0,0 span 1x2 of 2x3] for "wide" in MergedCells.
        if (QTextTable *table = cursor.currentTable()) {
            const QTextTableCell cell = table->cellAt(cursor);
            out += QStringLiteral("[cell %1,%2 span %3x%4 of %5x%6]")
                       .arg(cell.row()).arg(cell.column()).arg(cell.rowSpan()).arg(cell.columnSpan())
                       .arg(table->rows()).arg(table->columns());
        }
        if (QTextList *list = block.textList())
            out += QStringLiteral("[list %1 #%2]").arg(int(list->format().style())).arg(list->itemNumber(block));
        // The mask keeps only the horizontal part, so vertical alignment flags do not change the
        // text.
        out += QStringLiteral("[align %1]").arg(int(bf.alignment() & Qt::AlignHorizontal_Mask));
        // Margins and indent are rounded to whole units so small float differences after a round
        // trip do not count.
        out += QStringLiteral("[ind %1 %2 %3 %4 %5]")
                   .arg(qRound(bf.leftMargin())).arg(qRound(bf.rightMargin())).arg(qRound(bf.textIndent()))
                   .arg(qRound(bf.topMargin())).arg(qRound(bf.bottomMargin()));
        if (bf.lineHeightType() != QTextBlockFormat::SingleHeight)
            out += QStringLiteral("[line %1 %2]").arg(bf.lineHeightType()).arg(qRound(bf.lineHeight()));
        if (bf.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            out += QStringLiteral("[rule]");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            if (f.isImageFormat()) {
                const QString name = f.toImageFormat().name();
                // FaceIndex is 0 or more only for face names.
                const int face = TRichViewImages::FaceIndex(name);
                const QImage image = TRichViewImages::Image(ADocument, name);
                out += face >= 0 ? QStringLiteral("{face %1}").arg(face)
                                 : QStringLiteral("{picture %1x%2 %3}")
                                       .arg(image.width()).arg(image.height())
                                       .arg(QColor(image.pixel(2, 2)).name());
                continue;
            }
            QStringList props;
            const QStringList families = f.fontFamilies().toStringList();
            props << (families.isEmpty() ? base.family() : families.first());
            props << QString::number(f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF());
            // Any weight from DemiBold up counts as bold.
            if (f.fontWeight() >= QFont::DemiBold)
                props << QStringLiteral("b");
            if (f.fontItalic())
                props << QStringLiteral("i");
            // For links, underline and colour are left out so that the ones Qt's HTML reader gives
            // a link do not count as formats of their own; only the href is written.
            if (f.fontUnderline() && !f.isAnchor())
                props << QStringLiteral("u");
            if (f.fontStrikeOut())
                props << QStringLiteral("s");
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                props << QStringLiteral("sup");
            if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                props << QStringLiteral("sub");
            if (f.hasProperty(QTextFormat::ForegroundBrush) && !f.isAnchor())
                props << QStringLiteral("fg") + f.foreground().color().name();
            if (f.hasProperty(QTextFormat::BackgroundBrush))
                props << QStringLiteral("bg") + f.background().color().name();
            if (f.isAnchor())
                props << QStringLiteral("href=") + f.anchorHref();
            // Each run is written as {properties|text}, e.g. {Courier,14|mono} for the last run of
            // the Styles sample.
            out += QStringLiteral("{%1|%2}").arg(props.join(QLatin1Char(',')), fragment.text());
        }
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace RichTextSamples
