/*
 * Picks out the lost server connections the handler should take and runs OnLostConnect for them,
 * never re-entering it: an error raised while the handler runs is left to the caller as an
 * ordinary one.
 */
#include "datafile/connection/KwFIBDatabase.h"

#include "platform/fibplus/FIBError.h"

TkwFIBDatabase::TkwFIBDatabase() = default;

TkwFIBDatabase::~TkwFIBDatabase() = default;

bool TkwFIBDatabase::IsHandledLostConnection(const std::exception &AError) const
{
    const auto *error = dynamic_cast<const EFIBError *>(&AError);
    return error && error->IsLostConnection() && FOpened;
}

bool TkwFIBDatabase::HandleError(const std::exception &AError)
{
    if (!FOnLostConnect || !FLostConnectEnabled || FInLostConnect || !IsHandledLostConnection(AError))
        return false;
    // Cleared again on both the normal and the throwing path, so a later lost connection reaches
    // the handler.
    FInLostConnect = true;
    try {
        FOnLostConnect(this);
    } catch (...) {
        FInLostConnect = false;
        throw;
    }
    FInLostConnect = false;
    return true;
}
