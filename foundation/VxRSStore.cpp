#include "foundation/VxRSStore.h"

#include "foundation/KwMultiLang.h"
#include "platform/core/Exception.h"

#include <QtCore/QHash>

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

// Entry index by lower-case key.
const QHash<QString, qsizetype> &KeyIndex()
{
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> result;
        for (qsizetype i = 0; i < qsizetype(std::size(CEntries)); ++i)
            result.insert(QString::fromUtf8(CEntries[i].Key).toLower(), i);
        return result;
    }();
    return index;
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
    return CEntries;
}

const TVxRSStore::TEntry *TVxRSStore::FindEntry(const QString &AKey)
{
    const auto it = KeyIndex().constFind(AKey.toLower());
    return it == KeyIndex().constEnd() ? nullptr : &CEntries[*it];
}

bool TVxRSStore::TryGet(const QString &AKey, QString &AValue) const
{
    const TEntry *entry = FindEntry(AKey);
    if (!entry)
        return false;
    AValue = (this->*entry->Getter)();
    return true;
}

QString TVxRSStore::Get(const QString &AKey) const
{
    QString value;
    if (!TryGet(AKey, value))
        throw EListError(QStringLiteral("Unknown text key '%1'").arg(AKey));
    return value;
}
