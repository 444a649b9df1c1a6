#pragma once

#include <QtWidgets/QLabel>

// The heading of a group of controls on an option page: its caption, then an
// etched line to the right edge. It is a label, so the page's language-file
// section translates its caption.
class TOptionsGroupLine : public QLabel
{
    Q_OBJECT

public:
    TOptionsGroupLine(const QString &AName, QWidget *AParent);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
};
