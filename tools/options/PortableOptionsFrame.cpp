/*
 * Drives the Portable Edition page. Initialize reads the current state from the system: the
 * association of the open file's default extension with this executable, and which launchers
 * exist. It then remembers those states. SaveData compares each box with its remembered state and
 * touches the system only for boxes that differ, then remembers again. Launchers are looked up and
 * removed under every name in PortableLinkNames, but created only under the product name.
 */
#include "tools/options/PortableOptionsFrame.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/app/AppInfo.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/system/ShellUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// The two names a launcher of the program may carry: the product's name, and
// the one of the version information (older installations).
QStringList PortableLinkNames()
{
    // The product name always comes first; the version name is added only when it is non-empty and
    // different, so the list holds one or two names.
    QStringList names{TAppInfo::ProductName()};
    const QString versionName = TkwVersionInfo::GetProductName();
    if (!versionName.isEmpty() && !names.contains(versionName))
        names.append(versionName);
    return names;
}

bool PortableLinkExists(TShellLinkKind AKind)
{
    // A launcher under either name counts, so the box shows checked for a launcher left by an
    // older installation too.
    for (const QString &name : PortableLinkNames())
        if (!name.isEmpty() && TShellUtils::ShellLinkExists(AKind, name))
            return true;
    return false;
}

// A checked box makes the launcher of its kind, an unchecked one removes it
// under both names.
void ApplyPortableLink(TShellLinkKind AKind, bool AWanted)
{
    if (AWanted) {
        // Creation uses the product name only, so a launcher under the old name is not renamed,
        // while unchecking removes both.
        TShellUtils::CreateShellLink(AKind, QCoreApplication::applicationFilePath(), TAppInfo::ProductName(),
                                     QString());
        return;
    }
    for (const QString &name : PortableLinkNames())
        if (!name.isEmpty())
            TShellUtils::DeleteShellLink(AKind, name);
}

} // namespace

TPortableOptionsFrame::TPortableOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("PortableOptionsFrame"));
    auto *layout = new QVBoxLayout(this);
    gbAssociate = new QGroupBox(QStringLiteral("File Associations"), this);
    gbAssociate->setObjectName(QStringLiteral("gbAssociate"));
    auto *associate = new QVBoxLayout(gbAssociate);
    cbAssociate = new QCheckBox(gbAssociate);
    cbAssociate->setObjectName(QStringLiteral("cbAssociate"));
    associate->addWidget(cbAssociate);
    layout->addWidget(gbAssociate);

    gbShortcuts = new QGroupBox(QStringLiteral("Shortcuts"), this);
    gbShortcuts->setObjectName(QStringLiteral("gbShortcuts"));
    auto *shortcuts = new QVBoxLayout(gbShortcuts);
    cbDesktop = new QCheckBox(QStringLiteral("Create shortcut on the &Desktop"), gbShortcuts);
    cbDesktop->setObjectName(QStringLiteral("cbDesktop"));
    cbStartMenu = new QCheckBox(QStringLiteral("Create shortcut in the application&s menu"), gbShortcuts);
    cbStartMenu->setObjectName(QStringLiteral("cbStartMenu"));
    cbQuickLaunch = new QCheckBox(QStringLiteral("Create shortcut in the &Quick Launch"), gbShortcuts);
    cbQuickLaunch->setObjectName(QStringLiteral("cbQuickLaunch"));
    cbQuickLaunch->setVisible(false);
    shortcuts->addWidget(cbDesktop);
    shortcuts->addWidget(cbStartMenu);
    shortcuts->addWidget(cbQuickLaunch);
    layout->addWidget(gbShortcuts);
    layout->addStretch(1);
}

TPortableOptionsFrame::~TPortableOptionsFrame() = default;

QString TPortableOptionsFrame::GetTitle() const
{
    return TVxRSStore::Sole()->OptionsSubTypeName_Portable();
}

void TPortableOptionsFrame::Initialize()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // With no open data file the extension is empty, so the association box stays unchecked and
    // disabled, and SaveData skips it.
    FFileExt = file ? file->GetDefaultFileExt() : QString();
    cbAssociate->setText(Format(TVxRSStore::Sole()->AssociateWithFilesFmt(), {FFileExt}));
    cbAssociate->setChecked(!FFileExt.isEmpty()
                            && TShellUtils::FileAssociationExists(FFileExt, QCoreApplication::applicationFilePath()));
    cbAssociate->setEnabled(!FFileExt.isEmpty());
    cbDesktop->setChecked(PortableLinkExists(slkDesktop));
    cbStartMenu->setChecked(PortableLinkExists(slkStartMenu));
    cbQuickLaunch->setChecked(PortableLinkExists(slkQuickLaunch));
    // Keeps the loaded states as the baseline that SaveData compares against.
    RememberStates();
}

void TPortableOptionsFrame::RememberStates()
{
    FOldAssociate = cbAssociate->isChecked();
    FOldDesktop = cbDesktop->isChecked();
    FOldStartMenu = cbStartMenu->isChecked();
    FOldQuickLaunch = cbQuickLaunch->isChecked();
}

TOptionsKinds TPortableOptionsFrame::SaveData()
{
    // A changed box with an empty extension does nothing.
    if (cbAssociate->isChecked() != FOldAssociate && !FFileExt.isEmpty()) {
        // The helpers tell the desktop that its associations changed.
        if (cbAssociate->isChecked())
            TShellUtils::CreateFileAssociation(FFileExt, QCoreApplication::applicationFilePath());
        else
            TShellUtils::DeleteFileAssociation(FFileExt, QCoreApplication::applicationFilePath());
    }
    if (cbDesktop->isChecked() != FOldDesktop)
        ApplyPortableLink(slkDesktop, cbDesktop->isChecked());
    if (cbStartMenu->isChecked() != FOldStartMenu)
        ApplyPortableLink(slkStartMenu, cbStartMenu->isChecked());
    if (cbQuickLaunch->isChecked() != FOldQuickLaunch)
        ApplyPortableLink(slkQuickLaunch, cbQuickLaunch->isChecked());
    // Making the saved states the new baseline keeps a second Apply from creating or deleting the
    // same things again.
    RememberStates();
    // No option kinds are reported, so this page alone never makes the dialog flush the options
    // file or announce a change.
    return {};
}
