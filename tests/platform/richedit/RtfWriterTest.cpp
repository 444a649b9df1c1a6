#include "platform/richedit/RtfWriter.h"

#include "platform/richedit/RichTextStore.h"
#include "platform/richedit/RtfReader.h"
#include "tests/platform/richedit/RichTextSamples.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

namespace RtfWriterTestRows {

using RichTextSamples::TSample;

QString ThroughRtf(const QTextDocument &ADocument, QTextDocument &ABack)
{
    const QByteArray rtf = TRtfWriter::Write(ADocument);
    QTextCursor cursor(&ABack);
    TRtfReader::Read(rtf, cursor);
    return QString::fromLatin1(rtf);
}

class RtfRoundTripTest : public ::testing::TestWithParam<TSample>
{
};

TEST_P(RtfRoundTripTest, DocumentComesBackFromItsRtf)
{
    QTextDocument doc;
    GetParam().Build(doc);
    QTextDocument back;
    const QString rtf = ThroughRtf(doc, back);
    // The RTF is 7-bit text: everything else travels escaped.
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80);
    EXPECT_EQ(RichTextSamples::Describe(back).toStdString(), RichTextSamples::Describe(doc).toStdString())
        << rtf.toStdString();
    EXPECT_EQ(TRichTextStore::DocumentPlainText(back, true).toStdString(), std::string(GetParam().PlainText));

    // Written again, the RTF is the same.
    EXPECT_EQ(TRtfWriter::Write(back), rtf.toLatin1());
}

#ifdef QAB_UNRTF
// Debian's unrtf reads our RTF and finds the same words. It shows a
// hyperlink by its target and turns text beyond ASCII into "?" (and drops
// the character after a Unicode escape), so only plain ASCII words outside
// links are compared.
TEST_P(RtfRoundTripTest, AnotherReaderFindsTheText)
{
    QTextDocument doc;
    GetParam().Build(doc);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("sample.rtf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(TRtfWriter::Write(doc));
    out.close();

    QProcess unrtf;
    // unrtf writes the pictures it meets into its working folder.
    unrtf.setWorkingDirectory(dir.path());
    unrtf.start(QStringLiteral(QAB_UNRTF), {QStringLiteral("--text"), file});
    ASSERT_TRUE(unrtf.waitForFinished(60000));
    ASSERT_EQ(unrtf.exitCode(), 0) << unrtf.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(unrtf.readAllStandardOutput());
    const QStringList words = QString::fromUtf8(GetParam().PlainText).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                             Qt::SkipEmptyParts);
    for (const QString &word : words) {
        const bool ascii = std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii || word == QLatin1String("-"))
            continue;
        if (std::string(GetParam().Name) == "Hyperlink" && (word == QLatin1String("the") || word == QLatin1String("site")))
            continue;
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << " not in\n" << text.toStdString();
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(Samples, RtfRoundTripTest, ::testing::ValuesIn(RichTextSamples::Samples),
                         [](const ::testing::TestParamInfo<TSample> &info) { return std::string(info.param.Name); });

TEST(RtfWriterTest, JpegStaysJpegAndFacesKeepTheirIndex)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    RichTextSamples::InsertSamplePicture(cursor, RichTextSamples::SamplePictureBytes(Qt::blue, "JPEG"), "image/jpeg");
    RichTextSamples::InsertSampleFace(cursor, 12);
    const QByteArray rtf = TRtfWriter::Write(doc);
    EXPECT_TRUE(rtf.contains("\\jpegblip"));
    EXPECT_TRUE(rtf.contains("{\\*\\qabface12}"));
    // Other readers see the emoticon as a picture.
    EXPECT_EQ(rtf.count("\\pict"), 2);
}

} // namespace RtfWriterTestRows
