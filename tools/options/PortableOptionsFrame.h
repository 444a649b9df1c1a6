#pragma once

#include "tools/options/OptionsBaseFrame.h"

class QCheckBox;
class QGroupBox;

// The "Portable Edition" page (portable mode only): the association of the
// data files with this program and its launchers on the desktop and in the
// applications menu. It acts only on the boxes the user changed and never
// reports a kind.
class TPortableOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TPortableOptionsFrame(QWidget *AOwner = nullptr);
    ~TPortableOptionsFrame() override;

    QString GetTitle() const override;
    void Initialize() override;
    TOptionsKinds SaveData() override;

    QGroupBox *gbAssociate = nullptr;
    QCheckBox *cbAssociate = nullptr;
    QGroupBox *gbShortcuts = nullptr;
    QCheckBox *cbDesktop = nullptr;
    QCheckBox *cbStartMenu = nullptr;
    // This desktop has no quick-launch bar: the box stays hidden.
    QCheckBox *cbQuickLaunch = nullptr;

private:
    void RememberStates();

    QString FFileExt;
    bool FOldAssociate = false;
    bool FOldDesktop = false;
    bool FOldStartMenu = false;
    bool FOldQuickLaunch = false;
};
