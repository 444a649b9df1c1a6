#pragma once

#include "platform/dataset/FilterValue.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <vector>

// A LIKE pattern, read once: "%" matches any run of characters, "_" exactly
// one character.
//
// With an escape character, that character makes the next one literal. Without
// one, a doubled wildcard stands for the wildcard character itself ("50%%__off"
// matches the text 50%_off), which is how search texts are protected inside
// filter texts. In a run of an odd number of equal wildcards the one left over
// is a wildcard: the first of the run when the run opens the pattern (so
// "%%%x%" finds "%x" anywhere), else the last ("ab%%%" finds texts starting
// with "ab%"). A pattern made only of "%" is read as the search texts make it,
// which always end with a wildcard: an odd run ends with the one wildcard
// ("%%%" finds texts starting with "%"), an even run both opens and ends with
// one ("%%%%" finds "%" anywhere).
class TFilterLikePattern
{
public:
    TFilterLikePattern() = default;

    // False with a message when the pattern ends in a lone escape character.
    bool Compile(const QString &APattern, bool AHasEscape, QChar AEscape, bool ACaseInsensitive,
                 QString &AError);

    // Matches the text (its fold applied) against the whole pattern.
    bool Matches(const TFilterValue &AText) const;
    // The same for a text of ASCII characters only, given as its bytes with
    // the fold to apply; needs no copy of the text.
    bool MatchesAscii(QByteArrayView AText, TFilterFold AFold) const;

private:
    template <class TText>
    bool MatchesText(const TText &AText) const;

    enum class TItemKind : std::uint8_t { ikLiteral, ikOne, ikMany };
    struct TItem
    {
        TItemKind Kind;
        char16_t Char;
    };

    void AddLiteral(QChar AChar);
    void AddWildcard(QChar AChar);

    std::vector<TItem> FItems;
    bool FCaseInsensitive = false;
};
