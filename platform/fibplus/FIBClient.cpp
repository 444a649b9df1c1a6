#include "platform/fibplus/FIBClient.h"

#include "platform/fibplus/FIBError.h"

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
    EFIBError error = EFIBError::FromStatus(&FWrapper);
    FWrapper.init();
    throw error;
}
