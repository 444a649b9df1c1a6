// The Today page: creation, what the main window asks, refresh and options.
#include "calendarui/today/TodayForm.h"

#include "datafile/OptionsNotificationMgr.h"
#include "datafile/VxTimer.h"
#include "foundation/DateUtils.h"
#include "shell/WorkPageClass.h"
#include "ui/KwCreateForm.h"

TTodayForm::TTodayForm(QWidget *AOwner)
    : TWorkPageBaseForm(AOwner)
{
    setObjectName(QStringLiteral("TodayForm"));
    FToday = TDateUtils::DateOf(TVxTimer::Now());
}

TTodayForm::~TTodayForm()
{
    if (FObservingOptions)
        TOptionsNotificationMgr::Sole()->DetachObserver(this);
}

const TWorkPageClass &TTodayForm::Class()
{
    static const TWorkPageClass pageClass(QStringLiteral("TTodayForm"), [](QWidget *AOwner) -> TWorkPageBaseForm * {
        return CreateForm<TTodayForm>(AOwner);
    });
    return pageClass;
}

void TTodayForm::AfterConstruction()
{
    TWorkPageBaseForm::AfterConstruction();
    TOptionsNotificationMgr::Sole()->AttachObserver(this);
    FObservingOptions = true;
}

void TTodayForm::AppLanguageChanged()
{
    TWorkPageBaseForm::AppLanguageChanged();
}

void TTodayForm::SetWorkPageCaption(const QString &AValue)
{
    TWorkPageBaseForm::SetWorkPageCaption(AValue);
}

QObject *TTodayForm::GetComponentToPrint(bool /*APreview*/)
{
    return nullptr;
}

void TTodayForm::RefreshView()
{
    FToday = TDateUtils::DateOf(TVxTimer::Now());
}

void TTodayForm::SetActiveControl()
{
    TWorkPageBaseForm::SetActiveControl();
}

void TTodayForm::NewEvent() {}
void TTodayForm::NewWholeDayEvent() {}
void TTodayForm::NewRecurrenceEvent() {}
void TTodayForm::NewTask() {}
void TTodayForm::NewDiary() {}

void TTodayForm::spltrTaskMoved() {}

void TTodayForm::resizeEvent(QResizeEvent *AEvent)
{
    TWorkPageBaseForm::resizeEvent(AEvent);
}

void TTodayForm::OptionsModified(TOptionsKinds /*AModifiedOptionsKinds*/) {}
