/*
 * Stores plain integers in the object slot of string-list items by casting them to and from
 * pointer-sized values; the setters first refuse a list that owns its objects, since that list
 * would later free the number as if it were an object.
 */
#include "foundation/text/StringsUtils.h"

#include "platform/core/Exception.h"
#include "platform/core/StringList.h"

#include <cstdint>

namespace {
// Widening through intptr_t keeps the sign, so ToSlot(-1) followed by FromSlot gives -1 again.
TObject *ToSlot(int AValue)
{
    return reinterpret_cast<TObject *>(static_cast<intptr_t>(AValue));
}

int FromSlot(const TObject *ASlot)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(ASlot));
}

// A list that owns its objects would free the number as an object.
void CheckNotOwning(const TStringList &AStrings)
{
    if (AStrings.OwnsObjects())
        throw EListError(QStringLiteral("A string list that owns its objects cannot hold integers"));
}
} // namespace

int TStringsUtils::AddObject(TStringList &AStrings, const QString &S, int AObject)
{
    CheckNotOwning(AStrings);
    return AStrings.AddObject(S, ToSlot(AObject));
}

int TStringsUtils::GetObject(const TStringList &AStrings, int AIndex)
{
    if (AIndex < 0)
        return -1;
    return FromSlot(AStrings.GetObject(AIndex));
}

void TStringsUtils::SetObject(TStringList &AStrings, int AIndex, int AObject)
{
    CheckNotOwning(AStrings);
    AStrings.PutObject(AIndex, ToSlot(AObject));
}

int TStringsUtils::IndexOfObject(const TStringList &AStrings, int AObject)
{
    return AStrings.IndexOfObject(ToSlot(AObject));
}
