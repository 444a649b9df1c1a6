#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>

// The top-level windows of another program on an X server, seen and handled
// as a window manager and a person at the keyboard would: which of them show,
// the close button of their frame, and keys typed into one of them. For the
// tests that start the program itself on a private X server; this process
// needs no display of its own.
class TXClientWindows
{
public:
    struct TWindow
    {
        unsigned long Id = 0;
        QString Name;
        // A dialog of another window of the program.
        bool Transient = false;
        QRect Geometry;
    };

    // Connects to the server ADisplay (":<n>").
    explicit TXClientWindows(const QString &ADisplay);
    ~TXClientWindows();
    TXClientWindows(const TXClientWindows &) = delete;
    TXClientWindows &operator=(const TXClientWindows &) = delete;

    // Connected, with the server's keyboard input (its XTest extension).
    bool Connected() const;

    // The windows of the process APid that show, in stacking order.
    QList<TWindow> Shown(qint64 APid) const;
    // What the close button of a window manager's frame sends.
    void AskToClose(unsigned long AWindow) const;
    // The pointer over AWindow, letters and digits typed one key at a time,
    // then Enter when asked.
    void Type(unsigned long AWindow, const QString &AText, bool AEnter) const;

private:
    void *FDisplay = nullptr;
};
