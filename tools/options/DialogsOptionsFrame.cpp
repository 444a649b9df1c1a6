/*
 * Maps two check boxes onto groups of TOptions confirmation flags through tables of getter/setter
 * member pointers, and two more boxes onto a single flag and an action. Initialize derives each
 * group box's state from its flags and clears the click markers. The click handlers drop the third
 * state and mark a box as touched. SaveData writes a group only when its marker is set and then
 * clears the marker, runs the recover action if its box is checked, and finally writes the
 * encryption flag.
 */
#include "tools/options/DialogsOptionsFrame.h"

#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QVBoxLayout>

#include <initializer_list>

namespace {

using TDialogsConfirmationGetter = bool (TOptions::*)();
using TDialogsConfirmationSetter = void (TOptions::*)(bool);

// A getter/setter pair of TOptions members, called through ->* on the sole options object.
struct TDialogsConfirmationOption
{
    TDialogsConfirmationGetter Get;
    TDialogsConfirmationSetter Set;
};

// The five flags in this table are all written together, to one value, by the delete box.
const TDialogsConfirmationOption DialogsDeleteConfirmations[] = {
    {&TOptions::GetDeleteRecordConfirmation, &TOptions::SetDeleteRecordConfirmation},
    {&TOptions::GetDeleteRecordInEditFormConfirmation, &TOptions::SetDeleteRecordInEditFormConfirmation},
    {&TOptions::GetDeleteEventInCalendarConfirmation, &TOptions::SetDeleteEventInCalendarConfirmation},
    {&TOptions::GetDeleteEventInReminderConfirmation, &TOptions::SetDeleteEventInReminderConfirmation},
    {&TOptions::GetDeleteInStickyNoteFormConfirmation, &TOptions::SetDeleteInStickyNoteFormConfirmation},
};

const TDialogsConfirmationOption DialogsCutConfirmations[] = {
    {&TOptions::GetCutRecordConfirmation, &TOptions::SetCutRecordConfirmation},
    {&TOptions::GetCutEventInCalendarConfirmation, &TOptions::SetCutEventInCalendarConfirmation},
};

// Checked when every confirmation is on, greyed when some are.
template <std::size_t N>
Qt::CheckState DialogsConfirmationsState(TOptions *AOptions, const TDialogsConfirmationOption (&AConfirmations)[N])
{
    std::size_t on = 0;
    for (const TDialogsConfirmationOption &confirmation : AConfirmations)
        on += (AOptions->*confirmation.Get)() ? 1 : 0;
    // For example, 3 of the 5 delete confirmations on gives PartiallyChecked. Qt makes a box
    // tristate when that state is set on it, which is why the click handlers switch tristate off.
    return on == N ? Qt::Checked : on == 0 ? Qt::Unchecked : Qt::PartiallyChecked;
}

template <std::size_t N>
void SetDialogsConfirmations(TOptions *AOptions, const TDialogsConfirmationOption (&AConfirmations)[N], bool AValue)
{
    for (const TDialogsConfirmationOption &confirmation : AConfirmations)
        (AOptions->*confirmation.Set)(AValue);
}

QCheckBox *NewDialogsConfirmationBox(QWidget *AParent, const QString &AName, const QString &ACaption)
{
    auto *box = new QCheckBox(ACaption, AParent);
    box->setObjectName(AName);
    return box;
}

} // namespace

TDialogsOptionsFrame::TDialogsOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    cbQueryDelete = NewDialogsConfirmationBox(this, QStringLiteral("cbQueryDelete"),
                                       QStringLiteral("Prompt me to confirm when &deleting a record"));
    cbQueryCut = NewDialogsConfirmationBox(
        this, QStringLiteral("cbQueryCut"),
        QStringLiteral("Prompt me to confirm when &cutting a record and moving it to the clipboard"));
    bvlEncryptFile = new QFrame(this);
    bvlEncryptFile->setObjectName(QStringLiteral("bvlEncryptFile"));
    bvlEncryptFile->setFrameShape(QFrame::HLine);
    bvlEncryptFile->setFrameShadow(QFrame::Sunken);
    cbQueryEncryptFile = NewDialogsConfirmationBox(this, QStringLiteral("cbQueryEncryptFile"),
                                            QStringLiteral("Prompt me to confirm &encryption when closing a file"));
    cbRecoverConfirmation = NewDialogsConfirmationBox(this, QStringLiteral("cbRecoverConfirmation"),
                                                      QStringLiteral("&Recover All Action Confirmation"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(cbQueryDelete);
    layout->addWidget(cbQueryCut);
    layout->addSpacing(4);
    layout->addWidget(bvlEncryptFile);
    layout->addSpacing(4);
    layout->addWidget(cbQueryEncryptFile);
    layout->addWidget(cbRecoverConfirmation);
    layout->addStretch(1);

    // The encryption box writes only its own option, so it needs no handler.
    connect(cbQueryDelete, &QCheckBox::clicked, this, &TDialogsOptionsFrame::cbQueryDeleteClick);
    // clicked is emitted on user action, not on the setCheckState and setChecked calls in
    // Initialize, so loading the page never sets the markers.
    connect(cbQueryCut, &QCheckBox::clicked, this, &TDialogsOptionsFrame::cbQueryCutClick);
    connect(cbRecoverConfirmation, &QCheckBox::clicked, this, &TDialogsOptionsFrame::cbRecoverConfirmationClick);
}

TDialogsOptionsFrame::~TDialogsOptionsFrame() = default;

QString TDialogsOptionsFrame::GetTitle() const
{
    return TVxRSStore::Sole()->OptionsSubTypeName_Dialogs();
}

void TDialogsOptionsFrame::Initialize()
{
    TOptions *options = TOptions::Sole();
    cbQueryDelete->setCheckState(DialogsConfirmationsState(options, DialogsDeleteConfirmations));
    cbQueryCut->setCheckState(DialogsConfirmationsState(options, DialogsCutConfirmations));
    cbQueryEncryptFile->setChecked(options->GetEncryptFileConfirmation());
    // The recover box always starts unchecked, because it triggers an action on save rather than
    // holding a stored option.
    cbRecoverConfirmation->setChecked(false);
    // The markers are cleared so that a reopened page writes no group unless its box is clicked
    // again.
    FQueryDeleteClicked = false;
    FQueryCutClicked = false;
}

void TDialogsOptionsFrame::cbQueryDeleteClick()
{
    // A greyed box goes to checked on its first click and never back.
    cbQueryDelete->setTristate(false);
    FQueryDeleteClicked = true;
}

void TDialogsOptionsFrame::cbQueryCutClick()
{
    cbQueryCut->setTristate(false);
    FQueryCutClicked = true;
}

void TDialogsOptionsFrame::cbRecoverConfirmationClick()
{
    // Unchecking the recover box leaves the two group boxes as they currently are.
    if (!cbRecoverConfirmation->isChecked())
        return;
    // Checking the recover box forces both group boxes to checked and marks them clicked. SaveData
    // then turns all seven confirmations on before RecoverAllActionConfirmation runs.
    if (cbQueryDelete->checkState() != Qt::Checked) {
        cbQueryDelete->setTristate(false);
        cbQueryDelete->setChecked(true);
        FQueryDeleteClicked = true;
    }
    if (cbQueryCut->checkState() != Qt::Checked) {
        cbQueryCut->setTristate(false);
        cbQueryCut->setChecked(true);
        FQueryCutClicked = true;
    }
}

TOptionsKinds TDialogsOptionsFrame::SaveData()
{
    TOptions *options = TOptions::Sole();
    if (FQueryDeleteClicked) {
        SetDialogsConfirmations(options, DialogsDeleteConfirmations, cbQueryDelete->checkState() == Qt::Checked);
        FQueryDeleteClicked = false;
    }
    if (FQueryCutClicked) {
        SetDialogsConfirmations(options, DialogsCutConfirmations, cbQueryCut->checkState() == Qt::Checked);
        FQueryCutClicked = false;
    }
    if (cbRecoverConfirmation->isChecked())
        options->RecoverAllActionConfirmation();
    options->SetEncryptFileConfirmation(cbQueryEncryptFile->isChecked());
    // This page reports no options kind.
    return {};
}
