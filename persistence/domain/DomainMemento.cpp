/*
 * Copies the row values of the clone a memento owns back into a domain object, failing with
 * EInvalidOperation when either the object or the clone is missing.
 */
#include "persistence/domain/DomainMementoImpl.h"

#include "persistence/mapping/DataMapper.h"
#include "persistence/domain/DomainObject.h"
#include "platform/core/Exception.h"

TDomainMemento::TDomainMemento(std::unique_ptr<TDomainObject> AState) : FState(std::move(AState)) {}

TDomainMemento::~TDomainMemento() = default;

void TDomainMemento::RestoreTo(TDomainObject *AObject)
{
    if (!AObject)
        throw EInvalidOperation(QStringLiteral("No domain object to restore"));
    if (!FState)
        throw EInvalidOperation(QStringLiteral("The memento holds no state"));
    // The target row is opened for edit before the copy writes into it.
    AObject->EnsureEditMode();
    TDataMapper::CopyDataHolder(FState->DataHolder(), AObject->DataHolder());
}
