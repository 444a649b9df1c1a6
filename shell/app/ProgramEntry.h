#pragma once

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>

class IProgramMainForm;
class TImagesForm;
class TTerminationSignals;
class TkwImagesForm;

// The program's start and end, in this order:
//  0. SIGTERM, SIGINT and SIGHUP end the program as its window's closing
//     does at the end of a desktop session: every event loop (a dialog's
//     too) ends, nothing waits for an answer any more, the open editors save
//     what passes their record checks, then ShutDown closes the window
//     without asking, which closes the open file; the database engine leaves
//     these signals to us. An exit of the process from outside the message
//     loop (Qt's, when the display connection breaks) ends the program the
//     same way;
//  1. the units start: the window layer, the program-wide edit menu, the
//     skin (the user's choice), the picture theme, the edition's record
//     type, the day-change notifier's dialog check;
//  2. the options store; unless AllowMultipleInstances is set, the
//     single-instance guard: a second instance tells the first and ends here;
//  3. the user interface takes the last chosen language;
//  4. the data layers register and the data schema is made;
//  5. the locale's separators are repaired and the calendar's first day of
//     the week is set;
//  6. the application title (the product name: no file is open);
//  7. a start with "/startup" and the tray allowed shows no main window;
//  8. the layers above the main window start (TProgramLayers);
//  9. the windows: the main window, the shared picture lists, the rich-text
//     style form and the reminder window (each one that is registered);
// 10. a main window that starts hidden opens the last file at once; a shown
//     one is shown (and opens it when first shown);
// 11. the message loop runs (Run).
// ShutDown finishes what started, the last first.
class TProgramEntry
{
public:
    TProgramEntry();
    ~TProgramEntry();

    // Steps 1 to 10; false when another instance runs (the process then ends
    // at once, after ShutDown).
    bool StartUp();
    // Step 11: the message loop, until the main window closes; without a main
    // window the program says so and ends. Answers the exit code.
    int Run();
    void ShutDown();

    // The steps that ran, by name, in order ("signals", "units", "options",
    // "single instance", "leftovers", "translation", "data schema", "locale",
    // "title", "start minimised", "layers", "forms", "show").
    const QStringList &Steps() const { return FSteps; }
    QWidget *MainForm() const { return FMainForm; }

    // The day-change notifier waits while a dialog window of the program is
    // current (the modal-window monitor knows); the entry installs this
    // check at start-up and removes it at the end.
    static void InstallDialogWindowQuery(bool AInstall);

    // A termination signal arrived (step 0): Run returns (at once when the
    // message loop has not started yet).
    bool EndRequested() const { return FEndRequested; }

private:
    void StartUnits();
    void HandleTerminationSignals();
    void EndByRequest();
    void EndAbnormally();
    void CreateForms();

    QStringList FSteps;
    bool FUnitsStarted = false;
    bool FOptionsStarted = false;
    bool FLayersStarted = false;
    bool FUpperLayersStarted = false;
    bool FEndRequested = false;
    std::unique_ptr<TTerminationSignals> FTerminationSignals;
    IProgramMainForm *FMainFormEntry = nullptr;
    QPointer<QWidget> FMainForm;
    std::unique_ptr<TkwImagesForm> FKwImagesForm;
    std::unique_ptr<TImagesForm> FImagesForm;
    QPointer<QWidget> FRVStyleForm;
    QPointer<QWidget> FReminderForm;
};
