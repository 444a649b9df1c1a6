#pragma once

#include <QtCore/QString>

#include <functional>

class TBarActionList;

// Which commands of the main window reach a service of a layer above it
// (record editors, calendar views, tools, connected services): a command
// whose service is not registered is hidden, never shown to do nothing.
// Every rule names the command; the main window applies the rules last
// whenever it computes which commands show, to the commands it has. The
// layers register their services while the program starts, before the main
// window is made; a rule only ever hides.
class TCommandServiceRules
{
public:
    TCommandServiceRules() = delete;

    using TServiceCheck = std::function<bool()>;

    // Whether the service that the command needs is there; true for a
    // command that needs none.
    static bool ServiceAvailable(const QString &AActionName);
    // Adds (or replaces) the rule of a command; an empty check removes it.
    static void SetRule(const QString &AActionName, TServiceCheck ACheck);
    // Hides every command of the list whose service is missing; the others
    // are left as they are.
    static void Apply(TBarActionList &AActions);
};
