/*
 * Builds the navigator pane of the calendar and Today groups: a two-node tree whose current node
 * decides which page is shown, a body frame (TCalendarNavigatorFrame) kept at its best height, and
 * a Customize link that opens the options dialog. Selecting a node, by the user or through
 * ShowWorkPage, runs CalendarsChanged, which has the listener prepare, caption and activate that
 * node's page. Selections made in code go through SelectWithoutEvents, which raises FDisableEvents
 * so the tree's signal is ignored; the caller then runs CalendarsChanged itself where a page
 * should show. The body frame exists only after AfterConstruction, so the text and height updates
 * check for it first.
 */
#include "calendarui/navigator/CalendarsNavigatorFrame.h"

#include "calendar/events/Event.h"
#include "calendarui/calendarview/CalendarForm.h"
#include "calendarui/navigator/CalendarNavigatorFrame.h"
#include "calendarui/today/TodayForm.h"
#include "datafile/services/OptionsSubType.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "shell/navigator/CustomizeCurrViewLink.h"
#include "shell/InfoClassOf.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"
#include "ui/controls/KwTreeView.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TCalendarsNavigatorFrame::TCalendarsNavigatorFrame(QWidget *AOwner, TWorkPageKind AKind)
    : TkwBaseFrame(AOwner), FKind(AKind == wpkToday ? wpkToday : wpkCalendar)
{
    CreateComponents();
}

TCalendarsNavigatorFrame::~TCalendarsNavigatorFrame()
{
    // The tree must not report its clearing.
    ++FDisableEvents;
    FLastSelectedNode = nullptr;
}

void TCalendarsNavigatorFrame::Register()
{
    // The two creators differ only in the kind they pass, so the Calendar and Today groups each
    // get their own pane.
    TNavigatorFactory::RegisterNavigatorCreator(
        cnkCalendars, [](QWidget *AOwner, const TNavBarPanelInfo &) -> QWidget * {
            return CreateForm<TCalendarsNavigatorFrame>(AOwner, wpkCalendar);
        });
    TNavigatorFactory::RegisterNavigatorCreator(cnkToday, [](QWidget *AOwner, const TNavBarPanelInfo &) -> QWidget * {
        return CreateForm<TCalendarsNavigatorFrame>(AOwner, wpkToday);
    });
}

const TWorkPageClass &TCalendarsNavigatorFrame::PageClassOf(TWorkPageKind AKind)
{
    return AKind == wpkToday ? TTodayForm::Class() : TCalendarForm::Class();
}

void TCalendarsNavigatorFrame::CreateComponents()
{
    setObjectName(QStringLiteral("CalendarsNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlCalendars = TKwPanel::NewPaneSection(this, QStringLiteral("pnlCalendars"), false);
    tvCalendars = new TkwTreeView(pnlCalendars);
    tvCalendars->setObjectName(QStringLiteral("tvCalendars"));
    tvCalendars->setFrameShape(QFrame::NoFrame);
    tvCalendars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvCalendars->setSelectionMode(QAbstractItemView::SingleSelection);
    tvCalendars->setRootIsDecorated(false);
    tvCalendars->SetNoScroll(true);
    // Exactly two top-level items: index 0 is the calendar node and index 1 the Today node.
    // NodeOfKind, KindOfNode and UpdateTexts rely on this order, and the texts are set later in
    // UpdateTexts.
    for (int i = 0; i < 2; ++i)
        new QTreeWidgetItem(tvCalendars);
    pnlCalendars->layout()->addWidget(tvCalendars);
    pnlNavigatorSepBar = TKwPanel::NewPaneSection(this, QStringLiteral("pnlNavigatorSepBar"), true);

    pnlNavigator = TKwPanel::NewPaneSection(this, QStringLiteral("pnlNavigator"), false);
    pnlNavigator->layout()->setContentsMargins(0, 0, 0, 0);

    pnlLinksSepBar = TKwPanel::NewPaneSection(this, QStringLiteral("pnlLinksSepBar"), true);
    pnlLinks = TKwPanel::NewPaneSection(this, QStringLiteral("pnlLinks"), false);
    lblCustomizeCurrView = NewCustomizeCurrViewLink(pnlLinks);
    connect(lblCustomizeCurrView, &QPushButton::clicked, this, [this] { LinkActivated(); });

    layout->addWidget(pnlCalendars);
    layout->addWidget(pnlNavigatorSepBar);
    layout->addWidget(pnlNavigator);
    layout->addWidget(pnlLinksSepBar);
    layout->addWidget(pnlLinks);
    layout->addStretch(1);

    // Every change of the current item reaches CalendarsChanged, which passes it by while
    // FDisableEvents is positive.
    connect(tvCalendars, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *ACurrent, QTreeWidgetItem *) { CalendarsChanged(ACurrent); });
}

void TCalendarsNavigatorFrame::AfterConstruction()
{
    TkwBaseFrame::AfterConstruction();
    lblCustomizeCurrView->setFont(font());
    // Puts the pane on its own node without showing a page, then hides the tree and its separator
    // so only the body and the links are seen.
    SelectWithoutEvents(NodeOfKind(FKind));
    pnlCalendars->hide();
    pnlNavigatorSepBar->hide();

    // The body is built only now and placed in pnlNavigator; its height callback keeps
    // pnlNavigator's fixed height in step with the body.
    FCalendarNavigatorFrame = CreateForm<TCalendarNavigatorFrame>(pnlNavigator, FKind);
    FCalendarNavigatorFrame->SetParentWorkPageNavigator(this);
    pnlNavigator->layout()->addWidget(FCalendarNavigatorFrame);
    FCalendarNavigatorFrame->SetOnBestHeightChanged([this] { UpdateNavigatorHeight(); });
    UpdateTexts();
    UpdateNavigatorHeight();
}

QTreeWidgetItem *TCalendarsNavigatorFrame::NodeOfKind(TWorkPageKind AKind) const
{
    return tvCalendars->topLevelItem(AKind == wpkToday ? 1 : 0);
}

TWorkPageKind TCalendarsNavigatorFrame::KindOfNode(const QTreeWidgetItem *ANode)
{
    // A null or detached node, or any node not at index 1, counts as the calendar; for example, no
    // current item gives wpkCalendar.
    return ANode && ANode->treeWidget() && ANode->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(ANode)) == 1 ? wpkToday
                                                                                                  : wpkCalendar;
}

void TCalendarsNavigatorFrame::SelectWithoutEvents(QTreeWidgetItem *ANode)
{
    ++FDisableEvents;
    // The guard lowers the counter again however the function leaves, so the raise and the
    // lowering always pair up.
    const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
    tvCalendars->setCurrentItem(ANode);
    if (ANode)
        ANode->setSelected(true);
}

// --- texts and sizes ---------------------------------------------------------

void TCalendarsNavigatorFrame::UpdateTexts()
{
    const TVxRSStore *store = TVxRSStore::Sole();
    tvCalendars->topLevelItem(0)->setText(0, store->Calendar());
    tvCalendars->topLevelItem(1)->setText(0, store->Today());
    if (FCalendarNavigatorFrame)
        FCalendarNavigatorFrame->SetTitle(FKind == wpkToday ? store->Today()
                                                            : Format(store->MyFmt(), {store->Calendar()}));
}

void TCalendarsNavigatorFrame::UpdateNavigatorHeight()
{
    if (FCalendarNavigatorFrame)
        pnlNavigator->setFixedHeight(FCalendarNavigatorFrame->GetBestHeight());
    const QMargins margins = pnlLinks->layout()->contentsMargins();
    pnlLinks->setFixedHeight(lblCustomizeCurrView->sizeHint().height() + margins.top() + margins.bottom());
}

void TCalendarsNavigatorFrame::AppLanguageChanged()
{
    lblCustomizeCurrView->setFont(font());
    UpdateTexts();
    if (FCalendarNavigatorFrame)
        FCalendarNavigatorFrame->ArrangeControls();
    UpdateNavigatorHeight();
}

// --- pages -------------------------------------------------------------------

void TCalendarsNavigatorFrame::CalendarsChanged(QTreeWidgetItem *ANode)
{
    // No page is shown while a selection is made in code, before a listener is set, or with no
    // node, and FLastSelectedNode stays as it was.
    if (FDisableEvents > 0 || !FListener || !ANode)
        return;
    const TWorkPageKind kind = KindOfNode(ANode);
    // The page is prepared, captioned and only then activated; its caption is the plain Calendar
    // or Today text, not the body's title.
    FListener->PrepareWorkPage(PageClassOf(kind));
    const TVxRSStore *store = TVxRSStore::Sole();
    FListener->SetWorkPageCaption(kind == wpkToday ? store->Today() : store->Calendar());
    FListener->ActivateWorkPage();
    FLastSelectedNode = ANode;
}

void TCalendarsNavigatorFrame::ShowWorkPage()
{
    // With no current node the pane falls back to its own kind; CalendarsChanged is called
    // directly because the selection was silent.
    if (!tvCalendars->currentItem())
        SelectWithoutEvents(NodeOfKind(FKind));
    CalendarsChanged(tvCalendars->currentItem());
}

void TCalendarsNavigatorFrame::ShowWorkPage(TWorkPageKind AWorkPageKind, int /*AInfoTypeID*/)
{
    // The record type is ignored: the kind alone picks the node, and every kind but Today picks
    // the calendar's.
    SelectWithoutEvents(NodeOfKind(AWorkPageKind));
    CalendarsChanged(tvCalendars->currentItem());
}

void TCalendarsNavigatorFrame::GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    AWorkPageKind = KindOfNode(tvCalendars->currentItem());
    AInfoTypeID = InfoClassOf<TEvent>()->InfoTypeID();
}

void TCalendarsNavigatorFrame::LinkActivated()
{
    if (IOptionsForm *options = TService<IOptionsForm>::Get())
        options->Execute(KindOfNode(tvCalendars->currentItem()) == wpkToday ? ostToday : ostCalendar, window());
}
