#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class TcxCustomGridTableView;
class TcxGrid;

// A level of a grid: names the view the grid shows. A grid made of one level
// shows another view by giving that level the other view.
class TcxGridLevel : public QObject
{
    Q_OBJECT

public:
    TcxGridLevel(TcxGrid *AGrid, const QString &AName);

    TcxGrid *Grid() const { return FGrid; }
    TcxCustomGridTableView *GridView() const { return FGridView; }
    void SetGridView(TcxCustomGridTableView *AValue);

private:
    TcxGrid *FGrid;
    QPointer<TcxCustomGridTableView> FGridView;
};
