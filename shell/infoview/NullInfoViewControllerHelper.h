/*
 * Every query answers false, zero, an empty list or a null Variant, and every command does
 * nothing. A caller can hold this helper in place of a null pointer and skip the checks.
 */
#pragma once

#include "shell/infoview/InfoViewControllerHelper.h"

// The helper of a controller that has no control yet: nothing is focused or
// selected, and no tree command applies.
class TNullInfoViewControllerHelper : public IInfoViewControllerHelper
{
public:
    // The data set is not kept, so a later call still answers nothing.
    void SetInfoViewDataSet(TInfoViewDataSet *) override {}
    bool HasFocusedRecord() override { return false; }
    bool HasSelectedRecord() override { return false; }
    int GetSelectedRecordCount() override { return 0; }
    QList<int> GetSelectedRecordIDs() override { return {}; }
    QList<int> GetSelectedRecordIDsForDelete() override { return {}; }
    bool FocusedRecordSelected() override { return false; }
    bool SelectedFocusedRecordOnly() override { return false; }
    void OnlySelectFocusedRecord() override {}
    // Defined out of line, where it empties the caller's sort info rather than leaving its old
    // contents.
    void GetSortInfo(TDataSetSortInfo &ASortInfo) override;
    Variant GetValueOfSelectedRecord(const QString &) override { return Variant(); }
    bool CanInsertChildInfo() override { return false; }
    bool CanInsertSameLevelInfo() override { return false; }
    bool CanIndent() override { return false; }
    bool CanOutdent() override { return false; }
    bool CanMoveUp() override { return false; }
    bool CanMoveDown() override { return false; }
    void Indent() override {}
    void Outdent() override {}
    void MoveUp() override {}
    void MoveDown() override {}
    bool SupportsMultiSelect() override { return false; }
    int GetRowCount() override { return 0; }
};
