/*
 * Holds the one registered password prompt in a function-local static and forwards each Execute
 * call to it; with none registered, Execute answers false.
 */
#include "ui/VxFileLoginPrompt.h"

namespace {

TVxFileLoginPrompt::TPrompt &Prompt()
{
    static TVxFileLoginPrompt::TPrompt prompt;
    return prompt;
}

} // namespace

bool TVxFileLoginPrompt::Execute(const QString &AFilePathName, QString &APassword, TVxDBFileBase *ADBFile,
                                 const QString &ADisplayFilePathName, const TCheckPassword &ACheckPassword,
                                 QWidget *AOwner, bool AAllowRememberPassword)
{
    // Cleared first, so the caller sees an empty password when no prompt is registered or the
    // prompt gives none.
    APassword.clear();
    if (!Prompt())
        return false;
    return Prompt()(AFilePathName, APassword, ADBFile, ADisplayFilePathName, ACheckPassword, AOwner,
                    AAllowRememberPassword);
}

void TVxFileLoginPrompt::Register(const TPrompt &APrompt)
{
    Prompt() = APrompt;
}
