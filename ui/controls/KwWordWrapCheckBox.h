#pragma once

#include <QtWidgets/QCheckBox>

// A check box whose text wraps at word breaks when the box is narrower than
// its text, for option panes of a fixed width. Its size hint stays the one
// line it would like; heightForWidth gives the height the wrapped text
// needs, and the whole box (both lines) takes the clicks.
class TkwWordWrapCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TkwWordWrapCheckBox(const QString &AText, QWidget *AParent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int AWidth) const override;
    // As narrow as the indicator and the longest word.
    QSize minimumSizeHint() const override;
    // Whether the text takes more than one line at the present width.
    bool IsWrapped() const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    bool hitButton(const QPoint &APos) const override;

private:
    // The room the style keeps beside the text (indicator, spacing, margins).
    QSize Decoration() const;
    // The text's size inside AWidth pixels of box.
    QSize TextSize(int AWidth) const;
};
