/*
 * Compiles a LIKE pattern into a list of items (a literal character, a one-character wildcard, or
 * a wildcard for any run) and matches texts against that list. Compile applies the escape and
 * doubled-wildcard rules and case-folds each literal once, so matching only compares characters
 * for equality. MatchesText is a template over a text reader offering Size, At and
 * IsSurrogatePair. TFilterTextView serves values, and TAsciiLikeText serves the raw ASCII bytes a
 * row keeps.
 */
#include "platform/dataset/FilterLikePattern.h"

void TFilterLikePattern::AddLiteral(QChar AChar)
{
    // Literals are folded here once, and the text readers fold each text character the same way,
    // so matching is plain equality.
    const char16_t c = FCaseInsensitive ? static_cast<char16_t>(QChar::toCaseFolded(AChar.unicode()))
                                        : AChar.unicode();
    FItems.push_back({TItemKind::ikLiteral, c});
}

void TFilterLikePattern::AddWildcard(QChar AChar)
{
    if (AChar == u'_')
        FItems.push_back({TItemKind::ikOne, 0});
    else if (FItems.empty() || FItems.back().Kind != TItemKind::ikMany)
        FItems.push_back({TItemKind::ikMany, 0});
}

bool TFilterLikePattern::Compile(const QString &APattern, bool AHasEscape, QChar AEscape,
                                 bool ACaseInsensitive, QString &AError)
{
    FItems.clear();
    FCaseInsensitive = ACaseInsensitive;
    const qsizetype n = APattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = APattern.at(i);
        if (AHasEscape && c == AEscape) {
            if (i + 1 >= n) {
                AError = QStringLiteral("The LIKE pattern ends with its escape character");
                return false;
            }
            AddLiteral(APattern.at(++i));
            continue;
        }
        if (c != u'%' && c != u'_') {
            AddLiteral(c);
            continue;
        }
        if (AHasEscape) {
            AddWildcard(c);
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && APattern.at(i + run) == c)
            ++run;
        // run equals n only when i is 0 and the whole pattern is '%'. For example, "%%%" gives run
        // 3, no leading wildcard, (3-1)/2 = 1 literal '%' and a trailing wildcard, so it matches
        // texts starting with '%'.
        if (c == u'%' && run == n) {
            // Only "%": the search texts end with a wildcard, and an even run
            // also opens with one ("Contains %" is %%%%, "Starts with %" %%%).
            const bool leading = run % 2 == 0 && run >= 2;
            if (leading)
                AddWildcard(c);
            // For "%%%%", run is 4, so a leading wildcard comes first, then (4-2)/2 = 1 literal,
            // then the trailing wildcard: '%' anywhere.
            for (qsizetype k = 0; k < (run - (leading ? 2 : 1)) / 2; ++k)
                AddLiteral(c);
            AddWildcard(c);
            break;
        }
        // For example, "ab%%%" at i=2 has run 3 and gives one literal '%' followed by a wildcard,
        // while "%%%x" at i=0 gives a wildcard followed by one literal. An even run gives only
        // literals.
        const bool odd = run % 2 != 0;
        if (odd && i == 0)
            AddWildcard(c);
        for (qsizetype k = 0; k < run / 2; ++k)
            AddLiteral(c);
        if (odd && i != 0)
            AddWildcard(c);
        // Skips the rest of the run; the loop's ++i then moves past its last character.
        i += run - 1;
    }
    return true;
}

namespace {

// ASCII bytes read as TFilterTextView reads characters: the fold, then the
// case folding of a case-insensitive pattern.
class TAsciiLikeText
{
public:
    TAsciiLikeText(QByteArrayView AText, TFilterFold AFold, bool ACaseInsensitive)
        : FText(AText), FFold(AFold), FCaseInsensitive(ACaseInsensitive)
    {
    }

    qsizetype Size() const { return FText.size(); }
    char16_t At(qsizetype AIndex) const
    {
        // Each byte becomes one character, which equals its UTF-16 code only for ASCII, the only
        // text MatchesAscii expects.
        char16_t c = static_cast<unsigned char>(FText[AIndex]);
        if (FFold == TFilterFold::ffUpper)
            c = ToUpper(c);
        else if (FFold == TFilterFold::ffLower)
            c = ToLower(c);
        // A case-insensitive pattern holds case-folded literals, and for ASCII, lowering A-Z gives
        // the same result as simple case folding.
        return FCaseInsensitive ? ToLower(c) : c;
    }
    // ASCII bytes never form surrogate pairs, so '_' always advances one byte.
    bool IsSurrogatePair(qsizetype) const { return false; }

private:
    static char16_t ToUpper(char16_t C) { return C >= u'a' && C <= u'z' ? char16_t(C - u'a' + u'A') : C; }
    static char16_t ToLower(char16_t C) { return C >= u'A' && C <= u'Z' ? char16_t(C - u'A' + u'a') : C; }

    QByteArrayView FText;
    TFilterFold FFold;
    bool FCaseInsensitive;
};

} // namespace

template <class TText>
bool TFilterLikePattern::MatchesText(const TText &AText) const
{
    const qsizetype n = AText.Size();
    const auto m = static_cast<qsizetype>(FItems.size());
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starItem = -1;
    qsizetype starText = 0;
    // Greedy matching that goes back only to the last "%": linear in practice,
    // never recursive.
    while (t < n) {
        if (p < m) {
            const TItem &item = FItems[static_cast<size_t>(p)];
            if (item.Kind == TItemKind::ikOne) {
                // '_' consumes a whole surrogate pair, so it matches one character outside the
                // Basic Multilingual Plane.
                t += AText.IsSurrogatePair(t) ? 2 : 1;
                ++p;
                continue;
            }
            if (item.Kind == TItemKind::ikLiteral && item.Char == AText.At(t)) {
                ++t;
                ++p;
                continue;
            }
            if (item.Kind == TItemKind::ikMany) {
                starItem = p++;
                starText = t;
                continue;
            }
        }
        // No '%' has been seen yet, so a mismatch is final.
        if (starItem < 0)
            return false;
        // Retries from just after the last '%', letting it swallow one more character. Earlier '%'
        // items never need revisiting, because the last one can absorb any extra text.
        p = starItem + 1;
        starText += AText.IsSurrogatePair(starText) ? 2 : 1;
        t = starText;
    }
    // Once the text is used up, only '%' items may remain, each matching an empty run. For
    // example, "ab%" against "ab" ends with p on the '%', skips it and matches.
    while (p < m && FItems[static_cast<size_t>(p)].Kind == TItemKind::ikMany)
        ++p;
    return p == m;
}

bool TFilterLikePattern::Matches(const TFilterValue &AText) const
{
    return MatchesText(TFilterTextView(AText, FCaseInsensitive));
}

bool TFilterLikePattern::MatchesAscii(QByteArrayView AText, TFilterFold AFold) const
{
    return MatchesText(TAsciiLikeText(AText, AFold, FCaseInsensitive));
}
