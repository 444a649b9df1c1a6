#pragma once

#include "foundation/dialogs/MsgDlgBtn.h"
#include "foundation/strings/RSStoreTable.h"
#include "platform/core/Sole.h"
#include "platform/core/TObject.h"

#include <QtCore/QString>

#include <span>

// The library's string catalogue: every text of the in-house library, with its
// English text built in and its translation read from section "kwStrings" of
// the current language file at each read. The entries are the rows of
// KwRSStoreEntries.inc; each has a getter named after it.
class TkwRSStore : public TObject
{
public:
    using TEntry = TRSStoreEntry<TkwRSStore>;

    // The one catalogue; created on the first call that passes true, nullptr
    // when it does not exist and ACreate is false.
    static TkwRSStore *Sole(bool ACreate = true);

    ~TkwRSStore() override;
    TkwRSStore(const TkwRSStore &) = delete;
    TkwRSStore &operator=(const TkwRSStore &) = delete;

#define KW_ENTRY(AName, AKey, AEnglishText) QString AName() const;
#include "foundation/strings/KwRSStoreEntries.inc"
#undef KW_ENTRY

    // The caption of a message-box button; empty for a kind without one.
    QString GetMsgDlgBtnCaptions(TMsgDlgBtn AMsgDlgBtn) const;

    // Every entry, in table order.
    static std::span<const TEntry> Entries();
    // The entry read under AKey (letter case ignored), or nullptr.
    static const TEntry *FindEntry(const QString &AKey);
    // The current text of the entry read under AKey; false for an unknown key.
    bool TryGet(const QString &AKey, QString &AValue) const;
    // The current text of the entry read under AKey; raises EListError for an
    // unknown key.
    QString Get(const QString &AKey) const;

private:
    friend class TSole<TkwRSStore>;
    TkwRSStore();
};
