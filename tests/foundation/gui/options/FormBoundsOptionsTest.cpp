/*
 * Checks TFormBoundsOptions, which stores a window's state and bounds in the FormBounds section of
 * an in-memory ini file, keyed by the window's class name, and restores them. An entry reads
 * state,left,top,width,height, where state 0 is normal and 2 is maximized. The tests cover round
 * trips, maximized and minimized windows, fixed-size dialogs, positions off the desktop and
 * damaged entries. They also cover the defaults chosen by class name for the main window, the
 * windows on its base and the event editor.
 */
#include "foundation/options/FormBoundsOptions.h"

#include "platform/ini/MemIniFile.h"
#include "tests/foundation/gui/options/FormStandIns.h"
#include "tests/support/TestText.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

namespace {

class FormBoundsOptionsTest : public ::testing::Test
{
protected:
    // Desktop is the virtual desktop of all screens and Work is the primary screen's available
    // area; clamping is checked against the first, and the main window's default size is taken
    // from the second.
    QRect Desktop() const { return QGuiApplication::primaryScreen()->virtualGeometry(); }
    QRect Work() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The title bar height as the form's style reports it, which ClampClientRect takes into
    // account.
    int Caption(const QWidget &AForm) const
    {
        return AForm.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &AForm);
    }

    TMemIniFile FIni;
    // FIni is declared first so it is already constructed when FOptions is built from it.
    TFormBoundsOptions FOptions{FIni};
};

} // namespace

TEST_F(FormBoundsOptionsTest, ANormalWindowIsStoredAndRestoredAtItsBounds)
{
    QDialog saved;
    saved.setGeometry(60, 70, 300, 200);
    FOptions.SaveFormBoundsToOptions(&saved);
    // The dialog was never shown, so it is stored with state 0 and the geometry exactly as set.
    EXPECT_EQ(FIni.ReadString(S("FormBounds"), S("QDialog"), QString()), S("0,60,70,300,200"));

    QDialog restored;
    FOptions.LoadFormBoundsByOptions(&restored);
    EXPECT_EQ(restored.geometry(), QRect(60, 70, 300, 200));
    EXPECT_FALSE(restored.windowState() & Qt::WindowMaximized);
}

TEST_F(FormBoundsOptionsTest, AMaximizedWindowReopensMaximizedWithItsRestoreSizeKept)
{
    FIni.WriteString(S("FormBounds"), S("QDialog"), S("2,40,50,320,240"));
    // Three rounds show that loading, showing and saving keeps the stored restore bounds
    // 40,50,320,240 instead of the maximized geometry.
    for (int round = 0; round < 3; ++round) {
        QDialog form;
        FOptions.LoadFormBoundsByOptions(&form);
        form.show();
        EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
        FOptions.SaveFormBoundsToOptions(&form);
        EXPECT_EQ(FIni.ReadString(S("FormBounds"), S("QDialog"), QString()), S("2,40,50,320,240")) << round;
    }
}

TEST_F(FormBoundsOptionsTest, AMinimizedWindowThatWasMaximizedIsStoredMaximized)
{
    QDialog form;
    form.setGeometry(40, 50, 320, 240);
    form.show();
    // Minimized on top of maximized is still stored as state 2 with the normal bounds; once it is
    // only minimized, the state becomes 0.
    form.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    FOptions.SaveFormBoundsToOptions(&form);
    EXPECT_EQ(FIni.ReadString(S("FormBounds"), S("QDialog"), QString()), S("2,40,50,320,240"));
    form.setWindowState(Qt::WindowMinimized);
    FOptions.SaveFormBoundsToOptions(&form);
    EXPECT_TRUE(FIni.ReadString(S("FormBounds"), S("QDialog"), QString()).startsWith(S("0,")));
}

TEST_F(FormBoundsOptionsTest, AFixedDialogGetsItsPositionButKeepsItsSize)
{
    FIni.WriteString(S("FormBounds"), S("QDialog"), S("0,30,40,500,400"));
    QDialog dialog;
    dialog.setFixedSize(200, 100);
    FOptions.LoadFormBoundsByOptions(&dialog);
    // The stored position 30,40 is used, but the stored 500×400 size gives way to the fixed
    // 200×100.
    EXPECT_EQ(dialog.geometry(), QRect(30, 40, 200, 100));
}

TEST_F(FormBoundsOptionsTest, AWindowFromAScreenThatIsGoneStaysReachable)
{
    FIni.WriteString(S("FormBounds"), S("QDialog"), S("0,5000,5000,400,300"));
    QDialog form;
    FOptions.LoadFormBoundsByOptions(&form);
    const QRect desktop = Desktop();
    EXPECT_EQ(form.geometry().size(), QSize(400, 300));
    // At 5000,5000 the window is moved back while keeping its size, so that at least a quarter of
    // its width, and a quarter of its height including the caption, lies on the desktop, with its
    // top at least 2 below the desktop's top.
    EXPECT_LE(form.geometry().left() + 400 / 4, desktop.right() + 1);
    EXPECT_LE(form.geometry().top() - Caption(form) + (300 + Caption(form)) / 4, desktop.bottom() + 1);
    EXPECT_GE(form.geometry().top(), desktop.top() + 2);
}

TEST_F(FormBoundsOptionsTest, TheMainWindowStartsCentredAtFourFifthsOfTheWorkAreaThenMaximized)
{
    TMainForm form;
    FOptions.LoadFormBoundsByOptions(&form);
    const QRect work = Work();
    // For a 1000×800 work area the default is 800×640 at offset 100,80 from the area's corner; it
    // is then clamped and maximized.
    const int width = work.width() * 8 / 10;
    const int height = work.height() * 8 / 10;
    EXPECT_EQ(form.geometry(), TFormBoundsOptions::ClampClientRect(
                                   QRect(work.left() + (work.width() - width) / 2,
                                         work.top() + (work.height() - height) / 2, width, height),
                                   Desktop(), Caption(form)));
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
}

TEST_F(FormBoundsOptionsTest, ADamagedEntryCountsAsNone)
{
    FIni.WriteString(S("FormBounds"), S("QDialog"), S("garbage"));
    QDialog form;
    form.setGeometry(11, 12, 130, 140);
    FOptions.LoadFormBoundsByOptions(&form);
    // An unparsable entry leaves the given geometry; a main window whose entry has only three
    // fields gets the same default as without an entry and ends maximized.
    EXPECT_EQ(form.geometry(), QRect(11, 12, 130, 140));

    FIni.WriteString(S("FormBounds"), S("TMainForm"), S("0,1,2"));
    TMainForm main;
    FOptions.LoadFormBoundsByOptions(&main);
    EXPECT_TRUE(main.windowState() & Qt::WindowMaximized);
}

// A window built on the main window's base (a record editor) is not the main
// window: without an entry it keeps the bounds it was given.
TEST_F(FormBoundsOptionsTest, AnotherWindowOnTheMainWindowsBaseKeepsItsBoundsWithoutAnEntry)
{
    TkwBaseMainForm editor;
    editor.setGeometry(100, 120, 640, 420);
    FOptions.LoadFormBoundsByOptions(&editor);
    EXPECT_EQ(editor.geometry(), QRect(100, 120, 640, 420));
    EXPECT_FALSE(editor.windowState() & Qt::WindowMaximized);

    FIni.WriteString(S("FormBounds"), S("TkwBaseMainForm"), S("2,30,40,500,300"));
    TkwBaseMainForm stored;
    FOptions.LoadFormBoundsByOptions(&stored);
    EXPECT_TRUE(stored.windowState() & Qt::WindowMaximized) << "a stored state still applies";
}

TEST_F(FormBoundsOptionsTest, TheEventEditorWithoutAnEntryIsKeptOnTheDesktop)
{
    TEditEventForm editor;
    editor.setGeometry(-5000, 20, 300, 200);
    FOptions.LoadFormBoundsByOptions(&editor);
    // Without an entry, the event editor's geometry still passes through ClampClientRect, so a
    // position far left of the desktop is pulled back onto it.
    EXPECT_EQ(editor.geometry(),
              TFormBoundsOptions::ClampClientRect(QRect(-5000, 20, 300, 200), Desktop(), Caption(editor)));
    EXPECT_FALSE(editor.windowState() & Qt::WindowMaximized);
}
