#pragma once

#include <QtWidgets/QApplication>

#include <exception>

// The program's application object. An exception that reaches the event loop
// would end a Qt program; here it ends only the event that raised it:
// EAbort is silent, an Exception shows its message in the program's message
// form, anything else is logged and shown as an internal error, and the
// program goes on.
class TkwApplication : public QApplication
{
    Q_OBJECT

public:
    TkwApplication(int &AArgc, char **AArgv);
    ~TkwApplication() override;

    bool notify(QObject *AReceiver, QEvent *AEvent) override;

    // Handles an exception as described above (callers that catch one
    // themselves use it too). While one is being shown, another is only
    // logged.
    static void HandleException(std::exception_ptr AError);

    // Whether the entry shows the main window (false for a start in the tray,
    // and in a second instance, which shows no window at all).
    static bool ShowMainForm();
    static void SetShowMainForm(bool AValue);
};
