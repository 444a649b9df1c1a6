/*
 * Builds the product's catalogue from VxRSStoreEntries.inc in the same two expansions as the
 * library's catalogue, but looks texts up through GetString. Entries marked VX_CUSTOM_ENTRY pass
 * their looked-up text through a function Adjust<Name> before returning it. The entry table is
 * built once on first use; lookups by key call the entry's getter, so custom entries come back
 * adjusted there as well.
 */
#include "foundation/strings/VxRSStore.h"

#include "foundation/i18n/KwMultiLang.h"
#include "platform/core/Exception.h"


namespace {
QString VxLookup(const QString &AKey, const QString &AEnglishText)
{
    return TkwMultiLang::Sole()->GetString(AKey, AEnglishText);
}

// Adjustments of the entries marked VX_CUSTOM_ENTRY, named Adjust<Property>.

// The product family's name always shows as the companion application's name,
// in English and in any translation.
QString AdjustQuelmarinPIMProductName(const QString &AText)
{
    // The match ignores letter case, so the family name is replaced however a translation spells
    // it; a text without it comes back unchanged.
    QString result = AText;
    return result.replace(QStringLiteral("QuelmarinPIM"), QStringLiteral("Morkepane"),
                          Qt::CaseInsensitive);
}

// Custom entries get ordinary rows; their getter pointer still leads to the adjusting getter
// defined below.
const TVxRSStore::TEntry CVxEntries[] = {
#define VX_ENTRY(AName, AKey, AEnglishText) {#AName, AKey, AEnglishText, &TVxRSStore::AName},
#define VX_CUSTOM_ENTRY(AName, AKey, AEnglishText) VX_ENTRY(AName, AKey, AEnglishText)
#include "foundation/strings/VxRSStoreEntries.inc"
#undef VX_CUSTOM_ENTRY
#undef VX_ENTRY
};

const TRSStoreTable<TVxRSStore> &VxTable()
{
    static const TRSStoreTable<TVxRSStore> table(CVxEntries);
    return table;
}
} // namespace

#define VX_ENTRY(AName, AKey, AEnglishText)                                   \
    QString TVxRSStore::AName() const                                         \
    {                                                                         \
        return VxLookup(QStringLiteral(AKey), QStringLiteral(AEnglishText));    \
    }
// The pasted name must match a function defined above in this unnamed namespace, or the build
// fails.
#define VX_CUSTOM_ENTRY(AName, AKey, AEnglishText)                            \
    QString TVxRSStore::AName() const                                         \
    {                                                                         \
        return Adjust##AName(                                                 \
            VxLookup(QStringLiteral(AKey), QStringLiteral(AEnglishText)));      \
    }
#include "foundation/strings/VxRSStoreEntries.inc"
#undef VX_CUSTOM_ENTRY
#undef VX_ENTRY

TVxRSStore *TVxRSStore::Sole(bool ACreate)
{
    return TSole<TVxRSStore>::Get(ACreate);
}

TVxRSStore::TVxRSStore() = default;

TVxRSStore::~TVxRSStore() = default;

std::span<const TVxRSStore::TEntry> TVxRSStore::Entries()
{
    return VxTable().Entries();
}

const TVxRSStore::TEntry *TVxRSStore::FindEntry(const QString &AKey)
{
    return VxTable().Find(AKey);
}

bool TVxRSStore::TryGet(const QString &AKey, QString &AValue) const
{
    return VxTable().TryGet(*this, AKey, AValue);
}

QString TVxRSStore::Get(const QString &AKey) const
{
    return VxTable().Get(*this, AKey);
}
