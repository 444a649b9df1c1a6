#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/Qt>

class QWidget;

// Input as a person gives it on a real X server: the events go through the
// server (its XTest extension) to whatever window is under the pointer or
// has the keyboard, as a mouse and keyboard would send them, not straight
// to a widget as QTest's events do. Only for programs on the xcb platform.
class TXTestInput
{
public:
    TXTestInput();

    // Whether the server takes input this way.
    bool Available() const;

    // A left click at the middle of AWidget, or at a point of the screen
    // with Shift or Ctrl held as asked.
    void Click(QWidget *AWidget) const;
    void Click(const QPoint &AGlobal, Qt::KeyboardModifiers AModifiers = {}) const;

    // Letters (capitals with Shift) and digits typed one key at a time, each
    // handled before the next.
    void Type(const QString &AText) const;

private:
    void Flush() const;

    void *FDisplay = nullptr;
};
