/*
 * Borderless panel with an empty caption, used as a plain container.
 */
#include "editors/KwCtrlPanel.h"

TkwCtrlPanel::TkwCtrlPanel(QWidget *AParent) : TKwPanel(AParent)
{
    setFrameShape(QFrame::NoFrame);
    SetCaption(QString());
}
