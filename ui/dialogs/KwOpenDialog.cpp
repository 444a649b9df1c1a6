/*
 * Wraps QFileDialog with the program's option bits and its "|"-separated filter form. The
 * constructor puts the dialog in open mode before applying options, because SetOptions picks the
 * file mode from the current accept mode; a subclass that switches to save mode must therefore
 * call SetOptions again. SetFilter keeps the program's text for Filter() and hands Qt the name
 * filters built by NameFiltersOf. Execute passes the dialog to the common dialog runner, and
 * FileName reads the first selected file afterwards.
 */
#include "ui/dialogs/KwOpenDialog.h"

#include "foundation/files/FileUtils.h"
#include "ui/dialogs/KwCommonDialogRunner.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

TkwOpenDialog::TkwOpenDialog(QWidget *AOwner)
    : QFileDialog(AOwner)
{
    setAcceptMode(QFileDialog::AcceptOpen);
    SetOptions(ofHideReadOnly | ofEnableSizing);
    // Not the folder the program happened to be started from.
    setDirectory(DefaultFolder());
}

TkwOpenDialog::~TkwOpenDialog() = default;

bool TkwOpenDialog::Execute()
{
    return TkwCommonDialogRunner::Execute(this);
}

void TkwOpenDialog::SetOptions(TOpenOptions AOptions)
{
    FOptions = AOptions;
    // In save mode AnyFile lets a new name be typed; DontConfirmOverwrite is the negation of
    // ofOverwritePrompt, so Qt asks before overwriting only when that bit is set.
    if (acceptMode() == QFileDialog::AcceptSave) {
        setFileMode(QFileDialog::AnyFile);
        setOption(QFileDialog::DontConfirmOverwrite, (AOptions & ofOverwritePrompt) == 0);
    } else if (AOptions & ofAllowMultiSelect) {
        setFileMode(QFileDialog::ExistingFiles);
    } else {
        // Without ofFileMustExist an open dialog also accepts a name that does not exist yet;
        // ofAllowMultiSelect takes precedence over it.
        setFileMode((AOptions & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
}

void TkwOpenDialog::SetFilter(const QString &AFilter)
{
    FFilter = AFilter;
    setNameFilters(NameFiltersOf(AFilter));
}

void TkwOpenDialog::SetInitialDir(const QString &AFolder)
{
    QString folder = AFolder;
    // Drops every trailing slash or backslash but never shortens below one character, so
    // "C:\Data\\" becomes "C:\Data" while "/" stays "/".
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    FInitialDir = folder;
    // FInitialDir keeps the empty text, so InitialDir() reports empty even though the dialog
    // opened in the default folder.
    setDirectory(folder.isEmpty() ? DefaultFolder() : folder);
}

QString TkwOpenDialog::DefaultFolder()
{
    const QString documents = TFileUtils::GetMyDocumentsPath(false);
    // Falls back to the home folder when the documents path is empty or does not name an existing
    // folder.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString TkwOpenDialog::FileName() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QStringList TkwOpenDialog::NameFiltersOf(const QString &AFilter)
{
    // "Description (*.a;*.b)|*.a;*.b" -> "Description (*.a *.b)": Qt reads the
    // patterns from the parentheses at the end.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList result;
    const QStringList parts = AFilter.split(QLatin1Char('|'));
    // Reads the parts as description/pattern pairs; a trailing description without patterns is
    // dropped. For example "Text (*.txt)|*.txt|All (*.*)|*.*" gives "Text (*.txt)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        QStringList patterns;
        for (const QString &pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            patterns.append(trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
        }
        // A pair whose pattern part is empty or only semicolons lists every file.
        if (patterns.isEmpty())
            patterns.append(QStringLiteral("*"));
        result.append(description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                      + QLatin1Char(')'));
    }
    return result;
}
