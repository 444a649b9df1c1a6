/*
 * Builds the text catalogue from one entry list, KwRSStoreEntries.inc, which KW_ENTRY expands
 * twice: once into a table of name, key, English text and getter pointer, and once into the getter
 * bodies. Each getter asks the multi-language service for its key, passing the English text along.
 * A hash from lower-case key to table index, built on first use, lets callers fetch a text by its
 * key at run time; Get raises where TryGet answers false.
 */
#include "foundation/KwRSStore.h"

#include "foundation/KwMultiLang.h"
#include "platform/core/Exception.h"

#include <QtCore/QHash>

namespace {
QString Lookup(const QString &AKey, const QString &AEnglishText)
{
    // Nothing is cached here, so every getter call asks the language service anew.
    return TkwMultiLang::Sole()->GetKwString(AKey, AEnglishText);
}

// The table keeps the order of the .inc lines, and Entries hands it out unchanged as a span.
const TkwRSStore::TEntry CEntries[] = {
#define KW_ENTRY(AName, AKey, AEnglishText) {#AName, AKey, AEnglishText, &TkwRSStore::AName},
#include "foundation/KwRSStoreEntries.inc"
#undef KW_ENTRY
};

// Entry index by lower-case key.
const QHash<QString, qsizetype> &KeyIndex()
{
    // Built once, on first use, as a function-local static, whose initialisation C++ makes
    // thread-safe. When two keys differ only in case, insert keeps the later entry's index.
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> result;
        for (qsizetype i = 0; i < qsizetype(std::size(CEntries)); ++i)
            result.insert(QString::fromUtf8(CEntries[i].Key).toLower(), i);
        return result;
    }();
    return index;
}
} // namespace

// The getters come from the same lines as the table's Getter pointers, so each pointer has a
// matching body.
#define KW_ENTRY(AName, AKey, AEnglishText)                                   \
    QString TkwRSStore::AName() const                                         \
    {                                                                         \
        return Lookup(QStringLiteral(AKey), QStringLiteral(AEnglishText));    \
    }
#include "foundation/KwRSStoreEntries.inc"
#undef KW_ENTRY

TkwRSStore *TkwRSStore::Sole(bool ACreate)
{
    return TSole<TkwRSStore>::Get(ACreate);
}

TkwRSStore::TkwRSStore() = default;

TkwRSStore::~TkwRSStore() = default;

QString TkwRSStore::GetMsgDlgBtnCaptions(TMsgDlgBtn AMsgDlgBtn) const
{
    // Any button value not listed gives an empty string.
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
    default: return QString();
    }
}

std::span<const TkwRSStore::TEntry> TkwRSStore::Entries()
{
    return CEntries;
}

const TkwRSStore::TEntry *TkwRSStore::FindEntry(const QString &AKey)
{
    // Both sides are lower-cased, so a key is found whatever its case.
    const auto it = KeyIndex().constFind(AKey.toLower());
    return it == KeyIndex().constEnd() ? nullptr : &CEntries[*it];
}

bool TkwRSStore::TryGet(const QString &AKey, QString &AValue) const
{
    const TEntry *entry = FindEntry(AKey);
    if (!entry)
        return false;
    // Calls the named getter through its member pointer, so the text comes back translated exactly
    // as that getter gives it.
    AValue = (this->*entry->Getter)();
    return true;
}

QString TkwRSStore::Get(const QString &AKey) const
{
    QString value;
    if (!TryGet(AKey, value))
        throw EListError(QStringLiteral("Unknown text key '%1'").arg(AKey));
    return value;
}
