/*
 * Tests TDesktopWindowSystem in two ways. First, injected answers override what it detects until
 * Inject(std::nullopt) takes them back. Second, under a real Xvfb display, a separate helper
 * process shows a frameless window and prints the window's _NET_WM_STATE atoms and the compositor
 * and transparency answers before and after it claims the compositor selection. The test compares
 * that output line by line with the expected result.
 */
#include "editors/stickynotes/DesktopWindowSystem.h"
#include "tests/support/XvfbServer.h"

#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace DesktopWindowSystemTests
{

TEST(DesktopWindowSystemTest, InjectedAnswersWinUntilTakenBack)
{
    TDesktopWindowSystem::Inject(TDesktopWindowAnswers{false, false, TDesktopWindowTransparency::None, false});
    EXPECT_FALSE(TDesktopWindowSystem::PlacesWindows());
    EXPECT_FALSE(TDesktopWindowSystem::OffersStayOnTop());
    EXPECT_FALSE(TDesktopWindowSystem::OffersTransparency());
    TDesktopWindowSystem::Inject(std::nullopt);
    // The tests run offscreen: it places windows and has window opacity.
    EXPECT_TRUE(TDesktopWindowSystem::PlacesWindows());
    EXPECT_TRUE(TDesktopWindowSystem::OffersStayOnTop());
    EXPECT_EQ(TDesktopWindowSystem::Answers().Transparency, TDesktopWindowTransparency::WindowOpacity);
    EXPECT_FALSE(TDesktopWindowSystem::Answers().X11Hints);
}

// Against a real X server: the window is kept off taskbar and pager, and
// transparency is offered only while a compositing manager holds its
// selection.
TEST(DesktopWindowSystemTest, X11HintsAndTheCompositorSelection)
{
    if (!TXvfbServer::Available())
        GTEST_SKIP() << "Xvfb is not installed";
    TXvfbServer display;
    ASSERT_TRUE(display.Start());
    // The helper runs as its own process with QT_QPA_PLATFORM=xcb and DISPLAY pointing at the Xvfb
    // server, because this process is offscreen.
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display.Display());
    helper.setProcessEnvironment(environment);
    helper.start(QStringLiteral(QAB_DESKTOP_WINDOW_X11_HELPER), {});
    // The helper gets up to 120000 ms. On a nonzero exit, both its output streams are printed.
    ASSERT_TRUE(helper.waitForFinished(120000));
    const QString output = QString::fromUtf8(helper.readAllStandardOutput());
    ASSERT_EQ(helper.exitCode(), 0) << output.toStdString() << helper.readAllStandardError().toStdString();
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The states arrive sorted. Compositor and transparency read 0 before the helper owns
    // _NET_WM_CM_S0 and 1 after.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("platform=xcb"), QStringLiteral("compositor=0"),
                                  QStringLiteral("transparency=0"),
                                  QStringLiteral("state=_NET_WM_STATE_SKIP_PAGER,_NET_WM_STATE_SKIP_TASKBAR"),
                                  QStringLiteral("compositor-after=1"), QStringLiteral("transparency-after=1")}));
}

} // namespace DesktopWindowSystemTests
