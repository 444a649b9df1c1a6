// Measures stored rich text that nests deeply, as a hostile comment may:
// for each kind (tables closed and not, the importer's tables in cells
// after the last row, lists, divs, bold spans, links), a document of 1,000
// and of 10,000 levels with a word at each level is loaded from its stored
// form, shown (laid out 600 pixels wide) and saved. The nesting beyond the
// bounds goes, so each step grows with the document and no faster: the
// time at 10,000 levels may be at most 20 times that at 1,000 (linear is
// 10, with room for the machine). Prints every figure and ratio; exits with
// 1 when one misses.

#include "platform/richedit/RichTextStore.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr double kTarget = 20.0;

struct TKind
{
    const char *Name;
    const char *Prefix;
    const char *Open;
    const char *Close;
};

const TKind kKinds[] = {
    {"tables", "", "<table border=\"1\"><tr><td>", "</td></tr></table>"},
    {"unclosed tables", "", "<table><tr><td>", ""},
    {"cells after the last row", "<table><tr><td>x</td></tr><td>", "</table><td>", ""},
    {"lists", "", "<ul><li>", "</li></ul>"},
    {"divs", "", "<div>", "</div>"},
    {"bold spans", "", "<b>", "</b>"},
    {"unclosed links", "", "<a href=\"https://example.org/\">", ""},
};

struct TTimes
{
    double Load = 0;
    double Show = 0;
    double Save = 0;
};

double Milliseconds(const QElapsedTimer &ATimer)
{
    return ATimer.nsecsElapsed() / 1e6;
}

TTimes Measure(const TKind &AKind, int ALevels)
{
    QString html = QLatin1String(AKind.Prefix);
    for (int level = 0; level < ALevels; ++level)
        html += QLatin1String(AKind.Open) + QStringLiteral("w%1 ").arg(level);
    for (int level = 0; level < ALevels; ++level)
        html += QLatin1String(AKind.Close);
    const QByteArray stored = TRichTextStore::SaveHtml(html);

    TTimes times;
    QTextDocument document;
    QElapsedTimer timer;
    timer.start();
    TRichTextStore::Load(stored, document);
    times.Load = Milliseconds(timer);
    timer.restart();
    document.setTextWidth(600);
    document.documentLayout()->documentSize();
    times.Show = Milliseconds(timer);
    timer.restart();
    const QByteArray saved = TRichTextStore::Save(document);
    times.Save = Milliseconds(timer);
    if (saved.isEmpty())
        std::printf("  (nothing saved)\n");
    return times;
}

bool Report(const char *AKind, const char *AStep, double ASmall, double ALarge)
{
    // Steps too quick to time are not judged.
    const double ratio = ALarge / std::max(ASmall, 1.0);
    const bool met = ratio <= kTarget;
    std::printf("%-26s %-5s %9.1f ms at %d, %9.1f ms at %d: ratio %5.1f (target <= %.0f)%s\n", AKind, AStep, ASmall,
                kSmall, ALarge, kLarge, ratio, kTarget, met ? "" : "  MISSED");
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bool met = true;
    for (const TKind &kind : kKinds) {
        const TTimes small = Measure(kind, kSmall);
        const TTimes large = Measure(kind, kLarge);
        met = Report(kind.Name, "load", small.Load, large.Load) && met;
        met = Report(kind.Name, "show", small.Show, large.Show) && met;
        met = Report(kind.Name, "save", small.Save, large.Save) && met;
    }
    return met ? 0 : 1;
}
