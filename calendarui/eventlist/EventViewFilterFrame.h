#pragma once

#include "shell/navigator/InfoViewFilterFrame.h"

class QRadioButton;
class TEventViewFilter;

// The event list's filter strip: one radio button per range of events (all,
// today, the next 7 days, the next 30 days, from today on, before today, high
// importance). A click makes the clicked range the filter's kind and reports
// the filter. Registered for the event class.
class TEventViewFilterFrame : public TInfoViewFilterFrame
{
    Q_OBJECT

public:
    explicit TEventViewFilterFrame(QWidget *AOwner = nullptr);
    ~TEventViewFilterFrame() override;

    // Registers the frame for TEvent.
    static void Register();

    // The bottom of "High Importance" plus 2.
    int GetBestFixHeight() override;

    TEventViewFilter *EventViewFilter() const;

    QRadioButton *rbAll = nullptr;
    QRadioButton *rbNotOverdue = nullptr;
    QRadioButton *rbOverdue = nullptr;
    QRadioButton *rbHighPriority = nullptr;
    QRadioButton *rbToday = nullptr;
    QRadioButton *rbLater7Days = nullptr;
    QRadioButton *rbLater30Days = nullptr;

protected:
    void InitOnChangedEventManager(TOnChangedEventManager &AManager) override;
    std::unique_ptr<TInfoViewFilter> CreateInfoViewFilter() override;
    void UpdateControls() override;

private:
    // The click handler of every radio button.
    void rbAllClick(QObject *ASender);
};
