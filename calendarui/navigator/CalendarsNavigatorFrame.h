#pragma once

#include "datafile/services/WorkPageKind.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "shell/workpage/WorkPageNavigator.h"
#include "shell/workpage/WorkPageShower.h"
#include "ui/forms/KwBaseFrame.h"

class QPushButton;
class QTreeWidgetItem;
class TCalendarNavigatorFrame;
class TKwPanel;
class TkwTreeView;
class TWorkPageClass;

// The navigator pane of the calendar group and of the Today group. A hidden
// tree of two nodes, "Calendar" and "Today", says which of the two pages the
// pane stands on (the pane's own kind at first); the body below it
// (TCalendarNavigatorFrame) holds the new-item links and the view options of
// the pane's kind, and the Customize link opens the options dialog on the
// page of the current view. Create panes through CreateForm.
class TCalendarsNavigatorFrame : public TkwBaseFrame,
                                 public IWorkPageShower,
                                 public IWorkPageNavigator,
                                 public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    // AKind: wpkCalendar or wpkToday.
    TCalendarsNavigatorFrame(QWidget *AOwner, TWorkPageKind AKind);
    ~TCalendarsNavigatorFrame() override;
    void AfterConstruction() override;

    // Registers the panes of the calendar and the Today group.
    static void Register();
    // The page class of the node: the calendar for the first, Today for the
    // second.
    static const TWorkPageClass &PageClassOf(TWorkPageKind AKind);

    TWorkPageKind Kind() const { return FKind; }
    TCalendarNavigatorFrame *CalendarNavigatorFrame() const { return FCalendarNavigatorFrame; }
    // The node whose page was shown last; nullptr before the first.
    QTreeWidgetItem *LastSelectedNode() const { return FLastSelectedNode; }
    // The node of the page kind (the calendar's for every kind but Today).
    QTreeWidgetItem *NodeOfKind(TWorkPageKind AKind) const;

    // --- IWorkPageNavigator
    IWorkPageNavigatorListener *GetListener() override { return FListener; }
    void SetListener(IWorkPageNavigatorListener *AListener) override { FListener = AListener; }
    // Shows the page of the selected node (the pane's own kind when none is).
    void ShowWorkPage() override;

    // --- IWorkPageShower: selects the node of the kind and shows its page
    void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) override;
    // The kind of the selected node; the record type is the event's.
    void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) override;

    // --- IAppLanguageChangedListener: the link's font, the node texts, the
    // title and the body's height
    void AppLanguageChanged() override;

    // --- Designed controls
    TKwPanel *pnlCalendars = nullptr;
    TkwTreeView *tvCalendars = nullptr;
    TKwPanel *pnlNavigatorSepBar = nullptr;
    TKwPanel *pnlNavigator = nullptr;
    TKwPanel *pnlLinksSepBar = nullptr;
    TKwPanel *pnlLinks = nullptr;
    QPushButton *lblCustomizeCurrView = nullptr;

private:
    void CreateComponents();
    void SelectWithoutEvents(QTreeWidgetItem *ANode);
    // The change step: the node's page shown through the listener.
    void CalendarsChanged(QTreeWidgetItem *ANode);
    void UpdateTexts();
    void UpdateNavigatorHeight();
    void LinkActivated();
    static TWorkPageKind KindOfNode(const QTreeWidgetItem *ANode);

    TWorkPageKind FKind;
    TCalendarNavigatorFrame *FCalendarNavigatorFrame = nullptr;
    IWorkPageNavigatorListener *FListener = nullptr;
    QTreeWidgetItem *FLastSelectedNode = nullptr;
    // Change events of the tree are passed by while positive.
    int FDisableEvents = 0;
};
