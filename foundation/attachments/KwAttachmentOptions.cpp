/*
 * Holds one process-wide provider in a function-local static, created on first use;
 * GetAttachmentOptions calls the provider only when one has been set.
 */
#include "foundation/attachments/KwAttachmentOptions.h"

namespace {
TkwAttachmentOptionsProvider &Provider()
{
    static TkwAttachmentOptionsProvider provider;
    return provider;
}
} // namespace

void SetAttachmentOptionsProvider(TkwAttachmentOptionsProvider AProvider)
{
    Provider() = std::move(AProvider);
}

TkwAttachmentOptionsProvider GetAttachmentOptionsProvider()
{
    return Provider();
}

IkwAttachmentOptions *GetAttachmentOptions()
{
    return Provider() ? Provider()() : nullptr;
}
