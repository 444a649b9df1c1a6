// Writes the program's English language file, and puts translations into
// its order (scripts/language-file.sh runs both on the files in
// shell/Language, under the offscreen platform and in a temporary home).
//
//   qab_language_file [--sources <folder>] <English.lng>
//       makes the English file: the catalogues' texts and every window's;
//       refuses when a window class of the program's sources (those of the
//       source tree it was built from, or of <folder>) is made by none of
//       the windows it makes
//   qab_language_file --translation <English.lng> <Translation.lng>
//       orders the translation as the English file and lists the keys it
//       lacks (written as comments with the English text, to translate in
//       place) and those it had that the English file no longer has
//
// The windows are made as the program makes them, in a program folder of
// their own (no language file, no skin), so that the user's files and
// choices play no part.

#include "calendarui/CalendarUiLayer.h"
#include "editors/EditorsLayer.h"
#include "foundation/app/AppInfo.h"
#include "scripts/languagefile/LanguageFileBuilder.h"
#include "shell/app/KwApplication.h"
#include "shell/mainform/MainForm.h"
#include "shell/app/ProgramEntry.h"
#include "shell/app/ProgramForms.h"
#include "tools/ToolsLayer.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>

#include <exception>

namespace {

int Usage()
{
    QTextStream(stderr) << "usage: qab_language_file [--sources <folder>] <English.lng>\n"
                           "       qab_language_file --translation <English.lng> <Translation.lng>\n";
    return 2;
}

int MergeTranslation(const QString &AEnglishFile, const QString &ATranslationFile)
{
    const QStringList report = TLanguageFileBuilder::MergeTranslation(AEnglishFile, ATranslationFile);
    QTextStream out(stdout);
    for (const QString &line : report)
        out << ATranslationFile << ": " << line << '\n';
    return 0;
}

int BuildEnglishFile(const QString &AOutputFile, const QString &ASourceRoot)
{
    QTemporaryDir work;
    if (!work.isValid()) {
        QTextStream(stderr) << "No temporary folder: " << work.errorString() << '\n';
        return 1;
    }
    TAppInfo::OverrideExePath(QDir(work.path()).filePath(QStringLiteral("Program")));

    // The program's layers and windows, as the program registers them; the
    // windows are made one by one, the main window among them.
    TMainForm::Register();
    TProgramForms::RegisterMainForm({});
    RegisterEditorsLayer();
    RegisterToolsLayer();
    RegisterCalendarUiLayer();
    TProgramEntry entry;
    if (!entry.StartUp()) {
        QTextStream(stderr) << "Another instance of the program runs.\n";
        return 1;
    }
    // What started ends also when the file cannot be made.
    const auto shutDown = qScopeGuard([&entry] { entry.ShutDown(); });
    TLanguageFileBuilder::Build(QDir(work.path()).filePath(QStringLiteral("Data")), AOutputFile, ASourceRoot);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    TkwApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quelmarin Address Book"));
    const QStringList arguments = QCoreApplication::arguments();
    try {
        if (arguments.size() == 4 && arguments.at(1) == QLatin1String("--translation"))
            return MergeTranslation(QDir::current().absoluteFilePath(arguments.at(2)),
                                    QDir::current().absoluteFilePath(arguments.at(3)));
        if (arguments.size() == 2 && !arguments.at(1).startsWith(QLatin1String("--")))
            return BuildEnglishFile(QDir::current().absoluteFilePath(arguments.at(1)),
                                    QStringLiteral(QAB_SOURCE_DIR));
        if (arguments.size() == 4 && arguments.at(1) == QLatin1String("--sources")
            && !arguments.at(3).startsWith(QLatin1String("--")))
            return BuildEnglishFile(QDir::current().absoluteFilePath(arguments.at(3)),
                                    QDir::current().absoluteFilePath(arguments.at(2)));
    } catch (const std::exception &e) {
        QTextStream(stderr) << e.what() << '\n';
        return 1;
    }
    return Usage();
}
