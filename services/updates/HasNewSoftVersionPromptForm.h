#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "services/updates/LatestSoftVerInfo.h"
#include "ui/forms/KwBaseForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "New Version Available": the latest version's numbers, release date and
// notes beside the running version, the two addresses (the package, the page
// about the update) and the start-up check's option. Not modal, one at a
// time, freed when closed; Escape and Close close it.
class THasNewSoftVersionPromptForm : public TkwBaseForm, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    // Shows the open prompt in front with this information, else makes one
    // (owned by AOwner, else the main window) and shows it without waiting.
    static THasNewSoftVersionPromptForm *Execute(const ILatestSoftVerInfoPtr &AInfo, QWidget *AOwner = nullptr);
    // The open prompt, else nullptr.
    static THasNewSoftVersionPromptForm *Instance();

    explicit THasNewSoftVersionPromptForm(QWidget *AOwner = nullptr);
    ~THasNewSoftVersionPromptForm() override;

    void AfterConstruction() override;
    void AppLanguageChanged() override;

    // Fills the window when the information differs from what it shows.
    void SetLatestSoftVerInfo(const ILatestSoftVerInfoPtr &AInfo);
    const ILatestSoftVerInfoPtr &LatestSoftVerInfo() const { return FInfo; }

    // Open the package's and the update page's address (http and https only).
    void DownloadSoftClicked();
    void BrowseNewsClicked();

    QLabel *lblTitle = nullptr;
    QLabel *lblLatestVersionNoTitle = nullptr;
    QLabel *lblLatestVersionNo = nullptr;
    QLabel *lblReleaseDateTitle = nullptr;
    QLabel *lblReleaseDate = nullptr;
    QLabel *lblCurrentVersionNoTitle = nullptr;
    QLabel *lblCurrentVersionNo = nullptr;
    QLabel *lblReleaseNotesTitle = nullptr;
    QPlainTextEdit *mmReleaseNotes = nullptr;
    QLabel *lblDownloadSoft = nullptr;
    QLineEdit *edtDownloadSoftURL = nullptr;
    QLabel *lblBrowseNews = nullptr;
    QLineEdit *edtBrowseNewsURL = nullptr;
    QCheckBox *cbCheckForUpdatesAtStartup = nullptr;
    QLabel *lblNotice = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void Fill();
    void ApplyFonts();
    void SetLinkHot(QLabel *ALink, bool AHot);

    ILatestSoftVerInfoPtr FInfo;
};
