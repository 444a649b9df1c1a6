#pragma once

#include "persistence/connection/DataSetSource.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class QRadioButton;
class TDataSource;
class TGridViewSetting;
class TInfoObjectClass;
class TInfoViewDataSet;
class TViewSetting;

// The record range of the export and report dialogs: the current view, the
// selected records, the current folder, the current folder with all its
// sub-folders, or all records of the type. The five options are radio
// buttons of the hosting dialog; the controller captions the all-records
// option, enables the options the page allows and checks the first of
// current view, current folder and all records that is enabled.
//
// The range is built when asked and kept until another option is checked:
// except for the current view (its rows as they are) the records are read
// again and held in the list data set of the record type, sorted as the
// range's layout says, so that they come out in the order that view shows.
class TInfoRecordRangeSelectionController
{
public:
    // ACurrFolderID is the null ID when the page shows no folder;
    // ADataSetOfCurrView and AGridViewSettingOfCurrView may be nullptr and
    // must outlive the controller otherwise.
    TInfoRecordRangeSelectionController(QRadioButton *ACurrentView, QRadioButton *ASelectedRecords,
                                        QRadioButton *ACurrentFolder, QRadioButton *ACurrentFolderAndSubFolders,
                                        QRadioButton *AAllInfo, int AInfoTypeID, int ACurrFolderID,
                                        TDataSource *ADataSetOfCurrView, TGridViewSetting *AGridViewSettingOfCurrView,
                                        const QList<int> &ASelectedRecordIDs);
    ~TInfoRecordRangeSelectionController();
    TInfoRecordRangeSelectionController(const TInfoRecordRangeSelectionController &) = delete;
    TInfoRecordRangeSelectionController &operator=(const TInfoRecordRangeSelectionController &) = delete;

    // The records of the checked option; a query that fails raises.
    IDataSetSourcePtr GetSelectedRecordRangeDataSet();
    // The layout of the checked option (owned by the controller or by the
    // page).
    TGridViewSetting *GetGridViewSetting();
    // The caption of the checked option, with its accelerator.
    QString GetSelectedRecordRangeDescription() const;
    // Disables the five options while the work runs; the range stays the
    // one checked until the dialog enables an option again.
    void DisableAllOptions();

    // The all-records caption made from the record class's title of all
    // records: only its first letter in upper case, an accelerator before
    // the first "A" (else the first "a"), else "(&A)" appended.
    static QString AllInfoOptionCaption(const QString &ATitleOfAll);

    const TInfoObjectClass &InfoClass() const { return *FInfoClass; }
    int CurrFolderID() const { return FCurrFolderID; }

private:
    enum TRangeOption { roNone, roCurrentView, roSelectedRecords, roCurrentFolder, roCurrentFolderAndSubFolders,
                        roAllInfo };

    TRangeOption CheckedOption() const;
    QRadioButton *OptionButton(TRangeOption AOption) const;
    // Rebuilds the cached range when the checked option changed.
    void BuildRange();
    void ClearRange();
    // The query result held in the record type's list data set, sorted by
    // the layout.
    void WrapInInfoViewDataSet(const IDataSetSourcePtr &ASource);
    QString LayoutSort() const;

    QRadioButton *FCurrentViewOption;
    QRadioButton *FSelectedRecordsOption;
    QRadioButton *FCurrentFolderOption;
    QRadioButton *FCurrentFolderAndSubFoldersOption;
    QRadioButton *FAllInfoOption;
    const TInfoObjectClass *FInfoClass;
    int FCurrFolderID;
    TDataSource *FDataSetOfCurrView;
    TGridViewSetting *FGridViewSettingOfCurrView;
    QList<int> FSelectedRecordIDs;

    TRangeOption FLastSelectedOption = roNone;
    TRangeOption FLockedOption = roNone;
    std::unique_ptr<TViewSetting> FViewSetting;
    std::unique_ptr<TInfoViewDataSet> FInfoViewDataSet;
    IDataSetSourcePtr FRangeDataSet;
};
