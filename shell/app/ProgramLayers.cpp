/*
 * Keeps a registry of named start-up and shut-down step pairs, plus the names of the layers whose
 * start-up succeeded, both as function-local statics. StartUpAll walks the registry in
 * registration order and records each layer whose step returns. ShutDownAll takes those names off
 * from the newest and runs the matching shut-down step. Exceptions from a step are caught and
 * logged, so one layer's failure never stops the steps after it.
 */
#include "shell/app/ProgramLayers.h"

#include "platform/core/Exception.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>

#include <exception>

namespace {

Q_LOGGING_CATEGORY(lcProgramLayers, "qab.shell.layers")

struct TLayerStep
{
    QString Name;
    TProgramLayers::TStep StartUp;
    TProgramLayers::TStep ShutDown;
};

// A function-local static is built on first use, so a Register call made while other units' static
// objects are still being built finds the list ready and is kept.
QList<TLayerStep> &LayerSteps()
{
    static QList<TLayerStep> steps;
    return steps;
}

// Names in the order their start-up succeeded; a name listed here is skipped by a later StartUpAll
// until ShutDownAll has taken it off.
QStringList &StartedLayers()
{
    static QStringList started;
    return started;
}

// An empty step counts as success, so a layer registered with only a shut-down function is still
// recorded as started. False comes only from an Exception or std::exception; other exceptions are
// not caught here.
bool RunLayerStep(const QString &AName, const TProgramLayers::TStep &AStep, const char *AWhat)
{
    if (!AStep)
        return true;
    try {
        AStep();
        return true;
    } catch (const Exception &e) {
        qCWarning(lcProgramLayers) << "The" << AWhat << "of" << AName << "failed:" << e.Message();
    } catch (const std::exception &e) {
        qCWarning(lcProgramLayers) << "The" << AWhat << "of" << AName << "failed:" << e.what();
    }
    return false;
}

} // namespace

// Replacing keeps the entry's place: registering A, B and then A again leaves the order A, B.
void TProgramLayers::Register(const QString &AName, TStep AStartUp, TStep AShutDown)
{
    for (TLayerStep &step : LayerSteps()) {
        if (step.Name == AName) {
            step.StartUp = std::move(AStartUp);
            step.ShutDown = std::move(AShutDown);
            return;
        }
    }
    LayerSteps().append({AName, std::move(AStartUp), std::move(AShutDown)});
}

void TProgramLayers::Unregister(const QString &AName)
{
    LayerSteps().removeIf([&AName](const TLayerStep &AStep) { return AStep.Name == AName; });
}

QStringList TProgramLayers::Names()
{
    QStringList result;
    for (const TLayerStep &step : LayerSteps())
        result << step.Name;
    return result;
}

void TProgramLayers::StartUpAll()
{
    // A copy: a step may register further steps.
    const QList<TLayerStep> steps = LayerSteps();
    // Steps registered during this loop are not in the copy; a later StartUpAll runs them, since
    // only names already in StartedLayers are skipped.
    for (const TLayerStep &step : steps) {
        if (StartedLayers().contains(step.Name))
            continue;
        if (RunLayerStep(step.Name, step.StartUp, "start"))
            StartedLayers().append(step.Name);
    }
}

void TProgramLayers::ShutDownAll()
{
    while (!StartedLayers().isEmpty()) {
        // The name comes off before its step runs, so each started layer is ended once, even when
        // its step fails.
        const QString name = StartedLayers().takeLast();
        for (const TLayerStep &step : LayerSteps()) {
            if (step.Name == name) {
                // A copy of the function: the step may register or unregister layers and so change
                // the list the loop reads, after which the loop stops at once.
                const TStep shutDown = step.ShutDown;
                RunLayerStep(name, shutDown, "end");
                break;
            }
        }
    }
}

bool TProgramLayers::Started(const QString &AName)
{
    return StartedLayers().contains(AName);
}
