#include "tests/ui/UiTestSupport.h"

#include "ui/forms/KwBaseFrame.h"
#include "ui/KwCreateForm.h"
#include "ui/forms/KwScrollingWinControlContainer.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A navigator-like frame: a column of panels in a layout.
class TColumnFrame : public TkwBaseFrame
{
    Q_OBJECT

public:
    explicit TColumnFrame(QWidget *AOwner = nullptr)
        : TkwBaseFrame(AOwner)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        Top = AddPanel(layout, 600);
        Bottom = AddPanel(layout, 400);
        layout->addStretch();
    }
    QWidget *Top;
    QWidget *Bottom;

private:
    QWidget *AddPanel(QVBoxLayout *ALayout, int AHeight)
    {
        auto *panel = new QWidget(this);
        panel->setFixedHeight(AHeight);
        ALayout->addWidget(panel);
        return panel;
    }
};

class ScrollingContainer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Host.resize(300, 400);
        Frame = CreateForm<TColumnFrame>();
        Container = new TkwScrollingWinControlContainer(&Host, Frame);
        Container->setGeometry(0, 0, 300, 400);
        Host.show();
        QCoreApplication::processEvents();
    }

    QWidget Host;
    TColumnFrame *Frame = nullptr;
    TkwScrollingWinControlContainer *Container = nullptr;
};

// Content of 1,000 pixels in a 400-pixel container: the bar shows, pages by
// nine tenths of the height and steps by a tenth of that.
TEST_F(ScrollingContainer, ScrollBarForTallContent)
{
    QScrollBar *bar = Container->ScrollBar();
    EXPECT_EQ(Frame->Container(), Container);
    EXPECT_EQ(Frame->parentWidget(), Container);
    EXPECT_EQ(Container->GetScrollRange(), 1000);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 600); // positions 0..600: a 1,000-pixel range less the 400-pixel page
    EXPECT_EQ(bar->pageStep(), 360);
    EXPECT_EQ(bar->singleStep(), 36);
    EXPECT_EQ(Frame->height(), 1000);
    EXPECT_EQ(Frame->width() + bar->width(), 300);

    bar->setValue(250);
    EXPECT_EQ(Container->GetScrollPosition(), 250);
    EXPECT_EQ(Frame->y(), -250);

    // Tall enough now: no bar, the content back in place.
    Container->resize(300, 1000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(Container->GetScrollPosition(), 0);
    EXPECT_EQ(Frame->y(), 0);
    EXPECT_EQ(Frame->width(), 300);
}

TEST_F(ScrollingContainer, ShrinkingContentKeepsThePositionInRange)
{
    Container->ScrollBar()->setValue(600);
    EXPECT_EQ(Frame->y(), -600);
    Frame->Top->setFixedHeight(100); // content now 500 pixels
    QCoreApplication::processEvents();
    EXPECT_EQ(Container->GetScrollRange(), 500);
    EXPECT_EQ(Container->ScrollBar()->maximum(), 100);
    EXPECT_EQ(Container->GetScrollPosition(), 100);
    EXPECT_EQ(Frame->y(), -100);

    Frame->Bottom->hide(); // content now 100 pixels
    QCoreApplication::processEvents();
    EXPECT_EQ(Container->GetScrollRange(), 100);
    EXPECT_FALSE(Container->ScrollBar()->isVisible());
    EXPECT_EQ(Frame->y(), 0);
    EXPECT_EQ(Frame->height(), 400);
}

// A turn that the content left alone reaches the container, which scrolls.
TEST_F(ScrollingContainer, WheelTurnReachingTheContainerScrolls)
{
    TurnWheelOver(Container, QPoint(10, 10));
    EXPECT_GT(Container->GetScrollPosition(), 0);
    EXPECT_EQ(Frame->y(), -Container->GetScrollPosition());
}

// Either side going away detaches the other; hosting another frame detaches
// the first.
TEST_F(ScrollingContainer, HostingEndsWithEitherSide)
{
    auto *second = CreateForm<TColumnFrame>();
    Container->SetScrollingControl(second);
    EXPECT_EQ(Frame->Container(), nullptr);
    EXPECT_EQ(second->Container(), Container);
    EXPECT_EQ(Container->HostedControl(), second);

    delete second;
    EXPECT_EQ(Container->HostedControl(), nullptr);
    EXPECT_NO_THROW(Container->UpdateScrollRange());
    Container->resize(200, 200); // nothing hosted: nothing to do

    Container->SetScrollingControl(Frame);
    EXPECT_EQ(Frame->Container(), Container);
    QPointer<TColumnFrame> frame(Frame);
    delete Container;
    EXPECT_TRUE(frame.isNull()); // freed with its container, which it no longer names
}

} // namespace

#include "ScrollingContainerTest.moc"
