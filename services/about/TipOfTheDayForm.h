#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

class ITipsOptions;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Tip of the Day": one tip at a time from the language's tips, Next and
// Previous stepping round, and the "show at startup" choice. The stored
// index (ITipsOptions) names the tip to show; it is kept within the tips,
// and closing the window moves it on by one, so the next opening shows the
// next tip. Not modal; one at a time; freed when closed.
class TTipOfTheDayForm : public TkwBaseForm, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    using TGetTipsFunc = std::function<QStringList()>;

    TTipOfTheDayForm(ITipsOptions *ATipsOptions, QWidget *AOwner, TGetTipsFunc AGetTipsFunc);
    ~TTipOfTheDayForm() override;

    // Brings the open window to the front, else makes one (owned by AOwner,
    // else the main window) and shows it; answers the window.
    static TTipOfTheDayForm *Execute(ITipsOptions *ATipsOptions, QWidget *AOwner, TGetTipsFunc AGetTipsFunc);
    // The open window, or nullptr.
    static TTipOfTheDayForm *Current();

    void AfterConstruction() override;
    // Fonts again, the tips of the new language, the index kept within them.
    void AppLanguageChanged() override;

    QString ShownTip() const;
    int TipCount() const { return static_cast<int>(FTips.size()); }
    void NextTip();
    void PreviousTip();

private:
    void LoadTips();
    void ShowTip();
    void UpdateButtons();
    void SetFonts();
    void StoreIndex(int AIndex);

    QStringList FTips;
    ITipsOptions *FTipsOptions = nullptr;
    TGetTipsFunc FGetTipsFunc;
    QLabel *lblTitle = nullptr;
    QPlainTextEdit *mmTip = nullptr;
    QCheckBox *cbShowTipsAtStartup = nullptr;
    QPushButton *btnPreviousTip = nullptr;
    QPushButton *btnNextTip = nullptr;
    QPushButton *btnClose = nullptr;
};
