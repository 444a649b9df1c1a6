#include "platform/richedit/RichTextResources.h"

#include "platform/richedit/RichTextStore.h"
#include "platform/richedit/RichViewEdit.h"
#include "platform/richedit/RichViewImages.h"
#include "tests/support/TestFifo.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QPixmap>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>
#include <QtGui/QTextFrame>
#include <QtGui/QTextTable>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace RichTextResourcesTestRows {

QByteArray PngBytes(QColor AColor, QSize ASize)
{
    QImage image(ASize, QImage::Format_RGB32);
    image.fill(AColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The picture a resource holds, whichever form Qt or the program gave it.
QImage PictureOf(const QVariant &AResource)
{
    if (AResource.userType() == QMetaType::QImage)
        return AResource.value<QImage>();
    if (AResource.userType() == QMetaType::QPixmap)
        return AResource.value<QPixmap>().toImage();
    if (AResource.userType() == QMetaType::QByteArray)
        return QImage::fromData(AResource.toByteArray());
    return QImage();
}

bool IsMissingPicture(const QImage &AImage)
{
    return !AImage.isNull()
           && AImage.convertToFormat(QImage::Format_ARGB32)
                  == TRichTextResources::MissingPicture().convertToFormat(QImage::Format_ARGB32);
}

// The editor with its copying and pasting open to the test.
class TOpenEdit : public TRichViewEdit
{
public:
    using TRichViewEdit::createMimeDataFromSelection;
    using TRichViewEdit::insertFromMimeData;
};

// A folder with what a stored comment can name besides embedded pictures:
// a FIFO (its helper frees a reader waiting in its open, so that a fault
// fails instead of hanging), a file one byte over the bound that starts with
// a picture, an ordinary picture file and a text file.
class RichTextResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FFifo = std::make_unique<TTestFifo>(Fifo());
        ASSERT_TRUE(FFifo->Made());
        QFile large(Large());
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        large.write(PngBytes(Qt::red, QSize(2, 2)));
        ASSERT_TRUE(large.resize(TRichTextResources::MaxFileSize + 1));
        large.close();
        QFile picture(Picture());
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(PngBytes(Qt::green, QSize(5, 3)));
        picture.close();
        QFile text(FDir.filePath(QStringLiteral("notes.css")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("p { color: red }");
    }

    QString Fifo() const { return FDir.filePath(QStringLiteral("fifo.png")); }
    QString Large() const { return FDir.filePath(QStringLiteral("large.png")); }
    QString Picture() const { return FDir.filePath(QStringLiteral("picture.png")); }
    static QString Zero() { return QStringLiteral("/dev/zero"); }
    static QString Embedded() { return TRichViewImages::DataUrl(PngBytes(Qt::blue, QSize(4, 2)), "image/png"); }

    // A comment naming them all as pictures, as table and cell backgrounds
    // (read while the HTML is read) and as style sheets.
    QString CommentHtml() const
    {
        return QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">"
                              "<style>@import url(%2);</style></head><body>"
                              "<p>fifo <img src=\"%1\"> zero <img src=\"%2\"> large <img src=\"%3\"> "
                              "file <img src=\"%4\"> embedded <img src=\"%5\"></p>"
                              "<table background=\"%1\"><tr><td background=\"%2\">cell</td>"
                              "<td style=\"background-image: url(%3)\">large cell</td></tr></table>"
                              "<p>after</p></body></html>")
            .arg(Fifo(), Zero(), Large(), Picture(), Embedded());
    }

    // Each picture as the document shows it: the refused files as the
    // missing picture, the others as they are. The document is laid out,
    // painted and copied.
    void ExpectShown(QTextDocument &ADocument) const
    {
        ADocument.documentLayout()->documentSize();
        QImage page(600, 400, QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        ADocument.drawContents(&painter);
        painter.end();
        std::unique_ptr<QTextDocument> copy(ADocument.clone());
        copy->setTextWidth(300);
        copy->documentLayout()->documentSize();

        int pictures = 0;
        for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().charFormat().isImageFormat())
                    continue;
                ++pictures;
                const QString name = it.fragment().charFormat().toImageFormat().name();
                const QImage shown = PictureOf(ADocument.resource(QTextDocument::ImageResource, QUrl(name)));
                SCOPED_TRACE(name.left(60).toStdString());
                if (name == Fifo() || name == Zero() || name == Large()) {
                    EXPECT_TRUE(IsMissingPicture(shown));
                } else {
                    EXPECT_EQ(shown.size(), name == Picture() ? QSize(5, 3) : QSize(4, 2));
                }
            }
        EXPECT_EQ(pictures, 5);
    }

    // The cell backgrounds the HTML named by refused files.
    static void ExpectNoBackgroundRead(const QTextDocument &ADocument)
    {
        const QTextTable *table = nullptr;
        for (QTextFrame *frame : ADocument.rootFrame()->childFrames())
            if ((table = qobject_cast<QTextTable *>(frame)))
                break;
        ASSERT_NE(table, nullptr);
        // The over-large file starts with a red picture.
        const QBrush brush = table->cellAt(0, 1).format().background();
        EXPECT_NE(brush.textureImage().size(), QSize(2, 2));
    }

    // Every name the stored form held is there again.
    void ExpectNamesKept(const QByteArray &AStored) const
    {
        const QString html = TRichTextStore::LoadHtml(AStored);
        for (const QString &name : {Fifo(), Zero(), Large(), Picture(), Embedded()})
            EXPECT_TRUE(html.contains(name)) << name.left(60).toStdString();
    }

    QTemporaryDir FDir;
    std::unique_ptr<TTestFifo> FFifo;
};

// A stored comment naming a FIFO, a device and an over-large file loads, is
// laid out, painted and saved without reading them; an ordinary picture file
// and an embedded picture show; the names stay as stored.
TEST_F(RichTextResourcesTest, StoreReadsNoFileThatIsNoPicture)
{
    const QByteArray stored = TRichTextStore::SaveHtml(CommentHtml());
    QTextDocument document;
    TRichTextStore::Load(stored, document);
    ExpectNoBackgroundRead(document);
    document.setTextWidth(600);
    ExpectShown(document);

    EXPECT_EQ(TRichTextStore::FirstParagraph(stored), QStringLiteral("fifo  zero  large  file  embedded"));
    EXPECT_TRUE(TRichTextStore::PlainText(stored, true).endsWith(QStringLiteral("after")));

    const QByteArray saved = TRichTextStore::Save(document);
    ExpectNamesKept(saved);
    QTextDocument again;
    TRichTextStore::Load(saved, again);
    EXPECT_EQ(TRichTextStore::Save(again), saved);
}

// The editor shows, prints, copies, saves and takes pasted HTML naming such
// files without reading them.
TEST_F(RichTextResourcesTest, EditorReadsNoFileThatIsNoPicture)
{
    TOpenEdit edit;
    edit.resize(600, 400);
    edit.LoadFromBytes(TRichTextStore::SaveHtml(CommentHtml()));
    ExpectNoBackgroundRead(*edit.document());
    edit.grab();
    ExpectShown(*edit.document());

    QPdfWriter pdf(FDir.filePath(QStringLiteral("printed.pdf")));
    edit.document()->print(&pdf);
    EXPECT_GT(QFileInfo(FDir.filePath(QStringLiteral("printed.pdf"))).size(), 0);

    edit.selectAll();
    const std::unique_ptr<QMimeData> copied(edit.createMimeDataFromSelection());
    EXPECT_TRUE(copied->data(QStringLiteral("text/rtf")).contains("\\pict"));

    const QByteArray saved = edit.SaveToBytes();
    ExpectNamesKept(saved);

    QMimeData pasted;
    pasted.setHtml(QStringLiteral("<p>pasted <img src=\"%1\"><img src=\"%2\"></p>").arg(Fifo(), Large()));
    QTextCursor end = edit.textCursor();
    end.movePosition(QTextCursor::End);
    edit.setTextCursor(end);
    edit.insertFromMimeData(&pasted);
    edit.grab();
    EXPECT_TRUE(edit.toPlainText().endsWith(QStringLiteral("pasted \uFFFC\uFFFC")));
    EXPECT_TRUE(IsMissingPicture(PictureOf(edit.document()->resource(QTextDocument::ImageResource, QUrl(Fifo())))));
}

struct TLoadRow
{
    const char *Case;
    QString Name;
    int Type;
    enum { LeftToQt, Missing, Picture, Bytes, NoBytes } Expected;
};

// What each kind of name gives.
TEST_F(RichTextResourcesTest, LoadReadsRegularFilesWithinTheBoundOnly)
{
    const int image = QTextDocument::ImageResource;
    const int sheet = QTextDocument::StyleSheetResource;
    const QString css = FDir.filePath(QStringLiteral("notes.css"));
    const std::vector<TLoadRow> rows = {
        {"picture file", Picture(), image, TLoadRow::Picture},
        {"picture file URL", QUrl::fromLocalFile(Picture()).toString(), image, TLoadRow::Picture},
        {"FIFO", Fifo(), image, TLoadRow::Missing},
        {"device", Zero(), image, TLoadRow::Missing},
        {"over the bound", Large(), image, TLoadRow::Missing},
        {"folder", FDir.path(), image, TLoadRow::Missing},
        {"no picture", css, image, TLoadRow::Bytes},
        {"no such file", FDir.filePath(QStringLiteral("gone.png")), image, TLoadRow::LeftToQt},
        {"embedded", Embedded(), image, TLoadRow::LeftToQt},
        {"Qt's resource", QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"), image,
         TLoadRow::LeftToQt},
        {"other scheme", QStringLiteral("https://example.invalid/a.png"), image, TLoadRow::LeftToQt},
        {"style sheet", css, sheet, TLoadRow::Bytes},
        {"style sheet FIFO", Fifo(), sheet, TLoadRow::NoBytes},
        {"style sheet device", Zero(), sheet, TLoadRow::NoBytes},
    };
    for (const TLoadRow &row : rows) {
        SCOPED_TRACE(row.Case);
        const QVariant loaded = TRichTextResources::Load(row.Type, QUrl(row.Name));
        switch (row.Expected) {
        case TLoadRow::LeftToQt:
            EXPECT_TRUE(loaded.isNull());
            break;
        case TLoadRow::Missing:
            EXPECT_TRUE(IsMissingPicture(PictureOf(loaded)));
            break;
        case TLoadRow::Picture:
            EXPECT_EQ(PictureOf(loaded).size(), QSize(5, 3));
            break;
        case TLoadRow::Bytes:
            EXPECT_EQ(loaded.toByteArray(), QByteArray("p { color: red }"));
            break;
        case TLoadRow::NoBytes:
            EXPECT_FALSE(loaded.isNull());
            EXPECT_TRUE(loaded.toByteArray().isEmpty());
            break;
        }
    }
}

} // namespace RichTextResourcesTestRows
