/*
 * Builds the filter strip's seven radio buttons in one column and keeps them in step with the
 * TEventViewFilter held by the base frame. UpdateControls checks the button for the stored kind.
 * Any click reads the checked button back into the kind and reports the change. The frame is
 * registered as the event class's filter frame and makes its filter through CreateInfoViewFilter.
 */
#include "calendarui/eventlist/EventViewFilterFrame.h"

#include "calendar/events/Event.h"
#include "calendarui/eventlist/EventViewFilter.h"
#include "ui/dataedit/KwChangeHandlers.h"
#include "ui/KwCreateForm.h"
#include "ui/dataedit/OnChangedEventManager.h"

#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

TEventViewFilterFrame::TEventViewFilterFrame(QWidget *AOwner) : TInfoViewFilterFrame(AOwner)
{
    setObjectName(QStringLiteral("EventViewFilterFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 0);
    layout->setSpacing(2);
    // Every button shares rbAllClick, so the kind is always read from the checked state rather
    // than from the sender.
    const auto add = [this, layout](QRadioButton *&AButton, const char *AName, const char *AText) {
        AButton = new QRadioButton(QString::fromUtf8(AText), this);
        AButton->setObjectName(QString::fromLatin1(AName));
        layout->addWidget(AButton);
        TkwChangeHandlers::SetOnClick(AButton, TNotifyEvent(this, &TEventViewFilterFrame::rbAllClick));
    };
    // One column, so that the strip fits the navigator pane's width; the
    // ranges by start first, the importance last.
    add(rbAll, "rbAll", "A&ll");
    add(rbToday, "rbToday", "To&day");
    add(rbLater7Days, "rbLater7Days", "Next &7 Days");
    add(rbLater30Days, "rbLater30Days", "Next &30 Days");
    add(rbNotOverdue, "rbNotOverdue", "&Not Overdue");
    add(rbOverdue, "rbOverdue", "&Overdue");
    add(rbHighPriority, "rbHighPriority", "High &Importance");
    // All starts checked, matching the filter's default kind efkAll.
    rbAll->setChecked(true);
}

TEventViewFilterFrame::~TEventViewFilterFrame() = default;

void TEventViewFilterFrame::Register()
{
    RegisterInfoViewFilterFrame(TEvent::ClassType(), [](QWidget *AOwner) -> TInfoViewFilterFrame * {
        return CreateForm<TEventViewFilterFrame>(AOwner);
    });
}

TEventViewFilter *TEventViewFilterFrame::EventViewFilter() const
{
    // The static cast relies on the base frame holding the filter that CreateInfoViewFilter made.
    return static_cast<TEventViewFilter *>(InfoViewFilter());
}

int TEventViewFilterFrame::GetBestFixHeight()
{
    // The column ends with "High Importance": the layout's height without
    // its bottom margin.
    const int bottom = layout()->sizeHint().height() - layout()->contentsMargins().bottom();
    // Adds 2 pixels below the bottom of the last button.
    return bottom + 2;
}

void TEventViewFilterFrame::InitOnChangedEventManager(TOnChangedEventManager &AManager)
{
    // Only four of the seven buttons are given to the manager; Today and the next 7 and 30 days
    // are not in its array.
    AManager.SetRadioButtonArray({rbAll, rbNotOverdue, rbOverdue, rbHighPriority});
}

std::unique_ptr<TInfoViewFilter> TEventViewFilterFrame::CreateInfoViewFilter()
{
    return std::make_unique<TEventViewFilter>();
}

void TEventViewFilterFrame::UpdateControls()
{
    // A kind outside the known values checks All, matching GetAsSQL, which filters nothing for it.
    QRadioButton *button = rbAll;
    switch (EventViewFilter()->FilterKind()) {
    case efkToday:
        button = rbToday;
        break;
    case efkLater7Days:
        button = rbLater7Days;
        break;
    case efkLater30Days:
        button = rbLater30Days;
        break;
    case efkNotOverdue:
        button = rbNotOverdue;
        break;
    case efkOverdue:
        button = rbOverdue;
        break;
    case efkHighPriority:
        button = rbHighPriority;
        break;
    default:
        break;
    }
    button->setChecked(true);
}

void TEventViewFilterFrame::rbAllClick(QObject *ASender)
{
    (void)ASender;
    // The first checked button of this order gives the kind.
    const std::pair<QRadioButton *, TEventFilterKind> buttons[] = {
        {rbAll, efkAll},
        {rbNotOverdue, efkNotOverdue},
        {rbOverdue, efkOverdue},
        {rbHighPriority, efkHighPriority},
        {rbToday, efkToday},
        {rbLater7Days, efkLater7Days},
        {rbLater30Days, efkLater30Days},
    };
    // If no button is checked, the kind keeps its previous value, and the change is still reported
    // below.
    for (const auto &[button, kind] : buttons)
        if (button->isChecked()) {
            EventViewFilter()->SetFilterKind(kind);
            break;
        }
    // Reported after every click, even when the kind did not change.
    DoFilterChanged();
}
