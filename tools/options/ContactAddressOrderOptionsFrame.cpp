/*
 * Shows the parts of a contact address in entry order and lets the user reorder them with two
 * buttons. Initialize reads the stored order and adds one item per part, with the part's number as
 * item data. The buttons move the current item one row, and their enabled state follows the
 * selection. SaveData writes the list order back into the stored order and reports okContact only
 * when the resulting text differs, ignoring letter case.
 */
#include "tools/options/ContactAddressOrderOptionsFrame.h"

#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "records/contacts/EnterAddressOrder.h"
#include "tools/options/OptionsFrameUtils.h"
#include "ui/controls/KwGroupLine.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TContactAddressOrderOptionsFrame::TContactAddressOrderOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("ContactAddressOrderOptionsFrame"));
    auto *layout = new QVBoxLayout(this);
    glAddressStructure =
        TOptionsFrameUtils::AddGroupLine(this, layout, "glAddressStructure", "Structure of Contact Address");
    auto *row = new QHBoxLayout;
    row->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    layout->addLayout(row);
    lbAddressParts = new QListWidget(this);
    lbAddressParts->setObjectName(QStringLiteral("lbAddressParts"));
    lbAddressParts->setMaximumHeight(6 * lbAddressParts->fontMetrics().height() + 16);
    btnMoveUp = new QPushButton(QStringLiteral("Move &Up"), this);
    btnMoveUp->setObjectName(QStringLiteral("btnMoveUp"));
    btnMoveDown = new QPushButton(QStringLiteral("Move &Down"), this);
    btnMoveDown->setObjectName(QStringLiteral("btnMoveDown"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btnMoveUp, btnMoveDown}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    row->addWidget(lbAddressParts, 1);
    row->addLayout(buttons);
    layout->addStretch(1);

    connect(lbAddressParts, &QListWidget::currentRowChanged, this,
            &TContactAddressOrderOptionsFrame::lbAddressPartsClick);
    connect(btnMoveUp, &QPushButton::clicked, this, &TContactAddressOrderOptionsFrame::btnMoveUpClick);
    connect(btnMoveDown, &QPushButton::clicked, this, &TContactAddressOrderOptionsFrame::btnMoveDownClick);
}

TContactAddressOrderOptionsFrame::~TContactAddressOrderOptionsFrame() = default;

QString TContactAddressOrderOptionsFrame::GetTitle() const
{
    return TVxRSStore::Sole()->OptionsSubTypeName_ContactAddressOrder();
}

void TContactAddressOrderOptionsFrame::Initialize()
{
    const TEnterAddressOrder order(TOptions::Sole()->GetEnterAddressOrder());
    lbAddressParts->clear();
    for (int i = 0; i < ContactAddressPartCount; ++i) {
        const TContactAddressPart part = order.GetPart(i);
        auto *item = new QListWidgetItem(TContactTypesUtils::GetAddressPartName(part), lbAddressParts);
        item->setData(Qt::UserRole, int(part));
    }
    // lbAddressPartsClick is called directly so the buttons are set even when selecting row 0
    // sends no row-change signal.
    lbAddressParts->setCurrentRow(0);
    lbAddressPartsClick();
}

void TContactAddressOrderOptionsFrame::lbAddressPartsClick()
{
    const int row = lbAddressParts->currentRow();
    // Up needs a row above and down needs a row below; with no current row (-1), both buttons are
    // off.
    btnMoveUp->setEnabled(row > 0);
    btnMoveDown->setEnabled(row >= 0 && row < lbAddressParts->count() - 1);
}

void TContactAddressOrderOptionsFrame::btnMoveUpClick()
{
    MoveSelectedPart(-1);
}

void TContactAddressOrderOptionsFrame::btnMoveDownClick()
{
    MoveSelectedPart(1);
}

// Takes the current item out and reinserts it at the neighbouring row; for example row 2 with
// ADelta -1 lands at row 1. A move that would leave the list is ignored.
void TContactAddressOrderOptionsFrame::MoveSelectedPart(int ADelta)
{
    const int row = lbAddressParts->currentRow();
    const int target = row + ADelta;
    if (row < 0 || target < 0 || target >= lbAddressParts->count())
        return;
    QListWidgetItem *item = lbAddressParts->takeItem(row);
    lbAddressParts->insertItem(target, item);
    // The moved item is made current again, so repeated clicks keep moving the same part.
    lbAddressParts->setCurrentRow(target);
    lbAddressPartsClick();
}

TOptionsKinds TContactAddressOrderOptionsFrame::SaveData()
{
    TOptions *options = TOptions::Sole();
    TEnterAddressOrder order(options->GetEnterAddressOrder());
    const QString previous = order.GetFullAsString();
    // Only the first ContactAddressPartCount rows are written; if the list is shorter, the
    // remaining parts keep their stored values.
    for (int i = 0; i < lbAddressParts->count() && i < ContactAddressPartCount; ++i)
        order.SetPart(i, TContactAddressPart(lbAddressParts->item(i)->data(Qt::UserRole).toInt()));
    const QString current = order.GetFullAsString();
    // Compared as text without letter case, so an order equal to the stored one is neither written
    // nor reported.
    if (TOptionsFrameUtils::SameTextIgnoringCase(current, previous))
        return {};
    options->SetEnterAddressOrder(current);
    return {okContact};
}
