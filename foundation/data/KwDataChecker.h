#pragma once

#include "foundation/widgets/ProcCaller.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

class Exception;
class IDataEditor;
class TObject;

// Focuses and selects the editor control that shows the field an error is
// about. It decides itself whether the error names a field (an invalid field
// value does) and does nothing otherwise.
using TkwFieldControlFocuser = std::function<void(const Exception &AError, IDataEditor *AEditor)>;

// Runs a record check (a procedure that raises when the record may not be
// saved or deleted) and reports its failure.
//
// Every overload answers true when the procedure raised nothing (an empty
// procedure checks nothing and passes). On an exception of the program's
// Exception family: when an editor is given, the registered focuser gets the
// error and the editor (so the control of a failing field takes the focus
// with its text selected); then the message shows in an information box,
// except in the quiet overload, which hands it back instead; the answer is
// false. A silent abort (EAbort) answers false without a message. Anything
// else that is thrown passes on.
class TkwDataChecker
{
public:
    TkwDataChecker() = delete;

    static bool Check(const TProc &ACheckProc, IDataEditor *AEditor = nullptr);
    static bool Check(const TIntParaProc &ACheckProc, int AIntPara, IDataEditor *AEditor);
    static bool Check(const TObjParaProc &ACheckProc, TObject *AObjPara, IDataEditor *AEditor);
    static bool Check(const TVarParaProc &ACheckProc, const QVariant &AVarPara, IDataEditor *AEditor);
    // D is TDomainObject or a class derived from it.
    template <typename D>
    static bool Check(const TDomainObjParaProc &ACheckProc, D *ADomainObjPara, IDataEditor *AEditor)
    {
        QString message;
        return DoCheck(TProcCaller::GetCallProcInfo(ACheckProc, ADomainObjPara), AEditor, true, message);
    }
    // The quiet check: shows nothing; AErrorMsg gets the message of a failure
    // (empty when the check passed or was silently aborted).
    static bool Check(const TProc &ACheckProc, IDataEditor *AEditor, QString &AErrorMsg);

    // Registers the function that finds and focuses the control of a failing
    // field; the window layer registers it at start-up. An empty function:
    // none (no control gets the focus).
    static void SetFieldControlFocuser(TkwFieldControlFocuser AFocuser);

private:
    static bool DoCheck(const TCallProcInfo &ACallProcInfo, IDataEditor *AEditor, bool AShowMsg,
                        QString &AErrorMsg);
};
