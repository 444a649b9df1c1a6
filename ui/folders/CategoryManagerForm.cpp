/*
 * Builds the category list dialog. The list is filled from the global file options' category
 * array. Add, Edit and Delete actions drive buttons that follow their enabled state. Each change
 * updates the list at once and is recorded in the added and deleted name lists; nothing reaches
 * the options until OK passes both lists to ModifyCategories and saves. UpdateActions runs after
 * every change to the edit text, the selection or the list, so that the actions match the form.
 */
#include "ui/folders/CategoryManagerForm.h"

#include "datafile/options/GlobalFileOptions.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "ui/folders/CategoryNames.h"
#include "ui/folders/EditCategoryForm.h"
#include "ui/KwCreateForm.h"

#include <QtGui/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// A button that runs the action and follows its enabled state.
QPushButton *NewCategoryActionButton(QWidget *AParent, QAction *AAction, const QString &AName)
{
    auto *button = new QPushButton(AAction->text(), AParent);
    button->setObjectName(AName);
    // Not auto-default, so Enter goes to OK, the dialog's default button, even while this button
    // has focus.
    button->setAutoDefault(false);
    // The button only triggers the action, so the action's triggered handler does the work and a
    // disabled action ignores the click.
    QObject::connect(button, &QPushButton::clicked, AAction, &QAction::trigger);
    // The button starts enabled; its first real state arrives when the constructor's UpdateActions
    // changes the action and emits changed.
    QObject::connect(AAction, &QAction::changed, button,
                     [button, AAction] { button->setEnabled(AAction->isEnabled()); });
    return button;
}

} // namespace

TCategoryManagerForm::TCategoryManagerForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setWindowTitle(QStringLiteral("Category List"));
    lbCategories = new QListWidget(this);
    lbCategories->setObjectName(QStringLiteral("lbCategories"));
    lbCategories->setMinimumSize(220, 200);
    edtNewCategory = new QLineEdit(this);
    edtNewCategory->setObjectName(QStringLiteral("edtNewCategory"));
    lblNewCategory = new QLabel(QStringLiteral("New category:"), this);
    lblNewCategory->setObjectName(QStringLiteral("lblNewCategory"));
    lblNewCategory->setBuddy(edtNewCategory);

    actAdd = new QAction(QStringLiteral("Add"), this);
    actAdd->setObjectName(QStringLiteral("actAdd"));
    actEdit = new QAction(QStringLiteral("Edit"), this);
    actEdit->setObjectName(QStringLiteral("actEdit"));
    actDelete = new QAction(QStringLiteral("Delete"), this);
    actDelete->setObjectName(QStringLiteral("actDelete"));
    btnAdd = NewCategoryActionButton(this, actAdd, QStringLiteral("btnAdd"));
    btnEdit = NewCategoryActionButton(this, actEdit, QStringLiteral("btnEdit"));
    btnDelete = NewCategoryActionButton(this, actDelete, QStringLiteral("btnDelete"));

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(lblNewCategory, 0, 0, 1, 2);
    grid->addWidget(edtNewCategory, 1, 0);
    grid->addWidget(btnAdd, 1, 1);
    // The list spans rows 2 to 4, and row 4 takes the spare height, so Edit and Delete stay at its
    // top.
    grid->addWidget(lbCategories, 2, 0, 3, 1);
    grid->addWidget(btnEdit, 2, 1);
    grid->addWidget(btnDelete, 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(buttons);
    resize(360, 320);

    QStringList shown;
    // When Sole(false) returns no options object, the list starts empty.
    if (TGlobalFileOptions *options = TGlobalFileOptions::Sole(false)) {
        for (const QString &name : options->CategoryArray()) {
            // Empty names and exact duplicates are skipped; names differing only in letter case
            // are both listed, since this contains check is case-sensitive.
            if (!name.isEmpty() && !shown.contains(name)) {
                shown.append(name);
                lbCategories->addItem(name);
            }
        }
    }

    setTabOrder(edtNewCategory, btnAdd);
    setTabOrder(btnAdd, lbCategories);
    setTabOrder(lbCategories, btnEdit);
    setTabOrder(btnEdit, btnDelete);
    edtNewCategory->setFocus();

    connect(actAdd, &QAction::triggered, this, &TCategoryManagerForm::AddExecute);
    connect(actEdit, &QAction::triggered, this, &TCategoryManagerForm::EditExecute);
    connect(actDelete, &QAction::triggered, this, &TCategoryManagerForm::DeleteExecute);
    // Add follows the edit text; Edit and Delete follow the current item.
    connect(edtNewCategory, &QLineEdit::textChanged, this, &TCategoryManagerForm::UpdateActions);
    connect(lbCategories, &QListWidget::currentItemChanged, this, &TCategoryManagerForm::UpdateActions);
    // A double click goes through the action, so it does nothing while Edit is disabled.
    connect(lbCategories, &QListWidget::itemDoubleClicked, actEdit, &QAction::trigger);
    connect(btnOk, &QPushButton::clicked, this, &TCategoryManagerForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the first states: Add off while the edit is empty, Edit and Delete off with no current
    // item.
    UpdateActions();
}

TCategoryManagerForm::~TCategoryManagerForm() = default;

void TCategoryManagerForm::UpdateActions()
{
    // Uses the normalised text, so " , " normalises to "" and leaves Add disabled.
    actAdd->setEnabled(!TCategoryNames::Normalize(edtNewCategory->text()).isEmpty());
    const bool selected = lbCategories->currentItem() != nullptr;
    actEdit->setEnabled(selected);
    actDelete->setEnabled(selected);
}

void TCategoryManagerForm::ShowName(const QString &AName)
{
    // MatchFixedString compares without letter case; the loop checks again and keeps the last item
    // equal to AName ignoring case.
    QList<QListWidgetItem *> items = lbCategories->findItems(AName, Qt::MatchFixedString);
    QListWidgetItem *item = nullptr;
    for (QListWidgetItem *candidate : items)
        if (candidate->text().compare(AName, Qt::CaseInsensitive) == 0)
            item = candidate;
    // With no match the name is appended at the end of the list before being selected.
    if (!item) {
        lbCategories->addItem(AName);
        item = lbCategories->item(lbCategories->count() - 1);
    }
    lbCategories->setCurrentItem(item);
    lbCategories->scrollToItem(item);
}

void TCategoryManagerForm::RecordAdded(const QString &AName)
{
    // Exact, case-sensitive check, so each added name is recorded once.
    if (!FAddedNames.contains(AName))
        FAddedNames.append(AName);
}

void TCategoryManagerForm::RecordDeleted(const QString &AName)
{
    // A name added while the dialog is open and removed again is not added.
    FAddedNames.removeAll(AName);
    // Recorded once, case-sensitive like the added list.
    if (!FDeletedNames.contains(AName))
        FDeletedNames.append(AName);
}

void TCategoryManagerForm::AddExecute()
{
    const QString name = TCategoryNames::Normalize(edtNewCategory->text());
    if (name.isEmpty())
        return;
    QStringList listed;
    for (int i = 0; i < lbCategories->count(); ++i)
        listed.append(lbCategories->item(i)->text());
    // Only a name not yet listed (letter case ignored) is recorded. Typing "work" while "Work" is
    // listed just selects "Work".
    if (!TCategoryNames::Contains(listed, name))
        RecordAdded(name);
    ShowName(name);
    // Clearing emits textChanged, which already runs UpdateActions; the explicit call also covers
    // a field that was empty already.
    edtNewCategory->clear();
    UpdateActions();
}

void TCategoryManagerForm::EditExecute()
{
    QListWidgetItem *item = lbCategories->currentItem();
    if (!item)
        return;
    const QString oldName = item->text();
    QString newName = oldName;
    // Nothing changes when the rename dialog is cancelled or the name is unchanged, since that
    // dialog then rejects.
    if (!TEditCategoryForm::Execute(newName, this))
        return;
    // A rename is recorded as deleting the old name and adding the new one.
    RecordDeleted(oldName);
    RecordAdded(newName);
    // The old item goes first, so ShowName cannot select it. If the new name matches another
    // listed item ignoring case, that item is selected and no duplicate is listed.
    delete item;
    ShowName(newName);
    UpdateActions();
}

void TCategoryManagerForm::DeleteExecute()
{
    QListWidgetItem *item = lbCategories->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    // Builds the question from the string store's delete query; declining leaves the list and the
    // recorded names untouched.
    if (!TMsgBoxUtils::ShowYesNo(Format(TVxRSStore::Sole()->QueryDeleteFmt(), {name}), mbrYes, this))
        return;
    RecordDeleted(name);
    delete item;
    UpdateActions();
}

void TCategoryManagerForm::OkClicked()
{
    TGlobalFileOptions *options = TGlobalFileOptions::Sole(false);
    // With no options object or no recorded change, OK just closes the dialog.
    if (options && (!FAddedNames.isEmpty() || !FDeletedNames.isEmpty())) {
        options->ModifyCategories(FAddedNames, FDeletedNames);
        // A failed save has told the user; the dialog stays open with the
        // changes, so that nothing typed is lost.
        if (!options->Save(false))
            return;
    }
    // Reached only when there was nothing to save or the save succeeded.
    accept();
}

bool TCategoryManagerForm::Execute(QWidget *AOwner)
{
    // The form is deleted when Execute returns. Its owner comes from GetOwner with aoActiveForm.
    std::unique_ptr<TCategoryManagerForm> form(
        CreateForm<TCategoryManagerForm>(TUIUtils::GetOwner(AOwner, aoActiveForm)));
    // True only for OK; by then any changes have been saved.
    return form->ShowModal() == QDialog::Accepted;
}
