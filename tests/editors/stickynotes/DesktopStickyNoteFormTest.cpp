/*
 * Exercises the desktop note window through the shared note fixture. Each test saves a note with
 * SaveNewNote, fetches its window with Window, drives it directly or through sent events, and
 * compares what it shows with what Stored and StoredBounds read back. TDesktopWindowSystem::Inject
 * switches the windowing-system answers before a note is saved, so one window type is checked as
 * X11 with and without compositing and as Wayland. Snapshot and SendMouse are local helpers, and
 * Settle runs before checks that follow a menu closing.
 */
#include "tests/editors/stickynotes/DesktopStickyNotesFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QtEvents>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "platform/graphics/Font.h"
#include "ui/colorpicker/KwColorPicker.h"

#include <gtest/gtest.h>

namespace DesktopStickyNoteFormTests
{

// Saves a PNG of the widget only when QAB_SNAPSHOT_DIR is set, creating the folder first, so
// ordinary runs write no files.
void Snapshot(QWidget *AWidget, const QString &AName)
{
    const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    AWidget->grab().save(folder + QLatin1Char('/') + AName + QStringLiteral(".png"));
}

// A mouse event as the window system delivers it.
void SendMouse(QWidget *AWidget, QEvent::Type AType, const QPoint &ALocal, Qt::MouseButton AButton,
               Qt::MouseButtons AButtons)
{
    // The global position is mapped from where the widget is now, so after the window has moved
    // the same local point gives a new screen point.
    QMouseEvent event(AType, QPointF(ALocal), QPointF(AWidget->mapToGlobal(ALocal)), AButton, AButtons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(AWidget, &event);
}

class DesktopStickyNoteFormTest : public DesktopStickyNotesTest
{
};

TEST_F(DesktopStickyNoteFormTest, WhatEachWindowingSystemOffers)
{
    // Each row pairs windowing-system answers with what the window must offer under them: the
    // transparency sub-menu, the always-on-top item and its effect, the applied opacity and a
    // translucent background.
    const struct
    {
        const char *Name;
        TDesktopWindowAnswers Answers;
        bool TransparencyRow;
        bool OnTopRow;
        double Opacity;
        bool Translucent;
    } cases[] = {
        {"X11 with a compositing manager", X11(true), true, true, 128 / 255.0, false},
        {"X11 without one", X11(false), false, true, 1.0, false},
        {"Wayland", Wayland(), true, false, 1.0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Injected before the note is saved, so the window made for that note reads these answers.
        TDesktopWindowSystem::Inject(c.Answers);
        const int key = SaveNewNote(QString::fromLatin1(c.Name), true, [](TStickyNote *ANote) {
            ANote->SettingsObj()->SetFormTransparency(50);
            ANote->SettingsObj()->SetAlwaysOnTop(true);
        });
        TDesktopStickyNoteForm *window = Window(key);
        ASSERT_NE(window, nullptr);
        window->UpdateMenuChecks();
        EXPECT_EQ(window->TransparencyMenu()->menuAction()->isVisible(), c.TransparencyRow);
        EXPECT_EQ(window->actAlwaysOnTop->isVisible(), c.OnTopRow);
        EXPECT_EQ(window->StaysOnTop(), c.OnTopRow);
        // Transparency 50 gives alpha 128, so the opacity is 128/255 with a compositing manager
        // and 1.0 otherwise; on Wayland the alpha shows in the translucent background instead.
        EXPECT_NEAR(window->windowOpacity(), c.Opacity, 0.01);
        EXPECT_EQ(window->testAttribute(Qt::WA_TranslucentBackground), c.Translucent);
        // What is not offered keeps its stored value.
        EXPECT_EQ(Stored(key)->SettingsObj()->FormTransparency(), 50);
        EXPECT_TRUE(Stored(key)->SettingsObj()->AlwaysOnTop());
        EXPECT_EQ(window->AlphaValue(), 128);
    }
}

TEST_F(DesktopStickyNoteFormTest, ADamagedSizeIsKeptWithinTheDesktop)
{
    const int key = SaveNewNote(QStringLiteral("Huge"));
    TDesktopStickyNoteForm *window = Window(key);
    ASSERT_NE(window, nullptr);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // One size far larger than any desktop and one that is negative and zero; both must end up
    // between 10 by 10 and the desktop's size.
    for (const QSize &size : {QSize(1000000, 1000000), QSize(-5, 0)}) {
        TStickyNoteFormBounds *bounds = window->StickyNote()->FormBoundsObj();
        bounds->SetLeft(10);
        bounds->SetTop(10);
        bounds->SetWidth(size.width());
        bounds->SetHeight(size.height());
        window->SetFormPosition();
        EXPECT_LE(window->width(), desktop.width());
        EXPECT_LE(window->height(), desktop.height());
        EXPECT_GE(window->width(), 10);
        EXPECT_GE(window->height(), 10);
    }
}

TEST_F(DesktopStickyNoteFormTest, OnWaylandNoPositionIsStoredThatTheCompositorDidNotReport)
{
    TDesktopWindowSystem::Inject(Wayland());
    // A note placed earlier (on X11) and a new one.
    const int placed = SaveNewNote(QStringLiteral("Placed"), false, [](TStickyNote *ANote) {
        TStickyNoteFormBounds *bounds = ANote->FormBoundsObj();
        bounds->SetLeft(100);
        bounds->SetTop(110);
        bounds->SetWidth(90);
        bounds->SetHeight(40);
    });
    EditNote(placed, [](TStickyNote *ANote) { ANote->SetShowOnDesktop(true); });
    const int fresh = SaveNewNote(QStringLiteral("New"));
    ASSERT_NE(Window(placed), nullptr);
    ASSERT_NE(Window(fresh), nullptr);

    // The new one is not placed: it keeps no position.
    EXPECT_TRUE(Stored(fresh)->NeedSetPosition());
    // Sized by the user: the size is stored, the position stays.
    TDesktopStickyNoteForm *window = Window(placed);
    // The compositor has reported no position, so this move must not reach the stored bounds; only
    // the resize does, keeping 100, 110 with 150 by 70.
    window->move(5, 5);
    window->resize(150, 70);
    window->SaveStickyNoteFormSettings();
    EXPECT_EQ(StoredBounds(placed), QRect(100, 110, 150, 70));
    // Ensure It Is Visible moves nothing there.
    window->EnsureItVisible();
    EXPECT_EQ(StoredBounds(placed), QRect(100, 110, 150, 70));
    // A menu command keeps the stored position too.
    window->ToggleGradientBackground();
    EXPECT_EQ(StoredBounds(placed), QRect(100, 110, 150, 70));
}

TEST_F(DesktopStickyNoteFormTest, TheMouseMovesSizesAndOpensTheMenu)
{
    const int key = SaveNewNote(QStringLiteral("Drag me"));
    TDesktopStickyNoteForm *window = Window(key);
    ASSERT_NE(window, nullptr);
    window->setGeometry(200, 150, 160, 100);
    window->SaveStickyNoteFormSettings();

    // Resize cursors on the edges, the arrow on the body.
    const struct
    {
        QPoint Pos;
        Qt::CursorShape Shape;
    } cursors[] = {{{1, 1}, Qt::SizeFDiagCursor},  {{158, 98}, Qt::SizeFDiagCursor}, {{158, 1}, Qt::SizeBDiagCursor},
                   {{80, 1}, Qt::SizeVerCursor},   {{1, 50}, Qt::SizeHorCursor},     {{80, 50}, Qt::ArrowCursor}};
    // In the 160 by 100 window, (1,1) and (158,98) are the top-left and bottom-right corners,
    // (158,1) is the top-right corner, (80,1) the top edge, (1,50) the left edge and (80,50) the
    // body.
    for (const auto &c : cursors) {
        SendMouse(window, QEvent::MouseMove, c.Pos, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(window->cursor().shape(), c.Shape) << c.Pos.x() << "," << c.Pos.y();
    }

    // A click on the body stays a click.
    SendMouse(window, QEvent::MouseButtonPress, {80, 50}, Qt::LeftButton, Qt::LeftButton);
    // A one-pixel move with the button held must not start a drag, so the geometry stays as set.
    SendMouse(window, QEvent::MouseMove, {81, 50}, Qt::NoButton, Qt::LeftButton);
    SendMouse(window, QEvent::MouseButtonRelease, {81, 50}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->geometry(), QRect(200, 150, 160, 100));

    // Dragged by the body (the offscreen system declines, so the window
    // moves itself) and stored when released.
    SendMouse(window, QEvent::MouseButtonPress, {80, 50}, Qt::LeftButton, Qt::LeftButton);
    // The press at (80,50) and the move to (110,70) shift the window by (30,20): 200 + 30 = 230
    // and 150 + 20 = 170.
    SendMouse(window, QEvent::MouseMove, {110, 70}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->pos(), QPoint(230, 170));
    SendMouse(window, QEvent::MouseButtonRelease, {80, 50}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(StoredBounds(key), QRect(230, 170, 160, 100));

    // Sized by its bottom-right corner.
    SendMouse(window, QEvent::MouseButtonPress, {158, 98}, Qt::LeftButton, Qt::LeftButton);
    // Dragging the corner by (20,10) grows 160 by 100 to 180 by 110 with the top-left fixed, and
    // the release stores that.
    SendMouse(window, QEvent::MouseMove, {178, 108}, Qt::NoButton, Qt::LeftButton);
    SendMouse(window, QEvent::MouseButtonRelease, {178, 108}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->geometry(), QRect(230, 170, 180, 110));
    EXPECT_EQ(StoredBounds(key), QRect(230, 170, 180, 110));
    // Never below 10 by 10 from the left edge either.
    SendMouse(window, QEvent::MouseButtonPress, {1, 50}, Qt::LeftButton, Qt::LeftButton);
    // Moving the left edge 399 pixels right would make the 180-wide window negative; its width is
    // held at 10 and the right edge stays at 409.
    SendMouse(window, QEvent::MouseMove, {400, 50}, Qt::NoButton, Qt::LeftButton);
    SendMouse(window, QEvent::MouseButtonRelease, {400, 50}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->width(), 10);
    EXPECT_EQ(window->geometry().right(), 230 + 180 - 1);

    // The right button on the body opens the menu with its checks.
    window->setGeometry(230, 170, 180, 110);
    SendMouse(window, QEvent::MouseButtonPress, {90, 50}, Qt::RightButton, Qt::RightButton);
    SendMouse(window, QEvent::MouseButtonRelease, {90, 50}, Qt::RightButton, Qt::NoButton);
    // After the press and release, the menu is visible and actShowOnDesktop is checked, because
    // the note was saved as shown on the desktop.
    EXPECT_TRUE(window->PopupMenu()->isVisible());
    EXPECT_TRUE(window->actShowOnDesktop->isChecked());
    window->PopupMenu()->close();

    // Escape leaves the note on the desktop.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(DesktopStickyNoteFormTest, TheBackgroundColourPickerLivesInTheMenu)
{
    const int key = SaveNewNote(QStringLiteral("Picker"), true,
                                [](TStickyNote *ANote) { ANote->SettingsObj()->SetBackColor(0x80FFFF); });
    TDesktopStickyNoteForm *window = Window(key);
    ASSERT_NE(window, nullptr);
    // The picker sits in the background colour sub-menu as its first action, a QWidgetAction whose
    // widget is the form's own picker.
    auto *action = qobject_cast<QWidgetAction *>(window->BackColorMenu()->actions().value(0));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->defaultWidget(), window->ColorPicker());
    EXPECT_EQ(window->ColorPicker()->SelectedColor(), 0x80FFFF);
    // A click on a cell stores its colour once the menu has closed.
    const QList<TColor> colors = window->ColorPicker()->Colors();
    // Any cell index would do; its colour is read from Colors beforehand so the stored value can
    // be compared with it.
    const int cell = 3;
    window->BackColorMenu()->popup(QPoint(10, 10));
    window->ColorPicker()->show();
    const QPoint at = window->ColorPicker()->CellRect(cell).center();
    // The menu is popped up and the picker shown before only a release is sent, so the test can
    // see the release close the menu.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(window->ColorPicker()->mapToGlobal(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->ColorPicker(), &release);
    EXPECT_FALSE(window->BackColorMenu()->isVisible());
    // Settle lets the store that follows the menu closing run before the note is read back.
    Settle();
    EXPECT_EQ(Stored(key)->SettingsObj()->BackColor(), colors.at(cell));
}

// The look: a gradient note from its colour down to white, opaque and
// translucent (Wayland's way).
TEST_F(DesktopStickyNoteFormTest, AGradientNoteOpaqueAndTranslucent)
{
    // Saves a shown note with an orange gradient, transparency 50 and black 12-point text, and
    // returns its key; it is used once for each windowing system.
    const auto make = [this](const QString &AText) {
        return SaveNewNote(AText, true, [](TStickyNote *ANote) {
            TStickyNoteSettings *settings = ANote->SettingsObj();
            // 0x40C0FF read as BGR is red FF, green C0 and blue 40, the channels checked in the
            // top row below.
            settings->SetBackColor(0x40C0FF);  // orange (BGR)
            settings->SetFormUseGradientBackground(true);
            settings->SetFormTransparency(50);
            TFont font;
            ANote->FontAssignTo(font);
            font.SetSize(12);
            font.SetColor(0x000000);
            ANote->SetFont(font);
        });
    };
    const QString text = QStringLiteral("Buy bread, eggs and coffee on the way home");
    TDesktopWindowSystem::Inject(X11(true));
    TDesktopStickyNoteForm *opaque = Window(make(text));
    ASSERT_NE(opaque, nullptr);
    opaque->resize(200, 120);
    Snapshot(opaque, QStringLiteral("DesktopNoteGradient"));
    const QImage image = opaque->grab().toImage();
    // Rows 1 and 118 of the 120-pixel height sample the gradient near its start and its end, in
    // the middle column.
    const QColor top = image.pixelColor(100, 1);
    const QColor bottom = image.pixelColor(100, 118);
    EXPECT_NEAR(top.red(), 0xFF, 8);
    EXPECT_NEAR(top.green(), 0xC0, 8);
    EXPECT_NEAR(top.blue(), 0x40, 8);
    EXPECT_GT(bottom.blue(), 0xF0);
    EXPECT_EQ(top.alpha(), 255);
    // Some text is drawn in the first lines.
    bool dark = false;
    // Looks in the top-left block for a pixel with lightness under 100, far darker than the orange
    // and white of the background.
    for (int x = 2; x < 120 && !dark; ++x)
        for (int y = 2; y < 22 && !dark; ++y)
            dark = image.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(dark);

    TDesktopWindowSystem::Inject(Wayland());
    TDesktopStickyNoteForm *translucent = Window(make(text));
    ASSERT_NE(translucent, nullptr);
    translucent->resize(200, 120);
    Snapshot(translucent, QStringLiteral("DesktopNoteGradientTranslucent"));
    const QImage seeThrough = translucent->grab().toImage();
    // Under Wayland the 50 per cent transparency is in the pixels themselves: alpha near 128 in
    // the middle of the window.
    EXPECT_NEAR(seeThrough.pixelColor(100, 60).alpha(), 128, 4);
}

TEST_F(DesktopStickyNoteFormTest, TheMenuFollowsALanguageSwitch)
{
    // The exe path points at a temporary folder, so the German language file is written under that
    // folder.
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    TAppInfo::OverrideExePath(program.path() + u'/');
    // The guard also runs when an ASSERT returns early, switching back to English and clearing the
    // overridden exe path for later tests.
    auto restore = qScopeGuard([] {
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        TAppInfo::OverrideExePath(QString());
    });
    QDir().mkpath(TAppInfo::LanguagePath());
    QFile file(TAppInfo::LanguagePath() + QStringLiteral("German.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with a UTF-8 byte order mark and uses CRLF lines; it translates two shared
    // strings and two items in the form's own section.
    file.write("\xEF\xBB\xBF[General]\r\nLanguageName=Deutsch\r\nLangID=07\r\n[Strings]\r\n"
               "FormNotTransparent=Undurchsichtig\r\nFormTransparencyFmt=%d%% durchsichtig\r\n"
               "[TDesktopStickyNoteForm]\r\nactProperties=&Bearbeiten\r\nsiTransparency=&Transparenz\r\n");
    file.close();

    const int key = SaveNewNote(QStringLiteral("Sprache"), true,
                                [](TStickyNote *ANote) { ANote->SettingsObj()->SetFormTransparency(30); });
    TDesktopStickyNoteForm *window = Window(key);
    ASSERT_NE(window, nullptr);
    const auto texts = [window] {
        QStringList result;
        for (QAction *action : window->TransparencyMenu()->actions())
            result << action->text();
        return result;
    };
    EXPECT_EQ(texts().value(0), QStringLiteral("Opaque"));
    TkwMultiLang::Sole()->Localize(QStringLiteral("German.lng"));
    // After the switch the sub-menu holds ten items in steps of ten, so item 3 is the 30 per cent
    // entry with the format filled in.
    EXPECT_EQ(texts().size(), 10);
    EXPECT_EQ(texts().value(0), QStringLiteral("Undurchsichtig"));
    EXPECT_EQ(texts().value(3), QStringLiteral("30% durchsichtig"));
    EXPECT_EQ(window->actProperties->text(), QStringLiteral("&Bearbeiten"));
    EXPECT_EQ(window->TransparencyMenu()->title(), QStringLiteral("&Transparenz"));
    // The rebuilt items still store their choice and mark the stored one.
    window->UpdateMenuChecks();
    EXPECT_TRUE(window->TransparencyMenu()->actions().value(3)->isChecked());
    // Triggering item 7 must store 70, the percentage that item carries.
    window->TransparencyMenu()->actions().value(7)->trigger();
    EXPECT_EQ(Stored(key)->SettingsObj()->FormTransparency(), 70);
}

} // namespace DesktopStickyNoteFormTests
