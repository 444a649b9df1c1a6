#pragma once

#include <functional>

class QWidget;

// What the program's entry needs of its main window (TMainForm), which
// implements it.
class IProgramMainForm
{
public:
    virtual ~IProgramMainForm() = default;
    // The window itself (the entry owns and frees it at the end).
    virtual QWidget *Form() = 0;
    // Opens the last data file at once and minimises the program to the tray
    // (a start that shows no window).
    virtual void OpenLastFile() = 0;
    // The window's once-only shut-down step (settings stored, editors freed,
    // the open file closed); AEndSession: the program ends with the desktop
    // session or by a termination signal.
    virtual void Finalize(bool AEndSession) = 0;
};

// The windows the entry creates while the program starts, in this order:
// the main window (TMainForm), then the shared picture lists, the form of
// the rich-text styles (TRVStyleForm) and the reminder window
// (TReminderForm). The units that build the main window, the style form and
// the reminder window register their creator while the program starts;
// until one is registered, that window is not made.
class TProgramForms
{
public:
    TProgramForms() = delete;

    using TMainFormCreator = std::function<IProgramMainForm *()>;
    using TFormCreator = std::function<QWidget *()>;

    // The main window; an empty function withdraws it.
    static void RegisterMainForm(TMainFormCreator ACreator);
    static const TMainFormCreator &MainFormCreator();
    // TRVStyleForm: the one rich-text style component the editors share.
    static void RegisterRVStyleForm(TFormCreator ACreator);
    static const TFormCreator &RVStyleFormCreator();
    // TReminderForm: the reminder window.
    static void RegisterReminderForm(TFormCreator ACreator);
    static const TFormCreator &ReminderFormCreator();
    // The reminder window the entry made (nullptr when none); the entry sets
    // it.
    static QWidget *ReminderForm();
    static void SetReminderForm(QWidget *AForm);
};
