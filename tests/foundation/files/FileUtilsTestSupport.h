/*
 * Shared helpers for the file-utility tests: raw byte writes and reads, a full sorted folder
 * listing, and two scope guards. The guards swap process-wide state (the Retry/Cancel answer and
 * TMPDIR) for one object's lifetime and restore it in the destructor.
 */
#pragma once

#include "foundation/files/FileUtils.h"
#include "tests/support/TestText.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace FileUtilsTest {

// A failing ASSERT here ends only this helper, not the calling test.
inline void PutBytes(const QString &AFileName, const QByteArray &ABytes)
{
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << AFileName.toStdString();
    ASSERT_EQ(file.write(ABytes), ABytes.size());
}

inline QByteArray FileBytes(const QString &AFileName)
{
    QFile file(AFileName);
    // A missing file yields "<missing>", so it never matches an expected empty file such as the
    // one in the AnsiEmpty write case.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QStringList Entries(const QString &ADir)
{
    // Hidden and system entries are listed too, so dot-named files left beside a target show up in
    // comparisons.
    return QDir(ADir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// Answers the Retry/Cancel question of WaitForReadFile while it lives.
class TScopedQuestion
{
public:
    explicit TScopedQuestion(TFileUtils::TRetryCancelQuestion AQuestion)
        : FPrevious(TFileUtils::SetRetryCancelQuestion(std::move(AQuestion)))
    {
    }
    // Puts back whatever answer was installed before this object.
    ~TScopedQuestion() { TFileUtils::SetRetryCancelQuestion(std::move(FPrevious)); }

private:
    TFileUtils::TRetryCancelQuestion FPrevious;
};

// Points the temporary folder (TMPDIR) at a folder of the test while it lives.
class TScopedTempDir
{
public:
    TScopedTempDir()
    {
        if (const char *old = std::getenv("TMPDIR")) {
            FHadOld = true;
            // Copied at once, because the setenv below may invalidate the pointer getenv returned.
            FOld = old;
        }
        setenv("TMPDIR", QFile::encodeName(FDir.path()).constData(), 1);
    }
    ~TScopedTempDir()
    {
        if (FHadOld)
            setenv("TMPDIR", FOld.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    QString Path() const { return FDir.path(); }

private:
    // Member destructors run after the destructor body, so TMPDIR is restored before this folder
    // is removed.
    QTemporaryDir FDir;
    bool FHadOld = false;
    std::string FOld;
};

} // namespace FileUtilsTest
