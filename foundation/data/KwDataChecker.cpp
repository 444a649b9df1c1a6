/*
 * Runs record checks through TProcCaller and turns their outcome into true or false. Each public
 * overload packs its procedure and argument into a TCallProcInfo for DoCheck; the loud overloads
 * pass a local message that is then discarded. DoCheck reads the one focuser kept in a
 * function-local static, and SetFieldControlFocuser overwrites that static.
 */
#include "foundation/data/KwDataChecker.h"

#include "foundation/dialogs/MsgBoxUtils.h"
#include "platform/core/Exception.h"

namespace {
TkwFieldControlFocuser &DataCheckerFocuser()
{
    static TkwFieldControlFocuser focuser;
    return focuser;
}
} // namespace

bool TkwDataChecker::Check(const TProc &ACheckProc, IDataEditor *AEditor)
{
    QString message;
    return DoCheck(TProcCaller::GetCallProcInfo(ACheckProc), AEditor, true, message);
}

bool TkwDataChecker::Check(const TIntParaProc &ACheckProc, int AIntPara, IDataEditor *AEditor)
{
    QString message;
    return DoCheck(TProcCaller::GetCallProcInfo(ACheckProc, AIntPara), AEditor, true, message);
}

bool TkwDataChecker::Check(const TObjParaProc &ACheckProc, TObject *AObjPara, IDataEditor *AEditor)
{
    QString message;
    return DoCheck(TProcCaller::GetCallProcInfo(ACheckProc, AObjPara), AEditor, true, message);
}

bool TkwDataChecker::Check(const TVarParaProc &ACheckProc, const QVariant &AVarPara, IDataEditor *AEditor)
{
    QString message;
    return DoCheck(TProcCaller::GetCallProcInfo(ACheckProc, AVarPara), AEditor, true, message);
}

bool TkwDataChecker::Check(const TProc &ACheckProc, IDataEditor *AEditor, QString &AErrorMsg)
{
    return DoCheck(TProcCaller::GetCallProcInfo(ACheckProc), AEditor, false, AErrorMsg);
}

bool TkwDataChecker::DoCheck(const TCallProcInfo &ACallProcInfo, IDataEditor *AEditor, bool AShowMsg,
                             QString &AErrorMsg)
{
    // Cleared first, so a pass or a silent abort leaves the quiet overload's message empty.
    AErrorMsg.clear();
    try {
        TProcCaller::Call(ACallProcInfo);
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const Exception &e) {
        // An empty focuser tests false and is skipped; a set one runs before the message box
        // opens.
        if (AEditor && DataCheckerFocuser())
            DataCheckerFocuser()(e, AEditor);
        AErrorMsg = e.Message();
        if (AShowMsg)
            TMsgBoxUtils::ShowInfo(AErrorMsg);
        return false;
    }
}

void TkwDataChecker::SetFieldControlFocuser(TkwFieldControlFocuser AFocuser)
{
    DataCheckerFocuser() = std::move(AFocuser);
}
