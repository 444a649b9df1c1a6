#include "platform/dataset/FieldNameHash.h"

size_t FieldNameHash(QStringView AName)
{
    size_t hash = 14695981039346656037ull;
    for (QChar c : AName) {
        const char16_t u = c.unicode();
        // Field names are nearly always ASCII: fold those without the tables.
        hash ^= u < 0x80 ? (u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode();
        hash *= 1099511628211ull;
    }
    return hash;
}
