/*
 * Gives case-insensitive hashing and equality of field names for the name tables, with a quick
 * path for ASCII and Qt's case-insensitive handling for everything else.
 */
#include "platform/dataset/FieldNameHash.h"

size_t FieldNameHash(QStringView AName)
{
    // FNV-1a over the UTF-16 units, with each unit folded before it is mixed in.
    size_t hash = 14695981039346656037ull;
    for (QChar c : AName) {
        const char16_t u = c.unicode();
        // Field names are nearly always ASCII: fold those without the tables.
        hash ^= u < 0x80 ? (u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode();
        hash *= 1099511628211ull;
    }
    return hash;
}

bool SameFieldName(QStringView A, QStringView B)
{
    if (A.size() != B.size())
        return false;
    const qsizetype count = A.size();
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t a = A.at(i).unicode();
        const char16_t b = B.at(i).unicode();
        if (a == b)
            continue;
        if (a >= 0x80 || b >= 0x80)
            return A.compare(B, Qt::CaseInsensitive) == 0;
        // Setting bit 0x20 lowercases an ASCII letter; the range check stops pairs such as '@' and
        // '`', which are equal after the OR, from matching.
        if ((a | 0x20) != (b | 0x20) || (a | 0x20) < 'a' || (a | 0x20) > 'z')
            return false;
    }
    return true;
}
