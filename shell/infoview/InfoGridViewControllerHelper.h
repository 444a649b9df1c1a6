#pragma once

#include "shell/infoview/InfoViewControllerHelper.h"

#include <QtCore/QPointer>

#include <memory>

class TcxCustomGridTableView;
class TkwCxGridTableViewExtender;

// The controller's helper over a grid table or card view: the focus, the
// selection and the sort come from the view; the tree commands never apply.
class TInfoGridViewControllerHelper : public IInfoViewControllerHelper
{
public:
    explicit TInfoGridViewControllerHelper(TcxCustomGridTableView *AGridView);
    ~TInfoGridViewControllerHelper() override;

    void SetInfoViewDataSet(TInfoViewDataSet *AInfoViewDataSet) override;
    bool HasFocusedRecord() override;
    bool HasSelectedRecord() override;
    int GetSelectedRecordCount() override;
    QList<int> GetSelectedRecordIDs() override;
    // Without a parent column these are the selected IDs; with one, an ID
    // whose ancestor (at any level) is selected too is left out.
    QList<int> GetSelectedRecordIDsForDelete() override;
    bool FocusedRecordSelected() override;
    bool SelectedFocusedRecordOnly() override;
    void OnlySelectFocusedRecord() override;
    void GetSortInfo(TDataSetSortInfo &ASortInfo) override;
    Variant GetValueOfSelectedRecord(const QString &AFieldName) override;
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
    bool SupportsMultiSelect() override;
    int GetRowCount() override;

private:
    QPointer<TcxCustomGridTableView> FGridView;
    TInfoViewDataSet *FInfoViewDataSet = nullptr;
    std::unique_ptr<TkwCxGridTableViewExtender> FGridViewExtender;
};
