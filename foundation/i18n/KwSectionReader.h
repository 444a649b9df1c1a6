#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class IkwLanguageStrings;

// The texts of one section of a language file, as the translation of a
// window's components reads them: a missing key reads as empty, and an empty
// value means "leave the component's text as it is".
class TkwSectionReader
{
public:
    TkwSectionReader(const IkwLanguageStrings &AFile, const QString &ASection);

    const QString &Section() const { return FSection; }
    // The value of AKey as it stands; empty when missing.
    QString Value(const QString &AKey) const;
    // The value of AKey as a list: "{CrLf}" turned into line breaks, then
    // split into lines (CR LF, CR or LF; no empty last line after a final
    // break); empty when missing or empty.
    QStringList Lines(const QString &AKey) const;

    // AText split into lines the same way.
    static QStringList SplitLines(const QString &AText);

private:
    const IkwLanguageStrings &FFile;
    QString FSection;
};
