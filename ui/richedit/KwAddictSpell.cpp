/*
 * Owns the program's one spell checker and runs checks of text edits against it. Sole creates the
 * instance lazily in a function-local static and FreeSole destroys it. The constructor resolves
 * the checker's file paths and language and registers the checker as the control panel's
 * spell-check command. StartCheck and CheckWinControl allow one running check at a time: FRun
 * points at the stack-held run while it lasts, and FShowingDialog marks the time its dialog is
 * open. The change hooks mark the checked control as modified and post its value back.
 */
#include "ui/richedit/KwAddictSpell.h"

#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/system/OSUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/richedit/RVAControlPanel.h"
#include "platform/spell/SpellChecker.h"
#include "ui/richedit/AddictUtils.h"
#include "ui/KwCreateForm.h"
#include "ui/richedit/SpellOptionsForm.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtWidgets/QTextEdit>

#include <memory>

namespace {

std::unique_ptr<TkwAddictSpell> &AddictSpellInstance()
{
    static std::unique_ptr<TkwAddictSpell> instance;
    return instance;
}

} // namespace

TkwAddictSpell *TkwAddictSpell::Sole(bool ACreate)
{
    std::unique_ptr<TkwAddictSpell> &instance = AddictSpellInstance();
    // Sole(false) only queries: it returns null before the first creating call or after FreeSole.
    if (!instance && ACreate)
        instance.reset(new TkwAddictSpell());
    return instance.get();
}

void TkwAddictSpell::FreeSole()
{
    AddictSpellInstance().reset();
}

TkwAddictSpell::TkwAddictSpell()
    : FChecker(std::make_unique<TSpellChecker>())
{
    QString user = TOSUtils::GetUserName(QStringLiteral("user"));
    // The user name becomes part of a file name through %UserName%, so a slash would split it into
    // a folder.
    user.replace(QLatin1Char('/'), QLatin1Char('_'));
    // The placeholders must be known before the paths below use %AppDir%, %AppData% and
    // %UserName%.
    TSpellChecker::SetPlaceholders(TAppInfo::ExePath(),
                                   QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), user);
    if (TAppInfo::IsPortableEdition()) {
        FChecker->SetDictionaryFolder(QStringLiteral("%AppDir%/Dictionaries"));
        FChecker->SetLearningDictionary(QStringLiteral("%AppDir%/%UserName%_sp.adl"));
        FChecker->SetConfigFile(QStringLiteral("%AppDir%/Spell.cfg"));
    } else {
        const QString product = TkwVersionInfo::GetProductName();
        FChecker->SetDictionaryFolder(QStringLiteral("%AppData%/") + product + QStringLiteral("/Dictionaries"));
        FChecker->SetLearningDictionary(QStringLiteral("%AppData%/") + product + QStringLiteral("/%UserName%_sp.adl"));
        FChecker->SetConfigFile(QStringLiteral("%AppData%/") + product + QStringLiteral("/Spell.cfg"));
    }
    // Loads the configuration only after all three paths are set.
    FChecker->LoadConfig();
    // The dialog language starts as English, so it is switched only for another language.
    if (!TkwMultiLang::Sole()->CurrIsEnglishLanguage())
        ApplyLanguage();
    TkwMultiLang::Sole()->RegisterAppLanguageChangedListener(this);
    ConfigRVAControlPanel(TRVAControlPanel::Instance());
}

TkwAddictSpell::~TkwAddictSpell()
{
    CancelCheck();
    // Sole(false) avoids creating the language object during shutdown just to unregister from it.
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        lang->UnRegisterAppLanguageChangedListener(this);
    // Clears the panel's command so it no longer calls into this destroyed object.
    TRVAControlPanel::Instance().SetSpellCheck(nullptr);
}

void TkwAddictSpell::ApplyLanguage()
{
    const TkwMultiLang *lang = TkwMultiLang::Sole();
    TAddictUtils::SetLanguage(*this, lang->GetCurrLangID(), lang->GetCurrSubLangIDs());
}

void TkwAddictSpell::AppLanguageChanged()
{
    ApplyLanguage();
}

void TkwAddictSpell::BeforeChange()
{
    // Typing into a data-aware control already puts its record into edit
    // mode; a plain text edit is marked modified.
    if (auto *edit = qobject_cast<QTextEdit *>(FCheckingControl.data()))
        edit->document()->setModified(true);
}

void TkwAddictSpell::AfterChange()
{
    if (FCheckingControl)
        TUIUtils::PostEditValue(FCheckingControl);
}

void TkwAddictSpell::CheckWinControl(QWidget *AControl, TCheckType ACheckType)
{
    auto *edit = qobject_cast<QTextEdit *>(AControl);
    auto *plainEdit = qobject_cast<QPlainTextEdit *>(AControl);
    // A check that is still running blocks a second one, since FRun can hold only one run.
    if ((!edit && !plainEdit) || FRun)
        return;
    FCheckingControl = AControl;
    // The run lives on this stack frame and Run blocks until the check ends, so FRun is valid
    // exactly between these lines.
    TSpellCheckRun run = edit ? TSpellCheckRun(*FChecker, edit, ACheckType)
                              : TSpellCheckRun(*FChecker, plainEdit, ACheckType);
    run.BeforeChange = [this] { BeforeChange(); };
    run.AfterChange = [this] { AfterChange(); };
    run.ExecDialog = [this](QDialog *ADialog) {
        FShowingDialog = true;
        const int result = TkwDialogPresenter::Current().Exec(ADialog);
        FShowingDialog = false;
        return result;
    };
    FRun = &run;
    run.Run();
    FRun = nullptr;
}

void TkwAddictSpell::StartCheck(QWidget *AControl, TCheckType ACheckType)
{
    if (FShowingDialog && FCheckingControl == AControl)
        return;
    CancelCheck();
    // Cancel only asks the run to stop. While it unwinds, the request is retried from the event
    // loop; the QPointer drops it if the control is destroyed meanwhile.
    if (InSequenceChecking()) {
        // The running check unwinds first; the new one starts afterwards.
        QPointer<QWidget> control(AControl);
        QTimer::singleShot(0, this, [this, control, ACheckType] {
            if (control)
                StartCheck(control, ACheckType);
        });
        return;
    }
    CheckWinControl(AControl, ACheckType);
}

void TkwAddictSpell::CancelCheck()
{
    if (FRun)
        FRun->Cancel();
}

void TkwAddictSpell::SpellingOptions(QWidget *AOwner)
{
    std::unique_ptr<TSpellOptionsForm> form(CreateForm<TSpellOptionsForm>(AOwner, *FChecker));
    form->ShowModal();
}

void TkwAddictSpell::ConfigRVAControlPanel(TRVAControlPanel &APanel)
{
    APanel.SetSpellCheck([this](QWidget *AControl) { StartCheck(AControl, TSpellCheckRun::ctAll); });
}
