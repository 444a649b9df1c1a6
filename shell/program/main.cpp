/*
 * Starts the program: it makes the application, names it, registers the main form, and then runs
 * the program entry.
 */
#include "shell/app/KwApplication.h"
#include "shell/mainform/MainForm.h"
#include "shell/app/ProgramEntry.h"

int main(int argc, char **argv)
{
    TkwApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quelmarin Address Book"));
    int exitCode = 0;
    TMainForm::Register();
    {
        TProgramEntry entry;
        if (entry.StartUp())
            exitCode = entry.Run();
        // Runs even when start-up fails, in which case the exit code stays 0.
        entry.ShutDown();
    }
    return exitCode;
}
