/*
 * Holds the one registered anniversary-event handler in a function-local static. While none is
 * registered it hands out a shared do-nothing handler, so callers never test for nullptr.
 */
#include "records/contacts/AnniversaryEvents.h"

namespace {

class TNoAnniversaryEvents : public IAnniversaryEvents
{
public:
    void InsertAnniversaryEvent(TContact *, TAnniversaryType, qint64) override {}
    void UpdateAnniversaryEvent(TContact *, TAnniversaryType, qint64) override {}
    void DeleteAnniversaryEvent(TContact *, TAnniversaryType) override {}
};

std::unique_ptr<IAnniversaryEvents> &Registered()
{
    static std::unique_ptr<IAnniversaryEvents> handler;
    return handler;
}

} // namespace

IAnniversaryEvents *TAnniversaryEvents::Get()
{
    // Static, so the returned pointer stays valid for the rest of the program.
    static TNoAnniversaryEvents none;
    return Registered() ? Registered().get() : &none;
}

void TAnniversaryEvents::Register(std::unique_ptr<IAnniversaryEvents> AHandler)
{
    Registered() = std::move(AHandler);
}

bool TAnniversaryEvents::IsRegistered()
{
    return Registered() != nullptr;
}
