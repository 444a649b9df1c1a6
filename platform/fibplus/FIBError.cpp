/*
 * Builds EFIBError from a failed Firebird status. FromStatus collects the GDS codes of the status
 * vector, derives the SQL code through isc_sqlcode from a legacy copy of the vector, and takes the
 * message from formatStatus. IsLostConnectionCodes scans a code list for the network and shutdown
 * codes.
 */
#include "platform/fibplus/FIBError.h"

#include "platform/core/PlatformTexts.h"
#include "platform/fibplus/FIBClient.h"

#include <ibase.h>

#include <utility>

EFIBError::EFIBError(QString AMessage, int ASQLCode, QList<qint64> AGDSCodes)
    : Exception(std::move(AMessage)), FSQLCode(ASQLCode), FGDSCodes(std::move(AGDSCodes))
{
}

bool EFIBError::IsLostConnectionCodes(const QList<qint64> &ACodes)
{
    for (qint64 code : ACodes) {
        switch (code) {
        case isc_network_error:
        case isc_net_read_err:
        case isc_net_write_err:
        case isc_net_connect_err:
        case isc_net_connect_listen_err:
        case isc_lost_db_connection:
        case isc_shutdown:
        case isc_att_shutdown:
        case isc_conn_lost:
            return true;
        default:
            break;
        }
    }
    return false;
}

EFIBError EFIBError::FromStatus(Firebird::IStatus *AStatus)
{
    const intptr_t *vector = AStatus->getErrors();
    QList<qint64> codes;
    // Walk the status vector: each argument kind says how many words follow.
    for (const intptr_t *p = vector; p && *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        if (kind == isc_arg_gds)
            codes.append(static_cast<qint64>(*p));
        p += (kind == isc_arg_cstring) ? 2 : 1;
    }
    ISC_STATUS legacy[ISC_STATUS_LENGTH] = {};
    int n = 0;
    // Copies whole entries into the fixed-size legacy vector, stopping before an entry that would
    // leave no room for the closing isc_arg_end.
    for (const intptr_t *p = vector; p && *p != isc_arg_end && n < ISC_STATUS_LENGTH - 3;) {
        const intptr_t kind = *p;
        const int words = (kind == isc_arg_cstring) ? 3 : 2;
        if (n + words >= ISC_STATUS_LENGTH - 1)
            break;
        for (int i = 0; i < words; ++i)
            legacy[n++] = static_cast<ISC_STATUS>(p[i]);
        p += words;
    }
    legacy[n] = isc_arg_end;
    // With no GDS code the SQL code stays 0.
    const int sqlCode = codes.isEmpty() ? 0 : static_cast<int>(isc_sqlcode(legacy));

    char buffer[2048] = {};
    // Passing one less than the size keeps the zero-filled last byte as the terminator.
    TFIBClient::Util()->formatStatus(buffer, sizeof(buffer) - 1, AStatus);
    QString message = QString::fromUtf8(buffer).trimmed();
    if (message.isEmpty())
        message = TPlatformTexts::UnknownDatabaseError();
    return EFIBError(message, sqlCode, codes);
}
