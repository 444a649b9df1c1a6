/*
 * The application object switches the process to a UTF-8 character type at start. It catches
 * exceptions thrown during event delivery in notify and turns each into a log line and an error
 * dialog. It also keeps the process-wide flag that tells whether the main form is shown.
 */
#include "shell/app/KwApplication.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/ProcessLocale.h"
#include "ui/dialogs/KwMessageDlg.h"

#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcApplication, "qab.shell.application")

bool g_showMainForm = true;
// The number of error dialogs open. An error that arrives while a dialog's own loop runs is logged
// but gets no second dialog.
int g_showingError = 0;

void ShowError(const QString &AMessage)
{
    if (g_showingError > 0)
        return;  // already showing one: logged only
    ++g_showingError;
    struct TDone
    {
        // The guard lowers the count on every way out, including a throw from the dialog.
        ~TDone() { --g_showingError; }
    } done;
    try {
        KwMessageDlgPosHelp(nullptr, AMessage, mtError, MsgDlgButtons({mbOK}), -1, -1, nullptr, QString(), QString(),
                            {});
    } catch (...) {
        // A failure of the dialog itself is only logged, so nothing leaves ShowError.
        qCCritical(lcApplication, "The error could not be shown: %s", qUtf8Printable(AMessage));
    }
}
} // namespace

TkwApplication::TkwApplication(int &AArgc, char **AArgv)
    : QApplication(AArgc, AArgv)
{
    // File names reach the database engine as UTF-8, which it hands on in
    // the character type's encoding: any name beyond ASCII needs UTF-8 there.
    const TProcessLocale::TChoice choice = TProcessLocale::UseUtf8CharacterType();
    if (choice.Changed) {
        qCInfo(lcApplication, "The character type of the environment, %s (%s), is not UTF-8: the program uses %s",
               qUtf8Printable(choice.Before), qUtf8Printable(choice.Encoding), qUtf8Printable(choice.After));
    } else if (!TProcessLocale::CharacterTypeIsUtf8()) {
        qCWarning(lcApplication,
                  "The character type of the environment, %s (%s), is not UTF-8 and the system has no UTF-8 "
                  "locale: data files whose names are not ASCII cannot be made or opened",
                  qUtf8Printable(choice.Before), qUtf8Printable(choice.Encoding));
    }
}

TkwApplication::~TkwApplication() = default;

bool TkwApplication::notify(QObject *AReceiver, QEvent *AEvent)
{
    try {
        // Exceptions from any event handler stop here instead of leaving the event loop; the event
        // then counts as not handled.
        return QApplication::notify(AReceiver, AEvent);
    } catch (...) {
        HandleException(std::current_exception());
    }
    return false;
}

void TkwApplication::HandleException(std::exception_ptr AError)
{
    try {
        // Rethrowing the stored exception lets the catch clauses choose by type, the most specific
        // first.
        std::rethrow_exception(AError);
    } catch (const EAbort &) {
        // Silent by design.
    } catch (const Exception &e) {
        qCWarning(lcApplication, "%s", qUtf8Printable(e.Message()));
        ShowError(e.Message());
    } catch (const std::exception &e) {
        qCCritical(lcApplication, "Internal error: %s", e.what());
        // The text of what() is decoded with the local 8-bit encoding.
        ShowError(Format(TVxRSStore::Sole()->InternalErrorFmt(), {QString::fromLocal8Bit(e.what())}));
    } catch (...) {
        qCCritical(lcApplication, "Internal error of an unknown kind");
        // With no message to show, "?" fills the format.
        ShowError(Format(TVxRSStore::Sole()->InternalErrorFmt(), {QStringLiteral("?")}));
    }
}

bool TkwApplication::ShowMainForm()
{
    // True unless SetShowMainForm changed it.
    return g_showMainForm;
}

void TkwApplication::SetShowMainForm(bool AValue)
{
    g_showMainForm = AValue;
}
