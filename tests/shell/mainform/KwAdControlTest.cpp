// The status bar's ad label: rotation by the timer's ticks, the hover hold,
// ads appended while one shows, and its widths and cursor.
#include "shell/mainform/KwAdControl.h"
#include "tests/support/TestText.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QEnterEvent>
#include <QtGui/QFontMetrics>

#include <gtest/gtest.h>

namespace KwAdControlTest {

// How many ticks the first ad stays before the second one shows.
int TicksUntilNext(TkwAdControl &AControl)
{
    // Rotate stands for one timer tick. Up to 100 ticks are counted until the index leaves the
    // first ad, and -1 is returned if it never does.
    const int first = AControl.CurrentIndex();
    for (int ticks = 1; ticks <= 100; ++ticks) {
        AControl.Rotate();
        if (AControl.CurrentIndex() != first)
            return ticks;
    }
    return -1;
}

struct TTicksCase
{
    const char *Name;
    int DisplaySeconds;
    // When true the ads are loaded through AddAds rather than SetAds, which changes how a display
    // time of zero or below is handled.
    bool Appended;  // through AddAds instead of SetAds
    int Ticks;
};

class AdRotationTicks : public ::testing::TestWithParam<TTicksCase>
{
};

TEST_P(AdRotationTicks, AnAdShowsForItsSecondsRoundedUpToWholeTicks)
{
    const TTicksCase &row = GetParam();
    TkwAdControl control;
    if (row.Appended)
        control.AddAds({S("One"), S("Two")}, {S("https://a.example"), S("https://b.example")}, {row.DisplaySeconds, 60});
    else
        control.SetAds({S("One"), S("Two")}, {S("https://a.example"), S("https://b.example")}, {row.DisplaySeconds, 60});
    ASSERT_EQ(control.text(), S("One"));
    EXPECT_EQ(TicksUntilNext(control), row.Ticks);
    EXPECT_EQ(control.text(), S("Two"));
}

// The rows match 10 seconds per tick, rounded up: 25 s is 2.5 ticks, so 3; 60 s is 6; 10 s is 1.
INSTANTIATE_TEST_SUITE_P(Rows, AdRotationTicks,
                         ::testing::Values(TTicksCase{"TwentyFive", 25, false, 3},
                                           TTicksCase{"Sixty", 60, false, 6},
                                           TTicksCase{"Ten", 10, false, 1},
                                           // SetAds keeps a time of 0: the next tick moves on.
                                           TTicksCase{"ZeroKeptBySetAds", 0, false, 1},
                                           // AddAds makes it the default of 60 seconds.
                                           TTicksCase{"ZeroMadeDefaultByAddAds", 0, true, 6},
                                           TTicksCase{"NegativeMadeDefaultByAddAds", -5, true, 6}),
                         CaseName);

// AddAds on a control showing nothing puts its first ad up at once but does not start the
// rotation. SetAds starts it. Two Rotate calls on ads of 10 s each go B, then wrap back to A.
// SetAd then stops the rotation and leaves exactly one ad.
TEST(AdControl, TheRotationWrapsAndStartsOnlyWithSetAds)
{
    TkwAdControl control;
    control.AddAds({S("One")}, {S("https://a.example")}, {10});
    EXPECT_EQ(control.text(), S("One"));  // no ad showed: at once
    EXPECT_FALSE(control.RotationActive());
    control.SetAds({S("A"), S("B")}, {S(""), S("")}, {10, 10});
    EXPECT_TRUE(control.RotationActive());
    control.Rotate();
    EXPECT_EQ(control.text(), S("B"));
    control.Rotate();
    EXPECT_EQ(control.text(), S("A"));
    // One fixed ad: no rotation.
    control.SetAd(S("Only"), S("https://only.example"), 300);
    EXPECT_FALSE(control.RotationActive());
    EXPECT_EQ(control.AdCount(), 1);
    EXPECT_EQ(control.text(), S("Only"));
}

// While the pointer is over the label, the text takes SetColors' second colour and ticks do not
// advance the ad; five ticks still leave "One". Leaving restores the first colour, and because the
// ads last 10 s, the very next tick moves on.
TEST(AdControl, HoveringHoldsTheRotationAndLeavingResumesItAtTheNextTick)
{
    TkwAdControl control;
    control.SetColors(QColor(Qt::black), QColor(Qt::red));
    control.SetAds({S("One"), S("Two")}, {S("https://a.example"), S("https://b.example")}, {10, 10});
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&control, &enter);
    EXPECT_TRUE(control.Hovering());
    EXPECT_EQ(control.palette().color(QPalette::WindowText), QColor(Qt::red));
    for (int tick = 0; tick < 5; ++tick)
        control.Rotate();
    EXPECT_EQ(control.text(), S("One"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&control, &leave);
    EXPECT_EQ(control.palette().color(QPalette::WindowText), QColor(Qt::black));
    control.Rotate();
    EXPECT_EQ(control.text(), S("Two"));
}

TEST(AdControl, AdsAppendedWhileOneShowsFollowItAfterItsRemainingTime)
{
    TkwAdControl control;
    control.SetAds({S("First"), S("Second")}, {S(""), S("")}, {30, 30});
    // 30 s is three ticks, so one tick leaves 20 s of "First".
    control.Rotate();  // 20 s left of "First"
    // Appended ads go after the whole list, in the order they were added. The ad currently showing
    // keeps its remaining time.
    control.AddAds({S("New one"), S("New two")}, {S(""), S("")}, {20, 20});
    control.AddAds({S("Newer")}, {S("")}, {20});  // the earlier batch still comes first
    EXPECT_EQ(control.text(), S("First"));
    EXPECT_EQ(control.CurrentSecondsLeft(), 20);
    // With 20 s left, one tick leaves 10 s and the next moves to "New one". Each 20-s ad then
    // takes two ticks, and after "Newer" the list wraps back to "First".
    control.Rotate();
    EXPECT_EQ(control.text(), S("First"));
    control.Rotate();
    EXPECT_EQ(control.text(), S("New one"));
    control.Rotate();
    control.Rotate();
    EXPECT_EQ(control.text(), S("New two"));
    control.Rotate();
    control.Rotate();
    EXPECT_EQ(control.text(), S("Newer"));
    control.Rotate();
    control.Rotate();
    EXPECT_EQ(control.text(), S("First"));
}

TEST(AdControl, AnEmptyListStartsTheRotationAndTheFirstAppendedAdShowsAtOnce)
{
    TkwAdControl control;
    // An empty SetAds still counts as an active rotation, with no current ad and index -1.
    control.SetAds({}, {}, {});
    EXPECT_TRUE(control.RotationActive());
    EXPECT_FALSE(control.HasAd());
    EXPECT_EQ(control.CurrentIndex(), -1);
    control.Rotate();  // nothing to show, nothing breaks
    control.AddAds({}, {}, {});
    EXPECT_TRUE(control.text().isEmpty());
    // With nothing showing, the first appended ad appears at once together with its URL.
    control.AddAds({S("Fetched")}, {S("https://f.example")}, {30});
    EXPECT_EQ(control.text(), S("Fetched"));
    EXPECT_EQ(control.CurrentURL(), S("https://f.example"));
}

TEST(AdControl, WidthsFollowTheTextsAndTheHandShowsOnlyOverAText)
{
    TkwAdControl control;
    const QFont font = control.font();
    EXPECT_TRUE(font.underline());
    // With no ads the best width is 0 and the cursor is the arrow.
    EXPECT_EQ(control.GetBestWidth(font), 0);
    EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);

    const QString shortText = S("Short");
    const QString longText = S("A much longer announcement");
    control.SetAds({shortText, longText}, {S(""), S("")}, {10, 10});
    const QFontMetrics metrics(font);
    // The best width is the advance of the widest ad text plus 24. The maximum width follows the
    // ad currently shown, at its advance plus 9, so it changes after Rotate.
    EXPECT_EQ(control.GetBestWidth(font), metrics.horizontalAdvance(longText) + 24);
    EXPECT_EQ(control.maximumWidth(), metrics.horizontalAdvance(shortText) + 9);
    EXPECT_EQ(control.cursor().shape(), Qt::PointingHandCursor);
    control.Rotate();
    EXPECT_EQ(control.maximumWidth(), metrics.horizontalAdvance(longText) + 9);

    // Emptying the list lifts the width limit back to QWIDGETSIZE_MAX and restores the arrow
    // cursor.
    control.SetAds({}, {}, {});
    EXPECT_EQ(control.maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);
}

} // namespace KwAdControlTest
