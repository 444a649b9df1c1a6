#include "platform/core/Sole.h"

TSoleRegistry &TSoleRegistry::Instance()
{
    static TSoleRegistry registry;
    return registry;
}

void TSoleRegistry::Add(std::function<void()> AFree)
{
    FFree.push_back(std::move(AFree));
}

void TSoleRegistry::FreeAll()
{
    // A destructor may create or free other singletons: take one at a time.
    while (!FFree.empty()) {
        auto free = std::move(FFree.back());
        FFree.pop_back();
        free();
    }
}

TSoleRegistry::~TSoleRegistry()
{
    FreeAll();
}
