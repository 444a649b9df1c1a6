#pragma once

#include "foundation/ProcCaller.h"

#include <functional>

class Exception;
class IDataEditor;

// Focuses and selects the editor control that shows the field an error is
// about. It decides itself whether the error names a field (an invalid field
// value does) and does nothing otherwise.
using TkwFieldControlFocuser = std::function<void(const Exception &AError, IDataEditor *AEditor)>;

// Runs a record check and reports its failure to the user.
class TkwDataChecker
{
public:
    TkwDataChecker() = delete;

    // Runs ACheckProc; true when it raised nothing (an empty procedure checks
    // nothing and passes). On an exception of the program's Exception family:
    // when AEditor is given, the registered focuser gets the error and the
    // editor; then the message shows in an information box; the answer is
    // false. Anything else that is thrown passes on.
    static bool Check(const TProc &ACheckProc, IDataEditor *AEditor = nullptr);

    // Registers the function that finds and focuses the control of a failing
    // field; the window layer registers it at start-up. An empty function:
    // none (no control gets the focus).
    static void SetFieldControlFocuser(TkwFieldControlFocuser AFocuser);
};
