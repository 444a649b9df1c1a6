#include "platform/ini/IniDocument.h"

#include "platform/ini/IniFileException.h"

#include <algorithm>

namespace {

bool SameName(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// The form in which names that differ only in case are equal.
QString Folded(const QString &AName)
{
    return AName.toCaseFolded();
}

bool HasLineBreak(const QString &AText)
{
    return AText.contains(QLatin1Char('\n')) || AText.contains(QLatin1Char('\r'));
}

void CheckNames(const QString &ASection, const QString &AKey, const QString &AValue)
{
    if (ASection.isEmpty())
        throw EIniFileException(QStringLiteral("An INI section needs a name"));
    if (ASection.contains(QLatin1Char(']')) || HasLineBreak(ASection))
        throw EIniFileException(
            QStringLiteral("\"%1\" cannot be the name of an INI section").arg(ASection));
    if (AKey.isEmpty())
        throw EIniFileException(QStringLiteral("An INI key needs a name"));
    if (AKey.contains(QLatin1Char('=')) || AKey.startsWith(QLatin1Char(';'))
        || AKey.startsWith(QLatin1Char('[')) || HasLineBreak(AKey))
        throw EIniFileException(QStringLiteral("\"%1\" cannot be the name of an INI key").arg(AKey));
    if (HasLineBreak(AValue))
        throw EIniFileException(
            QStringLiteral("The value of the INI key \"%1\" cannot hold a line break").arg(AKey));
}

} // namespace

void TIniDocument::SetText(const QString &AText)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype length = AText.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = AText.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(AText.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < length && AText.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < length)
        lines.append(AText.mid(start));
    SetLines(lines);
}

void TIniDocument::SetLines(const QStringList &ALines)
{
    FLines = ALines;
    Parse();
}

QString TIniDocument::Text() const
{
    QString text;
    for (const QString &line : FLines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

void TIniDocument::Clear()
{
    FLines.clear();
    FSections.clear();
    FSectionIndex.clear();
}

void TIniDocument::Parse()
{
    FSections.clear();
    FSectionIndex.clear();
    int current = -1;  // index into FSections, -1 outside any section
    auto closeBlock = [this, &current](int AEnd) {
        if (current >= 0)
            FSections[current].Blocks.last().End = AEnd;
    };
    const int count = int(FLines.size());
    for (int i = 0; i < count; ++i) {
        const QString line = FLines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            closeBlock(i);
            current = -1;
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = close < 0 ? QString() : line.mid(1, close - 1).trimmed();
            if (name.isEmpty())
                continue;  // malformed header: what follows belongs nowhere
            const QString folded = Folded(name);
            current = FSectionIndex.value(folded, -1);
            if (current < 0) {
                FSections.append(TSection{name, {}, {}, {}});
                current = int(FSections.size()) - 1;
                FSectionIndex.insert(folded, current);
            }
            FSections[current].Blocks.append(TBlock{i, count});
            continue;
        }
        if (current < 0)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.isEmpty())
            continue;
        TSection &section = FSections[current];
        const QString folded = Folded(key);
        if (!section.FirstEntries.contains(folded))
            section.FirstEntries.insert(folded, int(section.Entries.size()));
        section.Entries.append(TEntry{key, line.mid(equals + 1).trimmed(), i});
    }
    closeBlock(count);
}

const TIniDocument::TSection *TIniDocument::FindSection(const QString &ASection) const
{
    const int index = FSectionIndex.value(Folded(ASection.trimmed()), -1);
    return index < 0 ? nullptr : &FSections.at(index);
}

const TIniDocument::TEntry *TIniDocument::FindEntry(const TSection &ASection, const QString &AKey)
{
    const int index = ASection.FirstEntries.value(Folded(AKey.trimmed()), -1);
    return index < 0 ? nullptr : &ASection.Entries.at(index);
}

bool TIniDocument::IsFirstEntry(const TSection &ASection, int AIndex)
{
    return ASection.FirstEntries.value(Folded(ASection.Entries.at(AIndex).Key), -1) == AIndex;
}

bool TIniDocument::FindValue(const QString &ASection, const QString &AKey, QString &AValue) const
{
    const TSection *section = FindSection(ASection);
    const TEntry *entry = section ? FindEntry(*section, AKey) : nullptr;
    if (!entry)
        return false;
    AValue = entry->Value;
    return true;
}

QStringList TIniDocument::Keys(const QString &ASection) const
{
    QStringList keys;
    if (const TSection *section = FindSection(ASection))
        for (int i = 0; i < section->Entries.size(); ++i)
            if (IsFirstEntry(*section, i))
                keys.append(section->Entries.at(i).Key);
    return keys;
}

QStringList TIniDocument::Sections() const
{
    QStringList names;
    for (const TSection &section : FSections)
        names.append(section.Name);
    return names;
}

QStringList TIniDocument::SectionValues(const QString &ASection) const
{
    QStringList values;
    if (const TSection *section = FindSection(ASection))
        for (int i = 0; i < section->Entries.size(); ++i)
            if (IsFirstEntry(*section, i))
                values.append(section->Entries.at(i).Key + QLatin1Char('=') + section->Entries.at(i).Value);
    return values;
}

bool TIniDocument::HasSection(const QString &ASection) const
{
    return FindSection(ASection) != nullptr;
}

void TIniDocument::SetValue(const QString &ASection, const QString &AKey, const QString &AValue)
{
    const QString sectionName = ASection.trimmed();
    const QString key = AKey.trimmed();
    CheckNames(sectionName, key, AValue);

    const TSection *section = FindSection(sectionName);
    if (!section) {
        if (!FLines.isEmpty() && !FLines.last().trimmed().isEmpty())
            FLines.append(QString());
        FLines.append(QLatin1Char('[') + sectionName + QLatin1Char(']'));
        FLines.append(key + QLatin1Char('=') + AValue);
        Parse();
        return;
    }
    if (const TEntry *entry = FindEntry(*section, key)) {
        FLines[entry->Line] = entry->Key + QLatin1Char('=') + AValue;
        Parse();
        return;
    }
    // After the last key line of the section's last block, or its header.
    const TBlock &block = section->Blocks.last();
    int after = block.Header;
    for (const TEntry &entry : section->Entries)
        if (entry.Line >= block.Header && entry.Line < block.End)
            after = std::max(after, entry.Line);
    FLines.insert(after + 1, key + QLatin1Char('=') + AValue);
    Parse();
}

bool TIniDocument::DeleteKey(const QString &ASection, const QString &AKey)
{
    const TSection *section = FindSection(ASection);
    if (!section)
        return false;
    const QString key = AKey.trimmed();
    QList<int> lines;
    for (const TEntry &entry : section->Entries)
        if (SameName(entry.Key, key))
            lines.append(entry.Line);
    if (lines.isEmpty())
        return false;
    RemoveLines(lines);
    return true;
}

bool TIniDocument::EraseSection(const QString &ASection)
{
    const TSection *section = FindSection(ASection);
    if (!section)
        return false;
    QList<int> lines;
    for (const TBlock &block : section->Blocks)
        for (int i = block.Header; i < block.End; ++i)
            lines.append(i);
    RemoveLines(lines);
    return true;
}

void TIniDocument::RemoveLines(QList<int> ALines)
{
    std::sort(ALines.begin(), ALines.end(), std::greater<int>());
    for (int line : ALines)
        FLines.removeAt(line);
    Parse();
}
