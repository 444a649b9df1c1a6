#include "datafile/connection/FirebirdKeyGenerator.h"

#include "datafile/connection/KwFIBConnection.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/core/Exception.h"

#include <limits>

EkwKeyOutOfRange::EkwKeyOutOfRange(const QString &AGeneratorName, qint64 AValue)
    : EkwDBException(QStringLiteral("The key generator %1 of the data file gave %2, which is no record key "
                                    "(1 to 2147483647). No record was written.")
                         .arg(AGeneratorName)
                         .arg(AValue))
{
}

int TFirebirdKeyGenerator::NextID(const QString &ATableName, const QString &AIDFieldName)
{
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
    return QStringLiteral("G") + ATableName.mid(1) + QStringLiteral("_") + AIDFieldName.mid(2);
}
