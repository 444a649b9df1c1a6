/*
 * Keeps one process-wide map from a domain class's name to the details-frame class registered for
 * it. Lookups and registrations go by ClassName, so two domain classes with the same name share an
 * entry.
 */
#include "ui/InfoDetailsFrame.h"

#include "persistence/DomainClass.h"

#include <QtCore/QHash>

namespace {
QHash<QString, TInfoDetailsFrameClass> &Registry()
{
    // The map is a function-local static, so it exists on first use even when registrations run
    // during static initialisation.
    static QHash<QString, TInfoDetailsFrameClass> registry;
    return registry;
}
} // namespace

TInfoDetailsFrame::TInfoDetailsFrame(QWidget *AOwner) : TkwBaseFrame(AOwner) {}

TInfoDetailsFrame::~TInfoDetailsFrame() = default;

void TInfoDetailsFrame::RegisterInfoDetailsFrame(const TDomainClass &AInfoClass,
                                                 const TInfoDetailsFrameClass &AFrameClass)
{
    // Registering the same class name again replaces the earlier frame class.
    Registry().insert(AInfoClass.ClassName(), AFrameClass);
}

TInfoDetailsFrameClass TInfoDetailsFrame::GetInfoDetailsFrameClass(const TDomainClass &AInfoClass)
{
    // An unregistered class gives a default-constructed TInfoDetailsFrameClass.
    return Registry().value(AInfoClass.ClassName());
}

void TInfoDetailsFrame::ClearInfoDetailsFrames()
{
    Registry().clear();
}
