#pragma once

#include "tests/editors/EditorsTestSupport.h"

#include "platform/core/DateTime.h"
#include "records/contacts/Contact.h"
#include "records/core/FindFieldGroupInfo.h"
#include "shell/infoview/FindExecutor.h"
#include "shell/infoview/FindFieldInfoProvider.h"
#include "shell/navigator/FindInfoFoldersConditionInfo.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <functional>

// Copies every file below AFrom to the same place below ATo (the language
// folder of this build into a test's program folder); the first file that
// cannot be copied, or an empty text when all were.
inline QString CopyFolderFiles(const QString &AFrom, const QString &ATo)
{
    QDirIterator files(AFrom, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = QDir(ATo).filePath(QDir(AFrom).relativeFilePath(file));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return target;
    }
    return QString();
}

// The search scope the search pane would give: the record types chosen.
class TTestFindScope : public IFindInfoFoldersConditionInfo
{
public:
    void GetFolderIDs(QList<int> &AFolderIDs) override { AFolderIDs.clear(); }
    bool IncludeSubFolders() override { return false; }
    void GetFolderCondition(QString &ACondition) override { ACondition.clear(); }
    void GetInfoTypeIDs(QList<int> &AInfoTypeIDs) override { AInfoTypeIDs = InfoTypeIDs; }

    QList<int> InfoTypeIDs;
};

// A search page that offers the contact's field groups, keeps what its
// panel hands it and answers a set count (or raises).
class TTestFindPage : public IFindExecutor, public IFindFieldInfoProvider
{
public:
    TFindFieldInfoDynArray GetFindFieldInfos(TFieldDataKind AFieldDataKind) override
    {
        TFindFieldInfoDynArray groups = TFindFieldGroupInfo::GetFindFieldGroups(
            static_cast<const TInfoObjectClass &>(TContact::ClassType()), AFieldDataKind);
        if (AFieldDataKind == fdkDateTime) {
            groups.append({QStringLiteral("Creation Time"), {QStringLiteral("C_CreationTime")}});
            return groups;
        }
        groups.append({{QStringLiteral("Categories"), {QStringLiteral("C_Categories")}},
                       {QStringLiteral("Company"), {QStringLiteral("C_Company")}}});
        if (!ExtraTextGroup.isEmpty())
            groups.append({ExtraTextGroup, {QStringLiteral("C_Nickname")}});
        return groups;
    }
    int Find(const QString &AConditionSQL, const TFindCondition &ACondition,
             const TGetFindConditionSQLProc &AGetConditionSQL) override
    {
        ++FindCount;
        LastSQL = AConditionSQL;
        LastCondition = ACondition;
        LastRender = AGetConditionSQL;
        if (OnFind)
            OnFind();
        return Answer;
    }
    void ClearFindResults() override { ++ClearCount; }

    // A further text group (as a changed contact option may add one).
    QString ExtraTextGroup;
    int Answer = 0;
    int FindCount = 0;
    int ClearCount = 0;
    QString LastSQL;
    TFindCondition LastCondition;
    TGetFindConditionSQLProc LastRender;
    std::function<void()> OnFind;
};

// The data file with contacts and notes; every test starts with none of
// either and with the note editor registered.
class ToolsFileTest : public EditorsFileTest
{
protected:
    void SetUp() override
    {
        EditorsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_InfoContact"));
        Exec(QStringLiteral("DELETE FROM T_Contact"));
    }

    static int NewContact(const QString &AName, const QString &ACompany = QString())
    {
        auto contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        contact->SetCompany(ACompany);
        contact->Save();
        return contact->GetKey();
    }

    static int ContactTypeID() { return static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeID(); }

    static void SetCreationTime(int AContact, int AYear, int AMonth, int ADay, int AHour)
    {
        Exec(QStringLiteral("UPDATE T_Contact SET C_CreationTime = '%1-%2-%3 %4:30:00' WHERE C_ID = %5")
                 .arg(AYear)
                 .arg(AMonth, 2, 10, QLatin1Char('0'))
                 .arg(ADay, 2, 10, QLatin1Char('0'))
                 .arg(AHour, 2, 10, QLatin1Char('0'))
                 .arg(AContact));
    }
};
