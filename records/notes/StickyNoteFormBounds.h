#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

class TStickyNote;

// Where a desktop note's window stands, in screen pixels, kept in the note's
// row as the XML text of the published Left, Top, Width and Height. Left is
// the null ID while the window has never been placed.
class TStickyNoteFormBounds : public QObject, public TObject
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)

public:
    // The smallest measured side.
    static constexpr int MinMeasuredSize = 20;

    // Bounds of the note (not owned; may be nullptr), read from the XML text
    // (nothing read when it is empty).
    explicit TStickyNoteFormBounds(TStickyNote *AStickyNote = nullptr, const QString &AText = QString());

    int Left() const { return FLeft; }
    void SetLeft(int AValue) { FLeft = AValue; }
    int Top() const { return FTop; }
    void SetTop(int AValue) { FTop = AValue; }
    int Width() const { return FWidth; }
    void SetWidth(int AValue) { FWidth = AValue; }
    int Height() const { return FHeight; }
    void SetHeight(int AValue) { FHeight = AValue; }

    // The window fits its text: width and height are the measured size.
    // Setting it true sizes the window so; false changes nothing.
    bool AutoSize() const;
    void SetAutoSize(bool AValue);
    // The size that fits the note's text in its font, 8 pixels around, at
    // least 20 by 20; 20 by 20 without a note, with empty content or where
    // no text can be measured (no window system).
    QSize MeasuredSize() const;

    // Left, Top, Left + Width, Top + Height.
    QRect GetRect() const { return QRect(QPoint(FLeft, FTop), QSize(FWidth, FHeight)); }

    QString AsString();
    void SetAsString(const QString &AValue);

    // The XML text of a never placed, self-sizing window.
    static QString GetDefaultStickyNoteFormBounds();

private:
    TStickyNote *FStickyNote;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
};
