#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The lines of an INI file and what they mean. Reading and changing keys
// keeps every other line (comments, blank lines, lines it does not
// understand) as it was.
//
// A line, taken without its outer blanks, is
//  - empty or a comment (first character ';'): kept, never read;
//  - a section header "[Name]" (the name without its outer blanks; text after
//    "]" is ignored); a "[" without "]" or with an empty name is malformed:
//    the lines below it belong to no section until the next header;
//  - a key line "Key=Value": key and value without their outer blanks, inner
//    blanks kept; a line without "=" or with an empty key is malformed.
// Lines above the first header and malformed lines are ignored. Section and
// key names compare without regard to case. A section whose header appears
// twice is one section; of a key given twice, the first line counts.
class TIniDocument
{
public:
    void SetText(const QString &AText);
    void SetLines(const QStringList &ALines);
    const QStringList &Lines() const { return FLines; }
    // The lines joined, each followed by "\n" (empty for no lines).
    QString Text() const;
    void Clear();

    // The value of the key; false when the section has no such key.
    bool FindValue(const QString &ASection, const QString &AKey, QString &AValue) const;
    // The keys of the section in file order (each once), as first written.
    QStringList Keys(const QString &ASection) const;
    // Every section name in file order (each once), as first written.
    QStringList Sections() const;
    // "Key=Value" for every key of the section.
    QStringList SectionValues(const QString &ASection) const;
    bool HasSection(const QString &ASection) const;

    // Changes the first line of the key, or adds the key at the end of its
    // section (a new section goes to the end, after a blank line). Section
    // and key are taken without their outer blanks, the value as given.
    // EIniFileException for a name or value the format cannot hold: an empty
    // or "]"-holding section name, an empty key, a key with "=" or starting
    // with ";" or "[", a line break anywhere.
    void SetValue(const QString &ASection, const QString &AKey, const QString &AValue);
    // Removes every line of the key in the section; false when there was none.
    bool DeleteKey(const QString &ASection, const QString &AKey);
    // Removes the section's headers and all lines below them; false when the
    // section does not exist.
    bool EraseSection(const QString &ASection);

private:
    struct TEntry
    {
        QString Key;
        QString Value;
        int Line = 0;
    };
    struct TBlock  // one header and the lines up to the next header
    {
        int Header = 0;
        int End = 0;  // one past the last line of the block
    };
    struct TSection
    {
        QString Name;
        QList<TBlock> Blocks;
        QList<TEntry> Entries;  // in file order, duplicates included
        QHash<QString, int> FirstEntries;  // folded key -> its first entry
    };

    void Parse();
    const TSection *FindSection(const QString &ASection) const;
    static const TEntry *FindEntry(const TSection &ASection, const QString &AKey);
    // The entry is the first of its key (a later one of the same key is not read).
    static bool IsFirstEntry(const TSection &ASection, int AIndex);
    void RemoveLines(QList<int> ALines);

    QStringList FLines;
    QList<TSection> FSections;
    QHash<QString, int> FSectionIndex;  // folded name -> section
};
