// The search pane's answers to a search: the folders chosen, their
// condition as SQL text and the record types searched.
#include "shell/navigator/AdvancedFindNavigatorFrame.h"

#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "records/core/InfoObject.h"
#include "ui/folders/FolderUtils.h"
#include "ui/controls/KwTreeView.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidgetItemIterator>

// Builds an EXISTS test that is true when the record has a row in T_InfoFolder for this record
// type, keyed on the record table's key field, in one of AFolderIDs. GetFolderCondition calls it
// only with a non-empty list.
QString TAdvancedFindNavigatorFrame::FolderMembershipSQL(const TInfoObjectClass &AInfoClass,
                                                         const QList<int> &AFolderIDs)
{
    // The database takes at most 1,500 items in one IN list: longer lists
    // are split and the parts joined with OR.
    QStringList lists;
    // Each pass takes the next MaxFolderIDsInList IDs; mid() returns fewer on the last pass. With
    // a limit of 1,500, for example, 3,200 IDs give three lists of 1,500, 1,500 and 200.
    for (qsizetype start = 0; start < AFolderIDs.size(); start += MaxFolderIDsInList) {
        QStringList ids;
        for (int id : AFolderIDs.mid(start, MaxFolderIDsInList))
            ids.append(QString::number(id));
        lists.append(QStringLiteral("C_FolderID IN (%1)").arg(ids.join(QLatin1Char(','))));
    }
    // A single list stands bare. Several lists are put in parentheses so the OR stays inside the
    // AND of the subquery.
    const QString folders =
        lists.size() == 1 ? lists.first() : QLatin1Char('(') + lists.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return QStringLiteral("EXISTS (SELECT C_FolderID FROM T_InfoFolder WHERE C_InfoTypeID = %1 AND C_InfoID = "
                          "%2.%3 AND %4)")
        .arg(AInfoClass.InfoTypeID())
        .arg(AInfoClass.GetTableName(), AInfoClass.GetKeyFieldName(), folders);
}

// Returns every selected node's ID, and with sub-folders also the ID of any node under a selected
// ancestor, in tree order. The seen set keeps each ID only once even if it sits on more than one
// node.
void TAdvancedFindNavigatorFrame::GetFolderIDs(QList<int> &AFolderIDs)
{
    AFolderIDs.clear();
    const bool subFolders = IncludeSubFolders();
    QSet<int> seen;
    // Tree order: a node comes before its children.
    for (QTreeWidgetItemIterator it(tvFolders); *it; ++it) {
        bool chosen = (*it)->isSelected();
        // The walk up the ancestors runs only when sub-folders are asked for and the node itself
        // is not selected. It stops at the first selected ancestor or at the top.
        for (QTreeWidgetItem *parent = (*it)->parent(); !chosen && subFolders && parent; parent = parent->parent())
            chosen = parent->isSelected();
        const int id = TFolderUtils::NodeID(*it);
        if (chosen && !seen.contains(id)) {
            seen.insert(id);
            AFolderIDs.append(id);
        }
    }
}

bool TAdvancedFindNavigatorFrame::IncludeSubFolders()
{
    return cbIncludeSubFolders->isChecked();
}

// Always starts from the deleted-flag test, written with the connection's boolean literal, or a
// plain 0 when there is no connection.
void TAdvancedFindNavigatorFrame::GetFolderCondition(QString &ACondition)
{
    TkwConnectionBase *conn = GetCurrConnection();
    // Records in the recycle bin never match.
    ACondition = QStringLiteral("C_DeletedFlag=") + (conn ? conn->BoolToSQL(false) : QStringLiteral("0"));
    // Without a fixed record class, or with the member-of choice off, the search is limited only
    // by the deleted flag.
    if (!FInfoClass || !rbMemberOf->isChecked())
        return;
    QList<int> folderIDs;
    GetFolderIDs(folderIDs);
    // No folder chosen replaces the whole condition with one that no row meets, so the list comes
    // up empty rather than unfiltered.
    if (folderIDs.isEmpty())
        ACondition = QStringLiteral("1<>1");
    else
        ACondition += QStringLiteral(" AND ") + FolderMembershipSQL(*FInfoClass, folderIDs);
}

// A fixed record class wins over the check boxes. Otherwise the IDs of the checked boxes are
// given, in box order, and the list may be empty.
void TAdvancedFindNavigatorFrame::GetInfoTypeIDs(QList<int> &AInfoTypeIDs)
{
    AInfoTypeIDs.clear();
    if (FInfoClass) {
        AInfoTypeIDs.append(FInfoClass->InfoTypeID());
        return;
    }
    for (const TInfoTypeCheckBox &box : std::as_const(FInfoTypeCheckBoxes))
        if (box.Box->isChecked())
            AInfoTypeIDs.append(box.InfoClass->InfoTypeID());
}

// The bare check box widgets, in the order of FInfoTypeCheckBoxes.
QList<QCheckBox *> TAdvancedFindNavigatorFrame::InfoTypeCheckBoxes() const
{
    QList<QCheckBox *> boxes;
    for (const TInfoTypeCheckBox &box : FInfoTypeCheckBoxes)
        boxes.append(box.Box);
    return boxes;
}
