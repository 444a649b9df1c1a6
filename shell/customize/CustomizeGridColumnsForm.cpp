/*
 * A modal dialog that shows only the column check list for one grid setting. The constructor hands
 * the setting to the customiser's LoadFromGrid before it makes the frame, so the frame fills its
 * list after that call. OK lets the frame validate, then writes column order and check marks into
 * the setting, and then has the customiser apply the setting to the grid. Cancel only rejects the
 * dialog.
 */
#include "shell/customize/CustomizeGridColumnsForm.h"

#include "foundation/widgets/UIUtils.h"
#include "persistence/views/GridViewSetting.h"
#include "shell/customize/CustomizeGridColumnsFrame.h"
#include "shell/grid/GridViewCustomizer.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

TCustomizeGridColumnsForm::TCustomizeGridColumnsForm(QWidget *AOwner, TGridViewSetting *AGridViewSetting,
                                                     TGridViewCustomizer *AGridViewCustomizer)
    : TkwBaseForm(AOwner)
    , FGridViewSetting(AGridViewSetting)
    , FGridViewCustomizer(AGridViewCustomizer)
{
    setObjectName(QStringLiteral("CustomizeGridColumnsForm"));
    setWindowTitle(QStringLiteral("Show Fields"));

    // The grid's current layout is what the user starts from.
    FGridViewCustomizer->LoadFromGrid(*FGridViewSetting);
    // The frame reads the setting and its view type as it is built, which is why LoadFromGrid has
    // to run before this line.
    FCustomizeGridColumnsFrame = CreateForm<TCustomizeGridColumnsFrame>(
        this, FGridViewSetting, FGridViewCustomizer, FGridViewSetting->GridViewType());

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(FCustomizeGridColumnsFrame, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // Tab runs from the frame's check list (a public member of the frame) to OK and then to
    // Cancel.
    setTabOrder(FCustomizeGridColumnsFrame->clbColumns, btnOK);
    setTabOrder(btnOK, btnCancel);

    connect(btnOK, &QPushButton::clicked, this, &TCustomizeGridColumnsForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(300, 380);
}

TCustomizeGridColumnsForm::~TCustomizeGridColumnsForm() = default;

bool TCustomizeGridColumnsForm::Execute(TGridViewSetting *AGridViewSetting, TGridViewCustomizer *AGridViewCustomizer,
                                        QWidget *AOwner)
{
    // Without either object no dialog is shown and the answer is false.
    if (!AGridViewSetting || !AGridViewCustomizer)
        return false;
    // The unique_ptr destroys the form once ShowModal returns, whichever button closed it.
    std::unique_ptr<TCustomizeGridColumnsForm> form(CreateForm<TCustomizeGridColumnsForm>(
        TUIUtils::GetOwner(AOwner, aoActiveForm), AGridViewSetting, AGridViewCustomizer));
    return form->ShowModal() == QDialog::Accepted;
}

void TCustomizeGridColumnsForm::OkClicked()
{
    // When no listed column is checked, the frame has already shown its message. The dialog stays
    // open and nothing is written.
    if (!FCustomizeGridColumnsFrame->CheckData())
        return;
    FCustomizeGridColumnsFrame->SaveData();
    // The setting is written first, so the customiser applies the new order and visibility to the
    // grid.
    FGridViewCustomizer->ApplyToGrid(*FGridViewSetting);
    accept();
}
