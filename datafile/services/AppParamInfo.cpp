/*
 * Answers the command-line parameters, or a list set by tests, without the program name. It
 * recognises a trailing "/startup" switch and joins the remaining parameters into the path of a
 * data file to open.
 */
#include "datafile/services/AppParamInfo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

namespace {
QStringList g_parameters;
bool g_overridden = false;

bool IsStartupSwitch(const QString &AParameter)
{
    // The check is a substring test, so any parameter containing "/startup" counts.
    return AParameter.contains(QLatin1String("/startup"), Qt::CaseInsensitive);
}
} // namespace

QStringList TAppParamInfo::Parameters()
{
    if (g_overridden)
        return g_parameters;
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
}

void TAppParamInfo::SetParameters(const QStringList &AParameters)
{
    g_parameters = AParameters;
    // An empty list ends the override rather than setting an empty one.
    g_overridden = !AParameters.isEmpty();
}

bool TAppParamInfo::RequireMinimizeOnStartup()
{
    const QStringList parameters = Parameters();
    return !parameters.isEmpty() && IsStartupSwitch(parameters.last());
}

QString TAppParamInfo::ToBeOpenedFilePathName()
{
    QStringList parameters = Parameters();
    if (!parameters.isEmpty() && IsStartupSwitch(parameters.last()))
        parameters.removeLast();
    if (parameters.isEmpty())
        return QString();
    // For example "C:/My", "Data.qab", "/startup" becomes "C:/My Data.qab"; the path is answered
    // only if it names an existing file.
    const QString path = parameters.join(QLatin1Char(' '));
    return QFileInfo(path).isFile() ? path : QString();
}
