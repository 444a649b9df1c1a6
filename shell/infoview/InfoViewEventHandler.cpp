/*
 * Keeps one process-wide table from a record class's name to the factory that makes a grid event
 * handler for it. Registration, removal and lookup all go through the same table, keyed by
 * ClassName(), so two record classes with the same name share one entry.
 */
#include "shell/infoview/InfoViewEventHandler.h"

#include "platform/grid/GridTableView.h"
#include "records/core/InfoObject.h"

#include <QtCore/QHash>

namespace {

QHash<QString, TInfoViewEventHandlerClass> &InfoViewEventHandlerRegistry()
{
    // A function-local static is made on first use, so it exists whenever registration runs, even
    // from another unit's static initialization.
    static QHash<QString, TInfoViewEventHandlerClass> registry;
    return registry;
}

} // namespace

TInfoViewEventHandler::TInfoViewEventHandler(TcxGridTableView *AGridView) : FGridView(AGridView) {}

TInfoViewEventHandler::~TInfoViewEventHandler() = default;

void TInfoViewEventHandler::RegisterInfoViewEventHandler(const TInfoViewEventHandlerClass &AInfoViewEventHandler,
                                                         const TInfoObjectClass &AInfoClass)
{
    InfoViewEventHandlerRegistry().insert(AInfoClass.ClassName(), AInfoViewEventHandler);
}

void TInfoViewEventHandler::UnRegisterInfoViewEventHandler(const TInfoObjectClass &AInfoClass)
{
    InfoViewEventHandlerRegistry().remove(AInfoClass.ClassName());
}

TInfoViewEventHandlerClass TInfoViewEventHandler::GetInfoViewEventHandler(const TInfoObjectClass &AInfoClass)
{
    // With no entry, value() returns an empty std::function, so the caller must test it before
    // calling it.
    return InfoViewEventHandlerRegistry().value(AInfoClass.ClassName());
}
