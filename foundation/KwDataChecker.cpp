/*
 * Runs record checks and turns a raised Exception into an information box, first moving focus to
 * the failing field's control when an editor is given.
 */
#include "foundation/KwDataChecker.h"

#include "foundation/MsgBoxUtils.h"
#include "platform/core/Exception.h"

namespace {
// A function-local static, so the focuser exists before first use whatever the start-up order.
TkwFieldControlFocuser &Focuser()
{
    static TkwFieldControlFocuser focuser;
    return focuser;
}
} // namespace

bool TkwDataChecker::Check(const TProc &ACheckProc, IDataEditor *AEditor)
{
    if (!ACheckProc)
        return true;
    try {
        ACheckProc();
        return true;
    } catch (const Exception &e) {
        // The bool test of the std::function skips an empty, unregistered focuser.
        if (AEditor && Focuser())
            Focuser()(e, AEditor);
        TMsgBoxUtils::ShowInfo(e.Message());
        return false;
    }
}

void TkwDataChecker::SetFieldControlFocuser(TkwFieldControlFocuser AFocuser)
{
    Focuser() = std::move(AFocuser);
}
