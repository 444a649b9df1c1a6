/*
 * Builds and fills the non-modal prompt that shows the latest version's details. The one open
 * prompt is tracked through a QPointer, which Qt nulls when the form is destroyed. Execute reuses
 * that prompt or makes one, hands it the information and brings it to the front, while
 * SetLatestSoftVerInfo refills the controls only when the information changed. The two link lines
 * are plain labels made to act as links by an event filter: it colours them on hover and, on a
 * left-button release, opens their address, but only an http or https address with a host.
 */
#include "services/updates/HasNewSoftVersionPromptForm.h"

#include "foundation/options/CheckForUpdatesOptions.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/KwUtils.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/system/ShellUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/NullValues.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// A QPointer becomes null once the form is deleted, so after the prompt is closed Execute makes a
// new one.
QPointer<THasNewSoftVersionPromptForm> g_PromptForm;

QLabel *PromptLabel(QWidget *AParent, const char *AName, const QString &AText)
{
    auto *label = new QLabel(AText, AParent);
    label->setObjectName(QLatin1String(AName));
    // Plain text, so version and date text taken from the downloaded information is never read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit *PromptAddress(QWidget *AParent, const char *AName)
{
    auto *edit = new QLineEdit(AParent);
    edit->setObjectName(QLatin1String(AName));
    // A read-only, frameless, transparent edit reads like a label but still lets the user select
    // and copy the address.
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setStyleSheet(QStringLiteral("background: transparent;"));
    return edit;
}

// Addresses that come from the web site open only as web pages.
void OpenWebAddress(const QString &AURL)
{
    // The address is trimmed before parsing. An address with no scheme, such as a bare host name,
    // parses with an empty scheme and host and is dropped. So is any scheme other than http or
    // https.
    const QUrl url(AURL.trimmed());
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        TShellUtils::OpenURLOrTell(url.toString());
}

} // namespace

THasNewSoftVersionPromptForm *THasNewSoftVersionPromptForm::Execute(const ILatestSoftVerInfoPtr &AInfo,
                                                                   QWidget *AOwner)
{
    // The QPointer converts to a raw pointer that is null when no prompt is alive.
    THasNewSoftVersionPromptForm *form = g_PromptForm;
    if (!form) {
        form = CreateForm<THasNewSoftVersionPromptForm>(TUIUtils::GetOwner(AOwner, aoMainForm));
        // Stored before the form is shown, so Instance and later Execute calls find it.
        g_PromptForm = form;
    }
    // A null AInfo is ignored there, so a reused prompt keeps what it showed.
    form->SetLatestSoftVerInfo(AInfo);
    TUIUtils::ShowForm(form);
    // raise and activateWindow bring a prompt that is already open in front of other windows.
    form->raise();
    form->activateWindow();
    return form;
}

THasNewSoftVersionPromptForm *THasNewSoftVersionPromptForm::Instance()
{
    return g_PromptForm;
}

THasNewSoftVersionPromptForm::THasNewSoftVersionPromptForm(QWidget *AOwner)
    : TkwBaseForm(AOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("HasNewSoftVersionPromptForm"));
    // Closing deletes the form, and the destructor and QPointer then clear the tracked instance.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setModal(false);
    setWindowTitle(QStringLiteral("New Version Available"));

    lblTitle = PromptLabel(this, "lblTitle", QStringLiteral("New version available!"));
    lblLatestVersionNoTitle = PromptLabel(this, "lblLatestVersionNoTitle", QStringLiteral("Latest version number:"));
    lblLatestVersionNo = PromptLabel(this, "lblLatestVersionNo", QString());
    lblReleaseDateTitle = PromptLabel(this, "lblReleaseDateTitle", QStringLiteral("Release date:"));
    lblReleaseDate = PromptLabel(this, "lblReleaseDate", QString());
    lblCurrentVersionNoTitle =
        PromptLabel(this, "lblCurrentVersionNoTitle", QStringLiteral("The current version number:"));
    lblCurrentVersionNo = PromptLabel(this, "lblCurrentVersionNo", QString());
    lblReleaseNotesTitle = new QLabel(QStringLiteral("&Release notes:"), this);
    lblReleaseNotesTitle->setObjectName(QStringLiteral("lblReleaseNotesTitle"));
    mmReleaseNotes = new QPlainTextEdit(this);
    mmReleaseNotes->setObjectName(QStringLiteral("mmReleaseNotes"));
    mmReleaseNotes->setReadOnly(true);
    // With the buddy set, the label's Alt+R mnemonic moves focus to the notes.
    lblReleaseNotesTitle->setBuddy(mmReleaseNotes);
    lblDownloadSoft =
        PromptLabel(this, "lblDownloadSoft", QStringLiteral("Click here to download the latest version..."));
    edtDownloadSoftURL = PromptAddress(this, "edtDownloadSoftURL");
    lblBrowseNews = PromptLabel(this, "lblBrowseNews",
                                QStringLiteral("Click here to get more information about software update..."));
    edtBrowseNewsURL = PromptAddress(this, "edtBrowseNewsURL");
    for (QLabel *link : {lblDownloadSoft, lblBrowseNews}) {
        link->setCursor(Qt::PointingHandCursor);
        // The filter sends each label's enter, leave and mouse events to eventFilter below.
        link->installEventFilter(this);
    }
    cbCheckForUpdatesAtStartup = new QCheckBox(QStringLiteral("Check for &updates at startup"), this);
    cbCheckForUpdatesAtStartup->setObjectName(QStringLiteral("cbCheckForUpdatesAtStartup"));
    lblNotice = PromptLabel(this, "lblNotice",
                            QStringLiteral("Tip: After you download the installation package of the latest version, "
                                           "please first exit the program, and then run the installation to "
                                           "update/upgrade this software."));
    lblNotice->setWordWrap(true);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // clicked fires only for user clicks, not for setChecked, so Fill does not write the option
    // back when it loads it.
    connect(cbCheckForUpdatesAtStartup, &QCheckBox::clicked, this, [](bool AChecked) {
        if (ICheckForUpdatesOptions *options = CheckForUpdatesOptions())
            options->SetCheckForUpdatesAtStartup(AChecked);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    auto *versions = new QGridLayout;
    versions->setHorizontalSpacing(4);
    versions->addWidget(lblLatestVersionNoTitle, 0, 0);
    versions->addWidget(lblLatestVersionNo, 0, 1);
    // Column 2 is a fixed gap before the date. Column 5's stretch takes the spare width, so the
    // others keep their natural size, and the current version spans columns 1 to 4.
    versions->addItem(new QSpacerItem(8, 0, QSizePolicy::Minimum), 0, 2);
    versions->addWidget(lblReleaseDateTitle, 0, 3);
    versions->addWidget(lblReleaseDate, 0, 4);
    versions->setColumnStretch(5, 1);
    versions->addWidget(lblCurrentVersionNoTitle, 1, 0);
    versions->addWidget(lblCurrentVersionNo, 1, 1, 1, 4);
    layout->addLayout(versions);
    layout->addWidget(lblReleaseNotesTitle);
    // Stretch 1 gives the notes all spare height when the window grows.
    layout->addWidget(mmReleaseNotes, 1);
    layout->addWidget(lblDownloadSoft);
    layout->addWidget(edtDownloadSoftURL);
    layout->addWidget(lblBrowseNews);
    layout->addWidget(edtBrowseNewsURL);
    layout->addWidget(cbCheckForUpdatesAtStartup);
    layout->addWidget(lblNotice);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    // Room for several lines of notes; the window grows with larger fonts.
    mmReleaseNotes->setMinimumHeight(120);
    // The window is at least 434 by 345, or larger when the layout's size hint is larger.
    resize(sizeHint().expandedTo(QSize(434, 345)));
}

THasNewSoftVersionPromptForm::~THasNewSoftVersionPromptForm()
{
    // Clears the pointer only when it refers to this form, so a different live prompt stays
    // tracked.
    if (g_PromptForm == this)
        g_PromptForm = nullptr;
}

void THasNewSoftVersionPromptForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    ApplyFonts();
}

void THasNewSoftVersionPromptForm::AppLanguageChanged()
{
    ApplyFonts();
    Fill();
}

void THasNewSoftVersionPromptForm::ApplyFonts()
{
    QFont title = font();
    // The larger size is used only when a language object exists and reports a positive size;
    // otherwise the title keeps the form's font size.
    if (const TkwMultiLang *languages = TkwMultiLang::Sole(false); languages && languages->GetLargerFontSize() > 0)
        title.setPointSize(languages->GetLargerFontSize());
    title.setBold(true);
    lblTitle->setFont(title);
    QPalette red = lblTitle->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblTitle->setPalette(red);
    // After fonts change, both links return to their not-hovered colour.
    SetLinkHot(lblDownloadSoft, false);
    SetLinkHot(lblBrowseNews, false);
}

void THasNewSoftVersionPromptForm::SetLinkHot(QLabel *ALink, bool AHot)
{
    QPalette palette = ALink->palette();
    palette.setColor(QPalette::WindowText, AHot ? Qt::red : Qt::blue);
    ALink->setPalette(palette);
}

void THasNewSoftVersionPromptForm::SetLatestSoftVerInfo(const ILatestSoftVerInfoPtr &AInfo)
{
    if (!AInfo)
        return;
    // SameAs exists only on the concrete type. When the shown information is not a
    // TLatestSoftVerInfo, it is always replaced.
    const auto *shown = dynamic_cast<const TLatestSoftVerInfo *>(FInfo.get());
    if (FInfo && shown && shown->SameAs(*AInfo))
        return;
    FInfo = AInfo;
    Fill();
}

void THasNewSoftVersionPromptForm::Fill()
{
    if (!FInfo)
        return;
    lblLatestVersionNo->setText(
        TkwUtils::FormatVersion(FInfo->MajorVer(), FInfo->MinorVer(), FInfo->ReleaseVer(), FInfo->BuildVer()));
    // NullDateTime means the release is undated, so both date labels are hidden rather than
    // showing an empty value.
    const bool dated = FInfo->ReleaseDate() != NullDateTime;
    lblReleaseDate->setText(dated ? QLocale().toString(TDateTimeConv::ToQDate(FInfo->ReleaseDate()), QLocale::ShortFormat)
                                  : QString());
    lblReleaseDate->setVisible(dated);
    lblReleaseDateTitle->setVisible(dated);
    lblCurrentVersionNo->setText(TkwVersionInfo().FormattedFileVersion());
    QString notes = FInfo->ReleaseNotes();
    ICheckForUpdatesOptions *options = CheckForUpdatesOptions();
    if (options) {
        // Option-supplied notes for this release date go before the site's notes, separated by a
        // blank line.
        const QString extra = options->GetExtraReleaseNotes(FInfo->ReleaseDate());
        if (!extra.isEmpty())
            notes = extra + QStringLiteral("\n\n") + notes;
    }
    mmReleaseNotes->setPlainText(notes);
    edtDownloadSoftURL->setText(FInfo->FileURL());
    // Cursor at position 0 keeps the start of a long address in view.
    edtDownloadSoftURL->setCursorPosition(0);
    edtBrowseNewsURL->setText(FInfo->NewsURL());
    edtBrowseNewsURL->setCursorPosition(0);
    // Without an options object the checkbox is hidden; otherwise it shows the stored start-up
    // setting.
    cbCheckForUpdatesAtStartup->setVisible(options != nullptr);
    if (options)
        cbCheckForUpdatesAtStartup->setChecked(options->GetCheckForUpdatesAtStartup());
}

void THasNewSoftVersionPromptForm::DownloadSoftClicked()
{
    // Does nothing until information has been set.
    if (FInfo)
        OpenWebAddress(FInfo->FileURL());
}

void THasNewSoftVersionPromptForm::BrowseNewsClicked()
{
    if (FInfo)
        OpenWebAddress(FInfo->NewsURL());
}

bool THasNewSoftVersionPromptForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == lblDownloadSoft || AWatched == lblBrowseNews) {
        // The cast holds because AWatched is one of the two labels.
        auto *link = static_cast<QLabel *>(AWatched);
        switch (AEvent->type()) {
        case QEvent::Enter:
            SetLinkHot(link, true);
            break;
        case QEvent::Leave:
            SetLinkHot(link, false);
            break;
        case QEvent::MouseButtonRelease:
            // Only a left-button release opens an address. Returning true consumes it, while other
            // buttons fall through to the base filter.
            if (static_cast<QMouseEvent *>(AEvent)->button() == Qt::LeftButton) {
                if (link == lblDownloadSoft)
                    DownloadSoftClicked();
                else
                    BrowseNewsClicked();
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Hover events, and all events of other objects, still reach the base form's filter.
    return TkwBaseForm::eventFilter(AWatched, AEvent);
}
