#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace Firebird {
class IStatus;
}

// An error of the Firebird client library or engine: the engine's message
// text with its SQL code and the GDS (ISC) error codes of the status vector,
// first (the main code) to last.
class EFIBError : public Exception
{
public:
    EFIBError(QString AMessage, int ASQLCode, QList<qint64> AGDSCodes);

    int SQLCode() const { return FSQLCode; }
    // The first GDS code, 0 when there is none.
    qint64 IBErrorCode() const { return FGDSCodes.isEmpty() ? 0 : FGDSCodes.first(); }
    const QList<qint64> &GDSCodes() const { return FGDSCodes; }
    bool HasGDSCode(qint64 ACode) const { return FGDSCodes.contains(ACode); }

    // The connection to the database is gone (network failure, shutdown ...).
    bool IsLostConnection() const { return IsLostConnectionCodes(FGDSCodes); }
    // True when any code names a lost connection.
    static bool IsLostConnectionCodes(const QList<qint64> &ACodes);

    // The error of a failed call, from its status.
    static EFIBError FromStatus(Firebird::IStatus *AStatus);

private:
    int FSQLCode;
    QList<qint64> FGDSCodes;
};

// Raised by the components for a misuse that never reached the engine (no
// database, a statement not prepared, an unknown parameter ...).
QAB_DECLARE_EXCEPTION(EFIBComponentError, Exception)
