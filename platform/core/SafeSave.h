#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The one way the program replaces a whole file: the data goes to a temporary
// file in the target's folder, is flushed to disk and then renamed over the
// target. A reader sees the old file or the new one, never half of either; a
// failure leaves the old file as it was and removes the temporary file. An
// existing target keeps its permission bits; a symbolic link is followed and
// its target replaced.
class TSafeSave
{
public:
    TSafeSave() = delete;

    // Raises EFCreateError "Cannot create file "<path>". <reason>" on failure.
    static void WriteFile(const QString &AFileName, const QByteArray &AData);
    // The same without raising: false on failure, with the message in
    // AErrorMessage when given.
    static bool TryWriteFile(const QString &AFileName, const QByteArray &AData,
                             QString *AErrorMessage = nullptr);

    // The message of a failed save: "Cannot create file "<path>". <reason>"
    // with the absolute, cleaned path.
    static QString CreateErrorMessage(const QString &AFileName, const QString &AReason);
    // Hands the folder entry of a renamed file to the disk (best effort).
    static void SyncFolderOf(const QString &AFileName);
};
