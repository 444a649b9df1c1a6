/*
 * Maps command action names to checks of whether the service each command needs is registered. The
 * built-in table is built once on first use, and SetRule can change it. Apply hides every bar
 * action whose check fails, and a name with no rule counts as available.
 */
#include "shell/mainform/CommandServiceRules.h"

#include "foundation/app/Local.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "shell/CalendarViewServices.h"
#include "shell/ConnectedServices.h"
#include "shell/mainform/DBFileMgrCommands.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"

#include <QtCore/QHash>

namespace {

// Used by its address as a check, so registration is read each time a rule runs, not when the
// table is built.
template <class I>
bool Has()
{
    return TService<I>::Registered();
}

// The product's web site: a build without one (and no address in
// "Local.ini") has no home page and no online help to open.
bool HasProductSite()
{
    // Read on every call, so an address loaded after the table is built still counts.
    return !TLocal::Sole()->ProductWebsiteURL().isEmpty();
}

// Several names share one check; a name inserted twice keeps the last check.
QHash<QString, TCommandServiceRules::TServiceCheck> BuiltInRules()
{
    QHash<QString, TCommandServiceRules::TServiceCheck> rules;
    // The data-file manager.
    for (const char *name : {"actFileNew", "actFileOpen", "actFileSaveAs", "actFileSaveAsQuelmarinPIMFile",
                             "actFileClose", "actFilePassword", "actFilePasswordProtectedFile", "actFileBackup",
                             "actFileRestore"})
        rules.insert(QString::fromLatin1(name), Has<IDBFileMgrCommands>);
    // Record editors.
    for (const char *name : {"actActionNewInfo", "actActionContactNewEvent", "actActionContactNewTask",
                             "actActionContactNewDiary", "actActionContactNewNote"})
        rules.insert(QString::fromLatin1(name), Has<IEditInfoBaseForm>);
    rules.insert(QStringLiteral("actToolsPasswordGenerator"), Has<IkwPasswordGeneratorForm>);
    // Calendar views and the holiday import.
    rules.insert(QStringLiteral("actToolsImportHolidays"), Has<IImportHolidaysForm>);
    // Tools.
    rules.insert(QStringLiteral("actToolsImport"), Has<IImportForm>);
    rules.insert(QStringLiteral("actToolsExport"), Has<IExportForm>);
    rules.insert(QStringLiteral("actToolsOptions"), Has<IOptionsForm>);
    // Connected services.
    rules.insert(QStringLiteral("actFileSynchronize"), Has<ISynchronizeForm>);
    rules.insert(QStringLiteral("actHelpTipOfTheDay"), Has<ITipOfTheDayForm>);
    rules.insert(QStringLiteral("actHelpCheckForSoftUpdates"), Has<ICheckForSoftUpdates>);
    rules.insert(QStringLiteral("actHelpAbout"), Has<IAboutForm>);
    rules.insert(QStringLiteral("actHelpVisitSoftwareWebsite"), HasProductSite);
    rules.insert(QStringLiteral("actHelpOnlineHelp"), HasProductSite);
    return rules;
}

QHash<QString, TCommandServiceRules::TServiceCheck> &Rules()
{
    // Built on the first call from any of the three public methods. Changes made through SetRule
    // go into this same table and last for the process.
    static QHash<QString, TCommandServiceRules::TServiceCheck> rules = BuiltInRules();
    return rules;
}

} // namespace

bool TCommandServiceRules::ServiceAvailable(const QString &AActionName)
{
    const auto it = Rules().constFind(AActionName);
    // For example, "actHelpAbout" shows only while an IAboutForm service is registered, and a name
    // absent from the table passes.
    return it == Rules().cend() || (*it)();
}

void TCommandServiceRules::SetRule(const QString &AActionName, TServiceCheck ACheck)
{
    // An empty std::function would throw bad_function_call when ServiceAvailable calls it, so an
    // empty check removes the entry instead.
    if (ACheck)
        Rules().insert(AActionName, std::move(ACheck));
    else
        Rules().remove(AActionName);
}

void TCommandServiceRules::Apply(TBarActionList &AActions)
{
    for (TBarAction *action : AActions.Actions()) {
        // Only hides: an action whose check passes keeps whatever visibility it already has.
        if (!ServiceAvailable(action->objectName()))
            action->setVisible(false);
    }
}
