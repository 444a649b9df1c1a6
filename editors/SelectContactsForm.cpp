/*
 * The "Related Contacts" dialog: a folder tree on the left, a filter row, a grid of offered
 * contacts and a grid of chosen contacts on the right. Choosing a folder, running a filter or
 * cancelling it builds a new view data set for the current folder, applies the stored filter text
 * to it and refills the offered grid. Select and Unselect move rows between the two grids, and
 * each contact ID appears at most once among the chosen rows. The chosen grid is first filled from
 * the database by contact ID. The static Execute functions show the dialog modally and, on OK,
 * write the chosen list into one record, which is not saved, or into each editable record of a
 * list, which is saved.
 */
#include "editors/SelectContactsForm.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/views/FindConditions.h"
#include "persistence/views/FindUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/TextCollation.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/core/FindFieldGroupInfo.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectLists.h"
#include "records/users/UserRights.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "ui/folders/FolderUtils.h"
#include "ui/KwCreateForm.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// A cell of the contact grids: a click on a column header sorts by the
// order of texts shown to a person, not by character codes.
class TCollatedTableItem : public QTableWidgetItem
{
public:
    explicit TCollatedTableItem(const QString &AText) : QTableWidgetItem(AText) {}

    // QTableWidget calls this when it sorts a column, so rows follow TTextCollation::Compare
    // instead of QString's code-unit order.
    bool operator<(const QTableWidgetItem &AOther) const override
    {
        return TTextCollation::Compare(text(), AOther.text()) < 0;
    }
};

const TInfoObjectClass &PickerContactClass()
{
    // The offered list, the filter field groups, the folder tree and the SQL table all come from
    // the contact class, whatever class the edited record has.
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

QTableWidget *NewContactGrid(QWidget *AParent, const QString &AName)
{
    auto *grid = new QTableWidget(0, 3, AParent);
    grid->setObjectName(AName);
    // The captions of the contact list's columns, as translated there.
    const auto caption = [](const char *AColumn, const char *AEnglish) {
        // The key is "grdListMainView" followed by the column name, for example
        // "grdListMainViewC_Company". The English text is used when the language file has no entry
        // for it.
        return TkwMultiLang::Sole()->GetSectionValue(QStringLiteral("TContactViewForm"),
                                                     QStringLiteral("grdListMainView") + QLatin1String(AColumn),
                                                     QString::fromLatin1(AEnglish));
    };
    grid->setHorizontalHeaderLabels({caption("C_FullName", "Full Name"), caption("C_Company", "Company"),
                                     caption("C_WorkPosition", "Job Title")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 160);
    grid->setColumnWidth(1, 130);
    grid->setSortingEnabled(true);
    // New grids start sorted by full name, ascending. AppendContactRow restores sorting after each
    // insert, so both grids stay in that order as rows are added.
    grid->sortByColumn(0, Qt::AscendingOrder);
    return grid;
}

void AppendContactRow(QTableWidget *AGrid, const TSelectContactsForm::TChosenContact &AContact)
{
    const bool sorting = AGrid->isSortingEnabled();
    // With sorting on, Qt may move the new row as soon as its first cell is set, and the later
    // setItem calls at `row` would then fill a different row. Sorting is off while all three cells
    // are set, and the earlier state is restored afterwards, which sorts the row into place.
    AGrid->setSortingEnabled(false);
    const int row = AGrid->rowCount();
    AGrid->insertRow(row);
    auto *name = new TCollatedTableItem(AContact.FullName);
    // The contact ID travels hidden in the UserRole of the name cell. ContactOfRow reads it back
    // from there.
    name->setData(Qt::UserRole, AContact.ID);
    AGrid->setItem(row, 0, name);
    AGrid->setItem(row, 1, new TCollatedTableItem(AContact.Company));
    AGrid->setItem(row, 2, new TCollatedTableItem(AContact.JobTitle));
    AGrid->setSortingEnabled(sorting);
}

TSelectContactsForm::TChosenContact ContactOfRow(const QTableWidget *AGrid, int ARow)
{
    // All three cells must exist, which AppendContactRow ensures. An ID that cannot be read as a
    // number becomes 0.
    return {AGrid->item(ARow, 0)->data(Qt::UserRole).toInt(), AGrid->item(ARow, 0)->text(),
            AGrid->item(ARow, 1)->text(), AGrid->item(ARow, 2)->text()};
}

QList<int> SelectedGridRows(const QTableWidget *AGrid)
{
    QList<int> rows;
    for (const QModelIndex &index : AGrid->selectionModel()->selectedRows())
        rows.append(index.row());
    // Rows are returned ascending. SelectOffered then adds them in grid order, and UnselectChosen
    // relies on this order to remove them from the bottom up.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

TSelectContactsForm::TSelectContactsForm(QWidget *AOwner, const QList<int> &ASelectedContactIDs,
                                         const TInfoObjectClass &AInfoClass)
    : TkwBaseForm(AOwner)
    , FInfoClass(&AInfoClass)
{
    // The order matters. The controls must exist before the chosen grid is filled. FillFolders
    // makes a node current, which fires FolderChanged and fills the offered grid. UpdateButtons
    // runs last to cover a tree with no node.
    setObjectName(QStringLiteral("SelectContactsForm"));
    setWindowTitle(QStringLiteral("Related Contacts"));
    setSizeGripEnabled(true);
    BuildControls();
    // Rows come in the order the query returns them. AddChosen drops any repeated ID.
    for (const TChosenContact &contact : ReadContacts(ASelectedContactIDs))
        AddChosen(contact);
    FillFilterLists();
    FillFolders();
    UpdateButtons();
    resize(820, 520);
}

TSelectContactsForm::~TSelectContactsForm() = default;

void TSelectContactsForm::BuildControls()
{
    auto *layout = new QGridLayout(this);
    auto *groupsLabel = new QLabel(QStringLiteral("&Groups:"), this);
    groupsLabel->setObjectName(QStringLiteral("lblFolders"));
    tvFolders = new QTreeWidget(this);
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    tvFolders->setHeaderHidden(true);
    groupsLabel->setBuddy(tvFolders);
    btnExpandAll = new QPushButton(QStringLiteral("&Expand All"), this);
    btnExpandAll->setObjectName(QStringLiteral("btnExpandAll"));
    auto *left = new QVBoxLayout;
    left->addWidget(groupsLabel);
    left->addWidget(tvFolders, 1);
    left->addWidget(btnExpandAll, 0, Qt::AlignLeft);

    cbFieldGroupKind = new QComboBox(this);
    cbFieldGroupKind->setObjectName(QStringLiteral("cbFieldGroupKind"));
    cbTextConditionKind = new QComboBox(this);
    cbTextConditionKind->setObjectName(QStringLiteral("cbTextConditionKind"));
    edtTextConditionText = new QLineEdit(this);
    edtTextConditionText->setObjectName(QStringLiteral("edtTextConditionText"));
    // The filter below catches Return and Enter in the text field, so they run the filter instead
    // of accepting the dialog.
    edtTextConditionText->installEventFilter(this);
    btnFilter = new QPushButton(QStringLiteral("&Filter"), this);
    btnFilter->setObjectName(QStringLiteral("btnFilter"));
    // The filter buttons are not auto-default, so they never become the dialog's default button
    // when they have focus.
    btnFilter->setAutoDefault(false);
    btnCancelFilter = new QPushButton(QStringLiteral("&Cancel Filter"), this);
    btnCancelFilter->setObjectName(QStringLiteral("btnCancelFilter"));
    btnCancelFilter->setAutoDefault(false);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(cbFieldGroupKind);
    filterRow->addWidget(cbTextConditionKind);
    filterRow->addWidget(edtTextConditionText, 1);
    filterRow->addWidget(btnFilter);
    filterRow->addWidget(btnCancelFilter);

    grdContacts = NewContactGrid(this, QStringLiteral("grdContacts"));
    btnSelect = new QPushButton(QStringLiteral("&Select"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnUnSelect = new QPushButton(QStringLiteral("&Unselect"), this);
    btnUnSelect->setObjectName(QStringLiteral("btnUnSelect"));
    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(btnSelect);
    selectRow->addWidget(btnUnSelect);
    selectRow->addStretch();
    auto *chosenLabel = new QLabel(QStringLiteral("Se&lected contacts:"), this);
    chosenLabel->setObjectName(QStringLiteral("lblSelectedContacts"));
    grdSelectedContacts = NewContactGrid(this, QStringLiteral("grdSelectedContacts"));
    chosenLabel->setBuddy(grdSelectedContacts);
    auto *right = new QVBoxLayout;
    right->addLayout(filterRow);
    right->addWidget(grdContacts, 3);
    right->addLayout(selectRow);
    right->addWidget(chosenLabel);
    right->addWidget(grdSelectedContacts, 2);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // OK is the default button, so Enter anywhere outside the filter text field accepts the
    // dialog.
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    // The left column gets one part of extra width and the right column three parts. The two grids
    // split extra height in the same way, 3 to 2.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 3);

    // Pop-up menus of the two grids.
    grdContacts->setContextMenuPolicy(Qt::ActionsContextMenu);
    // With ActionsContextMenu, each grid's pop-up menu lists that grid's actions. Each action is
    // owned by its grid.
    auto *selectItem = new QAction(QStringLiteral("&Select"), grdContacts);
    selectItem->setObjectName(QStringLiteral("actSelect"));
    grdContacts->addAction(selectItem);
    grdSelectedContacts->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *unselectItem = new QAction(QStringLiteral("&Unselect"), grdSelectedContacts);
    unselectItem->setObjectName(QStringLiteral("actUnSelect"));
    grdSelectedContacts->addAction(unselectItem);

    connect(btnExpandAll, &QPushButton::clicked, tvFolders, &QTreeWidget::expandAll);
    // FillFolders also fires this signal when it makes the first node current. That is how the
    // offered grid is first filled.
    connect(tvFolders, &QTreeWidget::currentItemChanged, this, [this] { FolderChanged(); });
    connect(edtTextConditionText, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(btnFilter, &QPushButton::clicked, this, &TSelectContactsForm::RunFilter);
    connect(btnCancelFilter, &QPushButton::clicked, this, &TSelectContactsForm::CancelFilter);
    connect(btnSelect, &QPushButton::clicked, this, &TSelectContactsForm::SelectOffered);
    connect(selectItem, &QAction::triggered, this, &TSelectContactsForm::SelectOffered);
    // A double-click adds every selected row of the offered grid, not only the row that was
    // clicked.
    connect(grdContacts, &QTableWidget::cellDoubleClicked, this, [this] { SelectOffered(); });
    connect(btnUnSelect, &QPushButton::clicked, this, &TSelectContactsForm::UnselectChosen);
    connect(unselectItem, &QAction::triggered, this, &TSelectContactsForm::UnselectChosen);
    connect(grdContacts, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(grdSelectedContacts, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The tab order follows the screen: tree, filter row, offered grid, its buttons, chosen grid,
    // then OK and Cancel.
    setTabOrder(tvFolders, cbFieldGroupKind);
    setTabOrder(cbFieldGroupKind, cbTextConditionKind);
    setTabOrder(cbTextConditionKind, edtTextConditionText);
    setTabOrder(edtTextConditionText, btnFilter);
    setTabOrder(btnFilter, btnCancelFilter);
    setTabOrder(btnCancelFilter, grdContacts);
    setTabOrder(grdContacts, btnSelect);
    setTabOrder(btnSelect, btnUnSelect);
    setTabOrder(btnUnSelect, grdSelectedContacts);
    setTabOrder(grdSelectedContacts, btnOK);
    setTabOrder(btnOK, btnCancel);
}

void TSelectContactsForm::FillFilterLists()
{
    FFindFieldGroups = TFindFieldGroupInfo::GetFindFieldGroups(PickerContactClass(), fdkText);
    // The first field group is dropped. After that, combo index i matches FFindFieldGroups[i],
    // which RunFilter relies on.
    if (!FFindFieldGroups.isEmpty())
        FFindFieldGroups.removeFirst();
    for (const TFindFieldInfo &group : FFindFieldGroups)
        cbFieldGroupKind->addItem(group.DisplayName);
    // Index -1 leaves no group selected when there are none, and RunFilter then does nothing.
    cbFieldGroupKind->setCurrentIndex(FFindFieldGroups.isEmpty() ? -1 : 0);
    TFindListItems kinds;
    TFindUtils::FillTextConditionKindList(kinds);
    for (const TFindListItem &kind : kinds)
        if (kind.Tag != txtckAny)
            cbTextConditionKind->addItem(kind.Text, kind.Tag);
    cbTextConditionKind->setCurrentIndex(0);
}

void TSelectContactsForm::FillFolders()
{
    TFolderUtils::FillFolderList(PickerContactClass().InfoTypeID(), tvFolders, true, false, true);
    // One folder besides "all records": a single node.
    int nodes = 0;
    for (QTreeWidgetItemIterator it(tvFolders); *it; ++it)
        ++nodes;
    // When the tree holds exactly two nodes and both are top-level, the second one is taken out.
    // takeTopLevelItem hands over ownership, so the item is deleted here.
    if (nodes == 2 && tvFolders->topLevelItemCount() == 2)
        delete tvFolders->takeTopLevelItem(1);
    bool hasChildren = false;
    for (int i = 0; i < tvFolders->topLevelItemCount(); ++i)
        hasChildren = hasChildren || tvFolders->topLevelItem(i)->childCount() > 0;
    // Expand markers are shown only when some top-level node has children.
    tvFolders->setRootIsDecorated(hasChildren);
    tvFolders->expandAll();
    if (tvFolders->topLevelItemCount() > 0)
        tvFolders->setCurrentItem(tvFolders->topLevelItem(0));
}

void TSelectContactsForm::SelectFolderNode(int AIndex)
{
    int index = 0;
    // AIndex counts nodes in the iterator's pre-order walk, collapsed children included. Index 0
    // is the first top-level node. An index past the end leaves the current node unchanged.
    for (QTreeWidgetItemIterator it(tvFolders); *it; ++it, ++index)
        if (index == AIndex) {
            tvFolders->setCurrentItem(*it);
            return;
        }
}

void TSelectContactsForm::FolderChanged()
{
    QTreeWidgetItem *node = tvFolders->currentItem();
    if (!node)
        return;
    const bool all = TFolderUtils::IsAllInfosNode(node);
    // The all-records node asks for every contact with a NullID folder. Any other node passes its
    // own folder ID.
    const int folderID = all ? NullID : TFolderUtils::NodeID(node);
    const TInfoObjectClass &contactClass = PickerContactClass();
    // Each call builds a new data set. Assigning it to the unique_ptr destroys the previous one.
    FContactViewDataSet = TInfoViewDataSet::GetInfoViewDataSetClass(contactClass)
                              .CreateForSelection(contactClass, folderID, all, false, QString(),
                                                  false, {});
    // The stored filter is applied again on every folder change, so a filter stays in force while
    // the user browses folders.
    if (!FFilterText.isEmpty()) {
        FContactViewDataSet->SetFilter(FFilterText);
        FContactViewDataSet->SetFiltered(true);
    }
    FillOfferedGrid();
}

void TSelectContactsForm::FillOfferedGrid()
{
    grdContacts->setSortingEnabled(false);
    grdContacts->setRowCount(0);
    if (FContactViewDataSet) {
        TDataSet *rows = FContactViewDataSet->DataSet();
        // Column indexes are looked up once by field name. Each record's ID is read as text and
        // parsed; text that is not a number gives 0.
        const int id = rows->FieldByName(u"C_ID")->Index();
        const int name = rows->FieldByName(u"C_FullName")->Index();
        const int company = rows->FieldByName(u"C_Company")->Index();
        const int job = rows->FieldByName(u"C_JobTitle")->Index();
        for (int i = 0; i < rows->RecordCount(); ++i)
            AppendContactRow(grdContacts, {rows->RowText(i, id).toInt(), rows->RowText(i, name),
                                           rows->RowText(i, company), rows->RowText(i, job)});
    }
    // Sorting is turned on again only after the whole fill, so the grid sorts once instead of once
    // per row.
    grdContacts->setSortingEnabled(true);
    UpdateButtons();
}

void TSelectContactsForm::RunFilter()
{
    const QString text = edtTextConditionText->text().trimmed();
    const int group = cbFieldGroupKind->currentIndex();
    // Text is trimmed, so "  Smith " filters on "Smith". Blank text or no chosen group leaves the
    // current filter as it is.
    if (text.isEmpty() || group < 0 || group >= FFindFieldGroups.size())
        return;
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    const auto kind = static_cast<TTextConditionKind>(cbTextConditionKind->currentData().toInt());
    // The condition is built from the field names of the chosen group. It gets the open file's
    // connection, or null when no file is open. Its filter text is kept in FFilterText.
    FFilterText = TFindTextCondition(file ? file->Conn() : nullptr, text, kind, FFindFieldGroups[group].FieldNames)
                      .AsFilter();
    FolderChanged();
}

void TSelectContactsForm::CancelFilter()
{
    // Clearing the text also disables Filter, through textChanged and UpdateButtons.
    edtTextConditionText->clear();
    FFilterText.clear();
    FolderChanged();
}

void TSelectContactsForm::AddChosen(const TChosenContact &AContact)
{
    // A linear search by ID keeps each contact at most once in the chosen grid.
    for (int row = 0; row < grdSelectedContacts->rowCount(); ++row)
        if (ContactOfRow(grdSelectedContacts, row).ID == AContact.ID)
            return;
    AppendContactRow(grdSelectedContacts, AContact);
}

void TSelectContactsForm::SelectOffered()
{
    for (const int row : SelectedGridRows(grdContacts))
        AddChosen(ContactOfRow(grdContacts, row));
    UpdateButtons();
}

void TSelectContactsForm::UnselectChosen()
{
    const QList<int> rows = SelectedGridRows(grdSelectedContacts);
    // Rows are removed from the highest index down, so each removal leaves the indexes still to
    // remove unchanged. For example, rows 1 and 3 are removed as 3, then 1.
    for (int i = rows.size() - 1; i >= 0; --i)
        grdSelectedContacts->removeRow(rows[i]);
    UpdateButtons();
}

void TSelectContactsForm::UpdateButtons()
{
    // Filter needs non-blank text, Cancel Filter needs an active filter, and Select and Unselect
    // each need a selected row in their grid.
    btnFilter->setEnabled(!edtTextConditionText->text().trimmed().isEmpty());
    btnCancelFilter->setEnabled(!FFilterText.isEmpty());
    btnSelect->setEnabled(!grdContacts->selectionModel()->selectedRows().isEmpty());
    btnUnSelect->setEnabled(!grdSelectedContacts->selectionModel()->selectedRows().isEmpty());
}

bool TSelectContactsForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == edtTextConditionText && AEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (btnFilter->isEnabled())
                RunFilter();
            // Return and Enter are consumed even when Filter is disabled, so they never reach OK
            // from this field.
            return true;
        }
    }
    return TkwBaseForm::eventFilter(AWatched, AEvent);
}

QList<TSelectContactsForm::TChosenContact> TSelectContactsForm::ChosenContacts() const
{
    QList<TChosenContact> contacts;
    // The list follows the rows as currently shown, that is, in the grid's sort order.
    for (int row = 0; row < grdSelectedContacts->rowCount(); ++row)
        contacts.append(ContactOfRow(grdSelectedContacts, row));
    return contacts;
}

void TSelectContactsForm::ApplyTo(TInfoObject &AInfoObject) const
{
    // The record counts as a contact only when its class object is the same object as
    // TContact::ClassType(). Subclasses do not match.
    const bool isContact = &AInfoObject.DomainClassType() == &TContact::ClassType();
    TInfoContacts &contacts = AInfoObject.Contacts();
    // The record's list is cleared first, so contacts that are no longer chosen are removed. A
    // contact's own key is skipped, so it is never linked to itself.
    contacts.Clear();
    for (const TChosenContact &contact : ChosenContacts()) {
        if (isContact && contact.ID == AInfoObject.GetKey())
            continue;
        contacts.Add(contact.ID, contact.FullName);
    }
}

QList<TSelectContactsForm::TChosenContact> TSelectContactsForm::ReadContacts(const QList<int> &AIDs)
{
    QList<TChosenContact> contacts;
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // With no IDs, or no open file or connection, no query runs and the list is empty.
    if (AIDs.isEmpty() || !file || !file->Conn())
        return contacts;
    QStringList keys;
    for (const int id : AIDs)
        keys.append(QString::number(id));
    // Each ID is formatted as a number, so IDs {3, 17} give "WHERE C_ID IN (3,17)". IDs that match
    // no row are left out, and rows come back in the database's order.
    const IDataSetSourcePtr rows = file->Conn()->ExecuteQuery(
        QStringLiteral("SELECT C_ID, C_FullName, C_Company, C_JobTitle FROM %1 WHERE C_ID IN (%2)")
            .arg(PickerContactClass().GetTableName(), keys.join(QLatin1Char(','))),
        dstReader);
    for (rows->First(); !rows->Eof(); rows->Next())
        contacts.append({rows->FieldByName(u"C_ID")->AsInteger(), rows->FieldByName(u"C_FullName")->AsString(),
                         rows->FieldByName(u"C_Company")->AsString(), rows->FieldByName(u"C_JobTitle")->AsString()});
    return contacts;
}

bool TSelectContactsForm::Execute(TInfoObject *AInfoObject, QWidget *AOwner)
{
    // A null record, or one the user may not edit, returns false without showing the dialog.
    if (!AInfoObject || !TUserRights::CanEditInfoObject(AInfoObject, true))
        return false;
    const auto &infoClass = static_cast<const TInfoObjectClass &>(AInfoObject->DomainClassType());
    std::unique_ptr<TSelectContactsForm> form(CreateForm<TSelectContactsForm>(
        TUIUtils::GetOwner(AOwner, aoActiveForm), AInfoObject->Contacts().IDs(), infoClass));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    // Only the in-memory contact list changes here. The caller saves the record.
    form->ApplyTo(*AInfoObject);
    return true;
}

bool TSelectContactsForm::Execute(const TInfoObjectClass &AInfoClass, const QList<int> &ARecordIDs, QWidget *AOwner)
{
    if (ARecordIDs.isEmpty())
        return false;
    QList<int> startContacts;
    {
        std::unique_ptr<TDomainObject> first = AInfoClass.Create(ARecordIDs.first(), false);
        if (auto *info = dynamic_cast<TInfoObject *>(first.get()))
            startContacts = info->Contacts().IDs();
    }
    std::unique_ptr<TSelectContactsForm> form(
        CreateForm<TSelectContactsForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), startContacts, AInfoClass));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    // On OK, each record is loaded again and checked for edit rights. Records that are not info
    // objects or that the user may not edit are skipped without notice, and the result is still
    // true.
    TUIUtils::DoBusy([&] {
        for (const int id : ARecordIDs) {
            std::unique_ptr<TDomainObject> object = AInfoClass.Create(id, false);
            auto *info = dynamic_cast<TInfoObject *>(object.get());
            if (!info || !TUserRights::CanEditInfoObject(info, true))
                continue;
            form->ApplyTo(*info);
            // Unlike the single-record Execute, each record here is saved at once.
            info->Save();
        }
    });
    return true;
}
