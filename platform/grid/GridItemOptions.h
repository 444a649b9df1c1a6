#pragma once

#include <QtCore/QObject>

// What the user may do with one grid item: sort by it (header click), edit
// its cells in place, focus its cells, change its width and move it. Each
// option is published under the name that stored layouts and the layers
// above read by name.
class TcxGridItemOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Sorting READ Sorting WRITE SetSorting)
    Q_PROPERTY(bool Editing READ Editing WRITE SetEditing)
    Q_PROPERTY(bool Focusing READ Focusing WRITE SetFocusing)
    Q_PROPERTY(bool HorzSizing READ HorzSizing WRITE SetHorzSizing)
    Q_PROPERTY(bool Moving READ Moving WRITE SetMoving)

public:
    explicit TcxGridItemOptions(QObject *AOwner = nullptr) : QObject(AOwner) {}

    bool Sorting() const { return FSorting; }
    void SetSorting(bool AValue) { FSorting = AValue; }
    bool Editing() const { return FEditing; }
    void SetEditing(bool AValue) { FEditing = AValue; }
    bool Focusing() const { return FFocusing; }
    void SetFocusing(bool AValue) { FFocusing = AValue; }
    bool HorzSizing() const { return FHorzSizing; }
    void SetHorzSizing(bool AValue) { FHorzSizing = AValue; }
    bool Moving() const { return FMoving; }
    void SetMoving(bool AValue) { FMoving = AValue; }

    void Assign(const TcxGridItemOptions &ASource);

private:
    bool FSorting = true;
    bool FEditing = true;
    bool FFocusing = true;
    bool FHorzSizing = true;
    bool FMoving = true;
};
