#pragma once

#include "ui/controls/KwPanel.h"

// A plain container panel: no border and no caption.
class TkwCtrlPanel : public TKwPanel
{
    Q_OBJECT

public:
    explicit TkwCtrlPanel(QWidget *AParent = nullptr);
};
