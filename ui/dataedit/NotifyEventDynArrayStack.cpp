/*
 * Hands back the saved handler arrays one at a time; popping more often than pushing gives an
 * empty array and a logged warning.
 */
#include "ui/dataedit/NotifyEventDynArrayStack.h"

#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcHandlerArrayStack, "qab.ui.handlerstack")
}

QList<TMethod> TNotifyEventDynArrayStack::Pop()
{
    if (FArrays.isEmpty()) {
        qCWarning(lcHandlerArrayStack) << "Handlers restored that were never saved";
        return {};
    }
    return FArrays.takeLast();
}
