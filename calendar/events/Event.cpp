#include "calendar/events/Event.h"

#include "foundation/ImagesStore.h"
#include "foundation/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TEvent, TEventTaskBaseRec, TEventClass)

QUuid TEventClass::InfoTypeGUID() const
{
    static const QUuid guid = QUuid::fromString(QStringLiteral("{F5E19E90-33F6-4115-92E6-075576E1DC86}"));
    return guid;
}

QString TEventClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->Event();
}

QString TEventClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->Events();
}

QString TEventClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllEvents();
}

QString TEventClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedEvents();
}

QString TEventClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyEvents();
}

int TEventClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfEvent();
}

int TEventClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllEvents();
}

int TEventClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllEvents();
}
