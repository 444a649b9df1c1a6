#include "persistence/mapping/KeyGenerator.h"

#include "platform/core/Sole.h"

namespace {

struct TKeyGeneratorState
{
    TKeyGeneratorClass SoleClass;
    std::unique_ptr<TKeyGeneratorBase> Instance;
    bool FreeRegistered = false;
};

// Never destroyed itself: the singleton registry may free the instance
// during the program's exit, after the function statics are gone.
TKeyGeneratorState &State()
{
    static TKeyGeneratorState *const state = new TKeyGeneratorState;
    return *state;
}

void FreeInstance()
{
    // Taken out first: a generator's destructor must not find itself.
    std::unique_ptr<TKeyGeneratorBase> instance = std::move(State().Instance);
    instance.reset();
}

} // namespace

void TKeyGeneratorBase::RegisterSoleClass(const TKeyGeneratorClass &AClass)
{
    FreeInstance();
    State().SoleClass = AClass;
}

TKeyGeneratorBase *TKeyGeneratorBase::Sole(bool ACreate)
{
    TKeyGeneratorState &state = State();
    if (!state.Instance && ACreate && state.SoleClass) {
        state.Instance = state.SoleClass();
        if (!state.FreeRegistered) {
            // Freed with the program's other singletons when it ends.
            state.FreeRegistered = true;
            TSoleRegistry::Instance().Add([] {
                FreeInstance();
                State().FreeRegistered = false;
            });
        }
    }
    return state.Instance.get();
}
