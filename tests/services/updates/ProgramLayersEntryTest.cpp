/*
 * Checks that TProgramEntry starts registered layers before the main window is made and stops them
 * while that window still exists. A fake main form and the layer's two callbacks write to one log,
 * whose order is compared at the end.
 */
#include "foundation/app/AppInfo.h"
#include "foundation/options/Options.h"
#include "shell/app/ProgramEntry.h"
#include "shell/app/ProgramForms.h"
#include "shell/app/ProgramLayers.h"
#include "tests/support/TestText.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

#include <gtest/gtest.h>

namespace {

// A main window that notes what the layers had done when it was made.
class TLayersMainForm : public IProgramMainForm
{
public:
    explicit TLayersMainForm(QStringList &ALog) : FLog(ALog) {}
    // The window is made and logged on the first call only; later calls return the same window.
    QWidget *Form() override
    {
        if (!FWindow) {
            FLog << S("main window");
            FWindow = new QMainWindow;
        }
        return FWindow;
    }
    void OpenLastFile() override {}
    void Finalize(bool) override {}
    // Becomes null once the window is deleted, which the stop callback reads.
    QPointer<QMainWindow> FWindow;

private:
    QStringList &FLog;
};

} // namespace

TEST(ProgramLayersEntryTest, LayersStartBeforeTheWindowsAndEndBeforeTheyGo)
{
    {
        TOptions options(TAppInfo::OptionsFile(), false);
        options.SetAllowMultipleInstances(true);
        options.Save();
    }
    QStringList log;
    TLayersMainForm mainForm(log);
    TProgramForms::RegisterMainForm([&mainForm]() -> IProgramMainForm * { return &mainForm; });
    TProgramLayers::Register(S("counter"), [&] { log << S("count a start"); }, [&] {
        // The entry is read here to tell whether the window still exists when the layers stop.
        log << (mainForm.FWindow ? S("stop threads, window still there") : S("stop threads, window gone"));
    });
    {
        TProgramEntry entry;
        ASSERT_TRUE(entry.StartUp());
        // Steps names the start-up steps in order, and "layers" must come before "forms".
        EXPECT_LT(entry.Steps().indexOf(S("layers")), entry.Steps().indexOf(S("forms")));
        entry.ShutDown();
    }
    TProgramLayers::Unregister(S("counter"));
    // Both registrations are undone so the next test starts without them.
    TProgramForms::RegisterMainForm({});
    EXPECT_EQ(log, (QStringList{S("count a start"), S("main window"), S("stop threads, window still there")}));
}
