#include "platform/richedit/RichHtmlNesting.h"

#include "tests/platform/richedit/RichHtmlSoup.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextFrame>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace RichHtmlSoupTestRows {

using namespace RichHtmlSoup;

bool HasHidden(const QString &AHtml)
{
    for (const char *name : {"<head", "<title", "<style", "<script", "<meta"})
        if (AHtml.contains(QLatin1String(name)))
            return true;
    return false;
}

// Figures over many soups beyond the bounds: how many lose, move or join
// what Qt shows of them. QAB_SOUPS sets how many (2,000 unless told).
TEST(RichHtmlSoupFigures, DISABLED_Count)
{
    const char *wanted = std::getenv("QAB_SOUPS");
    const int soups = wanted ? std::atoi(wanted) : 2000;
    QRandomGenerator random(quint32(wanted && std::getenv("QAB_SOUP_SEED") ? std::atoi(std::getenv("QAB_SOUP_SEED")) : 94));
    std::map<std::string, int> counts;
    std::map<std::string, QString> shortest;
    int made = 0;
    while (made < soups) {
        const QString html = Soup(random, QString::fromUtf8(std::getenv("QAB_SOUP_TOKENS")).split(u'|', Qt::SkipEmptyParts));
        const QString bounded = TRichHtmlNesting::Bounded(html);
        if (bounded == html)
            continue;
        ++made;
        const TFaults faults = Compare(html, Shown(html), Shown(bounded));
        const std::string hidden = HasHidden(html) ? " (hidden elements)" : "";
        const auto count = [&](const std::string &AKind) {
            if (std::getenv("QAB_SOUP_LIST"))
                std::printf("%s\t%s\n", AKind.c_str(), qPrintable(html));
            ++counts[AKind + hidden];
            QString &example = shortest[AKind + hidden];
            if (example.isEmpty() || html.size() < example.size())
                example = html + QStringLiteral("\n    ") + faults.Text();
        };
        if (!faults.Lost.isEmpty())
            count("lost");
        else if (!faults.Moved.isEmpty())
            count("moved");
        else if (!faults.Joined.isEmpty())
            count("joined");
    }
    std::printf("%d soups beyond the bounds\n", made);
    for (const auto &[kind, n] : counts)
        std::printf("%s: %d\n  e.g. %s\n", kind.c_str(), n, qPrintable(shortest[kind]));
}

} // namespace RichHtmlSoupTestRows

namespace RichHtmlSoupTestRows {

QString ShownText(const QList<TShown> &AShown)
{
    QString text;
    int line = AShown.isEmpty() ? 0 : AShown.first().Line;
    for (const TShown &shown : AShown) {
        text += shown.Line != line ? QStringLiteral(" | ") : QStringLiteral(" ");
        line = shown.Line;
        text += shown.Item;
    }
    return text;
}

// The blocks of a document, each with the frames around it.
QString Blocks(const QString &AHtml)
{
    QTextDocument document;
    document.setHtml(AHtml);
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int frames = 0;
        for (QTextFrame *frame = QTextCursor(block).currentFrame(); frame && frame->parentFrame(); frame = frame->parentFrame())
            ++frames;
        text += QStringLiteral("  [%1] %2\n").arg(frames).arg(block.text().replace(QChar::ObjectReplacementCharacter, u'@'));
    }
    return text;
}

// Shows what Qt makes of QAB_SOUP and of its bounded form.
TEST(RichHtmlSoupFigures, DISABLED_Show)
{
    const QString html = QString::fromUtf8(std::getenv("QAB_SOUP"));
    const QString bounded = TRichHtmlNesting::Bounded(html);
    std::printf("bounded: %s\nwhole:   %s\nbounded: %s\n%s\n", qPrintable(bounded), qPrintable(ShownText(Shown(html))),
                qPrintable(ShownText(Shown(bounded))), qPrintable(Check(html).Text()));
    if (std::getenv("QAB_SOUP_BLOCKS"))
        std::printf("whole:\n%sbounded:\n%s", qPrintable(Blocks(html)), qPrintable(Blocks(bounded)));
}

} // namespace RichHtmlSoupTestRows

namespace RichHtmlSoupTestRows {

// The pieces of HTML: each tag and each text between tags.
QStringList Pieces(const QString &AHtml)
{
    static const QRegularExpression piece(QStringLiteral("<[^<>]*>?|[^<]+"));
    QStringList pieces;
    for (auto match = piece.globalMatch(AHtml); match.hasNext();)
        pieces << match.next().captured();
    return pieces;
}

QString FaultKind(const QString &AHtml)
{
    const TFaults faults = Check(AHtml);
    return !faults.Lost.isEmpty() ? QStringLiteral("lost") : !faults.Moved.isEmpty() ? QStringLiteral("moved")
           : !faults.Joined.isEmpty() ? QStringLiteral("joined") : QString();
}

// Makes QAB_SOUP as short as it goes while it keeps its fault.
TEST(RichHtmlSoupFigures, DISABLED_Shorten)
{
    QStringList pieces = Pieces(QString::fromUtf8(std::getenv("QAB_SOUP")));
    const QString kind = FaultKind(pieces.join(QString()));
    ASSERT_FALSE(kind.isEmpty());
    for (bool shorter = true; shorter;) {
        shorter = false;
        for (int size = int(pieces.size()) / 2; size >= 1; size /= 2)
            for (int at = 0; at + size <= pieces.size();) {
                QStringList fewer = pieces;
                fewer.remove(at, size);
                if (FaultKind(fewer.join(QString())) == kind) {
                    pieces = fewer;
                    shorter = true;
                } else {
                    at += size;
                }
            }
    }
    std::printf("%s: %s\n", qPrintable(kind), qPrintable(pieces.join(QString())));
}

} // namespace RichHtmlSoupTestRows

namespace RichHtmlSoupTestRows {

bool Settles(const QString &AHtml)
{
    const QString bounded = TRichHtmlNesting::Bounded(AHtml);
    return TRichHtmlNesting::Bounded(bounded) == bounded;
}

// Finds a soup that, bounded again, does not stay as it is, and shortens it.
TEST(RichHtmlSoupFigures, DISABLED_Unsettled)
{
    QRandomGenerator random(94);
    for (int round = 0; round < 5000; ++round) {
        const QString html = Soup(random);
        if (Settles(html))
            continue;
        QStringList pieces = Pieces(html);
        for (bool shorter = true; shorter;) {
            shorter = false;
            for (int size = int(pieces.size()) / 2; size >= 1; size /= 2)
                for (int at = 0; at + size <= pieces.size();) {
                    QStringList fewer = pieces;
                    fewer.remove(at, size);
                    if (!Settles(fewer.join(QString()))) {
                        pieces = fewer;
                        shorter = true;
                    } else {
                        at += size;
                    }
                }
        }
        const QString shortest = pieces.join(QString());
        const QString once = TRichHtmlNesting::Bounded(shortest);
        std::printf("soup: %s\nonce: %s\ntwice: %s\n", qPrintable(shortest), qPrintable(once),
                    qPrintable(TRichHtmlNesting::Bounded(once)));
        return;
    }
}

} // namespace RichHtmlSoupTestRows
