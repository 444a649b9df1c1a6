/*
 * Builds the reminder sound dialog: an editable combo box of recently used sound files, Browse,
 * Play and Stop commands, and OK/Cancel. The combo is filled from the MRU list, plus Alarm.wav and
 * the default reminder sound, and starts with the record's current sound. Names in the combo are
 * in relative form through TEventTaskUtils, and ActualSoundFile resolves them back for playing,
 * browsing and checking. btnOKClick checks the file, writes the relative name to the record and to
 * the options default, then saves the combo's items back as the MRU list.
 */
#include "calendarui/eventeditors/EventTaskSoundSettingForm.h"

#include "calendar/eventtask/EventTaskBase.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dates/CxUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/KwUtils.h"
#include "foundation/options/MRUItemsManager.h"
#include "foundation/dialogs/ModalResult.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "platform/core/Format.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwOpenDialog.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// Added when the MRU list lacks it, so this name is always offered.
const QString AlarmSoundFile = QStringLiteral("Alarm.wav");

// Sound names are compared without case, so "alarm.wav" and "Alarm.wav" count as one entry.
bool ContainsIgnoringCase(const QStringList &AItems, const QString &AText)
{
    return AItems.contains(AText, Qt::CaseInsensitive);
}

} // namespace

TEventTaskSoundSettingForm::TEventTaskSoundSettingForm(TEventTaskBase *AEventTaskBase, QWidget *AOwner)
    : TkwBaseForm(AOwner)
    , FEventTaskBase(AEventTaskBase)
    , edtSoundFile(new QComboBox(this))
    , FActBrowse(new QAction(QStringLiteral("&Browse..."), this))
    , FActPlaySound(new QAction(QStringLiteral("&Play"), this))
    , FActStopSound(new QAction(QStringLiteral("&Stop"), this))
{
    setObjectName(QStringLiteral("TEventTaskSoundSettingForm"));
    setWindowTitle(QStringLiteral("Reminder Sound"));
    edtSoundFile->setObjectName(QStringLiteral("edtSoundFile"));
    edtSoundFile->setEditable(true);
    // The text is editable so any path can be typed. NoInsert stops Enter from adding the typed
    // text as a new item.
    edtSoundFile->setInsertPolicy(QComboBox::NoInsert);
    edtSoundFile->setMinimumContentsLength(36);

    FActBrowse->setObjectName(QStringLiteral("actBrowse"));
    FActPlaySound->setObjectName(QStringLiteral("actPlaySound"));
    FActStopSound->setObjectName(QStringLiteral("actStopSound"));
    auto *caption = new QLabel(QStringLiteral("&Sound file:"), this);
    caption->setObjectName(QStringLiteral("lblSoundFile"));
    caption->setBuddy(edtSoundFile);
    auto *actions = new QHBoxLayout;
    // Each action gets a plain push button. A click triggers the action, and the action's changed
    // signal copies its enabled state and text back, so calling setEnabled on an action drives its
    // button. autoDefault is off so that Enter goes to OK.
    for (QAction *action : {FActBrowse, FActPlaySound, FActStopSound}) {
        auto *button = new QPushButton(action->text(), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button, [button, action] {
            button->setEnabled(action->isEnabled());
            button->setText(action->text());
        });
        actions->addWidget(button);
    }
    actions->addStretch();
    auto *box = new QDialogButtonBox(this);
    QPushButton *btnOK = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    connect(box, &QDialogButtonBox::accepted, this, &TEventTaskSoundSettingForm::btnOKClick);
    // Cancel closes with mrCancel, which Execute does not count as OK.
    connect(box, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(edtSoundFile, 1, 0);
    grid->addLayout(actions, 2, 0);
    grid->addWidget(box, 3, 0);
    setSizeGripEnabled(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(FActBrowse, &QAction::triggered, this, &TEventTaskSoundSettingForm::BrowseExecute);
    // Play resolves the edit's text at the moment of the click, not the text the dialog opened
    // with.
    connect(FActPlaySound, &QAction::triggered, this, [this] { TkwUtils::PlaySound(ActualSoundFile(), true); });
    connect(FActStopSound, &QAction::triggered, this, [] { TkwUtils::StopSound(); });
    // Play is enabled only while the text names an existing file, and this is checked again on
    // every edit.
    connect(edtSoundFile, &QComboBox::editTextChanged, this, [this] { UpdatePlayAction(); });

    QStringList items;
    TMRUItemsManager::LoadMRUSoundFiles(items);
    // Order of items: the MRU entries first, then Alarm.wav if missing, then the default sound if
    // it is distinct. For example, MRU ["bell.wav"] with default "Chime.wav" gives ["bell.wav",
    // "Alarm.wav", "Chime.wav"].
    if (!ContainsIgnoringCase(items, AlarmSoundFile))
        items.append(AlarmSoundFile);
    const QString defaultSound =
        TEventTaskUtils::GetRelativeRemindSoundFile(TOptions::Sole()->GetDefaultRemindSoundFile());
    // The default is skipped when it is empty, when it is the alarm file, or when the list already
    // holds it, so no name appears twice.
    if (!defaultSound.isEmpty() && defaultSound.compare(AlarmSoundFile, Qt::CaseInsensitive) != 0
        && !ContainsIgnoringCase(items, defaultSound))
        items.append(defaultSound);
    edtSoundFile->addItems(items);
    // Shows the record's sound in relative form, or an empty text when no record was given.
    TcxUtils::SetTextForMRUEdit(edtSoundFile,
                                FEventTaskBase ? TEventTaskUtils::GetRelativeRemindSoundFile(
                                                     FEventTaskBase->GetRemindSoundFile())
                                               : QString());
    // Runs once directly, so Play's state is right even if setting the initial text raised no
    // change.
    UpdatePlayAction();
}

TEventTaskSoundSettingForm::~TEventTaskSoundSettingForm() = default;

bool TEventTaskSoundSettingForm::Execute(TEventTaskBase *AEventTaskBase, QWidget *AOwner)
{
    // Without an owner, the dialog is parented to the active window.
    QWidget *owner = AOwner ? AOwner : QApplication::activeWindow();
    // The unique_ptr deletes the dialog when Execute returns, whatever the result. Only mrOk,
    // which btnOKClick sets, counts as confirmed.
    std::unique_ptr<TEventTaskSoundSettingForm> form(CreateForm<TEventTaskSoundSettingForm>(AEventTaskBase, owner));
    return form->ShowModal() == mrOk;
}

QString TEventTaskSoundSettingForm::ActualSoundFile() const
{
    // The text is trimmed before resolving, so stray spaces do not make an existing file look
    // missing.
    return TEventTaskUtils::GetActualRemindSoundFile(edtSoundFile->currentText().trimmed());
}

void TEventTaskSoundSettingForm::UpdatePlayAction()
{
    const QString file = ActualSoundFile();
    // Empty is tested first, so an empty text is never checked on disk.
    FActPlaySound->setEnabled(!file.isEmpty() && QFileInfo(file).isFile());
}

void TEventTaskSoundSettingForm::BrowseExecute()
{
    const bool empty = edtSoundFile->currentText().trimmed().isEmpty();
    // With an empty edit, the dialog starts in the program's sound folder. Otherwise it preselects
    // the current file, so it opens where that file lies.
    std::unique_ptr<TkwOpenDialog> dialog =
        TDialogFactory::CreateOpenSoundFileDialog(this, empty ? TAppInfo::SoundPath() : QString());
    if (!empty)
        dialog->selectFile(ActualSoundFile());
    if (dialog->Execute())
        edtSoundFile->setEditText(TEventTaskUtils::GetRelativeRemindSoundFile(dialog->FileName()));
}

void TEventTaskSoundSettingForm::btnOKClick()
{
    const QString text = edtSoundFile->currentText().trimmed();
    const QString actual = ActualSoundFile();
    // An empty text is accepted and clears the sound. Any other text must resolve to an existing
    // file; otherwise the message shows the resolved full path, focus returns to the edit and the
    // dialog stays open.
    if (!text.isEmpty() && !QFileInfo(actual).isFile()) {
        TMsgBoxUtils::ShowInfo(Format(TkwRSStore::Sole()->FileNotExistsErrorFmt(), {actual}), this);
        edtSoundFile->setFocus();
        return;
    }
    // The stored name is recomputed from the resolved path, so what is saved is normalized by
    // GetRelativeRemindSoundFile rather than taken as typed.
    const QString relative = text.isEmpty() ? QString() : TEventTaskUtils::GetRelativeRemindSoundFile(actual);
    if (FEventTaskBase)
        FEventTaskBase->SetRemindSoundFile(relative);
    // The choice becomes the default even when no record was given. An empty choice clears the
    // default.
    TOptions::Sole()->SetDefaultRemindSoundFile(relative);
    // Updates the combo with the chosen name before its items are collected.
    TcxUtils::SetTextForMRUEdit(edtSoundFile, relative);
    QStringList items;
    for (int i = 0; i < edtSoundFile->count(); ++i)
        items.append(edtSoundFile->itemText(i));
    // Every item is saved, including the added alarm and default names, so they stay in the MRU
    // list.
    TMRUItemsManager::SaveMRUSoundFiles(items);
    done(mrOk);
}
