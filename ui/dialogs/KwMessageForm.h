#pragma once

#include "foundation/dialogs/UiServices.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>

#include <exception>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;

// The program's own message form: an icon for the kind of message, the message,
// one button per kind in the set (captions from the library catalogue), an
// optional check box for not showing the message again, an optional Help
// button and an optional procedure run while the form shows (a busy notice
// that closes itself). Built in code, sized from the message font's dialog
// units; its texts come from the catalogues, not from a language-file section.
// Made by CreateKwMessageDialog and shown by KwMessageDlgPosHelp
// (ui/dialogs/KwMessageDlg.h).
//
// Keys: Enter presses the default button (OK, else Yes, else Retry); Escape
// presses the cancel button (Cancel, else No, else OK) and does nothing
// without one; a button's underlined letter, typed without Alt, presses it;
// closing the window answers mrCancel, unless the form has no
// close box; Ctrl+C beeps and copies the form's texts to the clipboard.
//
// A box of the waiting kind (mtWait) comes up unasked while the person may
// be typing in another window: no key meant for that window answers it. It
// has no close box, no default or cancel button and no button takes the
// focus; Enter, Escape and a plain letter do nothing; a button answers a
// click, or its underlined letter with Alt.
class TkwMessageForm : public TkwBaseForm, public IkwMessageForm
{
    Q_OBJECT

public:
    // Shows an HTML Help file at a topic (the Help button).
    using TShowHtmlHelpProc = std::function<void(const QString &AHelpFile, const QString &AHelpTopic)>;

    // Builds the form. AOwnerForm (nullptr: none) is its Qt parent; the caller
    // frees the form.
    TkwMessageForm(QWidget *AOwnerForm, const QString &AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                   bool AWithCheckBox);
    ~TkwMessageForm() override;

    // Shows the form modally. An error raised by the auto-execute procedure
    // closes the form and passes on from here.
    int ShowModal() override;

    // The procedure run once after the form first shows (nullptr: none).
    void SetAutoExecProc(const TkwMessageFormProc &AProc) { FAutoExecProc = AProc; }
    void SetHelp(const QString &AHelpFile, const QString &AHelpTopic);
    // Takes the close box (and the window menu) away: only a button or the
    // auto-execute procedure can close the form then.
    void RemoveCloseBox();
    bool HasCloseBox() const { return !FNoCloseBox; }

    void SetBusyCursor(bool ABusy) override;
    void SetModalResult(int AModalResult) override;
    int ModalResult() const override { return FModalResult; }

    QLabel *MessageLabel() const { return FMessage; }
    QCheckBox *DontShowAgainCheckBox() const { return FDontShowAgain; }
    QPushButton *DefaultButton() const { return FDefaultButton; }
    QPushButton *CancelButton() const { return FCancelButton; }
    const QList<QPushButton *> &Buttons() const { return FButtons; }

    // What the Help button calls; the default opens the file in the desktop's
    // viewer when it exists. nullptr puts the default back.
    static void SetShowHtmlHelpProc(const TShowHtmlHelpProc &AProc);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void Build(const QString &AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons, bool AWithCheckBox);
    void ButtonClicked(int AModalResult);
    void RunAutoExecProc();
    void CopyToClipboard();
    QString CopyText() const;
    // The button or check box whose caption underlines the letter of AKey.
    QAbstractButton *ButtonOfMnemonic(int AKey) const;

    TkwMessageFormProc FAutoExecProc;
    bool FActivated = false;
    QString FHelpFile;
    QString FHelpTopic;
    QLabel *FMessage = nullptr;
    QCheckBox *FDontShowAgain = nullptr;
    QPushButton *FDefaultButton = nullptr;
    QPushButton *FCancelButton = nullptr;
    QList<QPushButton *> FButtons;
    int FModalResult = 0;
    bool FNoCloseBox = false;
    // The box of the waiting kind: only a click or Alt with a button's letter answers it.
    bool FWaiting = false;
    std::exception_ptr FAutoExecError;
};
