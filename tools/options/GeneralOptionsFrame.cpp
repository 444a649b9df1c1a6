/*
 * Builds the General page of the options dialog and moves its values between the controls and two
 * stores: the start-up page goes to the open data file's general settings, everything else to the
 * program-wide options. Initialize fills the start-up list from the predefined work-page kinds,
 * loads every box and records the start-up index, the run-at-startup state and the backup folder
 * as a baseline. SaveData compares against that baseline (and, for the other boxes, against the
 * stored options), writes the values back and then moves the baseline forward, so Initialize must
 * run before the first SaveData. The browse button only edits the folder text; nothing is stored
 * until SaveData.
 */
#include "tools/options/GeneralOptionsFrame.h"

#include "datafile/VxUtils.h"
#include "foundation/i18n/LanguageIds.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "records/users/FileOptions.h"
#include "records/core/InfoObject.h"
#include "tools/options/OptionsFrameUtils.h"
#include "ui/controls/KwGroupLine.h"
#include "ui/controls/KwReadOnlyEdit.h"
#include "ui/dialogs/KwSelectDirectory.h"

#include <QtCore/QDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

TGeneralOptionsFrame::TGeneralOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("GeneralOptionsFrame"));
    auto *layout = new QVBoxLayout(this);
    glGeneral = TOptionsFrameUtils::AddGroupLine(this, layout, "glGeneral", "General");

    auto *controls = new QVBoxLayout;
    // The controls sit in their own layout, indented by GroupIndent, so they read as the content
    // of the group line above them.
    controls->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    layout->addLayout(controls);
    cbWorkPageList = new QComboBox(this);
    cbWorkPageList->setObjectName(QStringLiteral("cbWorkPageList"));
    cbWorkPageList->setMinimumContentsLength(16);
    lblWorkPageList = new QLabel(QStringLiteral("&Default view on startup:"), this);
    lblWorkPageList->setObjectName(QStringLiteral("lblWorkPageList"));
    lblWorkPageList->setBuddy(cbWorkPageList);
    auto *startup = new QHBoxLayout;
    startup->addWidget(lblWorkPageList);
    startup->addWidget(cbWorkPageList);
    startup->addStretch(1);
    controls->addLayout(startup);
    // Each box gets its object name and caption and is appended to the indented layout, so the
    // order of the calls below is the order on screen.
    const auto addBox = [this, controls](const char *AName, const char *ACaption) {
        auto *box = new QCheckBox(QString::fromUtf8(ACaption), this);
        box->setObjectName(QLatin1String(AName));
        controls->addWidget(box);
        return box;
    };
    cbMinimizeToSystemTray = addBox("cbMinimizeToSystemTray", "&Minimize to system tray");
    cbRunOnWindowsStartup = addBox("cbRunOnWindowsStartup", "&Run at startup");
    cbCloseButtonToMinimize = addBox("cbCloseButtonToMinimize", "&Click Close to minimize program");
    cbRequireLoginFromMinimum = addBox("cbRequireLoginFromMinimum", "Require &login from minimized state");
    cbCheckForUpdatesAtStartup = addBox("cbCheckForUpdatesAtStartup", "Check for &updates at startup");
    cbAllowMultipleInstances = addBox("cbAllowMultipleInstances", "&Allow multiple instances");

    // The reading-direction group is always built; Initialize hides it unless Middle East language
    // support is on.
    rgBiDiMode = new QGroupBox(QStringLiteral("Bidirectional Mode of Editors"), this);
    rgBiDiMode->setObjectName(QStringLiteral("rgBiDiMode"));
    auto *biDi = new QHBoxLayout(rgBiDiMode);
    rbLeftToRight = new QRadioButton(QStringLiteral("Left to right"), rgBiDiMode);
    rbLeftToRight->setObjectName(QStringLiteral("rbLeftToRight"));
    rbRightToLeft = new QRadioButton(QStringLiteral("Right to left"), rgBiDiMode);
    rbRightToLeft->setObjectName(QStringLiteral("rbRightToLeft"));
    biDi->addWidget(rbLeftToRight, 1);
    biDi->addWidget(rbRightToLeft, 1);
    layout->addWidget(rgBiDiMode);

    glAutoBackup = TOptionsFrameUtils::AddGroupLine(this, layout, "glAutoBackup", "Automatically Backup");
    auto *backup = new QVBoxLayout;
    backup->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    layout->addLayout(backup);
    cbAutoBackup = new QCheckBox(QStringLiteral("Automatically backup to:"), this);
    cbAutoBackup->setObjectName(QStringLiteral("cbAutoBackup"));
    backup->addWidget(cbAutoBackup);
    // The folder text can only change through the browse button, which always leaves a trailing
    // slash on it.
    edtAutoBackupFolder = new TkwReadOnlyEdit(this);
    edtAutoBackupFolder->setObjectName(QStringLiteral("edtAutoBackupFolder"));
    btnBrowseAutoBackupFolder = new QPushButton(QStringLiteral("&..."), this);
    btnBrowseAutoBackupFolder->setObjectName(QStringLiteral("btnBrowseAutoBackupFolder"));
    // Not auto-default, so pressing Enter in the dialog goes to the dialog's default button and
    // not to this one.
    btnBrowseAutoBackupFolder->setAutoDefault(false);
    // The width is four dots in the button's own font plus 16 pixels, so it follows the font the
    // translation sets.
    btnBrowseAutoBackupFolder->setFixedWidth(btnBrowseAutoBackupFolder->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto *folder = new QHBoxLayout;
    folder->addWidget(edtAutoBackupFolder, 1);
    folder->addWidget(btnBrowseAutoBackupFolder);
    backup->addLayout(folder);
    layout->addStretch(1);

    connect(btnBrowseAutoBackupFolder, &QPushButton::clicked, this,
            &TGeneralOptionsFrame::btnBrowseAutoBackupFolderClick);
}

TGeneralOptionsFrame::~TGeneralOptionsFrame() = default;

QString TGeneralOptionsFrame::GetTitle() const
{
    return TVxRSStore::Sole()->OptionsSubTypeName_General();
}

void TGeneralOptionsFrame::Initialize()
{
    TGeneralFileOptions *fileOptions = TFileOptions::Sole()->GeneralFileOptionsObj();
    const TWorkPageKind startupKind = fileOptions->StartupShowWorkPageKind();
    const QString startupType = fileOptions->StartupShowInfoTypeGUIDString();
    // The list is rebuilt on every call; each item's data is its index in
    // FPredefinedWorkPageKinds, which SaveData uses to find the kind.
    FPredefinedWorkPageKinds = GetWorkPageKindInfos();
    cbWorkPageList->clear();
    int selected = -1;
    for (int i = 0; i < FPredefinedWorkPageKinds.size(); ++i) {
        const TWorkPageKindInfo &info = FPredefinedWorkPageKinds[i];
        cbWorkPageList->addItem(info.WorkPageCaption, i);
        // The search page and the recycle bin have no record type; the
        // settings read a record type that was stored empty as the default
        // one, so these pages are known by their kind alone.
        if (selected < 0 && info.WorkPageKind == startupKind
            && (!info.InfoClass
                || TOptionsFrameUtils::SameTextIgnoringCase(info.InfoClass->InfoTypeGUIDString(), startupType)))
            selected = i;
    }
    // When no entry matches the stored start-up page, the first entry is chosen; an empty list
    // leaves no selection (-1).
    cbWorkPageList->setCurrentIndex(selected >= 0 ? selected : (cbWorkPageList->count() > 0 ? 0 : -1));

    TOptions *options = TOptions::Sole();
    cbRunOnWindowsStartup->setChecked(options->GetRunOnWindowsStartup());
    cbAllowMultipleInstances->setChecked(options->GetAllowMultipleInstances());
    cbCheckForUpdatesAtStartup->setChecked(options->GetCheckForUpdatesAtStartup());
    cbMinimizeToSystemTray->setChecked(options->GetMinimizeToSystemTray());
    cbCloseButtonToMinimize->setChecked(options->GetMinimizeOnClose());
    cbRequireLoginFromMinimum->setChecked(options->GetRequireLoginFromMinimum());
    cbAutoBackup->setChecked(options->GetAutoBackup());
    const int biDiMode = options->GetBiDiMode();
    // Only modes 0 and 1 have a button; any other stored mode leaves both unchecked, and
    // BiDiModeIndex then keeps the stored value.
    rbLeftToRight->setChecked(biDiMode == 0);
    rbRightToLeft->setChecked(biDiMode == 1);
    edtAutoBackupFolder->setText(options->GetAutoBackupPath(false));
    // The login box is disabled while the program is locked, but its value is still loaded here
    // and written by SaveData.
    cbRequireLoginFromMinimum->setEnabled(!TVxUtils::AppLocked());
    rgBiDiMode->setVisible(TLanguageIds::MiddleEastLanguageSupport());

    // The baseline for SaveData: the start-up page is compared by list index, and the start-up and
    // folder values by what the page showed last, not by reading the stores again.
    FOldWorkPageIndex = cbWorkPageList->currentIndex();
    FOldRunOnWindowsStartup = cbRunOnWindowsStartup->isChecked();
    FOldAutoBackupFolder = edtAutoBackupFolder->text();
}

int TGeneralOptionsFrame::BiDiModeIndex(int AStored) const
{
    if (rbLeftToRight->isChecked())
        return 0;
    if (rbRightToLeft->isChecked())
        return 1;
    // Neither button checked only happens when the stored mode is neither 0 nor 1; a stored 2, for
    // example, comes back as 2, so SaveData sees no change.
    return AStored;
}

TOptionsKinds TGeneralOptionsFrame::SaveData()
{
    TOptions *options = TOptions::Sole();
    const int storedBiDiMode = options->GetBiDiMode();
    const int biDiMode = BiDiModeIndex(storedBiDiMode);
    const QString folder = edtAutoBackupFolder->text();
    // Only a difference other than letter case counts: "D:/Backup/" against "d:/backup/" is no
    // change, and the folder is not written.
    const bool folderChanged = !TOptionsFrameUtils::SameTextIgnoringCase(folder, FOldAutoBackupFolder);
    // The result is worked out before anything is written, because the other boxes are compared
    // with stored options that the setters below overwrite.
    const bool changed = cbWorkPageList->currentIndex() != FOldWorkPageIndex
                         || cbRunOnWindowsStartup->isChecked() != FOldRunOnWindowsStartup
                         || cbAllowMultipleInstances->isChecked() != options->GetAllowMultipleInstances()
                         || cbCheckForUpdatesAtStartup->isChecked() != options->GetCheckForUpdatesAtStartup()
                         || cbMinimizeToSystemTray->isChecked() != options->GetMinimizeToSystemTray()
                         || cbCloseButtonToMinimize->isChecked() != options->GetMinimizeOnClose()
                         || cbRequireLoginFromMinimum->isChecked() != options->GetRequireLoginFromMinimum()
                         || biDiMode != storedBiDiMode || cbAutoBackup->isChecked() != options->GetAutoBackup()
                         || folderChanged;

    // The entry comes from the item's data, not the list index; with no selection or an
    // out-of-range value the stored start-up page is left as it is.
    const int entry = cbWorkPageList->currentIndex() >= 0 ? cbWorkPageList->currentData().toInt() : -1;
    if (entry >= 0 && entry < FPredefinedWorkPageKinds.size()) {
        const TWorkPageKindInfo &info = FPredefinedWorkPageKinds[entry];
        TGeneralFileOptions *fileOptions = TFileOptions::Sole()->GeneralFileOptionsObj();
        fileOptions->SetStartupShowWorkPageKind(info.WorkPageKind);
        // A page with no record type stores an empty type string, which Initialize then matches by
        // kind alone.
        fileOptions->SetStartupShowInfoTypeGUIDString(info.InfoClass ? info.InfoClass->InfoTypeGUIDString()
                                                                     : QString());
    }
    // The option writes or removes the autostart launcher.
    if (cbRunOnWindowsStartup->isChecked() != FOldRunOnWindowsStartup)
        options->SetRunOnWindowsStartup(cbRunOnWindowsStartup->isChecked());
    // These setters run on every save, changed or not; only the start-up, reading-direction and
    // folder settings are written just when they differ.
    options->SetAllowMultipleInstances(cbAllowMultipleInstances->isChecked());
    options->SetCheckForUpdatesAtStartup(cbCheckForUpdatesAtStartup->isChecked());
    options->SetMinimizeToSystemTray(cbMinimizeToSystemTray->isChecked());
    options->SetMinimizeOnClose(cbCloseButtonToMinimize->isChecked());
    options->SetRequireLoginFromMinimum(cbRequireLoginFromMinimum->isChecked());
    options->SetAutoBackup(cbAutoBackup->isChecked());
    if (biDiMode != storedBiDiMode)
        options->SetBiDiMode(biDiMode);
    if (folderChanged)
        options->SetAutoBackupPath(folder);

    // Moving the baseline forward means that OK after Apply reports okGeneral only for changes
    // made after the Apply.
    FOldWorkPageIndex = cbWorkPageList->currentIndex();
    FOldRunOnWindowsStartup = cbRunOnWindowsStartup->isChecked();
    FOldAutoBackupFolder = folder;
    // A change to the start-up page alone also reports okGeneral, even though it is stored in the
    // data file's settings.
    return changed ? TOptionsKinds{okGeneral} : TOptionsKinds{};
}

void TGeneralOptionsFrame::btnBrowseAutoBackupFolderClick()
{
    QString folder = edtAutoBackupFolder->text();
    // Trailing slashes are removed before the dialog opens, keeping at least one character, so a
    // bare "/" stays "/".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // The folder is passed by reference and holds the choice on success; a slash is added when it
    // lacks one, and a cancelled dialog leaves the text as it was.
    if (KwSelectDirectory(btnBrowseAutoBackupFolder, QString(), QString(), folder))
        edtAutoBackupFolder->setText(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}
