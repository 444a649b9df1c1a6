#pragma once

#include "platform/core/Sole.h"

#include <QtCore/QObject>

// Qt hands a mouse-wheel turn to the widget under the cursor, not to the
// focused one. This watcher tells the base form holding that widget about it
// afterwards (IkwBaseForm::DoMouseWheelRouted), so that forms can react to a
// value changed by the wheel (a record editor posts a combo box's value).
class TkwMouseWheelRouter : public QObject
{
    Q_OBJECT

public:
    static TkwMouseWheelRouter *Sole(bool ACreate = true);
    ~TkwMouseWheelRouter() override;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    friend class TSole<TkwMouseWheelRouter>;
    TkwMouseWheelRouter();
};
