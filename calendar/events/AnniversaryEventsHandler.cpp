#include "calendar/events/AnniversaryEventsHandler.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventMapper.h"
#include "persistence/mapping/DataMapper.h"
#include "platform/core/Exception.h"

template <class F>
void TAnniversaryEventsHandler::WithMapper(F AWork)
{
    const IDataMapperSourcePtr source = TDataMapper::GetDataMapper(TEvent::ClassType());
    auto *mapper = source ? dynamic_cast<TEventMapper *>(source->DataMapper()) : nullptr;
    if (mapper == nullptr)
        throw EInvalidOperation(QStringLiteral("The mapper of events keeps no birthday or anniversary events."));
    AWork(*mapper);
}

void TAnniversaryEventsHandler::InsertAnniversaryEvent(TContact *AContact, TAnniversaryType AType,
                                                       qint64 ARemindBeforeMinutes)
{
    WithMapper([&](TEventMapper &AMapper) { AMapper.InsertAnniversaryEvent(AContact, AType, ARemindBeforeMinutes); });
}

void TAnniversaryEventsHandler::UpdateAnniversaryEvent(TContact *AContact, TAnniversaryType AType,
                                                       qint64 ARemindBeforeMinutes)
{
    WithMapper([&](TEventMapper &AMapper) { AMapper.UpdateAnniversaryEvent(AContact, AType, ARemindBeforeMinutes); });
}

void TAnniversaryEventsHandler::DeleteAnniversaryEvent(TContact *AContact, TAnniversaryType AType)
{
    WithMapper([&](TEventMapper &AMapper) { AMapper.DeleteAnniversaryEvent(AContact, AType); });
}
