/*
 * Gives access to the Firebird client library's master, utility and provider interfaces, and a
 * status object for its calls. Each interface is fetched once and kept for the life of the
 * process. A TFIBStatus owns one status from the master; Check turns a recorded error into a
 * thrown EFIBError.
 */
#include "platform/fibplus/FIBClient.h"

#include "platform/fibplus/FIBError.h"

#include <ibase.h>

namespace {

// A nonzero answer refuses the shutdown; only a signal-caused shutdown is refused.
int RefuseSignalShutdown(int AReason, int /*AMask*/, void * /*AArg*/)
{
    return AReason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

Firebird::IMaster *TFIBClient::Master()
{
    static Firebird::IMaster *master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil *TFIBClient::Util()
{
    static Firebird::IUtil *util = Master()->getUtilInterface();
    return util;
}

Firebird::IProvider *TFIBClient::Provider()
{
    static Firebird::IProvider *provider = Master()->getDispatcher();
    return provider;
}

void TFIBClient::LeaveSignalsToProgram()
{
    // The lambda runs once per process, so later calls never register the callback twice.
    static const bool registered = [] {
        ISC_STATUS_ARRAY status = {};
        return fb_shutdown_callback(status, RefuseSignalShutdown, fb_shut_confirmation, nullptr) == 0;
    }();
    (void)registered;
}

TFIBStatus::TFIBStatus() : FStatus(TFIBClient::Master()->getStatus()), FWrapper(FStatus)
{
}

TFIBStatus::~TFIBStatus()
{
    FStatus->dispose();
}

bool TFIBStatus::Failed() const
{
    return (FWrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void TFIBStatus::Check()
{
    if (!Failed())
        return;
    // The exception is built before the status is cleared, so it carries the error; clearing lets
    // the same status serve later calls.
    EFIBError error = EFIBError::FromStatus(&FWrapper);
    FWrapper.init();
    throw error;
}
