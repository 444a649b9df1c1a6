/*
 * Keeps the process-wide contact look-up in a function-local static and creates the default one on
 * the first request that finds the slot empty.
 */
#include "records/contacts/ContactLookup.h"

#include "records/contacts/ContactLookupDefault.h"

namespace {
std::unique_ptr<IContactLookup> &Installed()
{
    static std::unique_ptr<IContactLookup> lookup;
    return lookup;
}
} // namespace

IContactLookup *GetContactLookup()
{
    if (!Installed())
        Installed() = std::make_unique<TDefaultContactLookup>();
    return Installed().get();
}

void SetContactLookup(std::unique_ptr<IContactLookup> ALookup)
{
    // An empty pointer leaves the slot empty, so the next GetContactLookup builds a fresh default.
    Installed() = std::move(ALookup);
}
