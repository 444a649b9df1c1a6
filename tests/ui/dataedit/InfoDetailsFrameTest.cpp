// The details frames are found by the record class they were registered for.
#include "records/contacts/Contact.h"
#include "records/notes/Note.h"
#include "ui/dataedit/InfoDetailsFrame.h"

#include <gtest/gtest.h>

#include <memory>

namespace InfoDetailsFrameTest {

// Keeps the kind it was made with, so a test can tell which registered factory built it.
class TTestDetailsFrame : public TInfoDetailsFrame
{
public:
    explicit TTestDetailsFrame(QWidget *AOwner, QString AKind) : TInfoDetailsFrame(AOwner), Kind(std::move(AKind)) {}
    void SetInfoObject(TInfoObject *) override {}
    QString Kind;
};

TInfoDetailsFrameClass FrameOfKind(const char *AKind)
{
    // The kind is captured by value, so the factory keeps working after the caller's string is
    // gone.
    return [kind = QString::fromLatin1(AKind)](QWidget *AOwner) { return new TTestDetailsFrame(AOwner, kind); };
}

class InfoDetailsFrameTest : public ::testing::Test
{
protected:
    // Clearing the registry after each test keeps registrations from leaking into other tests.
    void TearDown() override { TInfoDetailsFrame::ClearInfoDetailsFrames(); }
};

TEST_F(InfoDetailsFrameTest, FramesAreFoundByClassAndReplaced)
{
    EXPECT_FALSE(TInfoDetailsFrame::GetInfoDetailsFrameClass(TNote::ClassType())) << "nothing registered";
    TInfoDetailsFrame::RegisterInfoDetailsFrame(TNote::ClassType(), FrameOfKind("first"));
    // A second registration for the same class replaces the first.
    TInfoDetailsFrame::RegisterInfoDetailsFrame(TNote::ClassType(), FrameOfKind("second"));
    const TInfoDetailsFrameClass make = TInfoDetailsFrame::GetInfoDetailsFrameClass(TNote::ClassType());
    ASSERT_TRUE(make);
    // Built without an owner, the frame is freed by the unique_ptr.
    std::unique_ptr<TInfoDetailsFrame> frame(make(nullptr));
    EXPECT_EQ(static_cast<TTestDetailsFrame *>(frame.get())->Kind, QStringLiteral("second"));
    // Registrations are kept per record class, so the contact class finds nothing.
    EXPECT_FALSE(TInfoDetailsFrame::GetInfoDetailsFrameClass(TContact::ClassType()));

    TInfoDetailsFrame::ClearInfoDetailsFrames();
    EXPECT_FALSE(TInfoDetailsFrame::GetInfoDetailsFrameClass(TNote::ClassType()));
}

} // namespace InfoDetailsFrameTest
