/*
 * Runs the modal options dialog: a tree of page titles on the left and, on the right, a stack with
 * one page for each kind from ostGeneral to ostNetworkEdition. AfterConstruction makes and
 * initializes all the pages before it builds the tree, and the tree lists only the kinds that
 * IsListed allows. Moving to another node first runs the showing page's CheckData, and the move is
 * undone if the check throws. OK and Apply both go through SaveOptions, which checks every page,
 * then saves every page, joins the kinds they report, flushes the options store and announces the
 * kinds; only OK closes the dialog.
 */
#include "tools/options/OptionsForm.h"

#include "datafile/services/MainWindowServices.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Exception.h"
#include "platform/graphics/ImageList.h"
#include "records/contacts/Contact.h"
#include "records/notes/StickyNote.h"
#include "shell/app/KwApplication.h"
#include "tools/options/OptionsBaseFrame.h"
#include "tools/options/OptionsFrameFactory.h"
#include "ui/theme/ImagesForm.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

#include <exception>

namespace {

// The page kind a tree node stands for.
constexpr int COptionsSubTypeRole = Qt::UserRole;

// The size the pages are designed for.
constexpr int COptionsPageWidth = 381;
constexpr int COptionsPageHeight = 388;

// The node a page hangs under: "Portable Edition" under "General", "Custom
// Fields" and "Address Layout" under the contact page; the others are top
// level (their own kind).
TOptionsSubType ParentSubTypeOf(TOptionsSubType ASubType)
{
    switch (ASubType) {
    case ostPortable:
        return ostGeneral;
    case ostContactCustomFields:
    case ostContactAddressOrder:
        return ostContact;
    default:
        return ASubType;
    }
}

// Copies each kind from okGeneral through okTasksInCalendarView that AOther holds into AKinds; a
// kind outside that range is not carried over.
void JoinOptionsKinds(TOptionsKinds &AKinds, TOptionsKinds AOther)
{
    for (int kind = okGeneral; kind <= okTasksInCalendarView; ++kind) {
        if (AOther.Contains(TOptionsKind(kind)))
            AKinds.Include(TOptionsKind(kind));
    }
}

} // namespace

TOptionsForm::TOptionsForm(QWidget *AOwner, TOptionsSubType ADefaultSubType)
    : TkwBaseForm(AOwner)
    , FDefaultSubType(ADefaultSubType)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Options"));

    // The nodes take the pages' titles, which come translated from the
    // string catalogue; the tree has no name, so that the translation of
    // the form leaves its nodes alone (which nodes it lists depends on the
    // mode).
    tvOptionsSubType = new QTreeWidget(this);
    tvOptionsSubType->setHeaderHidden(true);
    tvOptionsSubType->setColumnCount(1);
    tvOptionsSubType->setRootIsDecorated(false);
    tvOptionsSubType->setIndentation(19);
    tvOptionsSubType->setItemsExpandable(false);
    tvOptionsSubType->setExpandsOnDoubleClick(false);
    tvOptionsSubType->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvOptionsSubType->setSelectionMode(QAbstractItemView::SingleSelection);
    tvOptionsSubType->setAttribute(Qt::WA_Hover);
    tvOptionsSubType->setMouseTracking(true);
    tvOptionsSubType->setIconSize(QSize(16, 16));
    tvOptionsSubType->setFixedWidth(170);

    pnlOptionsSubTypeTitle = new TKwPanel(this);
    pnlOptionsSubTypeTitle->setObjectName(QStringLiteral("pnlOptionsSubTypeTitle"));
    pnlOptionsSubTypeTitle->setFixedHeight(24);
    pnlOptionsSubTypeTitle->SetCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnlOptionsSubTypeTitle->SetGradientFill(true);
    pnlOptionsSubTypeTitle->SetOffice2003CaptionStyle(true);

    pnlOptionsSubType = new QWidget(this);
    pnlOptionsSubType->setObjectName(QStringLiteral("pnlOptionsSubType"));
    pnlOptionsSubType->setMinimumSize(COptionsPageWidth, COptionsPageHeight);
    FPageStack = new QStackedLayout(pnlOptionsSubType);
    FPageStack->setContentsMargins(0, 0, 0, 0);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnApply = new QPushButton(QStringLiteral("&Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnApply->setAutoDefault(false);

    auto *pageSide = new QVBoxLayout;
    pageSide->setSpacing(4);
    pageSide->addWidget(pnlOptionsSubTypeTitle);
    pageSide->addWidget(pnlOptionsSubType, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(tvOptionsSubType);
    body->addLayout(pageSide, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnApply);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // A fixed dialog border: the dialog takes the size its pages ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(tvOptionsSubType, &QTreeWidget::currentItemChanged, this, &TOptionsForm::tvOptionsSubTypeChange);
    connect(tvOptionsSubType, &QTreeWidget::itemCollapsed, this, &TOptionsForm::tvOptionsSubTypeCollapsing);
    connect(btnOK, &QPushButton::clicked, this, &TOptionsForm::btnOKClick);
    // Cancel closes without saving, but anything an earlier Apply stored stays stored.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, &TOptionsForm::btnApplyClick);
}

TOptionsForm::~TOptionsForm() = default;

bool TOptionsForm::Execute(TOptionsSubType ADefaultSubType, QWidget *AOwner)
{
    // The unique_ptr deletes the dialog when Execute returns; the result is true only when OK
    // closed it.
    std::unique_ptr<TOptionsForm> form(
        CreateForm<TOptionsForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), ADefaultSubType));
    return form->ShowModal() == QDialog::Accepted;
}

bool TOptionsForm::Execute(TWorkPageKind AWorkPageKind, int AInfoTypeID, QWidget *AOwner)
{
    return Execute(SubTypeOfWorkPage(AWorkPageKind, AInfoTypeID), AOwner);
}

// Record-type pages map by InfoTypeID: contacts and sticky notes have their own pages and every
// other type falls back to General. For example, wpkRecycleBin with the contact type ID opens the
// contact page.
TOptionsSubType TOptionsForm::SubTypeOfWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID)
{
    switch (AWorkPageKind) {
    case wpkToday:
        return ostToday;
    case wpkCalendar:
        return ostCalendar;
    case wpkInfo:
    case wpkAdvancedFind:
    case wpkRecycleBin:
        if (AInfoTypeID == static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeID())
            return ostContact;
        if (AInfoTypeID == static_cast<const TInfoObjectClass &>(TStickyNote::ClassType()).InfoTypeID())
            return ostStickyNote;
        return ostGeneral;
    }
    return ostGeneral;
}

void TOptionsForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    // The title bar: the dialog's font (as the translation set it), bold.
    QFont titleFont = font();
    titleFont.setBold(true);
    pnlOptionsSubTypeTitle->setFont(titleFont);
    // CreateOptionsFrames must run before BuildTree, which reads each page's title and image.
    CreateOptionsFrames();
    BuildTree();
}

TOptionsBaseFrame *TOptionsForm::CreateOptionsFrame(TOptionsSubType ASubType)
{
    // Each page is created as a child of the panel that holds the page stack.
    return ::CreateOptionsFrame(ASubType, pnlOptionsSubType);
}

void TOptionsForm::FlushOptions()
{
    TOptions::Sole()->Save();
}

void TOptionsForm::CreateOptionsFrames()
{
    // A page is made for every kind in the range, listed or not, so the loops over FOptionsFrame
    // also initialize, check and save pages that have no node; no Initialize runs until every page
    // exists.
    for (int subType = ostGeneral; subType <= ostNetworkEdition; ++subType) {
        TOptionsBaseFrame *frame = CreateOptionsFrame(TOptionsSubType(subType));
        FOptionsFrame[subType] = frame;
        FPageStack->addWidget(frame);
    }
    for (TOptionsBaseFrame *frame : FOptionsFrame)
        frame->Initialize();
}

bool TOptionsForm::IsListed(TOptionsSubType ASubType)
{
    if (!TAppSplitUtils::SupportsOptionsSubType(ASubType))
        return false;
    if (ASubType == ostPortable)
        return TOptions::Sole()->GetPortableVersion();
    if (ASubType == ostNetworkEdition) {
        const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
        return file && file->NetworkMode();
    }
    return true;
}

void TOptionsForm::BuildTree()
{
    // Signals are blocked so that filling the tree and setting the current node do not run
    // tvOptionsSubTypeChange and its CheckData; the page is shown directly at the end instead.
    const QSignalBlocker blocker(tvOptionsSubType);
    tvOptionsSubType->clear();
    TImageList *images = TImagesForm::Current() ? TImagesForm::Current()->ilSmallMain : nullptr;
    QTreeWidgetItem *selected = nullptr;
    for (int subType = ostGeneral; subType <= ostNetworkEdition; ++subType) {
        const auto kind = TOptionsSubType(subType);
        if (!IsListed(kind))
            continue;
        TOptionsBaseFrame *frame = FOptionsFrame[subType];
        // A child goes under its parent's node only if that node already exists, that is, if the
        // parent is listed and comes earlier in the loop; otherwise the child becomes a top-level
        // node.
        QTreeWidgetItem *parent = ParentSubTypeOf(kind) != kind ? NodeOf(ParentSubTypeOf(kind)) : nullptr;
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvOptionsSubType);
        node->setText(0, frame->GetTitle());
        node->setData(0, COptionsSubTypeRole, subType);
        // The icon is set only when the image list exists and holds the page's image.
        if (images && images->HasImage(frame->GetImageIndex()))
            node->setIcon(0, images->Icon(frame->GetImageIndex()));
        if (kind == FDefaultSubType)
            selected = node;
    }
    // When the default kind is not listed, the first top-level node is shown; with an empty tree
    // no page is shown.
    if (!selected)
        selected = tvOptionsSubType->topLevelItem(0);
    tvOptionsSubType->expandAll();
    if (selected) {
        tvOptionsSubType->setCurrentItem(selected);
        ShowOptionsFrame(FOptionsFrame[SubTypeOfNode(selected)]);
    }
}

QTreeWidgetItem *TOptionsForm::NodeOf(TOptionsSubType ASubType) const
{
    // Walks every node, children included, and returns the first one whose stored kind matches.
    for (QTreeWidgetItemIterator it(tvOptionsSubType); *it; ++it) {
        if (SubTypeOfNode(*it) == ASubType)
            return *it;
    }
    return nullptr;
}

TOptionsSubType TOptionsForm::SubTypeOfNode(const QTreeWidgetItem *ANode)
{
    return TOptionsSubType(ANode->data(0, COptionsSubTypeRole).toInt());
}

void TOptionsForm::ShowOptionsFrame(TOptionsBaseFrame *AFrame)
{
    FShowingFrame = AFrame;
    FPageStack->setCurrentWidget(AFrame);
    QTreeWidgetItem *node = nullptr;
    for (int subType = ostGeneral; subType <= ostNetworkEdition; ++subType) {
        if (FOptionsFrame[subType] == AFrame)
            node = NodeOf(TOptionsSubType(subType));
    }
    // The title uses the node's text, or the page's own title for a page that has no node; a space
    // comes before it.
    pnlOptionsSubTypeTitle->SetCaption(QLatin1Char(' ') + (node ? node->text(0) : AFrame->GetTitle()));
    // A page that a check brought to the front is the one the tree marks.
    if (node && (tvOptionsSubType->currentItem() != node || tvOptionsSubType->selectedItems() != QList{node})) {
        // The flag makes tvOptionsSubTypeChange ignore this change of node, so CheckData does not
        // run again.
        FMovingSelection = true;
        tvOptionsSubType->setCurrentItem(node);
        FMovingSelection = false;
    }
}

void TOptionsForm::tvOptionsSubTypeChange(QTreeWidgetItem *ANode, QTreeWidgetItem *APrevious)
{
    Q_UNUSED(APrevious);
    // A null node, for example while the tree is cleared, or a move made by ShowOptionsFrame
    // itself is ignored.
    if (!ANode || FMovingSelection)
        return;
    if (FShowingFrame) {
        try {
            // The check gets a callback that can bring another page to the front, the one holding
            // the bad value.
            FShowingFrame->CheckData([this](TOptionsBaseFrame *AFrame) { ShowOptionsFrame(AFrame); });
        } catch (...) {
            // The change is refused: once the tree has finished with the
            // click or key, its selection goes back to the page that shows
            // and the control the page selected gets the focus again.
            const std::exception_ptr error = std::current_exception();
            // The focus is captured now, before the queued call runs; the QPointer becomes null if
            // that widget is deleted in the meantime.
            const QPointer<QWidget> focused = QApplication::focusWidget();
            QMetaObject::invokeMethod(
                this,
                [this, focused] {
                    if (FShowingFrame)
                        ShowOptionsFrame(FShowingFrame);
                    if (focused)
                        focused->setFocus();
                },
                Qt::QueuedConnection);
            TkwApplication::HandleException(error);  // silent for a page's own check
            return;
        }
    }
    // Reached when the check passes or no page was showing yet.
    ShowOptionsFrame(FOptionsFrame[SubTypeOfNode(ANode)]);
}

void TOptionsForm::tvOptionsSubTypeCollapsing(QTreeWidgetItem *ANode)
{
    // A top-level node is expanded again as soon as it collapses, so its children stay in view.
    if (ANode && !ANode->parent())
        tvOptionsSubType->expandItem(ANode);
}

void TOptionsForm::SaveOptions()
{
    const TShowOptionsFrameProc show = [this](TOptionsBaseFrame *AFrame) { ShowOptionsFrame(AFrame); };
    // Every page is checked before any is saved; the first check that throws ends SaveOptions with
    // nothing saved.
    for (TOptionsBaseFrame *frame : FOptionsFrame)
        frame->CheckData(show);
    TOptionsKinds kinds;
    try {
        for (TOptionsBaseFrame *frame : FOptionsFrame)
            JoinOptionsKinds(kinds, frame->SaveData());
    } catch (...) {
        // The pages saved before it keep their values: the file and the
        // program follow them before the error is shown.
        const std::exception_ptr error = std::current_exception();
        try {
            FlushAndAnnounce(kinds);
        } catch (...) {
            // A failure of the flush is reported here, so the save error rethrown below is the one
            // the caller handles.
            TkwApplication::HandleException(std::current_exception());
        }
        std::rethrow_exception(error);
    }
    FlushAndAnnounce(kinds);
}

void TOptionsForm::FlushAndAnnounce(TOptionsKinds AKinds)
{
    // With no changed kind nothing is flushed or announced; the Network Edition page, for example,
    // saves its own settings but reports no kind.
    if (AKinds.IsEmpty())
        return;
    std::exception_ptr flushError;
    try {
        FlushOptions();
    } catch (...) {
        flushError = std::current_exception();
    }
    // The new values are in the store's memory whether or not the file took
    // them: the program follows them.
    TOptionsNotificationMgr::Sole()->OptionsModified(AKinds);
    // The flush error is rethrown only after the notification has gone out.
    if (flushError)
        std::rethrow_exception(flushError);
}

void TOptionsForm::btnOKClick()
{
    try {
        SaveOptions();
    } catch (...) {
        // A failed save shows its error and keeps the dialog open; pages saved before the failure
        // keep their values.
        TkwApplication::HandleException(std::current_exception());
        return;
    }
    accept();
}

void TOptionsForm::btnApplyClick()
{
    try {
        SaveOptions();
    } catch (...) {
        // Apply shows any error and leaves the dialog open either way.
        TkwApplication::HandleException(std::current_exception());
    }
}
