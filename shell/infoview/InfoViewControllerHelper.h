#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class TDataSetSortInfo;
class TInfoViewDataSet;

// What a record list's controller asks of the control that shows the list
// (a grid table or card view, or a tree list): its focus and selection, the
// sort, and the tree commands. One helper per kind of control.
class IInfoViewControllerHelper
{
public:
    virtual ~IInfoViewControllerHelper() = default;

    // The list data set (not owned); nullptr detaches it.
    virtual void SetInfoViewDataSet(TInfoViewDataSet *AInfoViewDataSet) = 0;
    virtual bool HasFocusedRecord() = 0;
    virtual bool HasSelectedRecord() = 0;
    virtual int GetSelectedRecordCount() = 0;
    virtual QList<int> GetSelectedRecordIDs() = 0;
    // The selected IDs less those below another selected record (deleting
    // a record deletes the records below it).
    virtual QList<int> GetSelectedRecordIDsForDelete() = 0;
    virtual bool FocusedRecordSelected() = 0;
    // Exactly one record is selected and it is the focused one.
    virtual bool SelectedFocusedRecordOnly() = 0;
    virtual void OnlySelectFocusedRecord() = 0;
    virtual void GetSortInfo(TDataSetSortInfo &ASortInfo) = 0;
    // The field's value in the first selected record; null without one.
    virtual Variant GetValueOfSelectedRecord(const QString &AFieldName) = 0;
    virtual bool CanInsertChildInfo() = 0;
    virtual bool CanInsertSameLevelInfo() = 0;
    virtual bool CanIndent() = 0;
    virtual bool CanOutdent() = 0;
    virtual bool CanMoveUp() = 0;
    virtual bool CanMoveDown() = 0;
    virtual void Indent() = 0;
    virtual void Outdent() = 0;
    virtual void MoveUp() = 0;
    virtual void MoveDown() = 0;
    virtual bool SupportsMultiSelect() = 0;
    virtual int GetRowCount() = 0;
};

using IInfoViewControllerHelperPtr = std::shared_ptr<IInfoViewControllerHelper>;
