#pragma once

#include <QtWidgets/QWidget>

class TcxSchedulerControlBox;
class TcxSchedulerDateNavigator;
class TcxSchedulerSplitter;

// The column beside the scheduler's views: the date navigator on top, the
// control box under it, a splitter between them and one on the column's
// left edge. The splitters move in whole months: the one between the two
// parts sets the navigator's rows, the left one its columns. With the
// control box hidden the navigator fills the column with as many rows as
// fit; with the navigator hidden the control box does.
class TcxSchedulerSidePane : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SplitterWidth = 6;

    explicit TcxSchedulerSidePane(QWidget *AParent = nullptr);
    ~TcxSchedulerSidePane() override;

    TcxSchedulerDateNavigator *DateNavigator() const { return FNavigator; }
    TcxSchedulerControlBox *ControlBox() const { return FControlBox; }
    TcxSchedulerSplitter *ColumnSplitter() const { return FColumnSplitter; }
    TcxSchedulerSplitter *RowSplitter() const { return FRowSplitter; }

    bool DateNavigatorVisible() const { return FShowNavigator; }
    void SetDateNavigatorVisible(bool AValue);
    bool ControlBoxVisible() const { return FShowControlBox; }
    void SetControlBoxVisible(bool AValue);
    // Neither part shown: the column takes no room.
    bool HasContent() const { return FShowNavigator || FShowControlBox; }

    // The column's width: the navigator's columns of months and the splitter.
    int PreferredWidth() const;
    QSize sizeHint() const override;

    // Lays the parts out again (after a change of the navigator's font).
    void Relayout();

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    bool event(QEvent *AEvent) override;

private:
    void RowSplitterDragged(const QPoint &APos);
    void ColumnSplitterDragged(const QPoint &APos);
    void ApplyWidth();

    TcxSchedulerDateNavigator *FNavigator;
    TcxSchedulerControlBox *FControlBox;
    TcxSchedulerSplitter *FColumnSplitter;
    TcxSchedulerSplitter *FRowSplitter;
    bool FShowNavigator = true;
    bool FShowControlBox = true;
    bool FInLayout = false;
};
