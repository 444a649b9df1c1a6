/*
 * Packs a procedure and its argument into a TCallProcInfo and runs it later. Each GetCallProcInfo
 * overload fills one procedure field and its argument field and leaves the rest at their defaults.
 * Call then dispatches on whichever procedure field is set.
 */
#include "foundation/widgets/ProcCaller.h"

#include "platform/core/Exception.h"

#include <utility>

TCallProcInfo TProcCaller::GetCallProcInfo(TProc AProc)
{
    TCallProcInfo result;
    result.ProcNoPara = std::move(AProc);
    return result;
}

TCallProcInfo TProcCaller::GetCallProcInfo(TIntParaProc AProc, int AIntPara)
{
    TCallProcInfo result;
    result.ProcIntPara = AProc;
    result.IntPara = AIntPara;
    return result;
}

TCallProcInfo TProcCaller::GetCallProcInfo(TVarParaProc AProc, const QVariant &AVarPara)
{
    TCallProcInfo result;
    result.ProcVarPara = AProc;
    result.VarPara = AVarPara;
    return result;
}

TCallProcInfo TProcCaller::GetCallProcInfo(TObjParaProc AProc, TObject *AObjPara)
{
    TCallProcInfo result;
    result.ProcObjPara = AProc;
    result.ObjPara = AObjPara;
    return result;
}

void TProcCaller::Call(TCallProcInfo ACallProcInfo)
{
    const TCallProcInfo &info = ACallProcInfo;
    if (info.ProcNoPara) {
        info.ProcNoPara();
    } else if (info.ProcIntPara) {
        info.ProcIntPara(info.IntPara);
    } else if (info.ProcObjPara) {
        info.ProcObjPara(info.ObjPara);
    } else if (info.ProcDomainObjPara) {
        // A null ObjPara reaches the procedure as nullptr without any cast; only a non-null object
        // needs DomainObjCast.
        TDomainObject *object = nullptr;
        if (info.ObjPara) {
            if (!info.DomainObjCast)
                throw EInvalidOperation(QStringLiteral("The object of a domain-object call is not a domain object"));
            // The cast goes through the derived type D chosen when the value was packed, so the
            // pointer comes back as that D before it is converted to TDomainObject.
            object = info.DomainObjCast(info.ObjPara);
        }
        info.ProcDomainObjPara(object);
    } else if (info.ProcVarPara) {
        info.ProcVarPara(info.VarPara);
    }
}
