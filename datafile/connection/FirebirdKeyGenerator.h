#pragma once

#include "persistence/connection/DBExceptions.h"
#include "persistence/mapping/KeyGenerator.h"

#include <QtCore/QtGlobal>

// A generator gave a value that is no record key (outside 1 to 2147483647).
class EkwKeyOutOfRange : public EkwDBException
{
public:
    EkwKeyOutOfRange(const QString &AGeneratorName, qint64 AValue);
};

// The key generator of the Firebird data files: new keys come from the
// database's generators, one per table, named "G" + the table name from its
// second character + "_" + the key column from its third character
// ("T_Contact" or "V_Contact" with "C_ID": G_Contact_ID).
class TFirebirdKeyGenerator : public TKeyGeneratorBase
{
public:
    // The next value (increment 1) of the table's generator on the connection
    // of the open data file. EInvalidOperation when no Firebird connection is
    // open; a missing generator fails in the database; a value outside the
    // keys raises EkwKeyOutOfRange.
    int NextID(const QString &ATableName, const QString &AIDFieldName) override;

    // The generator that NextID draws from.
    static QString GeneratorName(const QString &ATableName, const QString &AIDFieldName);
    // AValue of the generator as a record key: 1 to 2147483647, never wrapped
    // into the null key or a key of another row; EkwKeyOutOfRange otherwise.
    static int KeyOfGeneratorValue(const QString &AGeneratorName, qint64 AValue);
};
