/*
 * Draws new record keys from a table's generator on the open Firebird connection. NextID derives
 * the generator's name, asks the connection for its next value and passes it through
 * KeyOfGeneratorValue, which accepts only values that fit a positive 32-bit key.
 */
#include "datafile/connection/FirebirdKeyGenerator.h"

#include "datafile/connection/KwFIBConnection.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"

#include <limits>

EkwKeyOutOfRange::EkwKeyOutOfRange(const QString &AGeneratorName, qint64 AValue)
    : EkwDBException(
          Format(TVxRSStore::Sole()->KeyGeneratorValueInvalidFmt(), {AGeneratorName, QString::number(AValue)}))
{
}

int TFirebirdKeyGenerator::NextID(const QString &ATableName, const QString &AIDFieldName)
{
    // Null both when no connection is open and when the current one is of another kind.
    auto *conn = dynamic_cast<TkwFIBConnection *>(GetCurrConnection());
    if (!conn)
        throw EInvalidOperation(
            QStringLiteral("New record keys need the connection of a Firebird data file."));
    const QString generator = GeneratorName(ATableName, AIDFieldName);
    return KeyOfGeneratorValue(generator, conn->Gen_ID(generator));
}

int TFirebirdKeyGenerator::KeyOfGeneratorValue(const QString &AGeneratorName, qint64 AValue)
{
    // Anything else would wrap: 2^31 into the null key, 2^32 into 0.
    if (AValue < 1 || AValue > std::numeric_limits<qint32>::max())
        throw EkwKeyOutOfRange(AGeneratorName, AValue);
    return static_cast<int>(AValue);
}

QString TFirebirdKeyGenerator::GeneratorName(const QString &ATableName, const QString &AIDFieldName)
{
    // Worked example: "T_Contact" and "C_ID" give "G" + "_Contact" + "_" + "ID" = "G_Contact_ID".
    // mid() on shorter names yields empty parts, not an error.
    return QStringLiteral("G") + ATableName.mid(1) + QStringLiteral("_") + AIDFieldName.mid(2);
}
