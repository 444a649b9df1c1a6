#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// One column of a stored grid layout: its field name, width, whether it
// shows and whether it stays fixed at the left. Every property is published
// and always stored.
class TGridColumnInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ColumnName READ ColumnName WRITE SetColumnName)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Fixed READ Fixed WRITE SetFixed)

public:
    // No name, width 0, hidden, not fixed.
    TGridColumnInfo() = default;
    TGridColumnInfo(const QString &AColumnName, int AWidth, bool AVisible, bool AFixed)
        : FColumnName(AColumnName), FWidth(AWidth), FVisible(AVisible), FFixed(AFixed)
    {
    }

    const QString &ColumnName() const { return FColumnName; }
    void SetColumnName(const QString &AValue) { FColumnName = AValue; }
    int Width() const { return FWidth; }
    void SetWidth(int AValue) { FWidth = AValue; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    bool Fixed() const { return FFixed; }
    void SetFixed(bool AValue) { FFixed = AValue; }

private:
    QString FColumnName;
    int FWidth = 0;
    bool FVisible = false;
    bool FFixed = false;
};
