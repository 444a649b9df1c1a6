#pragma once

#include "foundation/strings/RSStoreTable.h"
#include "platform/core/Sole.h"
#include "platform/core/TObject.h"

#include <QtCore/QString>

#include <span>

// The product's string catalogue: every text of the product, with its English
// text built in and its translation read from section "Strings" of the current
// language file at each read. The entries are the rows of the topic files
// listed in VxRSStoreEntries.inc; each has a getter named after it.
class TVxRSStore : public TObject
{
public:
    using TEntry = TRSStoreEntry<TVxRSStore>;

    // The one catalogue; created on the first call that passes true, nullptr
    // when it does not exist and ACreate is false.
    static TVxRSStore *Sole(bool ACreate = true);

    ~TVxRSStore() override;
    TVxRSStore(const TVxRSStore &) = delete;
    TVxRSStore &operator=(const TVxRSStore &) = delete;

#define VX_ENTRY(AName, AKey, AEnglishText) QString AName() const;
#define VX_CUSTOM_ENTRY(AName, AKey, AEnglishText) QString AName() const;
#include "foundation/strings/VxRSStoreEntries.inc"
#undef VX_CUSTOM_ENTRY
#undef VX_ENTRY

    // Every entry, in table order.
    static std::span<const TEntry> Entries();
    // The entry read under AKey (letter case ignored), or nullptr.
    static const TEntry *FindEntry(const QString &AKey);
    // The current text of the entry read under AKey, as its getter gives it;
    // false for an unknown key.
    bool TryGet(const QString &AKey, QString &AValue) const;
    // The current text of the entry read under AKey; raises EListError for an
    // unknown key.
    QString Get(const QString &AKey) const;

private:
    friend class TSole<TVxRSStore>;
    TVxRSStore();
};
