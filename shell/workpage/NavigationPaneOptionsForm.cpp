/*
 * A modal dialog that lets the user reorder the offered navigation groups and check the ones to
 * show. Each row shows the group's caption with a check box and stores the group kind as item
 * data. A hidden second column holds the group's position as text. FillList reads a
 * TNavigationPaneOptions snapshot made in the constructor, and SortList orders the rows by
 * position, highest first. MoveSelected swaps the position texts of two neighbours and sorts
 * again, and UpdateButtons enables the move buttons and OK. OkClicked copies positions and checks
 * back into the snapshot and saves it; Cancel drops the snapshot unsaved.
 */
#include "shell/workpage/NavigationPaneOptionsForm.h"

#include "foundation/widgets/UIUtils.h"
#include "shell/workpage/NavigationPaneOptions.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {
// The item's group kind; its position is the (hidden) second column's text.
constexpr int CNavPaneKindRole = Qt::UserRole;
// Positions are kept as text in a column that is never shown, and PositionOf parses them back.
constexpr int CNavPanePositionColumn = 1;
} // namespace

TNavigationPaneOptionsForm::TNavigationPaneOptionsForm(QWidget *AOwner,
                                                       TGetNavBarPanelCaptionFunc AGetPanelCaptionFunc)
    : TkwBaseForm(AOwner)
    , FGetPanelCaptionFunc(std::move(AGetPanelCaptionFunc))
    , FNavigationPaneOptions(std::make_unique<TNavigationPaneOptions>())
{
    setObjectName(QStringLiteral("NavigationPaneOptionsForm"));
    setWindowTitle(QStringLiteral("Navigation Pane Options"));

    lvButtons = new QTreeWidget(this);
    lvButtons->setObjectName(QStringLiteral("lvButtons"));
    lvButtons->setColumnCount(2);
    lvButtons->setColumnWidth(0, 165);
    lvButtons->setColumnHidden(CNavPanePositionColumn, true);
    lvButtons->setHeaderHidden(true);
    lvButtons->setRootIsDecorated(false);
    lvButtons->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvButtons->setSelectionMode(QAbstractItemView::SingleSelection);
    lvButtons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvButtons->setMinimumSize(190, 200);

    btnMoveUp = new QPushButton(QStringLiteral("Move &Up"), this);
    btnMoveUp->setObjectName(QStringLiteral("btnMoveUp"));
    btnMoveUp->setAutoDefault(false);
    btnMoveDown = new QPushButton(QStringLiteral("Move &Down"), this);
    btnMoveDown->setObjectName(QStringLiteral("btnMoveDown"));
    btnMoveDown->setAutoDefault(false);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lvButtons, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(btnMoveUp);
    side->addWidget(btnMoveDown);
    side->addStretch(1);
    side->addWidget(btnOK);
    side->addWidget(btnCancel);
    layout->addLayout(side);
    setTabOrder(lvButtons, btnMoveUp);
    setTabOrder(btnMoveUp, btnMoveDown);
    setTabOrder(btnMoveDown, btnOK);
    setTabOrder(btnOK, btnCancel);

    // Positions count from the bottom, so Up passes +1 (a higher position) and Down passes -1.
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(btnOK, &QPushButton::clicked, this, &TNavigationPaneOptionsForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged fires when a check box toggles, so OK follows the checks. It also fires on
    // setText, which is why the list edits below block signals.
    connect(lvButtons, &QTreeWidget::itemChanged, this, &TNavigationPaneOptionsForm::UpdateButtons);
    connect(lvButtons, &QTreeWidget::currentItemChanged, this, &TNavigationPaneOptionsForm::UpdateButtons);

    FillList();
    adjustSize();
}

TNavigationPaneOptionsForm::~TNavigationPaneOptionsForm() = default;

bool TNavigationPaneOptionsForm::Execute(const TGetNavBarPanelCaptionFunc &AGetPanelCaptionFunc, QWidget *AOwner)
{
    // The unique_ptr frees the form when the modal loop returns. Only OkClicked calls accept, so
    // true means the choice was saved.
    std::unique_ptr<TNavigationPaneOptionsForm> form(
        CreateForm<TNavigationPaneOptionsForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AGetPanelCaptionFunc));
    return form->ShowModal() == QDialog::Accepted;
}

int TNavigationPaneOptionsForm::PositionOf(const QTreeWidgetItem *AItem)
{
    // Text that does not parse gives 0.
    return AItem->text(CNavPanePositionColumn).toInt();
}

void TNavigationPaneOptionsForm::FillList()
{
    // While rows are added no itemChanged reaches UpdateButtons; it is called once at the end
    // instead.
    const QSignalBlocker blocker(lvButtons);
    for (int kind = 0; kind < TNavigationPaneOptions::CPanelCount; ++kind) {
        const auto panel = static_cast<TNavBarPanelKind>(kind);
        // Groups the edition does not offer get no row, so OkClicked leaves their loaded position
        // and visibility as they were.
        if (!TVxUtils::GetNavBarPanelActive(panel))
            continue;
        auto *item = new QTreeWidgetItem(lvButtons);
        item->setText(0, FGetPanelCaptionFunc ? FGetPanelCaptionFunc(panel) : QString());
        item->setText(CNavPanePositionColumn, QString::number(FNavigationPaneOptions->GetNavBarPanelIndex(panel)));
        item->setData(0, CNavPaneKindRole, kind);
        // The row gets a check box and can't be edited in place, matching NoEditTriggers.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(0, FNavigationPaneOptions->GetNavBarPanelVisible(panel) ? Qt::Checked : Qt::Unchecked);
    }
    // Rows go in by kind and are then sorted by position.
    SortList();
    if (lvButtons->topLevelItemCount() > 0)
        lvButtons->setCurrentItem(lvButtons->topLevelItem(0));
    UpdateButtons();
}

void TNavigationPaneOptionsForm::SortList()
{
    const QSignalBlocker blocker(lvButtons);
    QList<QTreeWidgetItem *> items;
    // All rows are taken out and added back in sorted order; the item objects stay the same.
    while (lvButtons->topLevelItemCount() > 0)
        items << lvButtons->takeTopLevelItem(0);
    // The top group (the highest position) first.
    std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem *A, const QTreeWidgetItem *B) {
        // The sort is stable, so rows with equal positions keep kind order. With positions 11, 10
        // and 3, the row with 11 comes first.
        return PositionOf(A) > PositionOf(B);
    });
    lvButtons->addTopLevelItems(items);
}

void TNavigationPaneOptionsForm::UpdateButtons()
{
    const int count = lvButtons->topLevelItemCount();
    const int current = lvButtons->indexOfTopLevelItem(lvButtons->currentItem());
    // Up is off on the first row and Down on the last. With no current item the index is -1, which
    // turns both off.
    btnMoveUp->setEnabled(current > 0);
    btnMoveDown->setEnabled(current >= 0 && current < count - 1);
    bool anyChecked = false;
    for (int i = 0; i < count; ++i)
        anyChecked = anyChecked || lvButtons->topLevelItem(i)->checkState(0) == Qt::Checked;
    // OK needs at least one checked group, so the pane can't be left empty.
    btnOK->setEnabled(anyChecked);
}

void TNavigationPaneOptionsForm::MoveSelected(int AStep)
{
    QTreeWidgetItem *item = lvButtons->currentItem();
    if (!item)
        return;
    // Up is a higher position: the item above in the list.
    const int neighbourRow = lvButtons->indexOfTopLevelItem(item) - AStep;
    QTreeWidgetItem *neighbour = lvButtons->topLevelItem(neighbourRow);
    if (!neighbour)
        return;
    // The positions are swapped rather than the rows. The set of positions stays the same, so gaps
    // held by groups that are not listed stay theirs.
    const QString position = item->text(CNavPanePositionColumn);
    {
        const QSignalBlocker blocker(lvButtons);
        item->setText(CNavPanePositionColumn, neighbour->text(CNavPanePositionColumn));
        neighbour->setText(CNavPanePositionColumn, position);
    }
    SortList();
    // Sorting moved the row, so it is made current again and repeated clicks keep moving the same
    // group.
    lvButtons->setCurrentItem(item);
    UpdateButtons();
}

void TNavigationPaneOptionsForm::OkClicked()
{
    // Only listed groups are written back.
    for (int i = 0; i < lvButtons->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvButtons->topLevelItem(i);
        const auto panel = static_cast<TNavBarPanelKind>(item->data(0, CNavPaneKindRole).toInt());
        FNavigationPaneOptions->SetNavBarPanelIndex(panel, PositionOf(item));
        FNavigationPaneOptions->SetNavBarPanelVisible(panel, item->checkState(0) == Qt::Checked);
    }
    FNavigationPaneOptions->Save();
    accept();
}
