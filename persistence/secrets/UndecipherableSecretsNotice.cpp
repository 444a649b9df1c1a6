/*
 * Counts nested TBatch objects in file-wide state; a Report inside any batch only sets a pending
 * flag, which the outermost batch's destructor turns into one warning.
 */
#include "persistence/secrets/UndecipherableSecretsNotice.h"

#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/VxRSStore.h"

namespace {
int g_BatchDepth = 0;
bool g_Pending = false;
} // namespace

void TUndecipherableSecretsNotice::Report()
{
    if (g_BatchDepth > 0) {
        g_Pending = true;
        return;
    }
    Show();
}

void TUndecipherableSecretsNotice::Show()
{
    TMsgBoxUtils::ShowWarning(TVxRSStore::Sole()->UndecipherableSecrets());
}

TUndecipherableSecretsNotice::TBatch::TBatch()
{
    ++g_BatchDepth;
}

TUndecipherableSecretsNotice::TBatch::~TBatch()
{
    // Only the outermost batch shows the message, and only when something was reported; the flag
    // is cleared first, so a failing Show is not repeated.
    if (--g_BatchDepth > 0 || !g_Pending)
        return;
    g_Pending = false;
    // Nothing may leave a destructor.
    try {
        Show();
    } catch (...) {
    }
}
