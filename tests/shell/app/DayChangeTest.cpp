/*
 * Checks that a date change TVxTimer notices while a modal dialog is open reaches its listeners
 * only after the dialog closes. The clock starts two seconds before midnight. A zero-delay single
 * shot, run inside the dialog's modal loop, moves it past midnight, ticks twice, records the count
 * and accepts the dialog. The end undoes every global hook set at the start.
 */
#include "datafile/services/VxTimer.h"
#include "datafile/services/VxTimerListener.h"
#include "platform/core/NullValues.h"
#include "shell/app/ProgramEntry.h"
#include "ui/forms/KwBaseForm.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts DateChanged calls and always accepts the notice, so any holding back comes from the
// dialog, not from this listener.
class TCountingListener : public IVxTimerListener
{
public:
    void DateChanged() override { ++Changes; }
    bool CanProcessDateChangedEventNow() override { return true; }
    int Changes = 0;
};

} // namespace

// The program's own check: a modal window of the program holds the notice
// back until it closes.
TEST(DayChangeTest, AModalDialogOpenOverMidnightHoldsTheNoticeBack)
{
    TkwUiLayer::Start();
    TProgramEntry::InstallDialogWindowQuery(true);
    TDateTime now = TDateTimeConv::EncodeDate(2024, 12, 31) + TDateTimeConv::EncodeTime(23, 59, 58, 0);
    TVxTimer::SetClock([&now] { return now; });
    TCountingListener listener;
    TVxTimer::RegisterListener(&listener);
    TVxTimer *timer = TVxTimer::Sole();
    timer->SetFileOpenedTime(now);

    std::unique_ptr<TkwBaseForm> dialog(CreateForm<TkwBaseForm>());
    int changesWhileOpen = -1;
    QTimer::singleShot(0, dialog.get(), [&] {
        now = TDateTimeConv::EncodeDate(2025, 1, 1) + TDateTimeConv::EncodeTime(0, 0, 2, 0);
        timer->Tick();
        timer->Tick();
        changesWhileOpen = listener.Changes;
        dialog->accept();
    });
    dialog->ShowModal();
    EXPECT_EQ(changesWhileOpen, 0);
    timer->Tick();  // the dialog closed: the next tick tells
    EXPECT_EQ(listener.Changes, 1);
    timer->Tick();
    // A second tick adds no notice: one date change is told once.
    EXPECT_EQ(listener.Changes, 1);

    timer->SetFileOpenedTime(NullDateTime);
    TVxTimer::UnregisterListener(&listener);
    TVxTimer::SetClock({});
    TProgramEntry::InstallDialogWindowQuery(false);
    TkwUiLayer::Stop();
}
