/*
 * Shows a check list of category names: the file's names, then any of the record's own names that
 * the file lacks, with the record's names checked. Each check change rewrites the read-only box
 * below with the checked names joined by commas. After the category manager closes with success,
 * the list is merged with the file's new names: names gone from the file vanish unless checked,
 * and new ones are appended unchecked. OK writes the checked names to the record without saving
 * it; Execute refuses without showing for a null record or when the user may not edit it.
 */
#include "ui/folders/SelectCategoriesForm.h"

#include "datafile/options/GlobalFileOptions.h"
#include "foundation/widgets/UIUtils.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "ui/folders/CategoryManagerForm.h"
#include "ui/folders/CategoryNames.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// The file's category names in stored order, skipping empty names and later duplicates; for
// example A, empty, B, A gives A, B. Empty when Sole(false) returns no options object.
QStringList FileCategoryNames()
{
    QStringList names;
    if (TGlobalFileOptions *options = TGlobalFileOptions::Sole(false))
        for (const QString &name : options->CategoryArray())
            if (!name.isEmpty() && !names.contains(name))
                names.append(name);
    return names;
}

} // namespace

TSelectCategoriesForm::TSelectCategoriesForm(QWidget *AOwner, TInfoObject *AInfoObject)
    : TkwBaseForm(AOwner)
    , FInfoObject(AInfoObject)
{
    setWindowTitle(QStringLiteral("Categories"));
    lbCategories = new QListWidget(this);
    lbCategories->setObjectName(QStringLiteral("lbCategories"));
    lbCategories->setMinimumSize(220, 200);
    lblCategories = new QLabel(QStringLiteral("Available categories:"), this);
    lblCategories->setObjectName(QStringLiteral("lblCategories"));
    lblCategories->setBuddy(lbCategories);
    mmSelectedCategories = new QPlainTextEdit(this);
    mmSelectedCategories->setObjectName(QStringLiteral("mmSelectedCategories"));
    mmSelectedCategories->setReadOnly(true);
    mmSelectedCategories->setTabChangesFocus(true);
    // Room for three text lines plus 12 pixels for the frame and margins.
    mmSelectedCategories->setFixedHeight(mmSelectedCategories->fontMetrics().lineSpacing() * 3 + 12);
    lblSelectedCategories = new QLabel(QStringLiteral("Item belong to:"), this);
    lblSelectedCategories->setObjectName(QStringLiteral("lblSelectedCategories"));
    lblSelectedCategories->setBuddy(mmSelectedCategories);
    btnCategoryManager = new QPushButton(QStringLiteral("Category List..."), this);
    btnCategoryManager->setObjectName(QStringLiteral("btnCategoryManager"));
    btnCategoryManager->setAutoDefault(false);
    // The manager button is shown only to users with the right to edit categories.
    btnCategoryManager->setVisible(TUserRights::CanEditCategory());

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(lblCategories, 0, 0);
    grid->addWidget(lbCategories, 1, 0);
    grid->addWidget(btnCategoryManager, 1, 1, Qt::AlignTop);
    grid->addWidget(lblSelectedCategories, 2, 0);
    grid->addWidget(mmSelectedCategories, 3, 0);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(buttons);
    resize(380, 380);

    // The names shown from the file are remembered so CategoryManagerClicked can tell which ones
    // the manager removed.
    FFileCategories = FileCategoryNames();
    for (const QString &name : FFileCategories)
        AddName(name);
    // The record's names come after the file's; AddName returns the existing item for a name
    // already listed, so it is checked in place, while a name unknown to the file is appended at
    // the end.
    if (FInfoObject)
        for (const QString &name : TCategoryNames::Split(FInfoObject->Categories()))
            AddName(name)->setCheckState(Qt::Checked);
    if (lbCategories->count() > 0)
        lbCategories->setCurrentRow(0);
    UpdateSelectedCategories();
    lbCategories->setFocus();

    // Connected after the initial checks, so the first text comes from the direct call above.
    connect(lbCategories, &QListWidget::itemChanged, this, &TSelectCategoriesForm::UpdateSelectedCategories);
    connect(btnCategoryManager, &QPushButton::clicked, this, &TSelectCategoriesForm::CategoryManagerClicked);
    connect(btnOk, &QPushButton::clicked, this, &TSelectCategoriesForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TSelectCategoriesForm::~TSelectCategoriesForm() = default;

// Linear search with an exact, case-sensitive text match; the first match is returned.
QListWidgetItem *TSelectCategoriesForm::FindName(const QString &AName) const
{
    for (int i = 0; i < lbCategories->count(); ++i)
        if (lbCategories->item(i)->text() == AName)
            return lbCategories->item(i);
    return nullptr;
}

// A name already listed is never added twice; a new item is checkable and starts unchecked.
QListWidgetItem *TSelectCategoriesForm::AddName(const QString &AName)
{
    if (QListWidgetItem *item = FindName(AName))
        return item;
    auto *item = new QListWidgetItem(AName, lbCategories);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

QStringList TSelectCategoriesForm::CheckedNames() const
{
    QStringList names;
    for (int i = 0; i < lbCategories->count(); ++i)
        if (lbCategories->item(i)->checkState() == Qt::Checked)
            names.append(lbCategories->item(i)->text());
    return names;
}

void TSelectCategoriesForm::UpdateSelectedCategories()
{
    mmSelectedCategories->setPlainText(CheckedNames().join(QStringLiteral(", ")));
}

void TSelectCategoriesForm::CategoryManagerClicked()
{
    if (!TCategoryManagerForm::Execute(this))
        return;
    const QStringList newCategories = FileCategoryNames();
    // Only names that came from the file are considered, so the record's extra names are
    // untouched. For example old A, B, C and new A, C, D: B is deleted if unchecked and kept if
    // checked, then D is appended unchecked.
    for (const QString &name : std::as_const(FFileCategories)) {
        if (newCategories.contains(name))
            continue;
        QListWidgetItem *item = FindName(name);
        if (item && item->checkState() != Qt::Checked)
            delete item;
    }
    for (const QString &name : newCategories)
        AddName(name);
    FFileCategories = newCategories;
    UpdateSelectedCategories();
}

void TSelectCategoriesForm::OkClicked()
{
    // The constructor accepts a null record, in which case OK only closes the dialog.
    if (FInfoObject)
        FInfoObject->SetCategories(CheckedNames());
    accept();
}

bool TSelectCategoriesForm::Execute(TInfoObject *AInfoObject, QWidget *AOwner)
{
    if (!AInfoObject || !TUserRights::CanEditInfoObject(AInfoObject, true))
        return false;
    std::unique_ptr<TSelectCategoriesForm> form(
        CreateForm<TSelectCategoriesForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AInfoObject));
    // True on OK; the record then carries the new categories, and saving is left to the caller.
    return form->ShowModal() == QDialog::Accepted;
}
