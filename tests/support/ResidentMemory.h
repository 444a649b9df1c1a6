#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>

// The resident memory of this process now, in bytes (VmRSS of
// /proc/self/status); 0 where the system does not tell.
inline qint64 ResidentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("VmRSS:"))
            continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        return parts.size() >= 2 ? parts.at(1).toLongLong() * 1024 : 0;
    }
    return 0;
}
