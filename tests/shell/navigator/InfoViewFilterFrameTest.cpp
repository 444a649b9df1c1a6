/*
 * Tests a navigator filter strip built from a small task-like filter and the frame that edits it
 * with three radio buttons and a check box. A click on a control writes into the frame's filter
 * and calls DoFilterChanged, which the tests expect to pass the filter's whole SQL to the
 * OnFilterChanged handler. Stored text taken from one frame is read into another without any
 * report, and UpdateControls then sets that frame's controls from the loaded filter. A third test
 * registers and unregisters a frame factory under a record class of its own.
 */
#include "persistence/domain/DomainObject.h"
#include "shell/navigator/InfoViewFilter.h"
#include "shell/navigator/InfoViewFilterFrame.h"
#include "ui/dataedit/KwChangeHandlers.h"
#include "ui/KwCreateForm.h"
#include "ui/dataedit/OnChangedEventManager.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace InfoViewFilterFrameTest {

// A task-like filter: which tasks (0 all, 1 active, 2 completed) and
// whether private ones are left out.
class TStateFilter : public TInfoViewFilter
{
    Q_OBJECT
    Q_PROPERTY(int State MEMBER State)
    Q_PROPERTY(bool HidePrivate MEMBER HidePrivate)

public:
    // Only 1 and 2 add a condition, so 0 and any out-of-range value both mean all tasks; both
    // fields are declared as Q_PROPERTY members.
    int State = 0;
    bool HidePrivate = false;

    // With State 2 and HidePrivate set this gives "C_Completed = 1 AND C_Private = 0"; with State
    // 0 and no hiding the list stays empty and the result is an empty string.
    QString GetAsSQL() const override
    {
        QStringList conditions;
        if (State == 1)
            conditions << QStringLiteral("C_Completed = 0");
        else if (State == 2)
            conditions << QStringLiteral("C_Completed = 1");
        if (HidePrivate)
            conditions << QStringLiteral("C_Private = 0");
        return conditions.join(QStringLiteral(" AND "));
    }
};

// Its strip: three radio buttons and a check box.
class TStateFilterFrame : public TInfoViewFilterFrame
{
    Q_OBJECT

public:
    // The loop runs over the addresses of the three members, so each button is created, laid out
    // and wired to StateClick in the same way.
    explicit TStateFilterFrame(QWidget *AOwner = nullptr) : TInfoViewFilterFrame(AOwner)
    {
        auto *layout = new QVBoxLayout(this);
        for (QRadioButton **button : {&rbAll, &rbActive, &rbCompleted}) {
            *button = new QRadioButton(this);
            layout->addWidget(*button);
            TkwChangeHandlers::SetOnClick(*button, TNotifyEvent(this, &TStateFilterFrame::StateClick));
        }
        rbAll->setText(QStringLiteral("All"));
        rbActive->setText(QStringLiteral("Active"));
        rbCompleted->setText(QStringLiteral("Completed"));
        // All is checked at start to match the filter's initial State of 0.
        rbAll->setChecked(true);
        cbHidePrivate = new QCheckBox(QStringLiteral("Hide private"), this);
        layout->addWidget(cbHidePrivate);
        // The check box reports through the edit-value-changed handler, not a click handler, and
        // HideClick reads its checked state when that fires.
        TkwChangeHandlers::SetOnEditValueChanged(cbHidePrivate, TNotifyEvent(this, &TStateFilterFrame::HideClick));
    }

    // The height follows the layout's size hint; the first test only expects it to be positive.
    int GetBestFixHeight() override { return sizeHint().height(); }
    // The static cast holds because CreateInfoViewFilter below only ever makes a TStateFilter.
    TStateFilter *Filter() const { return static_cast<TStateFilter *>(InfoViewFilter()); }

    QRadioButton *rbAll = nullptr;
    QRadioButton *rbActive = nullptr;
    QRadioButton *rbCompleted = nullptr;
    QCheckBox *cbHidePrivate = nullptr;

protected:
    // The radio buttons go to the manager as one group and the check box as an edit; the first
    // test expects a load to report nothing and a later click to report again.
    void InitOnChangedEventManager(TOnChangedEventManager &AManager) override
    {
        AManager.SetRadioButtonArray({rbAll, rbActive, rbCompleted});
        AManager.SetEditPropertiesArray({cbHidePrivate});
    }
    std::unique_ptr<TInfoViewFilter> CreateInfoViewFilter() override { return std::make_unique<TStateFilter>(); }
    void UpdateControls() override
    {
        QList<QRadioButton *> buttons{rbAll, rbActive, rbCompleted};
        // QList::value falls back to rbAll when State lies outside 0 to 2, so an out-of-range
        // state shows as All and never indexes past the list.
        buttons.value(Filter()->State, rbAll)->setChecked(true);
        cbHidePrivate->setChecked(Filter()->HidePrivate);
    }

private:
    void StateClick(QObject *ASender)
    {
        // Any sender other than Active or Completed, All included, maps to 0.
        Filter()->State = ASender == rbActive ? 1 : ASender == rbCompleted ? 2 : 0;
        DoFilterChanged();
    }
    void HideClick(QObject *)
    {
        Filter()->HidePrivate = cbHidePrivate->isChecked();
        DoFilterChanged();
    }
};

// Only inherits the base constructors; the macro below makes it the class type of
// TFilterTestRecord.
class TFilterTestRecordClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
};

} // namespace InfoViewFilterFrameTest

// A record type of its own, for the registry.
class TFilterTestRecord : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TFilterTestRecord)
};

// Gives TFilterTestRecord its own class type, which the third test uses as a key that no other
// frame is registered under.
QAB_DEFINE_DOMAIN_CLASS_WITH(TFilterTestRecord, TDomainObject, InfoViewFilterFrameTest::TFilterTestRecordClass)

using namespace InfoViewFilterFrameTest;

// Each report carries the whole filter, not just the part that changed: the second click repeats
// the state condition before adding the private one.
TEST(InfoViewFilterFrameTest, TheUsersChoiceIsReportedAsSqlAndItsXmlReadsBack)
{
    std::unique_ptr<TStateFilterFrame> frame(CreateForm<TStateFilterFrame>());
    EXPECT_TRUE(frame->ShowInNavigator());
    QStringList reported;
    frame->SetOnFilterChanged([&reported](const QString &ASQL) { reported << ASQL; });
    frame->show();
    QTest::mouseClick(frame->rbCompleted, Qt::LeftButton);
    frame->cbHidePrivate->click();
    EXPECT_EQ(reported, (QStringList{"C_Completed = 1", "C_Completed = 1 AND C_Private = 0"}));
    // The stored text is taken after both changes, so it holds State 2 and HidePrivate set.
    const QString stored = frame->FilterInfo();

    // Another list's strip comes back with the stored filter, quietly.
    std::unique_ptr<TStateFilterFrame> other(CreateForm<TStateFilterFrame>());
    QStringList otherReported;
    other->SetOnFilterChanged([&otherReported](const QString &ASQL) { otherReported << ASQL; });
    // The load is expected to fill the filter and check the controls without calling the report
    // handler.
    other->SetFilterInfo(stored);
    EXPECT_TRUE(otherReported.isEmpty());
    EXPECT_TRUE(other->rbCompleted->isChecked());
    EXPECT_TRUE(other->cbHidePrivate->isChecked());
    EXPECT_EQ(other->GetFilterAsSQL(), QStringLiteral("C_Completed = 1 AND C_Private = 0"));
    EXPECT_EQ(other->FilterInfo(), stored);

    // The handlers are back after the load.
    other->cbHidePrivate->click();
    // Clearing the check box drops the private condition, so only the state condition is reported.
    EXPECT_EQ(otherReported, QStringList{"C_Completed = 1"});
    EXPECT_GT(other->GetBestFixHeight(), 0);
}

TEST(InfoViewFilterFrameTest, ABlankOrUnreadableTextLeavesTheFilter)
{
    std::unique_ptr<TStateFilterFrame> frame(CreateForm<TStateFilterFrame>());
    frame->Filter()->State = 1;
    int reports = 0;
    frame->SetOnFilterChanged([&reports](const QString &) { ++reports; });
    // A null string, blanks and a cut-off element are each expected to leave State at 1.
    for (const QString &text : {QString(), QStringLiteral("   "), QStringLiteral("<TStateFilter><State>2")}) {
        frame->SetFilterInfo(text);
        EXPECT_EQ(frame->Filter()->State, 1) << text.toStdString();
    }
    // None of the three rejected texts may raise a report.
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(frame->rbActive->isChecked());
}

TEST(InfoViewFilterFrameTest, FramesAreFoundByRecordClass)
{
    const TDomainClass &recordClass = TFilterTestRecord::ClassType();
    // Before registration the lookup gives an empty factory that tests false.
    EXPECT_FALSE(TInfoViewFilterFrame::GetInfoViewFilterFrameClass(recordClass));
    int made = 0;
    TInfoViewFilterFrame::RegisterInfoViewFilterFrame(recordClass, [](QWidget *AOwner) -> TInfoViewFilterFrame * {
        return CreateForm<TStateFilterFrame>(AOwner);
    });
    // A second registration for the same class replaces the first, so the frame below comes from
    // this counting lambda and made ends at 1.
    TInfoViewFilterFrame::RegisterInfoViewFilterFrame(recordClass, [&made](QWidget *AOwner) -> TInfoViewFilterFrame * {
        ++made;
        return CreateForm<TStateFilterFrame>(AOwner);
    });
    const TInfoViewFilterFrameClass frameClass = TInfoViewFilterFrame::GetInfoViewFilterFrameClass(recordClass);
    ASSERT_TRUE(frameClass);
    std::unique_ptr<TInfoViewFilterFrame> frame(frameClass(nullptr));
    EXPECT_EQ(made, 1);
    EXPECT_NE(qobject_cast<TStateFilterFrame *>(frame.get()), nullptr);
    // After unregistering, the lookup is empty again, so the shared registry is left as it was
    // found.
    TInfoViewFilterFrame::UnregisterInfoViewFilterFrame(recordClass);
    EXPECT_FALSE(TInfoViewFilterFrame::GetInfoViewFilterFrameClass(recordClass));
}

#include "InfoViewFilterFrameTest.moc"
