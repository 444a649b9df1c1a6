/*
 * Builds a small rename dialog that shows the old name as plain text above an edit holding the
 * same name, fully selected. OK normalises the typed name. An empty result clears the field, shows
 * a message and keeps the dialog open. Any other result becomes the new name and closes the
 * dialog, accepted only when it differs from the old name. Execute runs the form modally under the
 * resolved owner and writes the new name back only on acceptance.
 */
#include "ui/folders/EditCategoryForm.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Format.h"
#include "ui/folders/CategoryNames.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

TEditCategoryForm::TEditCategoryForm(QWidget *AOwner, const QString &AOldName)
    : TkwBaseForm(AOwner)
    , FOldName(AOldName)
{
    setWindowTitle(QStringLiteral("Edit Category"));
    lblOldName = new QLabel(QStringLiteral("Old name:"), this);
    lblOldName->setObjectName(QStringLiteral("lblOldName"));
    stOldName = new QLabel(AOldName, this);
    stOldName->setObjectName(QStringLiteral("stOldName"));
    // Plain text, so a name containing markup-like characters is shown as typed.
    stOldName->setTextFormat(Qt::PlainText);
    edtNewName = new QLineEdit(AOldName, this);
    edtNewName->setObjectName(QStringLiteral("edtNewName"));
    edtNewName->setMinimumWidth(260);
    lblNewName = new QLabel(QStringLiteral("New name:"), this);
    lblNewName->setObjectName(QStringLiteral("lblNewName"));
    lblNewName->setBuddy(edtNewName);

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *fields = new QGridLayout;
    fields->addWidget(lblOldName, 0, 0);
    fields->addWidget(stOldName, 0, 1);
    fields->addWidget(lblNewName, 1, 0);
    fields->addWidget(edtNewName, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Selected, so typing replaces the old name at once.
    edtNewName->selectAll();
    edtNewName->setFocus();
    connect(btnOk, &QPushButton::clicked, this, &TEditCategoryForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TEditCategoryForm::~TEditCategoryForm() = default;

void TEditCategoryForm::OkClicked()
{
    const QString name = TCategoryNames::Normalize(edtNewName->text());
    if (name.isEmpty()) {
        // Cleared so the field shows what normalising left; ", ," for example normalises to empty.
        edtNewName->clear();
        TMsgBoxUtils::ShowInfo(Format(TkwRSStore::Sole()->FieldCannotBeNullFmt(), {TkwRSStore::Sole()->Name()}),
                               this);
        edtNewName->setFocus();
        return;
    }
    FNewName = name;
    // Case-sensitive: renaming "Work" to "work" counts as a change and accepts, while an unchanged
    // name rejects and the caller sees a cancel.
    if (name == FOldName)
        reject();
    else
        accept();
}

bool TEditCategoryForm::Execute(QString &ACategoryName, QWidget *AOwner)
{
    std::unique_ptr<TEditCategoryForm> form(
        CreateForm<TEditCategoryForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), ACategoryName));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    // NewName already holds the normalised text, without commas and trimmed.
    ACategoryName = form->NewName();
    return true;
}
