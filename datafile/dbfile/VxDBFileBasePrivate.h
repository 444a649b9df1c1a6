#pragma once

// Helpers shared by the sources of TVxDBFileBase (VxDBFileBase*.cpp).

#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <filesystem>
#include <system_error>

namespace VxDBFileBasePrivate {

struct TObserverEntry
{
    TObject *Object;
    IVxDBFileObserver *Observer;
};

// The observer list outlives every static object: the sole file is closed
// (and its observers told) while the program's singletons are freed at exit,
// which may be after ordinary statics were destroyed.
inline QList<TObserverEntry> &Observers()
{
    static QList<TObserverEntry> *observers = new QList<TObserverEntry>;
    return *observers;
}

inline bool IsObserverListed(const TObserverEntry &AEntry)
{
    for (const TObserverEntry &entry : Observers())
        if (entry.Object == AEntry.Object && entry.Observer == AEntry.Observer)
            return true;
    return false;
}

// Runs AProc for every registered observer, the first registered first; an
// observer withdrawn by an earlier one is not told.
template <typename F>
void ForEachObserver(F &&AProc)
{
    const QList<TObserverEntry> snapshot = Observers();
    for (const TObserverEntry &entry : snapshot)
        if (IsObserverListed(entry))
            AProc(entry.Observer);
}

inline void SafeRollback(TkwConnectionBase *AConn)
{
    try {
        if (AConn && AConn->Active() && AConn->InTransaction())
            AConn->RollbackTrans();
    } catch (const std::exception &) {
    }
}

// Copies ASource over ATarget; the system's message on failure.
inline void CopyFileOver(const QString &ASource, const QString &ATarget)
{
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(ASource).toStdString(), QFile::encodeName(ATarget).toStdString(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        throw EFCreateError(QString::fromLocal8Bit(error.message()));
}

} // namespace VxDBFileBasePrivate
