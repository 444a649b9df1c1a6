#pragma once

#include <QtWidgets/QHeaderView>

class TcxGridTableView;

// The column headers of a table view: each sorted column shows its own sort
// arrow (several columns may be sorted at once); a click sorts by the column
// (with Shift: adds it to the sort; with Ctrl: takes it out). In a banded
// view the headers are twice as high and the upper half shows the bands'
// captions across their columns.
class TcxGridHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit TcxGridHeaderView(TcxGridTableView *AView);

    QSize sizeHint() const override;
    // The keys held at the last click on a header.
    Qt::KeyboardModifiers LastClickModifiers() const { return FLastClickModifiers; }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *AOption, int ALogicalIndex) const override;
    void paintSection(QPainter *APainter, const QRect &ARect, int ALogicalIndex) const override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    TcxGridTableView *FView;
    Qt::KeyboardModifiers FLastClickModifiers;
};
