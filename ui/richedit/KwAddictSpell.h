#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "platform/spell/SpellCheckRun.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

class TRVAControlPanel;
class TSpellChecker;
class QWidget;

// The program's one spell checker: its files lie per user (or beside the
// program in portable mode), its dialogs speak the program's language, and
// a change it makes marks the checked record as changed. One check runs at
// a time for the whole program.
class TkwAddictSpell : public QObject, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    using TCheckType = TSpellCheckRun::TCheckType;

    // The one checker; created on the first call that passes true.
    static TkwAddictSpell *Sole(bool ACreate = true);
    static void FreeSole();

    ~TkwAddictSpell() override;

    TSpellChecker &Checker() { return *FChecker; }

    // Makes the control the one being checked and starts the check (text
    // edits only; other controls are not checked).
    void CheckWinControl(QWidget *AControl, TCheckType ACheckType);
    // The order every caller follows: nothing when the dialog shows for this
    // control already; else cancel a running check, and start the new one
    // once the running one has unwound.
    void StartCheck(QWidget *AControl, TCheckType ACheckType);
    void CancelCheck();
    QWidget *GetCheckingControl() const { return FCheckingControl; }
    bool InSequenceChecking() const { return FRun != nullptr; }
    bool ShowingDialogForm() const { return FShowingDialog; }
    // The spelling options dialog (dictionary, options, learnt words).
    void SpellingOptions(QWidget *AOwner = nullptr);
    // Makes this checker the one the editors' "Spell Check" command runs.
    void ConfigRVAControlPanel(TRVAControlPanel &APanel);

    QString DialogLanguage() const { return FDialogLanguage; }
    void SetDialogLanguage(const QString &ALanguage) { FDialogLanguage = ALanguage; }

    void AppLanguageChanged() override;

private:
    TkwAddictSpell();
    void ApplyLanguage();
    void BeforeChange();
    void AfterChange();

    std::unique_ptr<TSpellChecker> FChecker;
    QPointer<QWidget> FCheckingControl;
    TSpellCheckRun *FRun = nullptr;
    bool FShowingDialog = false;
    QString FDialogLanguage = QStringLiteral("English");
};
