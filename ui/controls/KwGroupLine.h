#pragma once

#include <QtWidgets/QWidget>

// A caption with an etched line on both sides, heading a group of controls.
// The caption starts at LabelLeft, with AddSpacesBeforeLabelCaption blanks
// before it and AddSpacesAfterLabelCaption blanks after it (an empty caption
// measures as one blank, so the two line parts keep a gap). Its height
// follows its font.
class TkwGroupLine : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Caption WRITE SetCaption)
    Q_PROPERTY(int LabelLeft READ LabelLeft WRITE SetLabelLeft)
    Q_PROPERTY(int AddSpacesBeforeLabelCaption READ AddSpacesBeforeLabelCaption WRITE SetAddSpacesBeforeLabelCaption)
    Q_PROPERTY(int AddSpacesAfterLabelCaption READ AddSpacesAfterLabelCaption WRITE SetAddSpacesAfterLabelCaption)

public:
    explicit TkwGroupLine(QWidget *AParent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    int LabelLeft() const { return FLabelLeft; }
    void SetLabelLeft(int AValue);
    int AddSpacesBeforeLabelCaption() const { return FSpacesBefore; }
    void SetAddSpacesBeforeLabelCaption(int AValue);
    int AddSpacesAfterLabelCaption() const { return FSpacesAfter; }
    void SetAddSpacesAfterLabelCaption(int AValue);

    // The caption as drawn, blanks included.
    QString DrawnCaption() const;
    // Where the two line parts are drawn: the left part ends at
    // LeftLineEnd, the right part starts at RightLineStart.
    int LeftLineEnd() const { return FLabelLeft - 2; }
    int RightLineStart() const;

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    void UpdateHeight();

    QString FCaption;
    int FLabelLeft = 16;
    int FSpacesBefore = 1;
    int FSpacesAfter = 1;
};
