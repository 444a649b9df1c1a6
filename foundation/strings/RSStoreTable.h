#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <span>

// One row of a string catalogue: the getter's name, the key in the language
// file, the English text (UTF-8) and the getter.
template <typename TStore>
struct TRSStoreEntry
{
    const char *Name;
    const char *Key;
    const char *EnglishText;
    QString (TStore::*Getter)() const;
};

// The rows of a string catalogue, found by key with letter case ignored.
template <typename TStore>
class TRSStoreTable
{
public:
    using TEntry = TRSStoreEntry<TStore>;

    explicit TRSStoreTable(std::span<const TEntry> AEntries) : FEntries(AEntries)
    {
        for (qsizetype i = 0; i < qsizetype(FEntries.size()); ++i)
            FIndex.insert(QString::fromUtf8(FEntries[i].Key).toLower(), i);
    }

    std::span<const TEntry> Entries() const { return FEntries; }

    const TEntry *Find(const QString &AKey) const
    {
        const auto it = FIndex.constFind(AKey.toLower());
        return it == FIndex.constEnd() ? nullptr : &FEntries[*it];
    }

    bool TryGet(const TStore &AStore, const QString &AKey, QString &AValue) const
    {
        const TEntry *entry = Find(AKey);
        if (!entry)
            return false;
        AValue = (AStore.*entry->Getter)();
        return true;
    }

    QString Get(const TStore &AStore, const QString &AKey) const
    {
        QString value;
        if (!TryGet(AStore, AKey, value))
            throw EListError(QStringLiteral("Unknown text key '%1'").arg(AKey));
        return value;
    }

private:
    std::span<const TEntry> FEntries;
    QHash<QString, qsizetype> FIndex;
};
