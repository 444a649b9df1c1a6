/*
 * Takes the most recently pushed data-set handler off the stack.
 */
#include "ui/DataSetNotifyEventStack.h"

#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcStack, "qab.ui.handlerstack")
}

TDataSetNotifyEvent TDataSetNotifyEventStack::Pop()
{
    // An unbalanced pop logs a warning and returns an empty handler, so the caller restores
    // nothing.
    if (FEvents.isEmpty()) {
        qCWarning(lcStack) << "A data-set handler restored that was never saved";
        return {};
    }
    return FEvents.takeLast();
}
