/*
 * Converts the secret columns of a data set between stored and plain form through one driver,
 * Convert, to which each public Encode and Decode hands a per-row lambda. Convert collects the
 * named fields that exist and detaches their change handlers. For a data set that is editing, it
 * converts only the current row; otherwise it walks every row by bookmark with controls disabled
 * and data-set events detached, and guard objects restore both on any exit. The AES Decode fills a
 * TUndecipherableSecrets keeper with stored texts that fail TryDecryptText, and the AES Encode
 * writes them back where the column is still empty.
 */
#include "persistence/secrets/PasswordDataSetConverter.h"

#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESUtils.h"
#include "foundation/data/DBUtils.h"
#include "foundation/crypto/KwEncryption.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/secrets/UndecipherableSecrets.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <QtCore/QList>

#include <functional>

namespace {

// Converts the named fields of the current row; ARow is its bookmark.
using TRowConversion = std::function<void(const QList<TField *> &AFields, const TBookmark &ARow)>;

// Edit, Post and the bookmark moves of a whole-data-set pass would otherwise run these handlers
// once per row.
const char *const DataSetEvents[] = {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeScroll",
                                     "AfterScroll"};

// Insert counts as editing too: a pending new row must be neither posted nor scrolled away from by
// a conversion.
bool IsEditing(const TDataSet *ADataSet)
{
    const TDataSetState state = ADataSet->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

// Detaches the named event of each object on construction and gives the
// handlers back in the reverse order on destruction, also after a failure.
class TDetachedEvents
{
public:
    TDetachedEvents() = default;
    ~TDetachedEvents()
    {
        // Handlers are restored last-in first-out, and each failure is swallowed so the remaining
        // handlers are still restored and nothing leaves the destructor.
        for (auto it = FDetached.crbegin(); it != FDetached.crend(); ++it) {
            try {
                TUIUtils::DisableEvent(it->first, it->second, false);
            } catch (...) {
            }
        }
    }
    TDetachedEvents(const TDetachedEvents &) = delete;
    TDetachedEvents &operator=(const TDetachedEvents &) = delete;

    // The pair is recorded only after DisableEvent returns, so a detach that throws is never
    // "restored".
    void Detach(TObject *AObject, const QString &AEventName)
    {
        TUIUtils::DisableEvent(AObject, AEventName, true);
        FDetached.append({AObject, AEventName});
    }

private:
    QList<std::pair<TObject *, QString>> FDetached;
};

// Pairs DisableControls with EnableControls for a scope, so bound controls come back on every exit
// from the whole-data-set pass, an exception included.
class TControlsDisabled
{
public:
    explicit TControlsDisabled(TDataSet *ADataSet) : FDataSet(ADataSet) { FDataSet->DisableControls(); }
    ~TControlsDisabled() { FDataSet->EnableControls(); }
    TControlsDisabled(const TControlsDisabled &) = delete;
    TControlsDisabled &operator=(const TControlsDisabled &) = delete;

private:
    TDataSet *FDataSet;
};

// A null data set returns before any handler is touched or the lambda is called; names the data
// set lacks are dropped, so an empty list of existing fields still runs the row walk with nothing
// changed.
void Convert(TDataSet *ADataSet, const QStringList &AFieldNames, const TRowConversion &AConvertRow)
{
    if (!ADataSet)
        return;
    QList<TField *> fields;
    for (const QString &name : AFieldNames)
        if (TField *field = ADataSet->FindField(name))
            fields.append(field);

    // Declared first, so destroyed last: field OnChange handlers come back after the data-set
    // events and the controls.
    TDetachedEvents fieldEvents;
    for (TField *field : fields)
        fieldEvents.Detach(field, QStringLiteral("OnChange"));

    // The current row is converted in place and left unposted.
    if (IsEditing(ADataSet)) {
        AConvertRow(fields, ADataSet->GetBookmark());
        return;
    }

    // Destroyed after dataSetEvents, so the data-set handlers are attached again before the
    // controls are re-enabled.
    TControlsDisabled controls(ADataSet);
    TDetachedEvents dataSetEvents;
    for (const char *event : DataSetEvents)
        dataSetEvents.Detach(ADataSet, QString::fromLatin1(event));
    // Saved before First moves the cursor, and restored on both the normal and the failing exit.
    const TBookmark current = ADataSet->GetBookmark();
    // The rows are visited by bookmark: a posted row may move in a sorted
    // data set or leave a filtered one, and must neither be met twice nor
    // let another row be passed by.
    QList<TBookmark> rows;
    // All bookmarks are taken before any row is edited; an empty data set gives no bookmarks, so
    // only the cursor is restored.
    for (ADataSet->First(); !ADataSet->Eof(); ADataSet->Next())
        rows.append(ADataSet->GetBookmark());
    try {
        for (const TBookmark &row : rows) {
            // A bookmark made invalid by an earlier post is skipped instead of failing the pass.
            if (!ADataSet->BookmarkValid(row))
                continue;
            ADataSet->GotoBookmark(row);
            ADataSet->Edit();
            // The bookmark goes to the lambda so the keeper can key kept texts by row.
            AConvertRow(fields, row);
            ADataSet->Post();
        }
    } catch (...) {
        // A failure between Edit and Post leaves the row in edit state; it is cancelled so the
        // partial conversion is not posted. Rows posted before it keep their converted values,
        // then the cursor goes back and the exception is rethrown.
        if (IsEditing(ADataSet))
            ADataSet->Cancel();
        TDBUtils::SafeSetBookmark(ADataSet, current);
        throw;
    }
    TDBUtils::SafeSetBookmark(ADataSet, current);
}

// Deciphered texts carry no control characters other than tab and line
// breaks, and no replacement character: a text that does came from another key.
bool IsPlainText(const QString &AText)
{
    // For example, a text containing any code below 0x20 other than tab, CR or LF, or U+FFFD,
    // fails; "a\tb\r\n" passes, and the empty text passes.
    for (const QChar c : AText) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r') || code == 0xFFFD)
            return false;
    }
    return true;
}

} // namespace

// Every existing named field is scrambled in place, the empty text included; the row bookmark is
// not needed.
void TPasswordDataSetConverter::Encode(TDataSet *ADataSet, const QStringList &APasswordFieldNames,
                                       int AEncryptionSeed)
{
    Convert(ADataSet, APasswordFieldNames, [AEncryptionSeed](const QList<TField *> &AFields, const TBookmark &) {
        for (TField *field : AFields)
            field->SetAsString(TkwEncryption::Encode(field->AsString(), AEncryptionSeed));
    });
}

// A wrong seed never empties a column: a non-empty stored text that decodes to nothing keeps its
// stored form.
void TPasswordDataSetConverter::Decode(TDataSet *ADataSet, const QStringList &APasswordFieldNames,
                                       int AEncryptionSeed)
{
    Convert(ADataSet, APasswordFieldNames, [AEncryptionSeed](const QList<TField *> &AFields, const TBookmark &) {
        for (TField *field : AFields) {
            const QString stored = field->AsString();
            const QString plain = TkwEncryption::Decode(stored, AEncryptionSeed);
            // Only the empty text scrambles to the empty text.
            if (plain.isEmpty() && !stored.isEmpty())
                continue;
            field->SetAsString(plain);
        }
    });
}

// Only an empty value with a text kept for this row and column gets that text back. Any non-empty
// value, and any value when there is no keeper or nothing is kept, is enciphered, the empty text
// included.
void TPasswordDataSetConverter::Encode(TDataSet *ADataSet, const QStringList &APasswordFieldNames,
                                       const QString &AEncryptionSeed, bool AUTF8,
                                       const TUndecipherableSecrets *AKept)
{
    Convert(ADataSet, APasswordFieldNames,
            [&AEncryptionSeed, AUTF8, AKept](const QList<TField *> &AFields, const TBookmark &ARow) {
                for (TField *field : AFields) {
                    const QString plain = field->AsString();
                    QString stored;
                    if (plain.isEmpty() && AKept && AKept->Find(ARow, field->FieldName(), stored))
                        field->SetAsString(stored);
                    else
                        field->SetAsString(EncryptText(plain, AEncryptionSeed, AUTF8));
                }
            });
}

// fresh is increased inside the lambda and returned after Convert finishes.
int TPasswordDataSetConverter::Decode(TDataSet *ADataSet, const QStringList &APasswordFieldNames,
                                      const QString &AEncryptionSeed, bool AUTF8, TUndecipherableSecrets *AKept)
{
    int fresh = 0;
    // A whole data set is read afresh: what was kept for it no longer holds.
    if (AKept && ADataSet && !IsEditing(ADataSet))
        AKept->Clear();
    Convert(ADataSet, APasswordFieldNames,
            [&AEncryptionSeed, AUTF8, AKept, &fresh](const QList<TField *> &AFields, const TBookmark &ARow) {
                for (TField *field : AFields) {
                    const QString stored = field->AsString();
                    QString plain;
                    // A deciphered value drops any earlier kept text for its cell, so a later
                    // Encode enciphers the new plain value instead of restoring the old stored
                    // text.
                    if (TryDecryptText(stored, AEncryptionSeed, AUTF8, plain)) {
                        if (AKept)
                            AKept->Forget(ARow, field->FieldName());
                        field->SetAsString(plain);
                        continue;
                    }
                    // Without a keeper, the field keeps its stored text and every failure counts.
                    if (!AKept) {
                        ++fresh;
                        continue;
                    }
                    // For example, decoding an editing row twice with the same undecipherable text
                    // counts 1 and then 0; a whole-data-set pass clears the keeper first and
                    // counts it again. The field is emptied either way.
                    if (AKept->Keep(ARow, field->FieldName(), stored))
                        ++fresh;
                    field->SetAsString(QString());
                }
            });
    return fresh;
}

QString TPasswordDataSetConverter::EncryptText(const QString &APlain, const QString &AKey, bool AUTF8)
{
    // The same key size and flags as TryDecryptText, so what this writes that call reads back.
    return AESEncryptString(APlain, AKey, AESKeySize128, true, AUTF8);
}

bool TPasswordDataSetConverter::TryDecryptText(const QString &AStored, const QString &AKey, bool AUTF8,
                                               QString &APlain)
{
    QString plain;
    // A decipher that succeeds but yields a text failing IsPlainText is treated as a wrong key;
    // APlain is written only on success.
    if (!AESTryDecryptString(AStored, AKey, AESKeySize128, true, AUTF8, plain) || !IsPlainText(plain))
        return false;
    APlain = plain;
    return true;
}
