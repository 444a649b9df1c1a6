#pragma once

#include <QtWidgets/QWidget>

enum TkwSepLineOrientation : int { sloHorizontal, sloVertical };

// A separator line two pixels thick: an etched line, or with
// OfficeSectionStyle two one-pixel lines in the theme's separator colours.
class TkwSepLine : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Orientation READ OrientationValue WRITE SetOrientationValue)
    Q_PROPERTY(bool OfficeSectionStyle READ OfficeSectionStyle WRITE SetOfficeSectionStyle)

public:
    explicit TkwSepLine(QWidget *AParent = nullptr);

    TkwSepLineOrientation Orientation() const { return FOrientation; }
    // Horizontal lines are two pixels high, vertical ones two pixels wide;
    // a line two pixels long or less is stretched to 60 pixels.
    void SetOrientation(TkwSepLineOrientation AValue);
    bool OfficeSectionStyle() const { return FOfficeSectionStyle; }
    void SetOfficeSectionStyle(bool AValue);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    int OrientationValue() const { return FOrientation; }
    void SetOrientationValue(int AValue) { SetOrientation(static_cast<TkwSepLineOrientation>(AValue)); }

    TkwSepLineOrientation FOrientation = sloHorizontal;
    bool FOfficeSectionStyle = false;
};
