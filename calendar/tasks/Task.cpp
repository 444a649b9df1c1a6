#include "calendar/tasks/Task.h"

#include "foundation/ImagesStore.h"
#include "foundation/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TTask, TEventTaskBaseRec, TTaskClass)

QUuid TTaskClass::InfoTypeGUID() const
{
    static const QUuid guid = QUuid::fromString(QStringLiteral("{47666590-780C-470F-B438-15A3C1AA6DCD}"));
    return guid;
}

QString TTaskClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->Task();
}

QString TTaskClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->Tasks();
}

QString TTaskClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllTasks();
}

QString TTaskClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedTasks();
}

QString TTaskClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyTasks();
}

int TTaskClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfTask();
}

int TTaskClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllTasks();
}

int TTaskClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllTasks();
}

TGeneralViewSettingRec TTaskClass::DefaultGeneralViewSetting() const
{
    TGeneralViewSettingRec rec = TInfoObjectClass::DefaultGeneralViewSetting();
    rec.ShowComment = true;
    rec.DetailsCommentHeightPercent = 25.0;
    return rec;
}
