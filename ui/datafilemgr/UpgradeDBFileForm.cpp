/*
 * Shows the items of a list of converters and runs them one after another from Start, serving as
 * their progress reporter. The constructor makes this form the reporter of every converter and the
 * destructor clears it again. Each StartUpgrade is expected to call UpgradeCompleted or
 * UpgradeFailed before it returns; FReported records whether it did. The dialog ends Accepted only
 * when the last converter completes, and Rejected after any failure, exception or cancel.
 * SetItemState and SetProgress pump events, so the window repaints and Cancel still works during
 * the synchronous run.
 */
#include "ui/datafilemgr/UpgradeDBFileForm.h"

#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "ui/attachments/InsertLargeAttachFilePromptForm.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

TUpgradeDBFileForm::TUpgradeDBFileForm(const TUpgraders &ADBFileUpgraders, bool AShowIsPureFirebirdFileOption,
                                       QWidget *AOwner)
    : TkwBaseForm(AOwner), FDBFileUpgraders(ADBFileUpgraders)
{
    setWindowTitle(QStringLiteral("Upgrade File"));

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblUpgradeItems = new QLabel(QStringLiteral("Upgrade items:"), this);
    lblUpgradeItems->setObjectName(QStringLiteral("lblUpgradeItems"));
    lvUpgradeItems = new QTreeWidget(this);
    lvUpgradeItems->setObjectName(QStringLiteral("lvUpgradeItems"));
    // Column 0 holds the item name, column 1 the state text set by SetItemState.
    lvUpgradeItems->setColumnCount(2);
    lvUpgradeItems->setHeaderHidden(true);
    lvUpgradeItems->setRootIsDecorated(false);
    lvUpgradeItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lvUpgradeItems->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvUpgradeItems->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lvUpgradeItems->header()->setStretchLastSection(false);
    lvUpgradeItems->setMinimumHeight(160);
    lblUpgradeItems->setBuddy(lvUpgradeItems);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    // SetProgress positions are shown against this 0 to 100 range.
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    cbIsPureFirebirdFile = new QCheckBox(
        QStringLiteral("The file will be used by &multiple users on a database server (check this before Start)"),
        this);
    cbIsPureFirebirdFile->setObjectName(QStringLiteral("cbIsPureFirebirdFile"));
    btnStart = new QPushButton(QStringLiteral("&Start"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnStart, &QPushButton::clicked, this, &TUpgradeDBFileForm::Start);
    // Cancel goes through CancelRequested, which asks first while a conversion runs.
    connect(btnCancel, &QPushButton::clicked, this, &TUpgradeDBFileForm::CancelRequested);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addSpacing(4);
    layout->addWidget(lblUpgradeItems);
    layout->addWidget(lvUpgradeItems, 1);
    layout->addWidget(lblProgress);
    layout->addWidget(pbProgress);
    layout->addWidget(cbIsPureFirebirdFile);
    layout->addLayout(buttons);
    resize(460, 360);

    // Every converter reports to this form until the destructor clears it.
    for (const auto &upgrader : FDBFileUpgraders)
        upgrader->SetProgressReporter(this);
    if (!AShowIsPureFirebirdFileOption) {
        cbIsPureFirebirdFile->hide();
        // The window shrinks by the hidden check box's height so no gap is left;
        // GetIsPureFirebirdFile then answers false.
        resize(width(), height() - cbIsPureFirebirdFile->sizeHint().height());
    }
    // Only the first converter is shown here; Start shows each later one when it is reached. With
    // an empty list nothing is shown and Start runs nothing.
    if (!FDBFileUpgraders.empty())
        ShowUpgrader(0);
    setTabOrder(btnStart, btnCancel);
    btnStart->setFocus();
}

TUpgradeDBFileForm::~TUpgradeDBFileForm()
{
    for (const auto &upgrader : FDBFileUpgraders)
        upgrader->SetProgressReporter(nullptr);
}

bool TUpgradeDBFileForm::Execute(const TUpgraders &ADBFileUpgraders, bool AShowIsPureFirebirdFileOption,
                                 QWidget *AOwner)
{
    // The unique_ptr deletes the form after the modal loop, and its destructor unhooks the
    // converters.
    std::unique_ptr<TUpgradeDBFileForm> form(
        CreateForm<TUpgradeDBFileForm>(ADBFileUpgraders, AShowIsPureFirebirdFileOption, AOwner));
    return form->ShowModal() == QDialog::Accepted;
}

void TUpgradeDBFileForm::ShowUpgrader(int AIndex)
{
    IDBFileUpgrader *upgrader = FDBFileUpgraders[static_cast<size_t>(AIndex)].get();
    lblInfo->setText(Format(TVxRSStore::Sole()->NeedUpgradeFileInfoFmt(), {upgrader->GetOriginalFile()}));
    lvUpgradeItems->clear();
    const QStringList items = upgrader->GetUpgradeItemTypes();
    // Each row stores its item's index in the converter's list, because hidden items are skipped:
    // with A, B, C and B hidden, rows 0 and 1 hold indices 0 and 2, and SetItemState(2, ...) finds
    // row 1.
    for (int i = 0; i < items.size(); ++i) {
        if (!upgrader->IsUpgradeItemVisible(i))
            continue;
        auto *item = new QTreeWidgetItem(lvUpgradeItems, QStringList{items[i]});
        item->setData(0, Qt::UserRole, i);
    }
}

void TUpgradeDBFileForm::Start()
{
    // The reporter calls pump events during the run; the flag keeps a second run from starting
    // inside the first.
    if (FRunning)
        return;
    FRunning = true;
    cbIsPureFirebirdFile->setEnabled(false);
    btnStart->hide();
    btnCancel->setFocus();
    // The loop stops before the next converter once FAbort is set, by UpgradeFailed or by a
    // confirmed cancel.
    for (int i = 0; i < static_cast<int>(FDBFileUpgraders.size()) && !FAbort; ++i) {
        FCurrentUpgraderIndex = i;
        if (i > 0)
            ShowUpgrader(i);
        // Cleared before each converter so a report from the previous one does not count.
        FReported = false;
        // A failure never leaves through the event loop: the user is told
        // and the conversion ends as failed.
        try {
            FDBFileUpgraders[static_cast<size_t>(i)]->StartUpgrade();
        } catch (const EAbort &) {
            // EAbort ends silently, other exceptions with a warning; both clear FReported, so
            // UpgradeFailed runs even when the converter reported completion before it threw.
            FReported = false;
        } catch (const std::exception &e) {
            FReported = false;
            TMsgBoxUtils::ShowWarning(QString::fromUtf8(e.what()), this);
        }
        // A converter that ended without a word has failed.
        if (!FReported)
            UpgradeFailed();
    }
    FRunning = false;
}

void TUpgradeDBFileForm::SetItemState(int AItemIndex, const QString &AState)
{
    // A linear search by the stored item index; an unknown index changes no row, but events are
    // still processed.
    for (int i = 0; i < lvUpgradeItems->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvUpgradeItems->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() == AItemIndex) {
            item->setText(1, AState);
            lvUpgradeItems->setCurrentItem(item);
            lvUpgradeItems->scrollToItem(item);
            break;
        }
    }
    // Lets the window repaint and take Cancel clicks while the converter runs.
    QCoreApplication::processEvents();
}

void TUpgradeDBFileForm::SetProgress(const QString &ACaption, int APosition)
{
    // Only changed values are set, which spares repaints on repeated reports.
    if (lblProgress->text() != ACaption)
        lblProgress->setText(ACaption);
    if (pbProgress->value() != APosition)
        pbProgress->setValue(APosition);
    QCoreApplication::processEvents();
}

void TUpgradeDBFileForm::UpgradeCompleted()
{
    FReported = true;
    // A completion that arrives after a confirmed cancel still closes the dialog as rejected.
    if (FAbort) {
        done(QDialog::Rejected);
        return;
    }
    // A completion before the last converter only sets FReported, so the loop in Start goes on;
    // done() takes effect once Start returns to the event loop.
    if (FCurrentUpgraderIndex == static_cast<int>(FDBFileUpgraders.size()) - 1)
        done(QDialog::Accepted);
}

void TUpgradeDBFileForm::UpgradeFailed()
{
    FReported = true;
    // FAbort also stops the loop in Start.
    FAbort = true;
    done(QDialog::Rejected);
}

bool TUpgradeDBFileForm::GetIsPureFirebirdFile()
{
    // A hidden check box counts as unchecked, whatever its state.
    return !cbIsPureFirebirdFile->isHidden() && cbIsPureFirebirdFile->isChecked();
}

bool TUpgradeDBFileForm::AskLargeAttachFile(const QString &AFile, int ALimitMBytes, bool &AStore)
{
    // AStore is cleared before the prompt, which receives it by reference.
    AStore = false;
    return TInsertLargeAttachFilePromptForm::Execute(AFile, ALimitMBytes, this, AStore);
}

void TUpgradeDBFileForm::CancelRequested()
{
    // Before Start, or after the run, Cancel simply closes the dialog.
    if (!FRunning) {
        done(QDialog::Rejected);
        return;
    }
    // Ignored while the question is already open (it can re-enter through processEvents) or once
    // an abort is under way.
    if (FAbortAsked || FAbort)
        return;
    FAbortAsked = true;
    // Yes is the default answer; No clears the flag so Cancel can ask again.
    if (!TMsgBoxUtils::ShowYesNo(TVxRSStore::Sole()->QueryAbortUpgrade(), mbrYes, this)) {
        FAbortAsked = false;
        return;
    }
    FAbort = true;
    // The index is -1 until the first converter starts; the dialog stays open until the converter
    // reports its failure.
    if (FCurrentUpgraderIndex >= 0)
        FDBFileUpgraders[static_cast<size_t>(FCurrentUpgraderIndex)]->Cancel();
}

void TUpgradeDBFileForm::closeEvent(QCloseEvent *AEvent)
{
    // While converting, closing the window is refused and handled as Cancel.
    if (FRunning) {
        AEvent->ignore();
        CancelRequested();
        return;
    }
    TkwBaseForm::closeEvent(AEvent);
}

// done() is called directly elsewhere, so those closes never pass through here.
void TUpgradeDBFileForm::reject()
{
    // Escape: the same as Cancel.
    CancelRequested();
}
