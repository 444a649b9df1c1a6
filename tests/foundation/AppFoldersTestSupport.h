#pragma once

#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/app/Local.h"
#include "foundation/strings/VxRSStore.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/Sole.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

// A temporary program folder and a temporary XDG home for one test: TAppInfo
// finds the program there and the per-user data under the home's "config"
// folder. The singletons that remember folders or files are freed before and
// after.
class AppFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreeSingletons();
        ASSERT_TRUE(FProgram.isValid() && FHome.isValid());
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        FOldHome = qgetenv("HOME");
        QDir(FHome.path()).mkpath(QStringLiteral("config"));
        QDir(FHome.path()).mkpath(QStringLiteral("Documents"));
        setenv("XDG_CONFIG_HOME", QFile::encodeName(FHome.path() + QStringLiteral("/config")).constData(), 1);
        setenv("HOME", QFile::encodeName(FHome.path()).constData(), 1);
        TAppInfo::OverrideExePath(FProgram.path());
    }

    void TearDown() override
    {
        FreeSingletons();
        TAppInfo::OverrideExePath(QString());
        setenv("XDG_CONFIG_HOME", FOldConfig.constData(), 1);
        setenv("HOME", FOldHome.constData(), 1);
    }

    static void FreeSingletons()
    {
        TSole<TLocal>::Free();
        TSole<TVxRSStore>::Free();
        TSole<TkwRSStore>::Free();
        TSole<TkwMultiLang>::Free();
    }

    // The program folder, with "/".
    QString Program() const { return FProgram.path() + QLatin1Char('/'); }
    // The per-user data folder outside portable mode, with "/".
    QString UserData() const { return FHome.path() + QStringLiteral("/config/Quelmarin Address Book/"); }
    QString Documents() const { return FHome.path() + QStringLiteral("/Documents/"); }

    // Writes AText (UTF-8) to AFile, making its folder.
    static void Put(const QString &AFile, const QByteArray &AText)
    {
        QDir().mkpath(QFileInfo(AFile).path());
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << AFile.toStdString();
        file.write(AText);
    }
    static QByteArray Get(const QString &AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void MakePortable() { Put(Program() + QStringLiteral("PortableEdition.ini"), QByteArray()); }

    // The options file's name: the program file's name with ".ini".
    static QString OptionsFileName()
    {
        return QFileInfo(TAppInfo::ProgramFileName()).completeBaseName() + QStringLiteral(".ini");
    }

private:
    QTemporaryDir FProgram;
    QTemporaryDir FHome;
    QByteArray FOldConfig;
    QByteArray FOldHome;
};
