/*
 * Lists the labels of one label class that are not deleted, in C_Order, and lets the user select
 * any number of them. Each item holds its label's key under Qt::UserRole. Execute reads the
 * selection back from the items after the modal loop ends, while the form still exists, and
 * returns their keys.
 */
#include "calendarui/labels/SelectLabelsForm.h"

#include "calendar/labels/EventTaskLabelBase.h"
#include "calendar/labels/EventTaskLabelGatewayBase.h"
#include "foundation/dialogs/ModalResult.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/domain/DomainObject.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

TSelectLabelsForm::TSelectLabelsForm(const TDomainClass &ALabelClass, const QList<int> &ASelectedLabelIDs,
                                     QWidget *AOwner)
    : TkwBaseForm(AOwner)
    , FLabels(new QListWidget(this))
{
    setObjectName(QStringLiteral("TSelectLabelsForm"));
    setWindowTitle(QStringLiteral("Select Labels"));
    FLabels->setObjectName(QStringLiteral("lvLabels"));
    // ExtendedSelection lets the user select several labels with Ctrl and Shift.
    FLabels->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FLabels->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *box = new QDialogButtonBox(this);
    QPushButton *btnOK = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    connect(box, &QDialogButtonBox::accepted, this, [this] { done(mrOk); });
    connect(box, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FLabels);
    layout->addWidget(box);
    resize(280, 320);

    // Only names and keys are copied into the items; the data set is dropped when the constructor
    // ends.
    TDomainDataSet rows(TEventTaskLabelGatewayBase::FindAllExcludeDeleted(ALabelClass.GetTableName(), dstReader,
                                                                          QStringLiteral("*"),
                                                                          QStringLiteral("C_Order")),
                        ALabelClass, true);
    rows.First();
    while (!rows.Eof()) {
        TDomainObject *label = rows.DomainObject();
        auto *item = new QListWidgetItem(label->GetName(), FLabels);
        item->setData(Qt::UserRole, label->GetKey());
        // An ID in ASelectedLabelIDs that matches no listed label simply drops out of the answer
        // on OK.
        item->setSelected(ASelectedLabelIDs.contains(label->GetKey()));
        rows.Next();
    }
}

TSelectLabelsForm::~TSelectLabelsForm() = default;

bool TSelectLabelsForm::Execute(const TDomainClass &ALabelClass, QList<int> &ASelectedLabelIDs, QWidget *AOwner)
{
    QWidget *owner = AOwner ? AOwner : QApplication::activeWindow();
    // The form is deleted when Execute returns, after SelectedLabelIDs has been read.
    std::unique_ptr<TSelectLabelsForm> form(CreateForm<TSelectLabelsForm>(ALabelClass, ASelectedLabelIDs, owner));
    if (form->ShowModal() != mrOk)
        return false;
    ASelectedLabelIDs = form->SelectedLabelIDs();
    return true;
}

QList<int> TSelectLabelsForm::SelectedLabelIDs() const
{
    QList<int> ids;
    // Walks the rows rather than selectedItems, which gives the IDs in list order.
    for (int row = 0; row < FLabels->count(); ++row)
        if (FLabels->item(row)->isSelected())
            ids.append(FLabels->item(row)->data(Qt::UserRole).toInt());
    return ids;
}
