// An editor's change handlers go off while it loads a record and come back
// exactly, nesting.
#include "ui/dataedit/KwChangeHandlers.h"
#include "ui/dataedit/OnChangedEventManager.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace OnChangedEventManagerTest {

// Counts the calls of each handler so the tests can see which events got through.
struct TChangeCounter
{
    int Changes = 0;
    int Clicks = 0;
    void Changed(QObject *) { ++Changes; }
    void Clicked(QObject *) { ++Clicks; }
};

class OnChangedEventManagerTest : public ::testing::Test
{
protected:
    // FOther gets a handler but is not given to the manager, so disabling events leaves it live.
    void SetUp() override
    {
        FEdit = new QLineEdit(&FForm);
        FRadio = new QRadioButton(&FForm);
        FOther = new QLineEdit(&FForm);
        TkwChangeHandlers::SetOnEditValueChanged(FEdit, TNotifyEvent(&FCounter, &TChangeCounter::Changed));
        TkwChangeHandlers::SetOnEditValueChanged(FOther, TNotifyEvent(&FCounter, &TChangeCounter::Changed));
        TkwChangeHandlers::SetOnClick(FRadio, TNotifyEvent(&FCounter, &TChangeCounter::Clicked));
        FManager.SetEditPropertiesArray({FEdit});
        FManager.SetRadioButtonArray({FRadio});
    }

    // The form owns the three controls, which are freed along with it; FManager is declared last
    // and is destroyed first.
    QWidget FForm;
    QLineEdit *FEdit = nullptr;
    QLineEdit *FOther = nullptr;
    QRadioButton *FRadio = nullptr;
    TChangeCounter FCounter;
    TOnChangedEventManager FManager;
};

TEST_F(OnChangedEventManagerTest, ControlsStayQuietWhileDisabledAndOthersDoNot)
{
    FManager.DisableEvents();
    // Both managed controls change while events are disabled, and no handler runs.
    FEdit->setText(QStringLiteral("loaded"));
    FRadio->click();
    EXPECT_EQ(FCounter.Changes, 0);
    EXPECT_EQ(FCounter.Clicks, 0);
    // The unmanaged edit still reports its change.
    FOther->setText(QStringLiteral("not managed"));
    EXPECT_EQ(FCounter.Changes, 1);
    FManager.EnableEvents();

    FEdit->setText(QStringLiteral("typed"));
    // Once events are enabled again, the managed edit reports its changes.
    EXPECT_EQ(FCounter.Changes, 2);
}

TEST_F(OnChangedEventManagerTest, NestedPairsLeaveEveryHandlerAsItWas)
{
    // The handlers are saved before any disabling, so the test can check that the outer pair
    // restores them exactly.
    const TNotifyEvent editHandler = TkwChangeHandlers::OnEditValueChanged(FEdit);
    const TNotifyEvent clickHandler = TkwChangeHandlers::OnClick(FRadio);
    FManager.DisableEvents();
    FManager.DisableEvents();
    FManager.EnableEvents();
    // The inner pair gives back what the inner disable took: nothing yet.
    EXPECT_FALSE(TkwChangeHandlers::OnEditValueChanged(FEdit));
    EXPECT_FALSE(TkwChangeHandlers::OnClick(FRadio));
    FEdit->setText(QStringLiteral("still loading"));
    EXPECT_EQ(FCounter.Changes, 0);
    FManager.EnableEvents();
    // The outer enable gives back the handlers that the outer disable took.
    EXPECT_TRUE(TkwChangeHandlers::OnEditValueChanged(FEdit) == editHandler);
    EXPECT_TRUE(TkwChangeHandlers::OnClick(FRadio) == clickHandler);
    FRadio->click();
    EXPECT_EQ(FCounter.Clicks, 1);
}

TEST_F(OnChangedEventManagerTest, AControlFreedMeanwhileIsPassedOver)
{
    FManager.DisableEvents();
    // The edit is freed while its handler is held, and enabling afterwards skips it and restores
    // the radio button.
    delete FEdit;
    FEdit = nullptr;
    FManager.EnableEvents();
    FRadio->click();
    EXPECT_EQ(FCounter.Clicks, 1);
}

} // namespace OnChangedEventManagerTest
