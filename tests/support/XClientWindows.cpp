/*
 * Works another program's windows on an X server through Xlib, holding one display connection for
 * the object's whole life. Shown reads the root window's direct children and keeps the viewable
 * ones whose _NET_WM_PID equals the asked process, with their title, transient hint and geometry.
 * AskToClose sends the WM_DELETE_WINDOW client message, and Type moves the pointer and fakes keys
 * through XTest. Call Connected first: the other methods use the connection as they find it.
 */
#include "tests/support/XClientWindows.h"

#include <QtCore/QByteArray>

// After Qt: Xlib defines macros (None, Bool, Status ...) that Qt's headers
// use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

Display *DisplayOf(void *AHandle)
{
    return static_cast<Display *>(AHandle);
}

QByteArray Property(Display *ADisplay, Window AWindow, const char *AName, Atom AType)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QByteArray value;
    // Reads at most 1024 32-bit units of the property, and only when its type is AType; any other
    // type, a missing property or a failed read gives an empty value.
    if (XGetWindowProperty(ADisplay, AWindow, XInternAtom(ADisplay, AName, False), 0, 1024, False, AType, &type,
                           &format, &count, &after, &data)
            == Success
        && type == AType && data) {
        // Xlib hands 32-bit items back as longs, so each takes sizeof(long) bytes in memory; 8-
        // and 16-bit items take format/8. Two format-32 items on a 64-bit system give 16 bytes.
        const int unit = format == 32 ? int(sizeof(long)) : format / 8;
        value = QByteArray(reinterpret_cast<const char *>(data), int(count) * unit);
    }
    if (data)
        XFree(data);
    return value;
}

} // namespace

TXClientWindows::TXClientWindows(const QString &ADisplay)
{
    FDisplay = XOpenDisplay(ADisplay.toLocal8Bit().constData());
}

TXClientWindows::~TXClientWindows()
{
    if (FDisplay)
        XCloseDisplay(DisplayOf(FDisplay));
}

bool TXClientWindows::Connected() const
{
    int event = 0, error = 0, major = 0, minor = 0;
    return FDisplay && XTestQueryExtension(DisplayOf(FDisplay), &event, &error, &major, &minor);
}

QList<TXClientWindows::TWindow> TXClientWindows::Shown(qint64 APid) const
{
    QList<TWindow> shown;
    Display *display = DisplayOf(FDisplay);
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    // Only the root's direct children are looked at; XQueryTree lists them bottom to top, which is
    // the order of the result.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return shown;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes {};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        const QByteArray pid = Property(display, children[i], "_NET_WM_PID", XA_CARDINAL);
        // The PID is one 32-bit item held as a long, so exactly sizeof(long) bytes are expected; a
        // window without _NET_WM_PID gives none and is skipped.
        if (pid.size() != int(sizeof(long)) || qint64(*reinterpret_cast<const long *>(pid.constData())) != APid)
            continue;
        // A window with a WM_TRANSIENT_FOR hint counts as a dialog; the geometry is relative to
        // the window's parent, here the root.
        Window transientFor = 0;
        shown.append({children[i],
                      QString::fromUtf8(Property(display, children[i], "_NET_WM_NAME",
                                                 XInternAtom(display, "UTF8_STRING", False))),
                      XGetTransientForHint(display, children[i], &transientFor) != 0,
                      QRect(attributes.x, attributes.y, attributes.width, attributes.height)});
    }
    if (children)
        XFree(children);
    return shown;
}

void TXClientWindows::AskToClose(unsigned long AWindow) const
{
    Display *display = DisplayOf(FDisplay);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = AWindow;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The same WM_PROTOCOLS message a window manager's close button sends, so the program handles
    // it as a close request of its own.
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, AWindow, False, NoEventMask, &event);
    // XSync makes the event leave this process before the method returns.
    XSync(display, False);
}

void TXClientWindows::Type(unsigned long AWindow, const QString &AText, bool AEnter) const
{
    Display *display = DisplayOf(FDisplay);
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, AWindow, &attributes))
        return;
    // The pointer goes to the window's middle before any key, so keys that follow the pointer
    // reach this window.
    XTestFakeMotionEvent(display, -1, attributes.x + attributes.width / 2, attributes.y + attributes.height / 2,
                         CurrentTime);
    XSync(display, False);
    // Each key goes down and up and is synced, so one press reaches the server before the next.
    const auto press = [display](KeyCode ACode) {
        XTestFakeKeyEvent(display, ACode, True, CurrentTime);
        XTestFakeKeyEvent(display, ACode, False, CurrentTime);
        XSync(display, False);
    };
    for (const QChar c : AText) {
        // Each character is looked up as a keysym by its own Latin-1 name, which fits letters and
        // digits ("a", "7"); one without a keycode is left out, and no Shift is pressed here.
        const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(QString(c).toLatin1().constData()));
        if (code)
            press(code);
    }
    if (AEnter)
        press(XKeysymToKeycode(display, XK_Return));
}
