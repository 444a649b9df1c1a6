/*
 * A modal dialog that imports holidays, either from the predefined .vhl files in the holiday
 * folder or from one chosen file. Each holiday is shown as a ticked list row, and the user picks a
 * reminder lead time and whether duplicates are checked. The constructor builds the controls,
 * collects the usable files, fills the group box and loads the list. Later signals call
 * ReloadHolidays and UpdateStates, which keep the list and the enabled states in step with the
 * chosen source. ImportExecute copies the ticks back into FHolidayFileInfos in list order and
 * hands them to THolidayFileImporter with a progress callback that processes events and returns
 * the abort flag. While FImporting is set, Cancel, closing the window and Escape all ask through
 * QueryAbort instead of closing.
 */
#include "calendarui/holidays/ImportHolidaysForm.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/holidays/HolidayFileImporter.h"
#include "calendar/holidays/HolidayFileParser.h"
#include "foundation/i18n/LanguageIds.h"
#include "foundation/app/Local.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/StringList.h"
#include "records/users/UserRights.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwOpenDialog.h"
#include "ui/controls/KwReadOnlyEdit.h"
#include "ui/datafilemgr/VxDialogFactory.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// The most days ahead an imported holiday may remind: a yearly event.
constexpr int MaxRemindBeforeDays = 365;

// The ways SetAllChecks can set the ticks; any value other than the first two reverses each tick.
enum { ImportHolidaysCheckAll, ImportHolidaysUncheckAll, ImportHolidaysReverse };

// Creates only a named, captioned action; the caller connects what it does.
QAction *NewImportHolidaysAction(QWidget *AParent, const QString &AName, const QString &ACaption)
{
    auto *action = new QAction(ACaption, AParent);
    action->setObjectName(AName);
    return action;
}

// A button that runs the action and follows its state.
QPushButton *NewImportHolidaysButton(QWidget *AParent, QAction *AAction, const QString &AName)
{
    auto *button = new QPushButton(AAction->text(), AParent);
    button->setObjectName(AName);
    // Not auto-default, so focusing this button does not take Enter away from Import, which is set
    // as the default.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, AAction, &QAction::trigger);
    // QAction::changed also fires when the action is enabled or disabled, so UpdateStates, which
    // sets only the actions, drives the buttons too.
    QObject::connect(AAction, &QAction::changed, button, [button, AAction] {
        button->setEnabled(AAction->isEnabled());
        button->setText(AAction->text());
    });
    return button;
}

// The title a file shows: its own, else its file name.
QString ImportHolidaysFileTitle(const IHolidayFileInfoPtr &AInfo, const QString &AFileName)
{
    // A null info or an empty title falls back to the bare file name without its folder.
    const QString title = AInfo ? AInfo->GetTitle() : QString();
    return title.isEmpty() ? QFileInfo(AFileName).fileName() : title;
}

} // namespace

TImportHolidaysForm::TImportHolidaysForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setWindowTitle(QStringLiteral("Import Holidays"));
    setSizeGripEnabled(true);
    CreateControls();
    FindPredefinedHolidayFiles();
    FillPredefinedHolidayGroups();

    TStringList days;
    // The ready-made day amounts for reminders fill the box's list.
    TEventTaskUtils::FillSelectionTimeAmountList(days, tuDay, false);
    for (int i = 0; i < days.Count(); ++i)
        cbRemindBeforeDays->addItem(days.Get(i));
    // The box is editable, so the text 5 is shown even when it is not one of the listed items.
    cbRemindBeforeDays->setEditText(QStringLiteral("5"));

    // The box is empty only when no readable file with holidays was found, because
    // FillPredefinedHolidayGroups adds nothing then.
    if (cbPredefinedHolidayGroups->count() == 0) {
        // Nothing predefined: the file option (which browses once shown).
        rbImportPredefinedHolidays->setEnabled(false);
        rbImportFromHolidaysFile->setChecked(true);
    } else {
        rbImportPredefinedHolidays->setChecked(true);
        // Only the predefined source loads here; the file source's list stays empty until a file
        // is chosen.
        ReloadHolidays();
    }

    connect(rbImportPredefinedHolidays, &QRadioButton::clicked, this, &TImportHolidaysForm::PredefinedOptionClicked);
    connect(rbImportFromHolidaysFile, &QRadioButton::clicked, this, &TImportHolidaysForm::FileOptionClicked);
    // Changes the user makes reload the list. The filling in FillPredefinedHolidayGroups happens
    // under a signal blocker, so it does not trigger this.
    connect(cbPredefinedHolidayGroups, &QComboBox::currentIndexChanged, this, [this] {
        ReloadHolidays();
        UpdateStates();
    });
    // Ticking or unticking a row fires itemChanged. ReloadHolidays and SetAllChecks block it while
    // they change many rows.
    connect(clbHolidays, &QListWidget::itemChanged, this, &TImportHolidaysForm::UpdateStates);
    connect(cbRemind, &QCheckBox::toggled, this, &TImportHolidaysForm::UpdateStates);
    // The list is reloaded only when Browse returns a new file; the states are refreshed either
    // way.
    connect(actBrowseHolidaysFile, &QAction::triggered, this, [this] {
        if (BrowseHolidaysFile())
            ReloadHolidays();
        UpdateStates();
    });
    connect(actSelectAll, &QAction::triggered, this, [this] { SetAllChecks(ImportHolidaysCheckAll); });
    connect(actUnselectAll, &QAction::triggered, this, [this] { SetAllChecks(ImportHolidaysUncheckAll); });
    connect(actReverseSelect, &QAction::triggered, this, [this] { SetAllChecks(ImportHolidaysReverse); });
    connect(actImport, &QAction::triggered, this, &TImportHolidaysForm::ImportExecute);
    connect(actCancel, &QAction::triggered, this, &TImportHolidaysForm::CancelExecute);
    // Sets the first enabled states before the dialog is shown.
    UpdateStates();
}

TImportHolidaysForm::~TImportHolidaysForm() = default;

void TImportHolidaysForm::CreateControls()
{
    rbImportPredefinedHolidays = new QRadioButton(QStringLiteral("Import pre&defined holidays:"), this);
    rbImportPredefinedHolidays->setObjectName(QStringLiteral("rbImportPredefinedHolidays"));
    cbPredefinedHolidayGroups = new QComboBox(this);
    cbPredefinedHolidayGroups->setObjectName(QStringLiteral("cbPredefinedHolidayGroups"));
    // The box keeps a minimum width of 20 characters instead of growing to its longest title.
    cbPredefinedHolidayGroups->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbPredefinedHolidayGroups->setMinimumContentsLength(20);
    rbImportFromHolidaysFile = new QRadioButton(QStringLiteral("Import from holidays &file:"), this);
    rbImportFromHolidaysFile->setObjectName(QStringLiteral("rbImportFromHolidaysFile"));
    edtHolidaysFile = new TkwReadOnlyEdit(this);
    edtHolidaysFile->setObjectName(QStringLiteral("edtHolidaysFile"));
    actBrowseHolidaysFile = NewImportHolidaysAction(this, QStringLiteral("actBrowseHolidaysFile"), QStringLiteral("&Browse..."));
    btnBrowseHolidaysFile = NewImportHolidaysButton(this, actBrowseHolidaysFile, QStringLiteral("btnBrowseHolidaysFile"));

    lblHolidayGroupTitle = new QLabel(this);
    lblHolidayGroupTitle->setObjectName(QStringLiteral("lblHolidayGroupTitle"));
    // Plain text, so a file's title is shown exactly as written.
    lblHolidayGroupTitle->setTextFormat(Qt::PlainText);
    clbHolidays = new QListWidget(this);
    clbHolidays->setObjectName(QStringLiteral("clbHolidays"));
    clbHolidays->setMinimumSize(260, 220);
    lblHolidayGroupTitle->setBuddy(clbHolidays);
    actSelectAll = NewImportHolidaysAction(this, QStringLiteral("actSelectAll"), QStringLiteral("&Select All"));
    actUnselectAll = NewImportHolidaysAction(this, QStringLiteral("actUnselectAll"), QStringLiteral("&Unselect All"));
    actReverseSelect = NewImportHolidaysAction(this, QStringLiteral("actReverseSelect"), QStringLiteral("&Reverse Select"));
    btnSelectAll = NewImportHolidaysButton(this, actSelectAll, QStringLiteral("btnSelectAll"));
    btnUnselectAll = NewImportHolidaysButton(this, actUnselectAll, QStringLiteral("btnUnselectAll"));
    btnReverseSelect = NewImportHolidaysButton(this, actReverseSelect, QStringLiteral("btnReverseSelect"));

    cbRemind = new QCheckBox(QStringLiteral("Re&mind"), this);
    cbRemind->setObjectName(QStringLiteral("cbRemind"));
    // A single space: the check at 613 hides this label, since its trimmed text is empty.
    lblRemindBefore1 = new QLabel(QStringLiteral(" "), this);
    lblRemindBefore1->setObjectName(QStringLiteral("lblRemindBefore1"));
    cbRemindBeforeDays = new QComboBox(this);
    cbRemindBeforeDays->setObjectName(QStringLiteral("cbRemindBeforeDays"));
    cbRemindBeforeDays->setEditable(true);
    // NoInsert keeps typed day counts out of the box's list.
    cbRemindBeforeDays->setInsertPolicy(QComboBox::NoInsert);
    cbRemindBeforeDays->setMinimumContentsLength(4);
    lblRemindBefore2 = new QLabel(QStringLiteral("day(s) ahead"), this);
    lblRemindBefore2->setObjectName(QStringLiteral("lblRemindBefore2"));
    cbCheckDupHoliday = new QCheckBox(QStringLiteral("&Check duplicate holidays"), this);
    cbCheckDupHoliday->setObjectName(QStringLiteral("cbCheckDupHoliday"));
    // Duplicate checking starts on.
    cbCheckDupHoliday->setChecked(true);

    lblImportingPrompt = new QLabel(QStringLiteral("Please wait while the application imports data..."), this);
    lblImportingPrompt->setObjectName(QStringLiteral("lblImportingPrompt"));
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setTextVisible(false);
    actImport = NewImportHolidaysAction(this, QStringLiteral("actImport"), QStringLiteral("&Import"));
    actCancel = NewImportHolidaysAction(this, QStringLiteral("actCancel"), QStringLiteral("Cancel"));
    btnImport = NewImportHolidaysButton(this, actImport, QStringLiteral("btnImport"));
    btnImport->setDefault(true);
    btnCancel = NewImportHolidaysButton(this, actCancel, QStringLiteral("btnCancel"));

    auto *sources = new QGridLayout;
    sources->addWidget(rbImportPredefinedHolidays, 0, 0);
    // The group box spans two columns, so its right edge lines up with the Browse button below it.
    sources->addWidget(cbPredefinedHolidayGroups, 0, 1, 1, 2);
    sources->addWidget(rbImportFromHolidaysFile, 1, 0);
    sources->addWidget(edtHolidaysFile, 1, 1);
    sources->addWidget(btnBrowseHolidaysFile, 1, 2);
    sources->setColumnStretch(1, 1);

    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(btnSelectAll);
    listButtons->addWidget(btnUnselectAll);
    listButtons->addWidget(btnReverseSelect);
    listButtons->addStretch();
    auto *list = new QHBoxLayout;
    list->addWidget(clbHolidays, 1);
    list->addLayout(listButtons);

    // Check box, the first label only when it says something, the days,
    // 4 pixels apart, then the second label 8 pixels on.
    auto *remind = new QHBoxLayout;
    remind->setSpacing(4);
    remind->addWidget(cbRemind);
    remind->addWidget(lblRemindBefore1);
    lblRemindBefore1->setVisible(!lblRemindBefore1->text().trimmed().isEmpty());
    remind->addWidget(cbRemindBeforeDays);
    remind->addSpacing(4);
    remind->addWidget(lblRemindBefore2);
    remind->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnImport);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sources);
    layout->addSpacing(6);
    layout->addWidget(lblHolidayGroupTitle);
    layout->addLayout(list, 1);
    layout->addLayout(remind);
    layout->addWidget(cbCheckDupHoliday);
    layout->addSpacing(4);
    layout->addWidget(lblImportingPrompt);
    layout->addSpacing(4);
    layout->addWidget(pbProgress);
    layout->addLayout(buttons);
    // The prompt and the progress bar show only while an import runs.
    lblImportingPrompt->hide();
    pbProgress->hide();
    resize(480, 460);
}

void TImportHolidaysForm::FindPredefinedHolidayFiles()
{
    const QDir folder(TLocal::GetHolidayPath());
    // Only readable *.vhl files are picked up, sorted by name.
    const QStringList names = folder.entryList({QStringLiteral("*.vhl")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        // A file whose parse yields no holidays is left out, so every kept file adds at least one
        // row.
        if (!THolidayFileParser::Parse(path)->GetHolidayInfos().isEmpty())
            FPredefinedHolidayFiles.append(path);
    }
}

bool TImportHolidaysForm::HasAllGroupItem() const
{
    // The "all" entry exists only when the option allows it and at least one file was found; the
    // index mapping in ReloadHolidays depends on this.
    return FAllowImportAll && !FPredefinedHolidayFiles.isEmpty();
}

void TImportHolidaysForm::FillPredefinedHolidayGroups()
{
    FAllowImportAll = TLocal::AllowImportAllHolidays();
    // The blocker keeps clearing and refilling from triggering the reload connected in the
    // constructor.
    const QSignalBlocker blocker(cbPredefinedHolidayGroups);
    cbPredefinedHolidayGroups->clear();
    if (FPredefinedHolidayFiles.isEmpty())
        return;
    if (HasAllGroupItem())
        cbPredefinedHolidayGroups->addItem(TVxRSStore::Sole()->AllPredefinedHolidays());
    int userLanguageIndex = -1;
    int neutralIndex = -1;
    const int userLangID = TLanguageIds::UserDefaultLangID();
    for (const QString &file : std::as_const(FPredefinedHolidayFiles)) {
        const IHolidayFileInfoPtr info = THolidayFileParser::Parse(file);
        const int index = cbPredefinedHolidayGroups->count();
        cbPredefinedHolidayGroups->addItem(ImportHolidaysFileTitle(info, file));
        // A later file in the user's language replaces an earlier one, while only the first
        // language-neutral file (ID 0) is kept. With files A (neutral), B (user) and C (user), C
        // is chosen.
        if (info->GetLangID() == userLangID)
            userLanguageIndex = index;
        if (info->GetLangID() == 0 && neutralIndex < 0)
            neutralIndex = index;
    }
    // The order of choice is: the "all" entry, then the user's language, then a neutral file, then
    // the first entry.
    if (HasAllGroupItem())
        cbPredefinedHolidayGroups->setCurrentIndex(0);
    else if (userLanguageIndex >= 0)
        cbPredefinedHolidayGroups->setCurrentIndex(userLanguageIndex);
    else if (neutralIndex >= 0)
        cbPredefinedHolidayGroups->setCurrentIndex(neutralIndex);
    else
        cbPredefinedHolidayGroups->setCurrentIndex(0);
}

void TImportHolidaysForm::ReloadHolidays()
{
    FHolidayFileInfos.clear();
    QString title;
    if (rbImportPredefinedHolidays->isChecked()) {
        // With the "all" entry at index 0, file i sits at index i+1, so index 3 means file 2;
        // without it the index is the file's position.
        const int index = cbPredefinedHolidayGroups->currentIndex();
        QStringList files;
        if (HasAllGroupItem() && index == 0)
            files = FPredefinedHolidayFiles;
        else if (const int fileIndex = HasAllGroupItem() ? index - 1 : index;
                 fileIndex >= 0 && fileIndex < FPredefinedHolidayFiles.size())
            files.append(FPredefinedHolidayFiles[fileIndex]);
        for (const QString &file : std::as_const(files))
            FHolidayFileInfos.append(THolidayFileParser::Parse(file));
        title = cbPredefinedHolidayGroups->currentText();
    } else if (const QString file = edtHolidaysFile->text().trimmed(); !file.isEmpty()) {
        const IHolidayFileInfoPtr info = THolidayFileParser::Parse(file);
        FHolidayFileInfos.append(info);
        title = ImportHolidaysFileTitle(info, file);
    }
    // Shows a title such as "Holidays:", or nothing when there is no title.
    lblHolidayGroupTitle->setText(title.isEmpty() ? QString() : Format(QStringLiteral("%s:"), {title}));

    // Blocking keeps each added, ticked item from firing itemChanged; callers call UpdateStates
    // afterwards.
    const QSignalBlocker blocker(clbHolidays);
    clbHolidays->clear();
    for (const IHolidayFileInfoPtr &info : std::as_const(FHolidayFileInfos))
        for (const THolidayInfo &holiday : info->GetHolidayInfos()) {
            auto *item = new QListWidgetItem(holiday.HolidayName, clbHolidays);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // Every holiday starts ticked.
            item->setCheckState(Qt::Checked);
        }
    if (clbHolidays->count() > 0)
        clbHolidays->setCurrentRow(0);
}

void TImportHolidaysForm::UpdateStates()
{
    const bool idle = !FImporting;
    bool anyChecked = false;
    // The scan stops at the first ticked row.
    for (int i = 0; i < clbHolidays->count() && !anyChecked; ++i)
        anyChecked = clbHolidays->item(i)->checkState() == Qt::Checked;
    const bool predefined = rbImportPredefinedHolidays->isChecked();
    // The predefined option stays disabled when there are no groups, even after an import ends.
    rbImportPredefinedHolidays->setEnabled(idle && cbPredefinedHolidayGroups->count() > 0);
    rbImportFromHolidaysFile->setEnabled(idle);
    cbPredefinedHolidayGroups->setEnabled(idle && predefined);
    edtHolidaysFile->setEnabled(idle && !predefined);
    actBrowseHolidaysFile->setEnabled(idle && !predefined);
    clbHolidays->setEnabled(idle);
    const bool listed = clbHolidays->count() > 0;
    actSelectAll->setEnabled(idle && listed);
    actUnselectAll->setEnabled(idle && listed);
    actReverseSelect->setEnabled(idle && listed);
    // Import needs at least one ticked holiday.
    actImport->setEnabled(idle && anyChecked);
    cbRemind->setEnabled(idle);
    cbRemindBeforeDays->setEnabled(idle && cbRemind->isChecked());
    cbCheckDupHoliday->setEnabled(idle);
    // Cancel is never disabled, so an import can always be asked to stop.
    actCancel->setEnabled(true);
}

void TImportHolidaysForm::SetAllChecks(int AHow)
{
    {
        // Changing the rows under the blocker means UpdateStates runs once at the end instead of
        // once per row.
        const QSignalBlocker blocker(clbHolidays);
        for (int i = 0; i < clbHolidays->count(); ++i) {
            QListWidgetItem *item = clbHolidays->item(i);
            const bool checked = AHow == ImportHolidaysCheckAll     ? true
                                 : AHow == ImportHolidaysUncheckAll ? false
                                                                    : item->checkState() != Qt::Checked;
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Repaints the rows once after the batch of changes.
    clbHolidays->viewport()->update();
    UpdateStates();
}

bool TImportHolidaysForm::BrowseHolidaysFile()
{
    const QString current = edtHolidaysFile->text().trimmed();
    // The dialog opens in the current file's folder, else in the holiday folder.
    const QString folder = current.isEmpty() ? TLocal::GetHolidayPath() : QFileInfo(current).absolutePath();
    std::unique_ptr<TkwOpenDialog> dialog = TVxDialogFactory::CreateOpenHolidayFileDialog(this, folder);
    if (!dialog->Execute())
        return false;
    const QString chosen = dialog->FileName();
    // Choosing the same file again, compared without regard to case, counts as no change, so
    // nothing is reloaded.
    if (chosen.compare(current, Qt::CaseInsensitive) == 0)
        return false;
    edtHolidaysFile->setText(chosen);
    return true;
}

void TImportHolidaysForm::PredefinedOptionClicked()
{
    ReloadHolidays();
    UpdateStates();
}

void TImportHolidaysForm::FileOptionClicked()
{
    // An empty box browses at once; the list follows either way.
    if (edtHolidaysFile->text().trimmed().isEmpty())
        BrowseHolidaysFile();
    // The list is reloaded even if browsing was cancelled, so it matches whatever path the box now
    // holds.
    ReloadHolidays();
    UpdateStates();
}

void TImportHolidaysForm::showEvent(QShowEvent *AEvent)
{
    TkwBaseForm::showEvent(AEvent);
    // Runs only on the first show.
    if (FShown)
        return;
    FShown = true;
    btnImport->setFocus();
    // With nothing predefined the dialog opens on the file option, as if
    // the user had clicked it.
    if (rbImportFromHolidaysFile->isChecked() && edtHolidaysFile->text().trimmed().isEmpty())
        QTimer::singleShot(0, this, [this] { FileOptionClicked(); });
}

bool TImportHolidaysForm::Progress(int ACurrent, int ATotal)
{
    // A zero total shows a full bar (1 of 1) instead of dividing by nothing.
    pbProgress->setMaximum(ATotal == 0 ? 1 : ATotal);
    pbProgress->setValue(ATotal == 0 ? 1 : ACurrent);
    // Processing events lets Cancel, closing the window and Escape reach QueryAbort during the
    // import. The flag that QueryAbort sets is returned to the importer.
    QCoreApplication::processEvents();
    return FAbortImporting;
}

void TImportHolidaysForm::ImportExecute()
{
    // Guards against running a second import, or an import the state forbids, such as one
    // triggered by Enter.
    if (FImporting || !actImport->isEnabled())
        return;
    bool ok = false;
    // Non-numeric text leaves ok false. The value is checked only when reminders are on.
    const int days = cbRemindBeforeDays->currentText().trimmed().toInt(&ok);
    // Accepts 0 to 365 days: "400" and "-1" are rejected, as is empty text.
    if (cbRemind->isChecked() && (!ok || days < 0 || days > MaxRemindBeforeDays)) {
        TMsgBoxUtils::ShowWarning(
            Format(TVxRSStore::Sole()->InvalidRemindBeforeDaysFmt(), {0, MaxRemindBeforeDays}), this);
        cbRemindBeforeDays->setFocus();
        return;
    }
    // The ticks in list order become the holidays' flags.
    int row = 0;
    for (const IHolidayFileInfoPtr &info : std::as_const(FHolidayFileInfos))
        for (THolidayInfo &holiday : info->GetHolidayInfos()) {
            // A row past the end of the list counts as unticked.
            holiday.Checked = row < clbHolidays->count() && clbHolidays->item(row)->checkState() == Qt::Checked;
            ++row;
        }

    FImporting = true;
    // Clears any abort left from an earlier failed attempt.
    FAbortImporting = false;
    lblImportingPrompt->show();
    pbProgress->show();
    // Disables every control except Cancel for the length of the import.
    UpdateStates();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    try {
        FImportedCount = THolidayFileImporter::Execute(
            FHolidayFileInfos, [this](THolidayFileImporter *, int ACurrent, int ATotal) { return Progress(ACurrent, ATotal); },
            cbCheckDupHoliday->isChecked(), cbRemind->isChecked() ? days : 0, cbRemind->isChecked());
    } catch (const Exception &e) {
        error = e.Message();
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    // The cursor is restored before any message box, and on every path.
    QApplication::restoreOverrideCursor();
    FImporting = false;
    if (!error.isEmpty()) {
        // Nothing was imported; the user may try again or cancel.
        lblImportingPrompt->hide();
        pbProgress->hide();
        UpdateStates();
        TMsgBoxUtils::ShowWarning(error, this);
        return;
    }
    // After an abort the dialog closes as rejected, with no success message.
    if (FAbortImporting) {
        done(QDialog::Rejected);
        return;
    }
    TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->ImportSuccessPromptFmt(), {FImportedCount}), this);
    done(QDialog::Accepted);
}

void TImportHolidaysForm::QueryAbort()
{
    if (FAbortImporting)
        return;
    // Only a Yes answer sets the flag, which the next progress call returns.
    if (TMsgBoxUtils::ShowYesNo(TVxRSStore::Sole()->QueryAbortImport(), mbrYes, this))
        FAbortImporting = true;
}

void TImportHolidaysForm::CancelExecute()
{
    if (FImporting)
        QueryAbort();
    else
        done(QDialog::Rejected);
}

void TImportHolidaysForm::closeEvent(QCloseEvent *AEvent)
{
    if (FImporting) {
        // Closing the window during the import is refused and turned into the abort question.
        AEvent->ignore();
        QueryAbort();
        return;
    }
    TkwBaseForm::closeEvent(AEvent);
}

void TImportHolidaysForm::reject()
{
    // Escape during the import asks as Cancel does.
    if (FImporting) {
        QueryAbort();
        return;
    }
    TkwBaseForm::reject();
}

bool TImportHolidaysForm::Execute(QWidget *AOwner, bool &ARemindersChanged)
{
    ARemindersChanged = false;
    // Users without the right to edit data never see the dialog.
    if (!TUserRights::CanEditData())
        return false;
    // The dialog's owner is taken from the given widget or from the active form.
    QWidget *owner = TUIUtils::GetOwner(AOwner, aoActiveForm);
    std::unique_ptr<TImportHolidaysForm> form(CreateForm<TImportHolidaysForm>(owner));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    // Reminders are reported as changed whenever the import was accepted with Remind ticked.
    ARemindersChanged = form->cbRemind->isChecked();
    return true;
}
