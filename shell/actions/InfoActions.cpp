/*
 * Keeps a process-wide table from record class name to factory and makes each record's
 * quick-actions object from it. The table is filled from TInfoActionsOfTypes::Factories on first
 * use by any of the static calls, so a later register or unregister works on a table that already
 * holds the built-in types.
 */
#include "shell/actions/InfoActions.h"

#include "persistence/domain/DomainClass.h"
#include "records/core/InfoObject.h"
#include "shell/actions/InfoActionsOfTypes.h"

#include <QtCore/QHash>

namespace {

QHash<QString, TInfoActions::TFactory> &InfoActionsRegistry()
{
    // A function-local static, built once, by the first call.
    static QHash<QString, TInfoActions::TFactory> registry = [] {
        QHash<QString, TInfoActions::TFactory> result;
        for (const auto &[name, factory] : TInfoActionsOfTypes::Factories())
            result.insert(name, factory);
        return result;
    }();
    return registry;
}

} // namespace

TInfoActions::TInfoActions(TInfoObject *AInfoObject)
    : FInfoObject(AInfoObject)
{
}

TInfoActions::~TInfoActions() = default;

QString TInfoActions::GetActionCategoryName(int /*ACategoryIndex*/) const
{
    return QString();
}

std::unique_ptr<TInfoActions> TInfoActions::CreateInfoActions(TInfoObject *AInfoObject)
{
    if (AInfoObject) {
        const auto &registry = InfoActionsRegistry();
        // Only the record's own class name is looked up, so a record of a class derived from a
        // registered one falls to the null actions; an empty factory counts as none.
        const auto it = registry.constFind(AInfoObject->DomainClassType().ClassName());
        if (it != registry.constEnd() && *it)
            return (*it)(AInfoObject);
    }
    return std::make_unique<TNullInfoActions>(AInfoObject);
}

void TInfoActions::RegisterInfoActions(const QString &AInfoClassName, TFactory AFactory)
{
    // QHash::insert replaces an earlier factory registered under the same name.
    InfoActionsRegistry().insert(AInfoClassName, std::move(AFactory));
}

void TInfoActions::UnRegisterInfoActions(const QString &AInfoClassName)
{
    InfoActionsRegistry().remove(AInfoClassName);
}
