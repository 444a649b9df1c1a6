#include "platform/navbar/NavBar.h"

#include "platform/graphics/ImageList.h"
#include "platform/navbar/NavBarGrip.h"
#include "platform/navbar/NavBarGroup.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int LargeButtonHeight = 32;
constexpr int SmallButtonSize = 26;

QString WithoutMnemonics(QString AText)
{
    AText.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    AText.remove(QLatin1Char('&'));
    AText.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return AText;
}
} // namespace

TNavBar::TNavBar(QWidget *AParent)
    : QWidget(AParent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FHeader = new QLabel(this);
    FHeader->setObjectName(QStringLiteral("navBarHeader"));
    FHeader->setTextFormat(Qt::PlainText);
    FHeader->setAutoFillBackground(true);
    FHeader->setContentsMargins(6, 4, 6, 4);
    QFont headerFont = FHeader->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() + 2);
    FHeader->setFont(headerFont);
    FHeader->setBackgroundRole(QPalette::Mid);
    layout->addWidget(FHeader);

    FStack = new QStackedWidget(this);
    FStack->setObjectName(QStringLiteral("navBarClient"));
    FEmptyPage = new QWidget(FStack);
    FStack->addWidget(FEmptyPage);
    layout->addWidget(FStack, 1);

    FGrip = new TNavBarGrip(this);
    FGrip->SetStep(LargeButtonHeight);
    FGrip->OnStep = [this](int ADirection) {
        if (ADirection > 0)
            ShowMoreButtons();
        else
            ShowFewerButtons();
    };
    layout->addWidget(FGrip);

    FLargeArea = new QWidget(this);
    FLargeArea->setObjectName(QStringLiteral("navBarButtons"));
    FLargeLayout = new QVBoxLayout(FLargeArea);
    FLargeLayout->setContentsMargins(0, 0, 0, 0);
    FLargeLayout->setSpacing(1);
    layout->addWidget(FLargeArea);

    FOverflowRow = new QWidget(this);
    FOverflowRow->setObjectName(QStringLiteral("navBarOverflow"));
    FOverflowLayout = new QHBoxLayout(FOverflowRow);
    FOverflowLayout->setContentsMargins(2, 1, 2, 1);
    FOverflowLayout->setSpacing(1);
    FOverflowLayout->addStretch(1);
    FMenuButton = new QToolButton(FOverflowRow);
    FMenuButton->setObjectName(QStringLiteral("navBarMenuButton"));
    FMenuButton->setArrowType(Qt::DownArrow);
    FMenuButton->setAutoRaise(true);
    FMenuButton->setFixedSize(SmallButtonSize / 2 + 4, SmallButtonSize);
    connect(FMenuButton, &QToolButton::clicked, this, [this] {
        emit CustomizationMenuRequested(FMenuButton->mapToGlobal(QPoint(FMenuButton->width(), 0)));
    });
    FOverflowLayout->addWidget(FMenuButton);
    layout->addWidget(FOverflowRow);

    RebuildButtons();
    UpdateHeader();
}

TNavBar::~TNavBar()
{
    FChanging = true;  // no change notices while the groups go
}

TNavBarGroup *TNavBar::AddGroup(const QString &AName, const QString &ACaption)
{
    auto *group = new TNavBarGroup(this, AName);
    group->FCaption = ACaption;
    FGroups.append(group);
    if (!FActiveGroup) {
        // The first group of an empty pane is active from the start.
        FActiveGroup = group;
        ShowActiveControl();
        UpdateHeader();
    }
    RebuildButtons();
    emit LayoutChanged();
    return group;
}

void TNavBar::DeleteGroup(TNavBarGroup *AGroup)
{
    if (!FGroups.contains(AGroup))
        return;
    FGroups.removeAll(AGroup);
    const bool wasActive = FActiveGroup == AGroup;
    delete AGroup->FControl.data();
    delete AGroup;
    RebuildButtons();
    if (wasActive) {
        FActiveGroup = nullptr;
        ActivateFirstVisible();
        if (!FActiveGroup) {
            ShowActiveControl();
            UpdateHeader();
        }
    }
    emit LayoutChanged();
}

TNavBarGroup *TNavBar::Group(int AIndex) const
{
    return AIndex >= 0 && AIndex < GroupCount() ? FGroups.at(AIndex) : nullptr;
}

int TNavBar::IndexOfGroup(TNavBarGroup *AGroup) const
{
    return static_cast<int>(FGroups.indexOf(AGroup));
}

TNavBarGroup *TNavBar::GroupByName(const QString &AName) const
{
    for (TNavBarGroup *group : FGroups)
        if (group->objectName() == AName)
            return group;
    return nullptr;
}

void TNavBar::MoveGroup(TNavBarGroup *AGroup, int AIndex)
{
    const int from = IndexOfGroup(AGroup);
    if (from < 0)
        return;
    const int to = qBound(0, AIndex, GroupCount() - 1);
    if (from == to)
        return;
    FGroups.move(from, to);
    RebuildButtons();
    emit LayoutChanged();
}

QList<TNavBarGroup *> TNavBar::VisibleGroups() const
{
    QList<TNavBarGroup *> result;
    for (TNavBarGroup *group : FGroups)
        if (group->Visible())
            result.append(group);
    return result;
}

bool TNavBar::SetActiveGroup(TNavBarGroup *AGroup)
{
    if (!AGroup || !FGroups.contains(AGroup) || !AGroup->Visible())
        return false;
    if (AGroup == FActiveGroup)
        return true;
    if (FChanging)
        return false;
    FChanging = true;
    const bool allowed = !OnActiveGroupChanging || OnActiveGroupChanging(AGroup);
    FChanging = false;
    if (!allowed) {
        RebuildButtons();  // the clicked button shows unchecked again
        return false;
    }
    FActiveGroup = AGroup;
    ShowActiveControl();
    UpdateHeader();
    RebuildButtons();
    emit ActiveGroupChanged(AGroup);
    return FActiveGroup == AGroup;
}

void TNavBar::SetMaxVisibleGroups(int AValue)
{
    const int value = AValue < -1 ? -1 : AValue;
    if (value == FMaxVisibleGroups)
        return;
    FMaxVisibleGroups = value;
    RebuildButtons();
    emit LayoutChanged();
}

int TNavBar::LargeButtonCount() const
{
    const int visible = static_cast<int>(VisibleGroups().size());
    return FMaxVisibleGroups < 0 ? visible : qMin(FMaxVisibleGroups, visible);
}

void TNavBar::ShowMoreButtons()
{
    const int visible = static_cast<int>(VisibleGroups().size());
    const int count = LargeButtonCount();
    if (count < visible)
        SetMaxVisibleGroups(count + 1 >= visible ? -1 : count + 1);
}

void TNavBar::ShowFewerButtons()
{
    const int count = LargeButtonCount();
    if (count > 0)
        SetMaxVisibleGroups(count - 1);
}

void TNavBar::SetLargeImages(TImageList *AImages)
{
    FLargeImages = AImages;
    RebuildButtons();
}

void TNavBar::SetSmallImages(TImageList *AImages)
{
    FSmallImages = AImages;
    RebuildButtons();
}

QToolButton *TNavBar::ButtonOf(TNavBarGroup *AGroup) const
{
    for (const auto &pair : FButtons)
        if (pair.first == AGroup)
            return pair.second;
    return nullptr;
}

void TNavBar::GroupChanged(TNavBarGroup *AGroup)
{
    RebuildButtons();
    if (AGroup == FActiveGroup)
        UpdateHeader();
}

void TNavBar::GroupVisibilityChanged(TNavBarGroup *AGroup)
{
    RebuildButtons();
    if (!AGroup->Visible() && AGroup == FActiveGroup) {
        // A hidden group cannot stay active: the first visible one takes
        // over when the change is allowed, else the pane shows no group.
        ActivateFirstVisible();
        if (FActiveGroup == AGroup) {
            FActiveGroup = nullptr;
            ShowActiveControl();
            UpdateHeader();
        }
    } else if (AGroup->Visible() && !FActiveGroup) {
        ActivateFirstVisible();
    }
    emit LayoutChanged();
}

void TNavBar::SetGroupControl(TNavBarGroup *AGroup, QWidget *AControl)
{
    if (AGroup->FControl == AControl)
        return;
    if (AGroup->FControl)
        FStack->removeWidget(AGroup->FControl);
    AGroup->FControl = AControl;
    if (AControl)
        FStack->addWidget(AControl);  // reparents it
    if (AGroup == FActiveGroup)
        ShowActiveControl();
}

void TNavBar::contextMenuEvent(QContextMenuEvent *AEvent)
{
    const QPoint local = AEvent->pos();
    const bool overButtons = FLargeArea->geometry().contains(local) || FOverflowRow->geometry().contains(local);
    if (!overButtons)
        return QWidget::contextMenuEvent(AEvent);
    emit CustomizationMenuRequested(AEvent->globalPos());
    AEvent->accept();
}

void TNavBar::RebuildButtons()
{
    // A button may be the one whose click is being handled: it goes once
    // the click is over.
    for (const auto &pair : std::as_const(FButtons)) {
        pair.second->hide();
        pair.second->setParent(nullptr);
        pair.second->deleteLater();
    }
    FButtons.clear();

    const QList<TNavBarGroup *> visible = VisibleGroups();
    const int large = LargeButtonCount();
    for (int i = 0; i < visible.size(); ++i) {
        TNavBarGroup *group = visible.at(i);
        const bool isLarge = i < large;
        auto *button = new QToolButton(isLarge ? FLargeArea : FOverflowRow);
        button->setObjectName(group->objectName() + QStringLiteral("Button"));
        button->setCheckable(true);
        button->setChecked(group == FActiveGroup);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        const TImageList *images = isLarge ? FLargeImages.data() : FSmallImages.data();
        const int imageIndex = isLarge ? group->LargeImageIndex() : group->SmallImageIndex();
        if (images) {
            button->setIcon(images->Icon(imageIndex));
            button->setIconSize(QSize(images->Width(), images->Height()));
        }
        const QString caption = WithoutMnemonics(group->Caption());
        if (isLarge) {
            button->setText(caption);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            button->setMinimumHeight(LargeButtonHeight);
            FLargeLayout->addWidget(button);
        } else {
            button->setToolTip(caption);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            button->setFixedSize(SmallButtonSize, SmallButtonSize);
            FOverflowLayout->insertWidget(FOverflowLayout->count() - 2, button);
        }
        connect(button, &QToolButton::clicked, this, [this, group] {
            if (FGroups.contains(group))
                SetActiveGroup(group);
        });
        FButtons.append({group, button});
    }
    FLargeArea->setVisible(large > 0);
    FGrip->setVisible(!visible.isEmpty());
}

void TNavBar::UpdateHeader()
{
    FHeader->setText(FActiveGroup ? WithoutMnemonics(FActiveGroup->Caption()) : QString());
}

void TNavBar::ShowActiveControl()
{
    QWidget *control = FActiveGroup ? FActiveGroup->Control() : nullptr;
    FStack->setCurrentWidget(control ? control : FEmptyPage);
}

void TNavBar::ActivateFirstVisible()
{
    const QList<TNavBarGroup *> visible = VisibleGroups();
    if (!visible.isEmpty())
        SetActiveGroup(visible.first());
}
