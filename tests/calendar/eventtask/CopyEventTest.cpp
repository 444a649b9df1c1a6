/*
 * Checks TEventTaskUtils::CopyEvent, which copies the IEventInfo data of one record onto another.
 * The first test fills every field of an event and copies it onto a task whose whole-day flag is
 * set the other way. It then reads the task back through IEventInfo and compares the comment byte
 * for byte and by its text. The second test copies a blank event onto a filled one, expecting
 * empties and nulls to overwrite the old values, and then copies a record onto itself.
 */
#include "calendar/eventtask/EventTaskUtils.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "tests/calendar/eventtask/EventTaskFile.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A named fixture over EventTaskFileTest, so these tests run with the data file that fixture opens
// for the suite.
class CopyEventTest : public EventTaskFileTest
{
};

TEST_F(CopyEventTest, AnEventsDataGoesToATaskWithItsComment)
{
    const auto event = TDomainObject::New<TEvent>();
    const auto task = TDomainObject::New<TTask>();
    // Date-times are day counts: start + 1.0 / 24 below is one hour after the 09:30 start, and
    // start - 1 is the same time one day earlier.
    const TDateTime start = TDateTimeConv::EncodeDate(2024, 5, 10) + TDateTimeConv::EncodeTime(9, 30, 0, 0);
    event->SetLabelID(4);
    event->SetContent(QStringLiteral("Dentist"));
    event->SetPlace(QStringLiteral("Main Street 5"));
    event->SetStartTime(start);
    event->SetEndTime(start + 1.0 / 24);
    event->SetWholeDayFlag(false);
    event->SetPriority(vxpHigh);
    event->SetRemindType(rtAtSpecialTime);
    event->SetRemindBeforeMinutes(45);
    event->SetRemindSpecialTime(start - 1);
    event->SetRemindSoundFile(QStringLiteral("Chime.wav"));
    event->SetRemindActions(QStringLiteral("<actions/>"));
    event->SetAttachments(QStringLiteral("/home/ann/plan.pdf"));
    event->SetCommentHtml(QStringLiteral("<p>Bring the <b>x-rays</b></p>"));
    // Set opposite to the event's false flag, so reading false afterwards shows the flag was
    // overwritten and not left as it was.
    task->SetWholeDayFlag(true);

    TEventTaskUtils::CopyEvent(*event, *task);

    // All checks read the task through its IEventInfo view, the same interface the source event's
    // values were set against.
    const IEventInfo &copy = *task;
    EXPECT_EQ(copy.GetLabelID(), 4);
    EXPECT_EQ(copy.GetContent(), S("Dentist"));
    EXPECT_EQ(copy.GetPlace(), S("Main Street 5"));
    EXPECT_DOUBLE_EQ(copy.GetStartTime(), start);
    EXPECT_DOUBLE_EQ(copy.GetEndTime(), start + 1.0 / 24);
    EXPECT_FALSE(copy.GetWholeDayFlag());
    EXPECT_EQ(copy.GetPriority(), vxpHigh);
    EXPECT_EQ(copy.GetRemindType(), rtAtSpecialTime);
    EXPECT_EQ(copy.GetRemindBeforeMinutes(), 45);
    EXPECT_DOUBLE_EQ(copy.GetRemindSpecialTime(), start - 1);
    EXPECT_EQ(copy.GetRemindSoundFile(), S("Chime.wav"));
    EXPECT_EQ(copy.GetRemindActions(), S("<actions/>"));
    EXPECT_EQ(copy.GetAttachments(), S("/home/ann/plan.pdf"));
    ASSERT_NE(copy.GetCommentField(), nullptr);
    // The raw bytes are compared, so the comment must arrive unchanged; the next check also finds
    // the bolded word in the task's plain comment text.
    EXPECT_EQ(copy.GetCommentField()->AsBytes(), event->GetCommentField()->AsBytes());
    EXPECT_TRUE(task->CommentText().contains(QStringLiteral("x-rays")));
}

TEST_F(CopyEventTest, AnEmptySourceEmptiesTheDestination)
{
    const auto blank = TDomainObject::New<TEvent>();
    const auto filled = TDomainObject::New<TEvent>();
    filled->SetContent(QStringLiteral("Old subject"));
    filled->SetEndTime(TDateTimeConv::EncodeDate(2024, 5, 10));
    filled->SetCommentHtml(QStringLiteral("<p>old comment</p>"));
    blank->SetEndTime(NullDateTime);
    // Both are set to their null forms, so the copy is expected to overwrite the destination with
    // them rather than skip them.
    blank->SetContent(QString());

    TEventTaskUtils::CopyEvent(*blank, *filled);
    EXPECT_TRUE(filled->GetContent().isEmpty());
    EXPECT_EQ(filled->GetEndTime(), NullDateTime);
    EXPECT_TRUE(filled->GetCommentField()->IsNull());

    // A record copied onto itself stays as it was.
    filled->SetCommentHtml(QStringLiteral("<p>kept</p>"));
    // Source and destination are one object here, and the comment set just before is expected to
    // survive the copy.
    TEventTaskUtils::CopyEvent(*filled, *filled);
    EXPECT_TRUE(filled->CommentText().contains(QStringLiteral("kept")));
}

} // namespace
