/*
 * Keeps one process-wide strip maker in a function-local static. Registering replaces any earlier
 * maker, and Make returns nullptr while none is registered.
 */
#include "ui/richedit/KwRichViewAttachmentStrip.h"

namespace {

IkwRichViewAttachmentStrip::TMaker &AttachmentStripMaker()
{
    static IkwRichViewAttachmentStrip::TMaker maker;
    return maker;
}

} // namespace

void IkwRichViewAttachmentStrip::RegisterMaker(TMaker AMaker)
{
    AttachmentStripMaker() = std::move(AMaker);
}

std::unique_ptr<IkwRichViewAttachmentStrip> IkwRichViewAttachmentStrip::Make(QWidget *AParent)
{
    const TMaker &maker = AttachmentStripMaker();
    return maker ? maker(AParent) : nullptr;
}
