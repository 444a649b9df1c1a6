#pragma once

#include <QtCore/QString>

// Whether a translated format text takes the arguments of its English text:
// both are formatted with sample arguments of the kinds the English text's
// placeholders ask for ("%s" a text, "%d", "%u", "%x" and "*" an integer,
// "%e", "%f", "%g", "%n", "%m" a float, "%p" a pointer; by index where they
// give one). A translation may move or leave out placeholders; one that asks
// for another kind or for an argument the English text has not does not fit.
class TkwFormatFit
{
public:
    TkwFormatFit() = delete;

    // True when ATranslated formats with AEnglish's sample arguments, or when
    // AEnglish itself is no format text (it does not format with them).
    static bool Fits(const QString &ATranslated, const QString &AEnglish);
};
