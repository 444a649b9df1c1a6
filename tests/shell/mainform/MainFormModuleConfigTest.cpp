// The edition's modules and commands, and the commands hidden until their
// service is there.
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "shell/mainform/CommandServiceRules.h"
#include "shell/ConnectedServices.h"
#include "shell/mainform/DBFileMgrCommands.h"
#include "shell/mainform/MainFormModuleConfig.h"
#include "shell/Service.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QMenu>

namespace {

// Looks up a main-window command by its object name in the form's action list; the name is passed
// as Latin-1 text.
TBarAction *Action(TMainForm &AMain, const char *AName)
{
    return AMain.alMain->ActionByName(QString::fromLatin1(AName));
}

class TTestTips : public ITipOfTheDayForm
{
public:
    QWidget *Execute(ITipsOptions *) override
    {
        ++Shown;
        return nullptr;
    }
    int Shown = 0;
};

// The data-file manager's dialogs, doing nothing.
class TTestFileMgr : public IDBFileMgrCommands
{
public:
    void New() override {}
    void Open(const QString &) override {}
    void SaveAs() override {}
    void SaveAsQuelmarinPIMFile() override {}
    void Close() override {}
    void ChangePassword() override {}
    void Backup(QWidget *) override {}
    void Restore(QWidget *) override {}
    QString FileName() override { return QString(); }
};

} // namespace

// A do-nothing file manager is registered before the window is built, and the scope guard
// registers null again when the test ends, so later tests start without this service.
TEST_F(MainFormTest, TheAddressBookShowsItsThreeGroupsAndItsOwnCommands)
{
    TTestFileMgr fileMgr;
    TService<IDBFileMgrCommands>::Register(&fileMgr);
    auto withdraw = qScopeGuard([] { TService<IDBFileMgrCommands>::Register(nullptr); });
    TMainForm *main = NewMainForm();
    QStringList visible;
    // Collects the object names of the groups the navigation bar shows, in its own order. Only
    // three of its twelve groups should be among them.
    for (TNavBarGroup *group : main->nbMain->VisibleGroups())
        visible << group->objectName();
    EXPECT_EQ(visible, (QStringList{QStringLiteral("pnlContact"), QStringLiteral("pnlAdvancedFind"),
                                    QStringLiteral("pnlRecycleBin")}));
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlContact"));
    EXPECT_EQ(main->nbMain->GroupCount(), 12);
    // GroupOffered answers from the module configuration alone, without a window.
    EXPECT_FALSE(TMainFormModuleConfig::GroupOffered(QStringLiteral("pnlDiary")));
    EXPECT_TRUE(TMainFormModuleConfig::GroupOffered(QStringLiteral("pnlRecycleBin")));

    // The password command shows while the password-protection sub-menu stays hidden.
    EXPECT_TRUE(Action(*main, "actFilePassword")->isVisible());
    EXPECT_FALSE(main->siFilePasswordProtection->menuAction()->isVisible());
    EXPECT_TRUE(Action(*main, "actFileSaveAsQuelmarinPIMFile")->isVisible());
    // The caption shows the edition's file name in place of the generic one that the action's name
    // carries.
    EXPECT_EQ(Action(*main, "actFileSaveAsQuelmarinPIMFile")->text(), QStringLiteral("Save as &Morkepane File..."));
    // Global search is both hidden and disabled, so it cannot be reached through a shortcut
    // either.
    EXPECT_FALSE(Action(*main, "actToolsGlobalSearch")->isVisible());
    EXPECT_FALSE(Action(*main, "actToolsGlobalSearch")->isEnabled());
    EXPECT_FALSE(Action(*main, "actToolsImportHolidays")->isVisible());
    EXPECT_FALSE(Action(*main, "actToolsPasswordGenerator")->isVisible());

    // After a language change the caption is derived again.
    Action(*main, "actFileSaveAsQuelmarinPIMFile")->setText(QStringLiteral("Als &quelmarinpim-Datei speichern..."));
    // The caption set just above is a translated text that still holds the generic name.
    // AppLanguageChanged must rewrite only that name and keep the rest of the text and its
    // accelerator.
    main->AppLanguageChanged();
    EXPECT_EQ(Action(*main, "actFileSaveAsQuelmarinPIMFile")->text(),
              QStringLiteral("Als &Morkepane-Datei speichern..."));
}

TEST_F(MainFormTest, ACommandShowsOnlyWhileItsServiceIsRegistered)
{
    {
        // This first window is built while no tip-of-the-day service is registered.
        TMainForm *main = NewMainForm();
        EXPECT_FALSE(main->actHelpTipOfTheDay->isVisible());
        // The rule for About reports unavailable while its service is missing. Exit has no rule
        // and so always reports available.
        EXPECT_FALSE(TCommandServiceRules::ServiceAvailable(QStringLiteral("actHelpAbout")));
        EXPECT_TRUE(TCommandServiceRules::ServiceAvailable(QStringLiteral("actFileExit")));  // needs none
        // The help pages and web sites need no service.
        EXPECT_TRUE(main->siHelpPopup->menuAction()->isVisible());
        EXPECT_TRUE(main->siFilePopup->menuAction()->isVisible());
        // The window is deleted so that the one built below is the only one.
        delete main;
    }

    // The layers register their services while the program starts, before
    // the window is made.
    TTestTips tips;
    TService<ITipOfTheDayForm>::Register(&tips);
    // The guard clears the registration even when an assertion fails early.
    auto withdraw = qScopeGuard([] { TService<ITipOfTheDayForm>::Register(nullptr); });
    TMainForm *main = NewMainForm();
    EXPECT_TRUE(main->actHelpTipOfTheDay->isVisible());
    EXPECT_TRUE(main->siHelpPopup->menuAction()->isVisible());
    // Triggering the now-visible command runs the registered dialog exactly once.
    main->actHelpTipOfTheDay->trigger();
    EXPECT_EQ(tips.Shown, 1);

    // A rule given for a later command hides it while its check fails.
    auto *later = new TBarAction(main->alMain, QStringLiteral("actLaterCommand"));
    // The rule captures this flag by reference, so flipping it changes the rule's answer without
    // setting the rule again.
    bool registered = true;
    TCommandServiceRules::SetRule(QStringLiteral("actLaterCommand"), [&registered] { return registered; });
    // Setting an empty rule at the end keeps it from outliving this test.
    auto dropRule = qScopeGuard([] { TCommandServiceRules::SetRule(QStringLiteral("actLaterCommand"), {}); });
    // UpdateWorkPageActions checks each rule again, so the action's visibility follows the flag on
    // every update.
    main->UpdateWorkPageActions();
    EXPECT_TRUE(later->isVisible());
    registered = false;
    main->UpdateWorkPageActions();
    EXPECT_FALSE(later->isVisible());
}
