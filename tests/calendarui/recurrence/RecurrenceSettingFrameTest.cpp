#include "calendarui/recurrence/RecurrenceSettingFrame.h"

#include <gtest/gtest.h>

TEST(RecurrenceSettingFrameTest, Builds)
{
    TRecurrenceSettingFrame frame;
    frame.SetEventOrTaskType(eottEvent);
    EXPECT_EQ(frame.EventOrTaskType(), eottEvent);
}
