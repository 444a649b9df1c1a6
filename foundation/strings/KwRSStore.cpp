/*
 * Expands the rows of KwRSStoreEntries.inc twice: once into a table of entries (getter name, key,
 * English text, getter) and once into the getters themselves. Each getter asks the language object
 * for its key at every call, with the English text as the fallback. Lookups by key go through the
 * table, which is built on first use and indexes the keys in lower case.
 */
#include "foundation/strings/KwRSStore.h"

#include "foundation/i18n/KwMultiLang.h"
#include "platform/core/Exception.h"


namespace {
QString Lookup(const QString &AKey, const QString &AEnglishText)
{
    return TkwMultiLang::Sole()->GetKwString(AKey, AEnglishText);
}

// #AName turns the getter's name into the entry's Name text.
const TkwRSStore::TEntry CEntries[] = {
#define KW_ENTRY(AName, AKey, AEnglishText) {#AName, AKey, AEnglishText, &TkwRSStore::AName},
#include "foundation/strings/KwRSStoreEntries.inc"
#undef KW_ENTRY
};

const TRSStoreTable<TkwRSStore> &Table()
{
    // A function-local static, so the index is built once, on first use, even when several threads
    // call here.
    static const TRSStoreTable<TkwRSStore> table(CEntries);
    return table;
}
} // namespace

#define KW_ENTRY(AName, AKey, AEnglishText)                                   \
    QString TkwRSStore::AName() const                                         \
    {                                                                         \
        return Lookup(QStringLiteral(AKey), QStringLiteral(AEnglishText));    \
    }
#include "foundation/strings/KwRSStoreEntries.inc"
#undef KW_ENTRY

TkwRSStore *TkwRSStore::Sole(bool ACreate)
{
    return TSole<TkwRSStore>::Get(ACreate);
}

TkwRSStore::TkwRSStore() = default;

TkwRSStore::~TkwRSStore() = default;

QString TkwRSStore::GetMsgDlgBtnCaptions(TMsgDlgBtn AMsgDlgBtn) const
{
    switch (AMsgDlgBtn) {
    case mbYes: return MsgDlgYes();
    case mbNo: return MsgDlgNo();
    case mbOK: return MsgDlgOK();
    case mbCancel: return MsgDlgCancel();
    case mbAbort: return MsgDlgAbort();
    case mbRetry: return MsgDlgRetry();
    case mbIgnore: return MsgDlgIgnore();
    case mbAll: return MsgDlgAll();
    case mbNoToAll: return MsgDlgNoToAll();
    case mbYesToAll: return MsgDlgYesToAll();
    case mbHelp: return MsgDlgHelp();
    // Button kinds not listed here have no caption and give the empty text.
    default: return QString();
    }
}

std::span<const TkwRSStore::TEntry> TkwRSStore::Entries()
{
    return Table().Entries();
}

const TkwRSStore::TEntry *TkwRSStore::FindEntry(const QString &AKey)
{
    return Table().Find(AKey);
}

bool TkwRSStore::TryGet(const QString &AKey, QString &AValue) const
{
    return Table().TryGet(*this, AKey, AValue);
}

QString TkwRSStore::Get(const QString &AKey) const
{
    return Table().Get(*this, AKey);
}
