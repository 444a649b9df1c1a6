#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TCustomIniFile;

// Writes the texts of one window into its section of a language file, as a
// template for translators: empty texts are left out, and lists stand on one
// line with "{CrLf}" between their elements.
class TkwSectionWriter
{
public:
    TkwSectionWriter(TCustomIniFile &AFile, const QString &ASection);

    const QString &Section() const { return FSection; }
    // Writes AValue under AKey unless it is empty or holds a line break (a
    // single text is read back as it stands, so it must fit on one line).
    void Write(const QString &AKey, const QString &AValue);
    // Writes the lines joined by line breaks, as one line with "{CrLf}",
    // unless there are none (or a line holds a line break of its own).
    void WriteLines(const QString &AKey, const QStringList &ALines);

private:
    TCustomIniFile &FFile;
    QString FSection;
};
