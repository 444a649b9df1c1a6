#pragma once

#include <functional>
#include <vector>

// Keeps the program's singletons and frees them in the reverse order of their
// creation, when the program ends (or when FreeAll is called, as tests do).
class TSoleRegistry
{
public:
    static TSoleRegistry &Instance();

    // Registers the function that frees one singleton; returns nothing.
    void Add(std::function<void()> AFree);
    // Frees every singleton still alive, the last created first.
    void FreeAll();

    ~TSoleRegistry();

private:
    TSoleRegistry() = default;
    std::vector<std::function<void()>> FFree;
};

// The single instance of T: TSole<TkwRSStore>::Get(true) creates it on first use;
// Get(false) answers nullptr when it does not exist yet.
template <typename T>
class TSole
{
public:
    static T *Get(bool ACreate = true)
    {
        if (!FInstance && ACreate) {
            FInstance = new T();
            T *created = FInstance;
            TSoleRegistry::Instance().Add([created] {
                if (FInstance == created)
                    Free();
            });
        }
        return FInstance;
    }
    static void Free()
    {
        T *instance = FInstance;
        FInstance = nullptr;
        delete instance;
    }

private:
    static inline T *FInstance = nullptr;
};
