/*
 * Pops the handler stack, warning and returning an empty handler instead of failing when a restore
 * has no matching save.
 */
#include "ui/dataedit/DataSetNotifyEventStack.h"

#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcDataSetHandlerStack, "qab.ui.handlerstack")
}

TDataSetNotifyEvent TDataSetNotifyEventStack::Pop()
{
    if (FEvents.isEmpty()) {
        qCWarning(lcDataSetHandlerStack) << "A data-set handler restored that was never saved";
        return {};
    }
    return FEvents.takeLast();
}
