#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/TObject.h"

#include <QtCore/QVariant>

#include <functional>

class TDomainObject;

using TIntParaProc = TDelegate<void(int)>;
using TObjParaProc = TDelegate<void(TObject *)>;
using TDomainObjParaProc = TDelegate<void(TDomainObject *)>;
using TVarParaProc = TDelegate<void(const QVariant &)>;
// A parameterless closure; a copy shares what it captured.
using TProc = std::function<void()>;

// One call of a procedure with its argument, packed to be run later. A value
// built by TProcCaller has exactly one procedure set; the argument is copied
// with the value (the object is not owned).
struct TCallProcInfo
{
    TProc ProcNoPara;
    TIntParaProc ProcIntPara;
    TObjParaProc ProcObjPara;
    TDomainObjParaProc ProcDomainObjPara;
    TVarParaProc ProcVarPara;
    int IntPara = 0;
    TObject *ObjPara = nullptr;
    QVariant VarPara;
    // Turns ObjPara back into the domain object for ProcDomainObjPara; set by
    // TProcCaller together with it.
    TDomainObject *(*DomainObjCast)(TObject *) = nullptr;
};

// Builds and runs TCallProcInfo values.
class TProcCaller
{
public:
    TProcCaller() = delete;

    static TCallProcInfo GetCallProcInfo(TProc AProc);
    static TCallProcInfo GetCallProcInfo(TIntParaProc AProc, int AIntPara);
    static TCallProcInfo GetCallProcInfo(TVarParaProc AProc, const QVariant &AVarPara);
    // D is TDomainObject or a class derived from it. The domain object travels
    // in ObjPara and is handed back to AProc as it came.
    template <typename D>
    static TCallProcInfo GetCallProcInfo(TDomainObjParaProc AProc, D *AObjPara)
    {
        TCallProcInfo result;
        result.ProcDomainObjPara = AProc;
        result.ObjPara = AObjPara;
        result.DomainObjCast = [](TObject *AObj) -> TDomainObject * { return static_cast<D *>(AObj); };
        return result;
    }
    static TCallProcInfo GetCallProcInfo(TObjParaProc AProc, TObject *AObjPara);

    // Runs the first procedure set, in the order ProcNoPara, ProcIntPara,
    // ProcObjPara, ProcDomainObjPara, ProcVarPara; a value with none does
    // nothing. Errors of the procedure pass through; a domain-object call whose
    // object cannot be turned back raises EInvalidOperation.
    static void Call(TCallProcInfo ACallProcInfo);
};
