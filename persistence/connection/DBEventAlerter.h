#pragma once

#include "platform/core/Delegate.h"

#include <QtCore/QStringList>

#include <memory>

using TDBEventHandler = TDelegate<void()>;

// Named database events delivered to handlers on the main thread, handed out
// by a connection.
class IDBEventAlerter
{
public:
    virtual ~IDBEventAlerter() = default;
    virtual void RegisterEvents(const QStringList &AEventNames, const TDBEventHandler &AHandler) = 0;
    virtual void UnRegisterEvents(const QStringList &AEventNames, const TDBEventHandler &AHandler) = 0;
};
using IDBEventAlerterPtr = std::shared_ptr<IDBEventAlerter>;
