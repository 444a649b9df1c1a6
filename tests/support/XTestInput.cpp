/*
 * Fakes mouse and keyboard input through the XTest extension of the X server that the running Qt
 * application uses, taking the display from Qt's X11 native interface. Each click and each typed
 * key ends with Flush, which waits for the server and then lets Qt handle the events before the
 * next input.
 */
#include "tests/support/XTestInput.h"

#include <QtCore/QList>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

// After Qt: Xlib defines macros (None, Bool, Status ...) that Qt's headers
// use as names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
Display *DisplayOf(void *AHandle)
{
    return static_cast<Display *>(AHandle);
}
} // namespace

TXTestInput::TXTestInput()
{
    // On a platform other than xcb there is no such interface, FDisplay stays null, and Available
    // is false.
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        FDisplay = x11->display();
}

bool TXTestInput::Available() const
{
    int event = 0, error = 0, major = 0, minor = 0;
    return FDisplay && XTestQueryExtension(DisplayOf(FDisplay), &event, &error, &major, &minor);
}

void TXTestInput::Click(QWidget *AWidget) const
{
    Click(AWidget->mapToGlobal(AWidget->rect().center()));
}

void TXTestInput::Click(const QPoint &AGlobal, Qt::KeyboardModifiers AModifiers) const
{
    Display *display = DisplayOf(FDisplay);
    QList<KeyCode> held;
    // Modifiers go down before the pointer moves and come up only after the button, so the
    // application sees them held on the click.
    if (AModifiers & Qt::ShiftModifier)
        held << XKeysymToKeycode(display, XK_Shift_L);
    if (AModifiers & Qt::ControlModifier)
        held << XKeysymToKeycode(display, XK_Control_L);
    for (const KeyCode key : std::as_const(held))
        XTestFakeKeyEvent(display, key, True, CurrentTime);
    // A screen of -1 means the pointer's current screen.
    XTestFakeMotionEvent(display, -1, AGlobal.x(), AGlobal.y(), CurrentTime);
    Flush();
    // Button 1 is the left button: pressed and released at once.
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    for (const KeyCode key : std::as_const(held))
        XTestFakeKeyEvent(display, key, False, CurrentTime);
    Flush();
}

void TXTestInput::Type(const QString &AText) const
{
    Display *display = DisplayOf(FDisplay);
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    for (const QChar c : AText) {
        // Keysyms are looked up by the small letter and Shift is held for a capital, so "A" types
        // Shift and a; a character with no keycode is skipped.
        const bool upper = c.isUpper();
        const KeyCode code =
            XKeysymToKeycode(display, XStringToKeysym(QString(c.toLower()).toLatin1().constData()));
        if (!code)
            continue;
        if (upper)
            XTestFakeKeyEvent(display, shift, True, CurrentTime);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        if (upper)
            XTestFakeKeyEvent(display, shift, False, CurrentTime);
        Flush();
    }
}

void TXTestInput::Flush() const
{
    // The events come back through the server: they arrive and are handled
    // before the next.
    XSync(DisplayOf(FDisplay), False);
    // The 50 ms wait runs Qt's event loop, so the application takes the events in before the next
    // input.
    QTest::qWait(50);
}
