#include "foundation/VxRSStore.h"

#include "foundation/KwMultiLang.h"
#include "platform/core/Exception.h"


namespace {
QString Lookup(const QString &AKey, const QString &AEnglishText)
{
    return TkwMultiLang::Sole()->GetString(AKey, AEnglishText);
}

// Adjustments of the entries marked VX_CUSTOM_ENTRY, named Adjust<Property>.

// The product family's name always shows as the companion application's name,
// in English and in any translation.
QString AdjustQuelmarinPIMProductName(const QString &AText)
{
    QString result = AText;
    return result.replace(QStringLiteral("QuelmarinPIM"), QStringLiteral("Morkepane"),
                          Qt::CaseInsensitive);
}

const TVxRSStore::TEntry CEntries[] = {
#define VX_ENTRY(AName, AKey, AEnglishText) {#AName, AKey, AEnglishText, &TVxRSStore::AName},
#define VX_CUSTOM_ENTRY(AName, AKey, AEnglishText) VX_ENTRY(AName, AKey, AEnglishText)
#include "foundation/VxRSStoreEntries.inc"
#undef VX_CUSTOM_ENTRY
#undef VX_ENTRY
};

const TRSStoreTable<TVxRSStore> &Table()
{
    static const TRSStoreTable<TVxRSStore> table(CEntries);
    return table;
}
} // namespace

#define VX_ENTRY(AName, AKey, AEnglishText)                                   \
    QString TVxRSStore::AName() const                                         \
    {                                                                         \
        return Lookup(QStringLiteral(AKey), QStringLiteral(AEnglishText));    \
    }
#define VX_CUSTOM_ENTRY(AName, AKey, AEnglishText)                            \
    QString TVxRSStore::AName() const                                         \
    {                                                                         \
        return Adjust##AName(                                                 \
            Lookup(QStringLiteral(AKey), QStringLiteral(AEnglishText)));      \
    }
#include "foundation/VxRSStoreEntries.inc"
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
    return Table().Entries();
}

const TVxRSStore::TEntry *TVxRSStore::FindEntry(const QString &AKey)
{
    return Table().Find(AKey);
}

bool TVxRSStore::TryGet(const QString &AKey, QString &AValue) const
{
    return Table().TryGet(*this, AKey, AValue);
}

QString TVxRSStore::Get(const QString &AKey) const
{
    return Table().Get(*this, AKey);
}
