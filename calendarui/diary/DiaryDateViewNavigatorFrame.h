#pragma once

#include "datafile/services/VxTimerListener.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "persistence/mapping/DomainObserver.h"
#include "records/users/GeneralFileOptionsTypes.h"
#include "shell/navigator/InfoViewFilterInfo.h"
#include "shell/workpage/WorkPageNavigator.h"
#include "shell/workpage/WorkPageNavigatorRefreshable.h"
#include "shell/workpage/WorkPageShower.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QString>

class QPushButton;
class QTreeWidgetItem;
class TDateRangeTreeNode;
class TInfoViewBaseForm;
class TKwPanel;
class TkwTreeView;

// The diary's date view: a tree of date ranges under "All Diary Entries"
// (today, the current month and year, the last 7 and 30 days), then a node
// for every year with diary entries holding a node for each of its months.
// Selecting a node filters the diary list by the entry date; a page that
// refuses to be left keeps the node before and says why. New entries add
// their year and month nodes in order; the node selected when the pane goes
// is kept in the data file's settings and chosen again next time. A change
// of the calendar day shows the diary list again, so that "Today" and its
// kin follow the clock. Create panes through CreateForm.
class TDiaryDateViewNavigatorFrame : public TkwBaseFrame,
                                     public IVxTimerListener,
                                     public IDomainObserver,
                                     public IWorkPageShower,
                                     public IInfoViewFilterInfo,
                                     public IWorkPageNavigator,
                                     public IWorkPageNavigatorRefreshable,
                                     public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TDiaryDateViewNavigatorFrame(QWidget *AOwner = nullptr);
    // Keeps the selected node in the file's settings.
    ~TDiaryDateViewNavigatorFrame() override;
    void AfterConstruction() override;

    // The range filter of a node: empty without a node or for a node
    // without start; else "C_Date >= <from> AND C_Date < <to + 1 day>" in
    // the current connection's date literals.
    static QString GetDateRangeFilter(const TDateRangeTreeNode *ANode);

    // The selected node; nullptr when none is.
    TDateRangeTreeNode *SelectedNode() const;
    // The node whose range the page shows.
    TDateRangeTreeNode *LastSelectedNode() const { return FLastSelectedNode; }
    // Makes sure the tree has the node of the month (and its year), placed
    // in order among the year and month nodes.
    void AddYearMonthNode(int AYear, int AMonth);
    // The node of a predefined range, a year (AMonth 0) or a month; nullptr
    // when the tree has none.
    TDateRangeTreeNode *FindNode(TDiaryDateRangeKind AKind, int AYear, int AMonth) const;

    // --- IWorkPageNavigator
    IWorkPageNavigatorListener *GetListener() override { return FListener; }
    void SetListener(IWorkPageNavigatorListener *AListener) override { FListener = AListener; }
    // The diary list with all its entries under the selected node's range.
    void ShowWorkPage() override;

    // --- IWorkPageShower: the diary list, whatever is asked
    void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) override;
    void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) override;

    // --- IInfoViewFilterInfo: the selected node's range, worked out now
    void GetFilterInfo(QString &AFilterInfo) override { AFilterInfo.clear(); }
    void SetFilterInfo(const QString & /*AFilterInfo*/) override {}
    void GetFilterAsSQL(QString &AFilterSQL) override;

    // --- IWorkPageNavigatorRefreshable: the tree built again from the file,
    // keeping the selected node when it is still there
    void RefreshNavigator() override;

    // --- IVxTimerListener
    void DateChanged() override;
    bool CanProcessDateChangedEventNow() override;

    // --- IDomainObserver: diary entries saved
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;

    void AppLanguageChanged() override;

    TKwPanel *pnlDateRange = nullptr;
    TkwTreeView *tvDateRange = nullptr;
    TKwPanel *pnlLinksSepBar = nullptr;
    TKwPanel *pnlLinks = nullptr;
    QPushButton *lblCustomizeCurrView = nullptr;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void CreateComponents();
    // Builds the tree from the file, selecting the node of the kind, year
    // and month given (the root when there is none).
    void BuildTree(TDiaryDateRangeKind AKind, int AYear, int AMonth);
    void StoreLastSelectedNode();
    // Re-lays the panels: the tree as tall as its nodes, within the frame.
    void ArrangePanels();
    void UpdateTextAccordingAppLanguage();
    void SelectWithoutEvents(QTreeWidgetItem *ANode);

    // The tree's change event.
    void DateRangeChanged(QTreeWidgetItem *ANode);
    bool CanChangeWorkPage();
    void RestoreLastSelection();
    // The current page when it is the diary list.
    TInfoViewBaseForm *CurrDiaryPage() const;
    static bool InDateView();
    void LinkActivated();

    IWorkPageNavigatorListener *FListener = nullptr;
    QString FErrMsg;
    TDateRangeTreeNode *FLastSelectedNode = nullptr;
    // Change events of the tree are passed by while positive.
    int FDisableEvents = 0;
};
