#pragma once

#include "ui/forms/KwBaseFormIntf.h"

#include <QtWidgets/QDialog>

// Base class of every form and dialog of the program.
//
// Creation: always through CreateForm<T>(...) (ui/KwCreateForm.h). Qt builds
// a C++ object from its base classes up, so a base constructor cannot see the
// widgets of the derived form; CreateForm therefore constructs the whole form
// and then calls the virtual AfterConstruction, which translates the form into
// the current language (TkwMultiLang::Localize with the section named after
// the form's class). Every derived form declares Q_OBJECT, since its Qt class
// name names that section. A form that shares the texts of its base form
// overrides AfterConstruction, calls the inherited one and then Localize
// again with the base class's name. An error of the translation makes
// CreateForm fail with it (the half-made form is freed; EndLocalize has run).
// The form joins the screen's forms (TkwScreen) when it is made, so that a
// language switch translates it again.
//
// Owner: a form given an owner (its Qt parent) stays above that owner's window;
// the owner frees it unless the caller frees it first.
//
// What Qt already does the way the program wants it:
// - a mouse-wheel turn goes to the widget under the cursor (DoMouseWheelRouted
//   tells the form afterwards);
// - shortcuts of actions fire only in the active window (the default
//   Qt::WindowShortcut context); a form placed inside another window (a page of
//   the main window, placed with setParent(AContainer, Qt::Widget)) narrows its
//   actions to the focus being inside it, so its shortcuts stay silent while
//   the focus is elsewhere in that window;
// - Esc closes a form of its own as a dialog; a form placed inside another
//   window (a page, a pane) is never closed by it: the key goes on to the
//   window around it;
// - the desktop session may always end: Qt does not ask the forms' close
//   handling when the session ends (the main window takes care of saving).
class TkwBaseForm : public QDialog, public IkwBaseForm
{
    Q_OBJECT

public:
    explicit TkwBaseForm(QWidget *AOwner = nullptr, Qt::WindowFlags AFlags = {});
    ~TkwBaseForm() override;

    // Runs once after the most-derived constructor (CreateForm calls it):
    // translates the form.
    virtual void AfterConstruction();

    // Shows the form modally through the dialog presenter and returns the
    // modal result. The form is on the modal-window monitor's stack while it
    // shows, and is taken off also when showing fails.
    virtual int ShowModal();

    void BeginLocalize() override {}
    void EndLocalize() override {}
    void DoMouseWheelRouted(QWidget * /*AControl*/) override {}
    bool IsAppWindow() const override { return false; }
    void BringCurrDialogToFront() override;

protected:
    bool event(QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    // Gives the form's actions the shortcut scope that fits where the form
    // lives: the window (a form of its own) or the focus being inside the
    // form (a form placed inside another window).
    void UpdateShortcutScope();
};
