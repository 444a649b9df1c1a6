/*
 * Checks whether a translated format text takes the same arguments as its English text.
 * ArgumentKinds scans the English text's placeholders into one argument kind per index, and
 * SampleArguments makes one sample value per kind. Formats runs the platform's Format with those
 * values under invariant settings and counts an EConvertError as a mismatch. Fits formats the
 * English text first and tries the translation only when the English one succeeds.
 */
#include "foundation/i18n/KwFormatFit.h"

#include "platform/core/Exception.h"
#include "platform/core/Format.h"

#include <vector>

namespace {
enum class TArgKind { Text, Integer, Float, Pointer };

// Indexes skipped so far are filled with Text, and a later placeholder with the same index
// overwrites the kind: Require(kinds, 2, Integer) on an empty list gives [Text, Text, Integer].
void Require(std::vector<TArgKind> &AKinds, int AIndex, TArgKind AKind)
{
    if (AIndex >= int(AKinds.size()))
        AKinds.resize(AIndex + 1, TArgKind::Text);
    AKinds[AIndex] = AKind;
}

TArgKind KindOfType(QChar AType)
{
    // The letter is compared in lower case, so "%D" and "%d" are the same; "s" and every letter
    // not listed count as Text.
    switch (AType.toLower().toLatin1()) {
    case 'd':
    case 'u':
    case 'x':
        return TArgKind::Integer;
    case 'e':
    case 'f':
    case 'g':
    case 'n':
    case 'm':
        return TArgKind::Float;
    case 'p':
        return TArgKind::Pointer;
    default:
        return TArgKind::Text;
    }
}

// The kinds of argument the placeholders of AFormat ask for, by index.
std::vector<TArgKind> ArgumentKinds(const QString &AFormat)
{
    // next is the index taken by a placeholder without an explicit index. An explicit "%2:s" moves
    // it, so "%2:s %d" gives [Text, Text, Text, Integer].
    std::vector<TArgKind> kinds;
    int next = 0;
    const qsizetype size = AFormat.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (AFormat.at(i) != QLatin1Char('%'))
            continue;
        // A lone '%' at the very end ends the scan without adding a kind.
        if (++i >= size)
            break;
        // "%%" is a literal percent sign; the loop's ++i then steps past the second '%'.
        if (AFormat.at(i) == QLatin1Char('%'))
            continue;
        // [index ":"]
        qsizetype j = i;
        while (j < size && AFormat.at(j).isDigit())
            ++j;
        // Only digits followed by ':' form an index; digits without ':' are a width, and i stays
        // where it is so the width loop below reads them.
        if (j > i && j < size && AFormat.at(j) == QLatin1Char(':')) {
            next = AFormat.mid(i, j - i).toInt();
            i = j + 1;
        } else if (i + 1 < size && AFormat.at(i) == QLatin1Char('*') && AFormat.at(i + 1) == QLatin1Char(':')) {
            Require(kinds, next++, TArgKind::Integer);
            i += 2;
        }
        // ["-"] [width] ["." precision], "*" taking an integer argument
        if (i < size && AFormat.at(i) == QLatin1Char('-'))
            ++i;
        // Part 0 is the width and part 1 the precision after '.'. Each is either '*', which takes
        // an integer argument, or a run of digits. "%*.*f" gives [Integer, Integer, Float].
        for (int part = 0; part < 2 && i < size; ++part) {
            if (part == 1) {
                if (AFormat.at(i) != QLatin1Char('.'))
                    break;
                ++i;
            }
            if (i < size && AFormat.at(i) == QLatin1Char('*')) {
                Require(kinds, next++, TArgKind::Integer);
                ++i;
            } else {
                while (i < size && AFormat.at(i).isDigit())
                    ++i;
            }
        }
        // The character after width and precision is the type; a text that ends before it adds no
        // kind.
        if (i < size)
            Require(kinds, next++, KindOfType(AFormat.at(i)));
    }
    return kinds;
}

// The sample for index i is the integer i + 1, the float i + 0.5, a null pointer, or the text "x"
// followed by i. Gaps were filled as Text, so each gap gets a text sample.
std::vector<TVarRec> SampleArguments(const std::vector<TArgKind> &AKinds)
{
    std::vector<TVarRec> args;
    args.reserve(AKinds.size());
    for (std::size_t i = 0; i < AKinds.size(); ++i) {
        switch (AKinds[i]) {
        case TArgKind::Integer: args.emplace_back(int(i + 1)); break;
        case TArgKind::Float: args.emplace_back(double(i) + 0.5); break;
        case TArgKind::Pointer: args.emplace_back(static_cast<const void *>(nullptr)); break;
        case TArgKind::Text: args.emplace_back(QStringLiteral("x%1").arg(i)); break;
        }
    }
    return args;
}

// Only EConvertError counts as "does not fit"; any other exception passes through to the caller.
bool Formats(const QString &AFormat, const std::vector<TVarRec> &AArgs)
{
    try {
        Format(AFormat, AArgs.data(), int(AArgs.size()), TFormatSettings::Invariant());
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}
} // namespace

bool TkwFormatFit::Fits(const QString &ATranslated, const QString &AEnglish)
{
    // A translation without '%' has no placeholders and counts as fitting.
    if (!ATranslated.contains(QLatin1Char('%')))
        return true;
    const std::vector<TVarRec> args = SampleArguments(ArgumentKinds(AEnglish));
    // An English text that fails with its own sample arguments is treated as no format text, so
    // there is nothing to compare it against.
    if (!Formats(AEnglish, args))
        return true;
    return Formats(ATranslated, args);
}
