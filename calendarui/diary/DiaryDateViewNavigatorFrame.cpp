/*
 * Drives the diary's date tree in the navigator pane. It builds a tree of predefined ranges plus
 * year and month nodes read from the diary gateway, turns the selected node into a C_Date SQL
 * filter and gives it to the current diary page as its base filter. Diary insert and update
 * notices add year and month nodes as entries appear, and the timer's day-change notice refreshes
 * a page showing a predefined range. The last selection is saved to and read back from the general
 * file options. FDisableEvents is a counter that silences DateRangeChanged while the tree is
 * rebuilt or selected from code. AfterConstruction must follow the constructor, because it
 * subscribes to the notices and builds the tree.
 */
#include "calendarui/diary/DiaryDateViewNavigatorFrame.h"

#include "calendarui/diary/DateRangeTreeNode.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "records/notes/Diary.h"
#include "records/notes/DiaryGateway.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/navigator/CustomizeCurrViewLink.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/controls/KwPanel.h"
#include "ui/controls/KwTreeView.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

TGeneralFileOptions *DiaryDateViewFileOptions()
{
    // Sole(false) and HasRow() both have to pass; otherwise callers get nullptr and fall back to
    // their defaults.
    TFileOptions *options = TFileOptions::Sole(false);
    return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
}

// A data file is open: its diary can be read.
bool DiaryDateViewFileOpen()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->Active();
}

int DiaryPanelVerticalMargins(const TKwPanel *APanel)
{
    // Relies on the panel having a layout, as TKwPanel::NewPaneSection panels do here.
    const QMargins margins = APanel->layout()->contentsMargins();
    return margins.top() + margins.bottom();
}

// The height that shows every node the tree shows now (collapsed nodes hide
// their children).
int DateTreeShownHeight(const TkwTreeView *ATree)
{
    int rows = 0;
    // The const_cast is needed because QTreeWidgetItemIterator takes a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<TkwTreeView *>(ATree)); *it; ++it) {
        bool shown = true;
        // A node counts only if every ancestor is expanded; top-level items have no parent and
        // always count.
        for (const QTreeWidgetItem *parent = (*it)->parent(); parent && shown; parent = parent->parent())
            shown = parent->isExpanded();
        if (shown)
            ++rows;
    }
    // All rows are taken to be as tall as the first. For example, 3 shown rows of 20 px with a 1
    // px frame give 62.
    return rows * TkwTreeView::FirstRowHeight(ATree) + 2 * ATree->frameWidth();
}

} // namespace

TDiaryDateViewNavigatorFrame::TDiaryDateViewNavigatorFrame(QWidget *AOwner) : TkwBaseFrame(AOwner)
{
    CreateComponents();
}

TDiaryDateViewNavigatorFrame::~TDiaryDateViewNavigatorFrame()
{
    // Saves the selection first, while the tree and its nodes still exist.
    StoreLastSelectedNode();
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    // Passing false undoes the two subscriptions made in AfterConstruction.
    notifications.InsertNotification(this, TDiary::ClassType(), false);
    notifications.UpdateNotification(this, TDiary::ClassType(), false);
    TVxTimer::UnregisterListener(this);
    // The tree must not report its clearing.
    ++FDisableEvents;
    FLastSelectedNode = nullptr;
}

void TDiaryDateViewNavigatorFrame::CreateComponents()
{
    setObjectName(QStringLiteral("DiaryDateViewNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlDateRange = TKwPanel::NewPaneSection(this, QStringLiteral("pnlDateRange"), false);
    tvDateRange = new TkwTreeView(pnlDateRange);
    tvDateRange->setObjectName(QStringLiteral("tvDateRange"));
    tvDateRange->setFrameShape(QFrame::NoFrame);
    tvDateRange->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDateRange->setSelectionMode(QAbstractItemView::SingleSelection);
    tvDateRange->setIndentation(19);
    tvDateRange->setMouseTracking(true);  // hot tracking
    tvDateRange->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pnlDateRange->layout()->addWidget(tvDateRange);

    pnlLinksSepBar = TKwPanel::NewPaneSection(this, QStringLiteral("pnlLinksSepBar"), true);
    pnlLinks = TKwPanel::NewPaneSection(this, QStringLiteral("pnlLinks"), false);
    lblCustomizeCurrView = NewCustomizeCurrViewLink(pnlLinks);
    // The link opens the current diary page's view customisation, if there is such a page.
    connect(lblCustomizeCurrView, &QPushButton::clicked, this, [this] { LinkActivated(); });

    layout->addWidget(pnlDateRange);
    layout->addWidget(pnlLinksSepBar);
    layout->addWidget(pnlLinks);
    layout->addStretch(1);

    // Every current-item change reaches DateRangeChanged, including those caused by clearing or by
    // code, and it drops them while FDisableEvents is positive.
    connect(tvDateRange, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *ACurrent, QTreeWidgetItem *) { DateRangeChanged(ACurrent); });
    // Expanding or collapsing changes the shown height, so the panels are laid out again.
    connect(tvDateRange, &QTreeWidget::itemExpanded, this, [this] { ArrangePanels(); });
    connect(tvDateRange, &QTreeWidget::itemCollapsed, this, [this] { ArrangePanels(); });
}

void TDiaryDateViewNavigatorFrame::AfterConstruction()
{
    TkwBaseFrame::AfterConstruction();
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    // Passing true subscribes to diary inserts and updates; the destructor undoes this.
    notifications.InsertNotification(this, TDiary::ClassType(), true);
    notifications.UpdateNotification(this, TDiary::ClassType(), true);
    TVxTimer::RegisterListener(this);
    lblCustomizeCurrView->setFont(font());

    // Without file options the tree opens on the root "All" node.
    TDiaryDateRangeKind kind = ddrkAll;
    int year = 0;
    int month = 0;
    if (const TGeneralFileOptions *options = DiaryDateViewFileOptions()) {
        kind = options->DiaryViewLastSelectedDateRangeKind();
        year = options->DiaryViewLastSelectedYear();
        month = options->DiaryViewLastSelectedMonth();
    }
    BuildTree(kind, year, month);
}

// --- the tree ----------------------------------------------------------------

void TDiaryDateViewNavigatorFrame::BuildTree(TDiaryDateRangeKind AKind, int AYear, int AMonth)
{
    TDateRangeTreeNode *selected = nullptr;
    TDateRangeTreeNode *root = nullptr;
    {
        // Events and repaints stay off for the rebuild, and the scope guard turns both back on
        // even if the gateway query throws.
        ++FDisableEvents;
        tvDateRange->setUpdatesEnabled(false);
        const auto done = qScopeGuard([this] {
            tvDateRange->setUpdatesEnabled(true);
            --FDisableEvents;
        });
        // Cleared before clear() deletes the items, so it never points to a freed node.
        FLastSelectedNode = nullptr;
        tvDateRange->clear();

        const auto newNode = [](QTreeWidgetItem *AParent, TDiaryDateRangeKind AKindOfNode, int AYearOfNode,
                                int AMonthOfNode) {
            auto *node =
                new TDateRangeTreeNode(TDateRangeTreeNode::MakeDateRangeInfo(AKindOfNode, AYearOfNode, AMonthOfNode));
            // The text is set after construction, so it matches the packed value.
            node->setText(0, node->DisplayText());
            if (AParent)
                AParent->addChild(node);
            return node;
        };
        root = newNode(nullptr, ddrkAll, 0, 0);
        tvDateRange->addTopLevelItem(root);
        if (AKind == ddrkAll)
            selected = root;
        // The predefined ranges always appear under the root in this fixed order.
        for (TDiaryDateRangeKind kind : {ddrkToday, ddrkCurrentMonth, ddrkCurrentYear, ddrkLast7Days, ddrkLast30Days}) {
            TDateRangeTreeNode *node = newNode(root, kind, 0, 0);
            if (kind == AKind)
                selected = node;
        }

        TDateRangeTreeNode *yearNode = nullptr;
        // Without an open file, only the root and the predefined nodes are built.
        if (DiaryDateViewFileOpen()) {
            // A new year node starts whenever a pair's year differs from the last one, so the
            // pairs of one year must come together or that year gets a second node.
            for (const TYearMonthPair &pair : TDiaryGateway::GetDiaryYearMonthList()) {
                if (!yearNode || yearNode->Year() != pair.Year) {
                    yearNode = newNode(root, ddrkNone, pair.Year, 0);
                    if (AKind == ddrkNone && AYear == pair.Year && AMonth == 0)
                        selected = yearNode;
                }
                TDateRangeTreeNode *monthNode = newNode(yearNode, ddrkNone, pair.Year, pair.Month);
                if (AKind == ddrkNone && AYear == pair.Year && AMonth == pair.Month)
                    selected = monthNode;
            }
        }
        // A stored selection whose node is gone, such as a month with no entries left, falls back
        // to the root.
        if (!selected)
            selected = root;
        SelectWithoutEvents(selected);
        FLastSelectedNode = selected;
    }
    // Runs after the guard has turned events back on; expanding the root then fires itemExpanded,
    // which lays out the panels again.
    ArrangePanels();
    root->setExpanded(true);
    tvDateRange->scrollToItem(selected);
}

TDateRangeTreeNode *TDiaryDateViewNavigatorFrame::SelectedNode() const
{
    QTreeWidgetItem *node = tvDateRange->currentItem();
    // A current item that is not selected counts as no selection.
    return node && node->isSelected() ? TDateRangeTreeNode::Of(node) : nullptr;
}

TDateRangeTreeNode *TDiaryDateViewNavigatorFrame::FindNode(TDiaryDateRangeKind AKind, int AYear, int AMonth) const
{
    // Compares the packed value exactly: a predefined node is found by its kind, and a year or
    // month node by its year and month.
    const quint32 info = TDateRangeTreeNode::MakeDateRangeInfo(AKind, AYear, AMonth);
    for (QTreeWidgetItemIterator it(tvDateRange); *it; ++it) {
        TDateRangeTreeNode *node = TDateRangeTreeNode::Of(*it);
        if (node && node->DateRangeInfo() == info)
            return node;
    }
    return nullptr;
}

void TDiaryDateViewNavigatorFrame::SelectWithoutEvents(QTreeWidgetItem *ANode)
{
    // Because this is a counter, a call nested inside BuildTree stays silent until the outer guard
    // releases.
    ++FDisableEvents;
    const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
    tvDateRange->setCurrentItem(ANode);
    if (ANode)
        ANode->setSelected(true);
}

void TDiaryDateViewNavigatorFrame::AddYearMonthNode(int AYear, int AMonth)
{
    // Invalid years or months from an entry are ignored.
    if (AYear <= 0 || AMonth < 1 || AMonth > 12)
        return;
    QTreeWidgetItem *root = tvDateRange->topLevelItem(0);
    if (!root)
        return;
    // The walk in display order looks at year and month nodes only; a year
    // node counts as month 0.
    TDateRangeTreeNode *later = nullptr;
    TDateRangeTreeNode *previous = nullptr;  // the year or month node shown before `later`
    // The walk runs in display order, so a year node comes before its months. It stops at the
    // first node that sorts after the new month. For example, with year 5 holding months 1 and 4
    // and then year 7, adding month 2 of year 5 gives previous = 5/1 and later = 5/4.
    for (QTreeWidgetItemIterator it(tvDateRange); *it; ++it) {
        TDateRangeTreeNode *node = TDateRangeTreeNode::Of(*it);
        if (!node || node->IsPreDefinedDateRange())
            continue;
        // The month is already in the tree.
        if (node->Year() == AYear && node->Month() == AMonth)
            return;
        if (node->Year() > AYear || (node->Year() == AYear && node->Month() > AMonth)) {
            later = node;
            break;
        }
        previous = node;
    }
    const auto newNode = [](int AYearOfNode, int AMonthOfNode) {
        auto *node = new TDateRangeTreeNode(TDateRangeTreeNode::MakeDateRangeInfo(ddrkNone, AYearOfNode, AMonthOfNode));
        node->setText(0, node->DisplayText());
        return node;
    };
    // Nothing sorts later, so the month goes last, under its year node or under a new year node at
    // the end of the root.
    if (!later) {
        TDateRangeTreeNode *yearNode = FindNode(ddrkNone, AYear, 0);
        if (!yearNode) {
            yearNode = newNode(AYear, 0);
            root->addChild(yearNode);
        }
        yearNode->addChild(newNode(AYear, AMonth));
    } else if (later->Year() == AYear) {
        QTreeWidgetItem *parent = later->parent();
        parent->insertChild(parent->indexOfChild(later), newNode(AYear, AMonth));
    } else if (previous && previous->Year() == AYear) {
        QTreeWidgetItem *yearNode = previous->IsYearNode() ? previous : previous->parent();
        yearNode->addChild(newNode(AYear, AMonth));
    } else {
        QTreeWidgetItem *parent = later->parent();
        TDateRangeTreeNode *yearNode = newNode(AYear, 0);
        parent->insertChild(parent->indexOfChild(later), yearNode);
        yearNode->addChild(newNode(AYear, AMonth));
    }
    ArrangePanels();
}

void TDiaryDateViewNavigatorFrame::StoreLastSelectedNode()
{
    TGeneralFileOptions *options = DiaryDateViewFileOptions();
    const TDateRangeTreeNode *node = SelectedNode();
    if (!options || !node)
        return;
    // For a predefined node, Year is 0 and Month reads the kind; BuildTree ignores both when the
    // kind is not ddrkNone.
    options->SetDiaryViewLastSelectedDateRangeKind(node->DiaryDateRangeKind());
    options->SetDiaryViewLastSelectedYear(node->Year());
    options->SetDiaryViewLastSelectedMonth(node->Month());
}

void TDiaryDateViewNavigatorFrame::RefreshNavigator()
{
    const TDateRangeTreeNode *node = SelectedNode();
    // No selection is treated as the root.
    const quint32 before = node ? node->DateRangeInfo() : TDateRangeTreeNode::MakeDateRangeInfo(ddrkAll, 0, 0);
    const TDiaryDateRangeKind kind = TDateRangeTreeNode::KindOf(before);
    const int year = static_cast<qint16>(before >> 16);
    const int month = static_cast<qint16>(before & 0xFFFF);
    BuildTree(kind, year, month);
    const TDateRangeTreeNode *after = SelectedNode();
    // The same packed value is selected after the rebuild, so the page's filter still fits.
    if (after && after->DateRangeInfo() == before)
        return;
    // The node went with its entries: the list shows the root's range.
    if (TInfoViewBaseForm *page = CurrDiaryPage(); page && InDateView())
        page->SetInfoViewBaseFilter(GetDateRangeFilter(after));
}

// --- layout ------------------------------------------------------------------

void TDiaryDateViewNavigatorFrame::ArrangePanels()
{
    // The links panel is fixed to the link's height plus its margins. The date panel gets its best
    // height, but never more than the room left and never below 0; for example, best 300 with room
    // 200 gives 200.
    pnlLinks->setFixedHeight(lblCustomizeCurrView->sizeHint().height() + DiaryPanelVerticalMargins(pnlLinks));
    const int best = DateTreeShownHeight(tvDateRange) + DiaryPanelVerticalMargins(pnlDateRange);
    const int room = height() - pnlLinksSepBar->height() - pnlLinks->height();
    pnlDateRange->setFixedHeight(std::max(0, std::min(best, room)));
}

void TDiaryDateViewNavigatorFrame::resizeEvent(QResizeEvent *AEvent)
{
    TkwBaseFrame::resizeEvent(AEvent);
    ArrangePanels();
}

void TDiaryDateViewNavigatorFrame::AppLanguageChanged()
{
    lblCustomizeCurrView->setFont(font());
    // DisplayText reads the current language, so every node's text is redone.
    UpdateTextAccordingAppLanguage();
    ArrangePanels();
}

void TDiaryDateViewNavigatorFrame::UpdateTextAccordingAppLanguage()
{
    for (QTreeWidgetItemIterator it(tvDateRange); *it; ++it)
        if (TDateRangeTreeNode *node = TDateRangeTreeNode::Of(*it))
            node->setText(0, node->DisplayText());
}

// --- the range ---------------------------------------------------------------

QString TDiaryDateViewNavigatorFrame::GetDateRangeFilter(const TDateRangeTreeNode *ANode)
{
    // An empty filter means no restriction, which is what the root's null start gives.
    if (!ANode)
        return QString();
    const TDateTime from = ANode->FromDate();
    if (from == NullDateTime)
        return QString();
    // The SQL date literals need the open file's connection.
    if (!DiaryDateViewFileOpen())
        return QString();
    const TkwConnectionBase *connection = GetCurrConnection();
    // Half-open range: the upper bound is the day after ToDate, so the whole last day is included;
    // for "Today" it runs from today to before tomorrow.
    return Format(QStringLiteral("C_Date >= %s AND C_Date < %s"),
                  {connection->DateTimeToSQL(from), connection->DateTimeToSQL(TDateUtils::DayAfter(ANode->ToDate()))});
}

void TDiaryDateViewNavigatorFrame::GetFilterAsSQL(QString &AFilterSQL)
{
    AFilterSQL = GetDateRangeFilter(SelectedNode());
}

bool TDiaryDateViewNavigatorFrame::InDateView()
{
    const TGeneralFileOptions *options = DiaryDateViewFileOptions();
    // Without file options, the frame acts as if the date view is showing.
    return !options || options->DiaryViewKind() == dvkDateView;
}

TInfoViewBaseForm *TDiaryDateViewNavigatorFrame::CurrDiaryPage() const
{
    if (!FListener)
        return nullptr;
    auto *page = qobject_cast<TInfoViewBaseForm *>(FListener->GetCurrWorkPage());
    // Only a page showing diary info counts.
    return page && page->IsInfoWorkPage(InfoClassOf<TDiary>()) ? page : nullptr;
}

bool TDiaryDateViewNavigatorFrame::CanChangeWorkPage()
{
    if (!FListener)
        return true;
    // Holds the check's message for RestoreLastSelection to show.
    FErrMsg.clear();
    // The page's data must pass its check before it is saved and the range is allowed to change.
    if (FListener->CheckCurrWorkPageData(FErrMsg)) {
        FListener->SaveCurrWorkPageData();
        return true;
    }
    // The selection goes back once the tree has finished this change.
    QMetaObject::invokeMethod(this, [this] { RestoreLastSelection(); }, Qt::QueuedConnection);
    return false;
}

void TDiaryDateViewNavigatorFrame::RestoreLastSelection()
{
    // The reselection is silent, so it does not start a second change attempt.
    SelectWithoutEvents(FLastSelectedNode);
    tvDateRange->setFocus();
    if (!FErrMsg.isEmpty())
        TMsgBoxUtils::ShowInfo(FErrMsg, this);
}

void TDiaryDateViewNavigatorFrame::DateRangeChanged(QTreeWidgetItem *ANode)
{
    // Silenced changes, null items and the non-date view are ignored.
    if (FDisableEvents > 0 || !ANode || !InDateView())
        return;
    // The page refused the change, and RestoreLastSelection is already queued.
    if (!CanChangeWorkPage())
        return;
    TInfoViewBaseForm *page = CurrDiaryPage();
    if (!page)
        return;
    TDateRangeTreeNode *node = TDateRangeTreeNode::Of(ANode);
    const QString filter = GetDateRangeFilter(node);
    TUIUtils::DoBusy([page, filter] { page->SetInfoViewBaseFilter(filter); });
    // Recorded only after the filter is applied, so a refused or page-less change leaves the
    // previous node to return to.
    FLastSelectedNode = node;
}

void TDiaryDateViewNavigatorFrame::LinkActivated()
{
    if (TInfoViewBaseForm *page = CurrDiaryPage())
        page->CustomizeCurrView();
}

// --- pages -------------------------------------------------------------------

void TDiaryDateViewNavigatorFrame::ShowWorkPage()
{
    if (!FListener)
        return;
    const TInfoObjectClass *diaryClass = InfoClassOf<TDiary>();
    // GetInfoViewForm may return null; the caption and activation below still run.
    if (const TWorkPageClass *pageClass = TInfoViewBaseForm::GetInfoViewForm(*diaryClass)) {
        if (auto *page = qobject_cast<TInfoViewBaseForm *>(FListener->PrepareWorkPage(*pageClass))) {
            page->SetInfoClass(diaryClass);
            TDateRangeTreeNode *node = SelectedNode();
            const QString filter = GetDateRangeFilter(node);
            TUIUtils::DoBusy([page, filter] {
                // Shows all infos before applying the range as the base filter.
                page->ShowAllInfos();
                page->SetInfoViewBaseFilter(filter);
            });
            FLastSelectedNode = node;
        }
    }
    FListener->SetWorkPageCaption(TVxRSStore::Sole()->DiaryModuleName());
    FListener->ActivateWorkPage();
}

void TDiaryDateViewNavigatorFrame::ShowWorkPage(TWorkPageKind /*AWorkPageKind*/, int /*AInfoTypeID*/)
{
    // The page kind and info type are ignored; the diary page is always shown.
    ShowWorkPage();
}

void TDiaryDateViewNavigatorFrame::GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    AWorkPageKind = wpkInfo;
    // The navigator always reports the diary info page.
    AInfoTypeID = InfoClassOf<TDiary>()->InfoTypeID();
}

// --- notices -----------------------------------------------------------------

void TDiaryDateViewNavigatorFrame::DateChanged()
{
    const TDateRangeTreeNode *node = SelectedNode();
    // Year and month nodes have fixed dates, so only predefined ranges need a refresh when the day
    // changes.
    if (!InDateView() || !node || !node->IsPreDefinedDateRange())
        return;
    if (TInfoViewBaseForm *page = CurrDiaryPage())
        page->RefreshView();
}

bool TDiaryDateViewNavigatorFrame::CanProcessDateChangedEventNow()
{
    const TInfoViewBaseForm *page = CurrDiaryPage();
    // With no diary page there is nothing to hold the notice back.
    return !page || page->CanProcessDateChangedEventNow();
}

void TDiaryDateViewNavigatorFrame::DomainInserted(TDomainObject *AObject)
{
    // A new entry may open a year or month that has no node yet.
    if (const auto *diary = dynamic_cast<const TDiary *>(AObject))
        AddYearMonthNode(diary->Year(), diary->Month());
}

void TDiaryDateViewNavigatorFrame::DomainUpdated(TDomainObject *AObject)
{
    const auto *diary = dynamic_cast<const TDiary *>(AObject);
    // Updates to deleted entries are ignored; a changed date may need a new node.
    if (diary && !diary->DeletedFlag())
        AddYearMonthNode(diary->Year(), diary->Month());
}

// Deletions leave the nodes in place; only a rebuild re-reads the gateway's year-month list.
void TDiaryDateViewNavigatorFrame::DomainDeleted(TDomainObject * /*AObject*/) {}
