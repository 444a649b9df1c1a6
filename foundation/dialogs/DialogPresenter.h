#pragma once

class QDialog;

// Runs the program's modal dialogs and message boxes. Every modal dialog goes
// through the current presenter, so that tests can answer dialogs instead of
// a user: they install their own presenter and put the default one back.
class IkwDialogPresenter
{
public:
    virtual ~IkwDialogPresenter() = default;
    // Shows the dialog modally and returns its result (QDialog::exec's value,
    // or the modal result a message form sets).
    virtual int Exec(QDialog *ADialog) = 0;
};

class TkwDialogPresenter
{
public:
    TkwDialogPresenter() = delete;

    // The presenter in use: the one installed, or the default that calls
    // QDialog::exec.
    static IkwDialogPresenter &Current();
    // Installs a presenter (not owned); nullptr puts the default back.
    static void Install(IkwDialogPresenter *APresenter);
};
