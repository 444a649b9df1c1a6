#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TDataSet;
class TUndecipherableSecrets;

// Turns the secret columns of a data set between their stored (enciphered)
// form and plain text. The current scheme enciphers with AES (ECB, 128-bit
// key from a key text, texts as UTF-8 or the ANSI code page, stored as
// hexadecimal text); the older scheme of earlier file formats uses the
// program's text scrambler with an integer seed.
//
// Every operation converts the named columns that the data set has (other
// names are passed by), with the columns' change handlers detached. A data
// set that is editing or inserting has only its current row converted, and
// the row is not posted. Otherwise every row is put into edit state,
// converted and posted, with the bound controls disabled and the data set's
// edit, post and scroll handlers detached; the current row stays current.
// Handlers and controls are restored also when a conversion fails.
//
// A stored text that does not decipher (not hexadecimal, not whole blocks,
// no valid text after deciphering; for the scrambler, a non-empty text that
// gives nothing) is never replaced by an empty or garbled value. Without a
// keeper the column keeps its stored text. With a keeper (the AES scheme)
// the column is emptied and the keeper remembers the stored text for the
// row; encoding that row while the column is still empty writes the stored
// text back unchanged, while a value typed meanwhile is enciphered.
class TPasswordDataSetConverter
{
public:
    TPasswordDataSetConverter() = delete;

    // The older scheme: TkwEncryption::Encode / Decode of each text with the seed.
    static void Encode(TDataSet *ADataSet, const QStringList &APasswordFieldNames, int AEncryptionSeed);
    static void Decode(TDataSet *ADataSet, const QStringList &APasswordFieldNames, int AEncryptionSeed);

    // The current scheme under the key text AEncryptionSeed.
    static void Encode(TDataSet *ADataSet, const QStringList &APasswordFieldNames, const QString &AEncryptionSeed,
                       bool AUTF8, const TUndecipherableSecrets *AKept = nullptr);
    // Answers how many stored texts did not decipher: with a keeper, those
    // it did not keep already (the same text for the same row and column),
    // so that a row read back after its write is not counted again.
    static int Decode(TDataSet *ADataSet, const QStringList &APasswordFieldNames, const QString &AEncryptionSeed,
                      bool AUTF8, TUndecipherableSecrets *AKept = nullptr);

    // One value in the current scheme: the stored form of a plain text.
    static QString EncryptText(const QString &APlain, const QString &AKey, bool AUTF8);
    // The plain text of a stored value; false (APlain untouched) when it does
    // not decipher. The empty text deciphers to the empty text.
    static bool TryDecryptText(const QString &AStored, const QString &AKey, bool AUTF8, QString &APlain);
};
