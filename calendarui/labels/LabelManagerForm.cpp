/*
 * Manages the labels of one label class in a list whose items point at label objects held in
 * FLabelObjectList, which LoadLabels fills with every row of the table, deleted ones too. Each
 * action edits those objects in memory and updates its list item; nothing is written until OK.
 * Adding never creates a row: AddLabel revives the first row flagged deleted, so Add is enabled
 * only while such a row remains. btnOKClick saves the modified objects in one transaction. When a
 * failure comes after some rows were saved, ReloadKeepingEdits moves the edits onto freshly read
 * objects.
 */
#include "calendarui/labels/LabelManagerForm.h"

#include "calendar/labels/EventTaskLabelBase.h"
#include "foundation/dialogs/ModalResult.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/domain/DomainObjectList.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/Format.h"
#include "platform/graphics/Color.h"
#include "ui/dialogs/KwColorDialog.h"
#include "ui/combos/KwColorImageList.h"
#include "ui/KwCreateForm.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QHash>

#include <algorithm>
#include <utility>
#include <exception>

namespace {

// Item data role that holds the raw pointer to the item's label object. The object belongs to
// FLabelObjectList, so the items must be repointed before that list is replaced.
constexpr int LabelObjectRole = Qt::UserRole + 1;

} // namespace

// The controls are built first and LoadLabels runs last, because it needs the list and the actions
// to exist.
TLabelManagerForm::TLabelManagerForm(const TDomainClass &ALabelClass, QWidget *AOwner)
    : TkwBaseForm(AOwner)
    , FLabelClass(TEventTaskLabelBase::LabelClassOf(ALabelClass))
    , FDomainClass(ALabelClass)
    , FImages(new TkwColorImageList(this))
    , FLabels(new QListWidget(this))
    , FLabelListPopupMenu(new QMenu(this))
    , FActAdd(new QAction(QStringLiteral("&Add"), this))
    , FActDelete(new QAction(QStringLiteral("&Delete"), this))
    , FActChangeColor(new QAction(QStringLiteral("Change &Color..."), this))
    , FActChangeName(new QAction(QStringLiteral("Change &Name"), this))
    , FActMoveUp(new QAction(QStringLiteral("Move &Up"), this))
    , FActMoveDown(new QAction(QStringLiteral("Move &Down"), this))
{
    setObjectName(QStringLiteral("TLabelManagerForm"));
    setWindowTitle(FLabelClass.GetLabelManagerCaption());

    auto *caption = new QLabel(QStringLiteral("&Labels:"), this);
    caption->setObjectName(QStringLiteral("lblLabels"));
    caption->setBuddy(FLabels);
    FLabels->setObjectName(QStringLiteral("lvLabels"));
    FLabels->setSelectionMode(QAbstractItemView::SingleSelection);
    FLabels->setIconSize(QSize(16, 16));
    // No view gesture starts editing. The editor opens only through editItem, which Change Name
    // and AddLabel call.
    FLabels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FLabels->setContextMenuPolicy(Qt::CustomContextMenu);

    FActAdd->setObjectName(QStringLiteral("actAdd"));
    FActDelete->setObjectName(QStringLiteral("actDelete"));
    FActChangeColor->setObjectName(QStringLiteral("actChangeColor"));
    FActChangeName->setObjectName(QStringLiteral("actChangeName"));
    FActMoveUp->setObjectName(QStringLiteral("actMoveUp"));
    FActMoveDown->setObjectName(QStringLiteral("actMoveDown"));
    auto *buttons = new QVBoxLayout;
    // Each action gets one side button. A click triggers the action, and each changed signal
    // copies the action's enabled state and text onto the button.
    for (QAction *action : {FActAdd, FActDelete, FActChangeColor, FActChangeName, FActMoveUp, FActMoveDown}) {
        auto *button = new QPushButton(action->text(), this);
        // Without this, the focused side button would take Enter instead of OK.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button, [button, action] {
            button->setEnabled(action->isEnabled());
            button->setText(action->text());
        });
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto *box = new QDialogButtonBox(this);
    QPushButton *btnOK = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    // OK goes to btnOKClick rather than accept, so a failed save keeps the dialog open.
    connect(box, &QDialogButtonBox::accepted, this, &TLabelManagerForm::btnOKClick);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(FLabels, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(box, 2, 0, 1, 2);
    resize(360, 320);

    for (QAction *action : {FActChangeColor, FActChangeName, FActMoveUp, FActMoveDown})
        FLabelListPopupMenu->addAction(action);
    FLabelListPopupMenu->addSeparator();
    FLabelListPopupMenu->addAction(FActDelete);
    // The requested position is in viewport coordinates, so it is mapped from the viewport.
    connect(FLabels, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { FLabelListPopupMenu->popup(FLabels->viewport()->mapToGlobal(APos)); });

    connect(FActAdd, &QAction::triggered, this, &TLabelManagerForm::AddLabel);
    connect(FActDelete, &QAction::triggered, this, &TLabelManagerForm::DeleteExecute);
    connect(FActChangeColor, &QAction::triggered, this, &TLabelManagerForm::ChangeColorExecute);
    // The new name comes back through the itemChanged handler below.
    connect(FActChangeName, &QAction::triggered, this, [this] {
        if (QListWidgetItem *item = FLabels->currentItem()) {
            FLabels->scrollToItem(item);
            FLabels->editItem(item);
        }
    });
    connect(FActMoveUp, &QAction::triggered, this, [this] { MoveSelected(-1); });
    connect(FActMoveDown, &QAction::triggered, this, [this] { MoveSelected(1); });
    connect(FLabels, &QListWidget::currentItemChanged, this, [this] { UpdateActions(); });
    // Takes an in-place edit into the label: the trimmed text becomes its name, so " Home " is
    // stored as "Home", and the item then shows the label's name again. The blocker keeps that
    // setText from re-entering this handler. Items without a label object are ignored.
    connect(FLabels, &QListWidget::itemChanged, this, [this](QListWidgetItem *AItem) {
        TEventTaskLabelBase *label = LabelOf(AItem);
        if (!label)
            return;
        const QString text = AItem->text().trimmed();
        if (text != label->GetName())
            label->SetName(text);
        const QSignalBlocker blocker(FLabels);
        AItem->setText(label->GetName());
    });

    LoadLabels();
}

// Defined here, where TDomainObjectList is complete, so the unique_ptr member can delete it.
TLabelManagerForm::~TLabelManagerForm() = default;

// Falls back to the active window as owner. The form is deleted when Execute returns.
bool TLabelManagerForm::Execute(const TDomainClass &ALabelClass, QWidget *AOwner)
{
    QWidget *owner = AOwner ? AOwner : QApplication::activeWindow();
    std::unique_ptr<TLabelManagerForm> form(CreateForm<TLabelManagerForm>(ALabelClass, owner));
    return form->ShowModal() == mrOk;
}

// Reads through a reader gateway, all columns sorted by C_Order, and copies the rows into an
// object list that the caller owns.
std::unique_ptr<TDomainObjectList> TLabelManagerForm::ReadLabelRows() const
{
    TDomainDataSet rows(TVxDataGateway::FindAll(FDomainClass.GetTableName(), dstReader, QStringLiteral("*"),
                                                QStringLiteral("C_Order")),
                        FDomainClass, true);
    return std::make_unique<TDomainObjectList>(rows);
}

// Fresh objects are matched to the current ones by key, and each setter runs only where the fresh
// row differs from the edit. A current object whose key was not read again maps to null.
void TLabelManagerForm::ReloadKeepingEdits()
{
    std::unique_ptr<TDomainObjectList> fresh = ReadLabelRows();
    QHash<int, TEventTaskLabelBase *> freshByKey;
    for (int i = 0; i < fresh->Count(); ++i) {
        auto *label = static_cast<TEventTaskLabelBase *>(fresh->GetObject(i));
        freshByKey.insert(label->GetKey(), label);
    }
    QHash<TEventTaskLabelBase *, TEventTaskLabelBase *> replacement;
    for (int i = 0; i < FLabelObjectList->Count(); ++i) {
        auto *edited = static_cast<TEventTaskLabelBase *>(FLabelObjectList->GetObject(i));
        TEventTaskLabelBase *label = freshByKey.value(edited->GetKey());
        if (!label)
            continue;
        replacement.insert(edited, label);
        // The TDomainObject version of GetName is called, bypassing any override in the label
        // class.
        if (label->TDomainObject::GetName() != edited->TDomainObject::GetName())
            label->SetName(edited->TDomainObject::GetName());
        if (label->GetOrder() != edited->GetOrder())
            label->SetOrder(edited->GetOrder());
        if (label->GetColor() != edited->GetColor())
            label->SetColor(edited->GetColor());
        if (label->GetLabelType() != edited->GetLabelType())
            label->SetLabelType(edited->GetLabelType());
        if (label->GetDeletedFlag() != edited->GetDeletedFlag())
            label->SetDeletedFlag(edited->GetDeletedFlag());
    }
    // Blocked so that repointing the items does not run the itemChanged handler.
    const QSignalBlocker blocker(FLabels);
    for (int row = 0; row < FLabels->count(); ++row) {
        QListWidgetItem *item = FLabels->item(row);
        item->setData(LabelObjectRole, QVariant::fromValue(static_cast<void *>(replacement.value(LabelOf(item)))));
    }
    // The old list, and with it the objects the items pointed at, may be destroyed only after
    // every item points at a fresh object.
    FLabelObjectList = std::move(fresh);
}

void TLabelManagerForm::LoadLabels()
{
    FLabelObjectList = ReadLabelRows();
    for (int i = 0; i < FLabelObjectList->Count(); ++i) {
        auto *label = static_cast<TEventTaskLabelBase *>(FLabelObjectList->GetObject(i));
        // Deleted rows and rows of the default label type stay out of the list but remain in
        // FLabelObjectList; the deleted ones are kept for AddLabel to reuse.
        if (label && !label->GetDeletedFlag() && label->GetLabelType() != FLabelClass.GetDefaultLabelType())
            AddListItem(label);
    }
    SortList();
    UpdateActions();
}

void TLabelManagerForm::AddListItem(TEventTaskLabelBase *ALabel)
{
    auto *item = new QListWidgetItem(ALabel->GetName());
    item->setData(LabelObjectRole, QVariant::fromValue(static_cast<void *>(ALabel)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // A label coloured clNone gets no icon.
    if (ALabel->GetColor() != TColors::clNone)
        item->setIcon(FImages->Icon(FImages->IndexOfColor(ALabel->GetColor())));
    // No list signal handler runs while the item is added.
    const QSignalBlocker blocker(FLabels);
    FLabels->addItem(item);
}

TEventTaskLabelBase *TLabelManagerForm::LabelOf(QListWidgetItem *AItem) const
{
    // A null item gives a null label.
    return AItem ? static_cast<TEventTaskLabelBase *>(AItem->data(LabelObjectRole).value<void *>()) : nullptr;
}

// Takes every item out, sorts them by order and puts them back, keeping the current item. The sort
// is stable, so labels with equal order keep their list order. Signals stay blocked throughout, so
// callers run UpdateActions themselves.
void TLabelManagerForm::SortList()
{
    const QSignalBlocker blocker(FLabels);
    QListWidgetItem *current = FLabels->currentItem();
    QList<QListWidgetItem *> items;
    while (FLabels->count() > 0)
        items.append(FLabels->takeItem(0));
    std::stable_sort(items.begin(), items.end(), [this](QListWidgetItem *A, QListWidgetItem *B) {
        return LabelOf(A)->GetOrder() < LabelOf(B)->GetOrder();
    });
    for (QListWidgetItem *item : items)
        FLabels->addItem(item);
    if (current)
        FLabels->setCurrentItem(current);
}

void TLabelManagerForm::UpdateActions()
{
    QListWidgetItem *current = FLabels->currentItem();
    TEventTaskLabelBase *label = LabelOf(current);
    const int row = current ? FLabels->row(current) : -1;
    // The minus one allows for the default-type row that LoadLabels never lists, so Add stays
    // enabled while another hidden row exists to reuse. For example, with 10 rows and 7 listed, 7
    // < 9 and Add is enabled; with 9 listed it is disabled.
    FActAdd->setEnabled(FLabels->count() < FLabelObjectList->Count() - 1);
    FActDelete->setEnabled(label && FLabelClass.CanDeleteLabelType(label->GetLabelType()));
    FActChangeColor->setEnabled(label != nullptr);
    FActChangeName->setEnabled(label != nullptr);
    // Up needs a row above the current one, and Down needs a row below it.
    FActMoveUp->setEnabled(label && row > 0);
    FActMoveDown->setEnabled(label && row < FLabels->count() - 1);
}

// Picks the first deleted row to revive and finds the highest order among rows that are not
// deleted. With no deleted row it does nothing.
void TLabelManagerForm::AddLabel()
{
    TEventTaskLabelBase *reused = nullptr;
    int highestOrder = 0;
    for (int i = 0; i < FLabelObjectList->Count(); ++i) {
        auto *label = static_cast<TEventTaskLabelBase *>(FLabelObjectList->GetObject(i));
        if (label->GetDeletedFlag()) {
            if (!reused)
                reused = label;
        } else {
            highestOrder = qMax(highestOrder, label->GetOrder());
        }
    }
    if (!reused)
        return;
    reused->SetName(QString());
    // The revived label must sort last. With live orders 1, 2 and 5, a row of order 3 becomes 6,
    // while one of order 7 keeps its order. That is why appending the item needs no SortList.
    if (reused->GetOrder() <= highestOrder)
        reused->SetOrder(highestOrder + 1);
    reused->SetLabelType(FLabelClass.GetUserDefinedLabelType());
    reused->SetDeletedFlag(false);
    AddListItem(reused);
    QListWidgetItem *item = FLabels->item(FLabels->count() - 1);
    FLabels->scrollToItem(item);
    FLabels->setCurrentItem(item);
    UpdateActions();
    // Opens the editor only when the dialog is on screen, so not when AddLabel is called before
    // ShowModal. A name left empty makes the row deleted again on save.
    if (isVisible())
        FLabels->editItem(item);
}

void TLabelManagerForm::DeleteExecute()
{
    TEventTaskLabelBase *label = LabelOf(FLabels->currentItem());
    // Does nothing without a selection or while the action is disabled, for example for a type the
    // label class may not delete.
    if (!label || !FActDelete->isEnabled())
        return;
    const QString question = Format(TVxRSStore::Sole()->QueryDeleteFmt(), {label->GetName()});
    if (TMsgBoxUtils::ShowYesNo(question, mbrYes, this))
        DeleteSelected();
}

void TLabelManagerForm::DeleteSelected()
{
    QListWidgetItem *item = FLabels->currentItem();
    TEventTaskLabelBase *label = LabelOf(item);
    if (!label || !FLabelClass.CanDeleteLabelType(label->GetLabelType()))
        return;
    // The object stays in FLabelObjectList, so the flag is saved on OK and AddLabel can reuse the
    // row. Only the list item is destroyed.
    label->SetDeletedFlag(true);
    delete item;
    UpdateActions();
}

void TLabelManagerForm::RenameSelected(const QString &AText)
{
    // Setting the text runs the itemChanged handler, which trims the text and stores it in the
    // label.
    if (QListWidgetItem *item = FLabels->currentItem())
        item->setText(AText);
}

void TLabelManagerForm::ChangeColorExecute()
{
    TEventTaskLabelBase *label = LabelOf(FLabels->currentItem());
    if (!label)
        return;
    TkwColorDialog dialog(this);
    // The dialog opens at the label's current colour.
    dialog.setCurrentColor(TColorText::ToQColor(label->GetColor()));
    if (dialog.Execute())
        RecolourSelected(TColorText::FromQColor(dialog.selectedColor()));
}

void TLabelManagerForm::RecolourSelected(int AColor)
{
    QListWidgetItem *item = FLabels->currentItem();
    TEventTaskLabelBase *label = LabelOf(item);
    // Choosing the colour the label already has changes nothing.
    if (!label || label->GetColor() == AColor)
        return;
    label->SetColor(AColor);
    // clNone clears the icon.
    item->setIcon(AColor == TColors::clNone ? QIcon() : FImages->Icon(FImages->IndexOfColor(AColor)));
}

// Moves the current item one row (ADelta -1 moves up, +1 moves down) by swapping its order with
// the neighbour's and resorting. For example, row 2 of order 5 moving up past order 3 takes order
// 3, the neighbour takes order 5, and the sort swaps their places. A move past either end does
// nothing.
void TLabelManagerForm::MoveSelected(int ADelta)
{
    QListWidgetItem *item = FLabels->currentItem();
    const int row = item ? FLabels->row(item) : -1;
    const int other = row + ADelta;
    if (row < 0 || other < 0 || other >= FLabels->count())
        return;
    TEventTaskLabelBase *label = LabelOf(item);
    TEventTaskLabelBase *neighbour = LabelOf(FLabels->item(other));
    const int order = label->GetOrder();
    label->SetOrder(neighbour->GetOrder());
    neighbour->SetOrder(order);
    SortList();
    // Keeps the moved item current, so repeated moves follow it.
    FLabels->setCurrentItem(item);
    UpdateActions();
}

QList<TEventTaskLabelBase *> TLabelManagerForm::SaveModifiedRows()
{
    QList<TEventTaskLabelBase *> saved;
    // The record checks of every changed label first (a name longer than
    // its column, say), so that a refused one leaves the file untouched.
    for (int i = 0; i < FLabelObjectList->Count(); ++i) {
        auto *label = static_cast<TEventTaskLabelBase *>(FLabelObjectList->GetObject(i));
        if (label->GetModified() && !label->GetName().isEmpty())
            label->CheckForSave();
    }
    try {
        for (int i = 0; i < FLabelObjectList->Count(); ++i) {
            auto *label = static_cast<TEventTaskLabelBase *>(FLabelObjectList->GetObject(i));
            if (!label->GetModified())
                continue;
            // A label whose name was cleared is stored as deleted, which frees the row for
            // AddLabel.
            if (label->GetName().isEmpty())
                label->SetDeletedFlag(true);
            label->Save();
            saved.append(label);
        }
    } catch (...) {
        // The rows saved so far count as stored although the transaction
        // goes back: the edits move onto rows read afresh, to be saved by the
        // next OK.
        if (!saved.isEmpty())
            FRowsNeedReload = true;
        throw;
    }
    return saved;
}

// Runs the save inside one transaction on the current connection.
void TLabelManagerForm::btnOKClick()
{
    TkwConnectionBase *conn = GetCurrConnection();
    qsizetype saved = 0;
    try {
        conn->BeginTrans();
        saved = SaveModifiedRows().size();
        conn->CommitTrans();
    } catch (const std::exception &error) {
        // Rolls back only while the connection still reports a running transaction.
        if (conn->InTransaction())
            conn->RollbackTrans();
        // The flag is reset as it is read, so a later failure decides anew whether a reload is
        // needed.
        if (std::exchange(FRowsNeedReload, false)) {
            try {
                ReloadKeepingEdits();
            } catch (const std::exception &) {
                // The edits stay on the rows as they are.
            }
        }
        // The dialog stays open with its edits, so the user can correct them and press OK again.
        TMsgBoxUtils::ShowWarning(QString::fromUtf8(error.what()), this);
        return;
    }
    // With nothing changed, the dialog closes as Cancel and no event is posted.
    if (saved == 0) {
        done(mrCancel);
        return;
    }
    try {
        // Runs P_PostEvent with the label table's name without its prefix. It runs after the
        // commit, so a failure here cannot undo the saved labels.
        conn->ExecuteStoredProc(QStringLiteral("P_PostEvent"),
                                {Variant(FDomainClass.GetTableNameWithoutPrefix()), Variant(0), Variant(0)});
    } catch (const std::exception &error) {
        // The labels are stored; only the other windows miss the news.
        TMsgBoxUtils::ShowWarning(QString::fromUtf8(error.what()), this);
    }
    done(mrOk);
}
