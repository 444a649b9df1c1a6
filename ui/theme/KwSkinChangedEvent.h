#pragma once

#include <QtCore/QEvent>

class QWidget;

// The notice that the skin changed: sent, synchronously, to every window of
// the program and to every control on it, each one directly. Controls and
// forms that paint in theme colours take them anew when they receive it.
class TkwSkinChangedEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(QEvent::User + 2997);

    TkwSkinChangedEvent()
        : QEvent(EventType)
    {
    }

    // Sends the notice to every top-level window and, at every depth, to
    // its controls.
    static void SendToAllWindows();
    // The same for one window (or control) and its controls.
    static void SendTo(QWidget *AWidget);
};
