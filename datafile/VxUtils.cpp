#include "datafile/VxUtils.h"

#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/users/User.h"
#include "datafile/options/UserFileSettings.h"
#include "datafile/users/UserGateway.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/passwords/VxRememberedPasswordManager.h"
#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESUtils.h"
#include "foundation/data/DBUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/PlatformSettings.h"
#include "platform/dataset/Field.h"
#include "platform/scheduler/SchedulerFormatController.h"

#include <QtWidgets/QWidget>
#include <algorithm>

namespace {

// The rows a user list's drop-down shows at most.
constexpr int MaxUserListDropDownRows = 10;

// The user's settings of the open file that limit what a shared file shows;
// both off while nobody keeps them.
bool HideOtherUsersPrivateData()
{
    IUserFileSettings *settings = TUserFileSettings::Get();
    return settings && settings->HideOtherUsersPrivateData();
}

bool HideOtherUsersTasks()
{
    IUserFileSettings *settings = TUserFileSettings::Get();
    return settings && settings->HideOtherUsersTasks();
}

// The open shared file, or nullptr when no file is open or it is local.
TVxDBFileBase *OpenNetworkFile()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file != nullptr && file->Active() && file->NetworkMode() ? file : nullptr;
}

bool LoginUserIsSuper(TVxDBFileBase *AFile)
{
    TUser *user = AFile->LoginUser();
    return user != nullptr && user->Super();
}

} // namespace

void TVxUtils::ExtractDataSource(const QString &ADataSource, QString &AServer, QString &ADatabaseFile,
                                 QString &AUsername, QString &AUserPassword)
{
    TDBUtils::ExtractDataSource(ADataSource, AServer, ADatabaseFile);
    AUsername.clear();
    AUserPassword.clear();
    if (AServer.isEmpty())
        return;
    AUsername = TVxRememberedPasswordManager::GetUsernameForConnectServer(AServer, ADatabaseFile);
    AUserPassword = TVxRememberedPasswordManager::GetPasswordForConnectServer(AServer, ADatabaseFile);
}

QString TVxUtils::EncryptPassword(const QString &APassword)
{
    if (APassword.isEmpty())
        return QString();
    return AESEncryptString(APassword, TPlatformSettings::Instance().UserPasswordKeyText(), AESKeySize128, true,
                            true);
}

QString TVxUtils::DecryptPassword(const QString &APassword)
{
    try {
        return AESDecryptString(APassword, TPlatformSettings::Instance().UserPasswordKeyText(), AESKeySize128, true,
                                true);
    } catch (...) {
        return QString();
    }
}

QString TVxUtils::GetDefaultBackupFileExt()
{
    const std::unique_ptr<TVxDBFileBase> fileClass = TVxDBFileBase::NewOfSoleClass();
    if (!fileClass)
        throw EInvalidOperation(QStringLiteral("No data-file class is registered: there is no backup extension."));
    return fileClass->GetDefaultFileExt() + QStringLiteral("bak");
}

QString TVxUtils::GetDefaultBackupFileExtWithoutDot()
{
    return GetDefaultBackupFileExt().mid(1);
}

bool TVxUtils::VxDBFileExtMatches(const QString &AFileName)
{
    static const char *const extensions[] = {".vxf", ".vkt", ".vkd", ".vkn", ".vkp",
                                             ".vkc", ".vxd", ".vxn", ".vxp", ".vxc"};
    const int slash = AFileName.lastIndexOf(u'/');
    const int dot = AFileName.lastIndexOf(u'.');
    if (dot < 0 || dot < slash)
        return false;
    const QString ext = AFileName.mid(dot);
    return std::any_of(std::begin(extensions), std::end(extensions), [&ext](const char *AExt) {
        return ext.compare(QLatin1String(AExt), Qt::CaseInsensitive) == 0;
    });
}

void TVxUtils::FillUserList(TImageComboBoxProperties &AProperties)
{
    GetCurrConnection();   // no file open: nothing is cleared
    const TImageComboBoxProperties::TUpdateLock lock(AProperties);
    AProperties.Clear();
    const IDataSetSourcePtr users = TUserGateway::FindActiveUsers(
        dstReader,
        QStringLiteral("C_ID,C_Name,C_FullName,"
                       "IIF(CHAR_LENGTH(C_FullName)>0,UPPER(C_FullName),UPPER(C_Name)) as DisplayName"),
        QStringLiteral("DisplayName"));
    for (users->First(); !users->Eof(); users->Next()) {
        QString description = users->FieldByName(u"C_FullName")->AsString();
        if (description.isEmpty())
            description = users->FieldByName(u"C_Name")->AsString();
        AProperties.Add(description, users->FieldByName(u"C_ID")->AsInteger());
    }
    AProperties.SetDropDownRows(std::min(AProperties.Count(), MaxUserListDropDownRows));
}

namespace {
TVxUtils::TInfoTypeIconListProvider g_infoTypeIconListProvider;
}

void TVxUtils::FillInfoTypeIconList(TImageComboBoxProperties &AItems)
{
    const TImageComboBoxProperties::TUpdateLock lock(AItems);
    AItems.Clear();
    if (!g_infoTypeIconListProvider)
        return;
    const QList<TInfoTypeIconItem> types = g_infoTypeIconListProvider();
    for (const TInfoTypeIconItem &type : types)
        AItems.Add(type.Name, type.InfoTypeID, type.ImageIndex);
}

void TVxUtils::RegisterInfoTypeIconListProvider(TInfoTypeIconListProvider AProvider)
{
    g_infoTypeIconListProvider = std::move(AProvider);
}

QString TVxUtils::ApplyHideOtherUsersPrivateDataFilter(const QString &ASourceFilter)
{
    TVxDBFileBase *file = OpenNetworkFile();
    if (file == nullptr || !HideOtherUsersPrivateData() || !LoginUserIsSuper(file))
        return ASourceFilter;
    const QString falseLiteral = file->Conn()->BoolToSQL(false);
    if (ASourceFilter.isEmpty())
        return Format(QStringLiteral("C_Modifier=%d OR C_Private=%s"), {file->UserID(), falseLiteral});
    return Format(QStringLiteral("(%s) AND (C_Modifier=%d OR C_Private=%s)"),
                  {ASourceFilter, file->UserID(), falseLiteral});
}

QString TVxUtils::ApplyHideOtherUsersTasksFilter(const QString &ASourceFilter)
{
    TVxDBFileBase *file = OpenNetworkFile();
    if (file == nullptr || !HideOtherUsersTasks())
        return ASourceFilter;
    if (ASourceFilter.isEmpty())
        return Format(QStringLiteral("C_Modifier=%d"), {file->UserID()});
    return Format(QStringLiteral("(%s) AND C_Modifier=%d"), {ASourceFilter, file->UserID()});
}

bool TVxUtils::AppLocked()
{
    // The program is minimised when its main window is minimised or hidden
    // in the tray; without a main window or options it is never locked.
    const QWidget *mainForm = TUIUtils::MainForm();
    TOptions *options = TOptions::Sole(false);
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    if (!mainForm || !options || !file || !file->Active())
        return false;
    const bool minimized = mainForm->isMinimized() || !mainForm->isVisible();
    return minimized && options->GetMinimizeToSystemTray() && options->GetRequireLoginFromMinimum()
           && !file->Password().isEmpty();
}

QString TVxUtils::GetModuleName(TVxModuleKind AModule)
{
    switch (AModule) {
    case mkDiary:
        return NavigationPanelCaption(QStringLiteral("pnlDiary"));
    case mkNotes:
        return NavigationPanelCaption(QStringLiteral("pnlNote"));
    case mkPasswordManager:
        return NavigationPanelCaption(QStringLiteral("pnlPassword"));
    }
    return QString();
}

bool TVxUtils::GetNavBarPanelActive(TNavBarPanelKind APanel)
{
    return APanel == nbpkContacts || APanel == nbpkSearch || APanel == nbpkRecycleBin;
}

QChar FirstSeparatorChar(const QString &AFormat, QChar ADefault)
{
    for (const QChar c : AFormat) {
        switch (c.category()) {
        case QChar::Punctuation_Connector:
        case QChar::Punctuation_Dash:
        case QChar::Punctuation_Open:
        case QChar::Punctuation_Close:
        case QChar::Punctuation_InitialQuote:
        case QChar::Punctuation_FinalQuote:
        case QChar::Punctuation_Other:
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return c;
        default:
            break;
        }
    }
    return ADefault;
}

namespace {
// Whether a format in the program's letters writes the separator: through
// APlaceholder ("/" or ":"), which stands for it, or as the text itself.
bool ShowsSeparator(const QString &AFormat, const QString &ASeparator, QChar APlaceholder)
{
    return AFormat.contains(APlaceholder) || (!ASeparator.isEmpty() && AFormat.contains(ASeparator));
}

QString RepairedSeparator(const QString &AFormat, const QString &ASeparator, QChar APlaceholder)
{
    if (ShowsSeparator(AFormat, ASeparator, APlaceholder))
        return ASeparator;
    const QChar current = ASeparator.isEmpty() ? APlaceholder : ASeparator.at(0);
    return QString(FirstSeparatorChar(AFormat, current));
}
} // namespace

void RepairLocaleSettings()
{
    TDateFormatSettings settings = TDateFormatSettings::System();
    const QString date = RepairedSeparator(settings.ShortDateFormat, settings.DateSeparator, QLatin1Char('/'));
    const QString time = RepairedSeparator(settings.ShortTimeFormat, settings.TimeSeparator, QLatin1Char(':'));
    if (date != settings.DateSeparator || time != settings.TimeSeparator) {
        settings.DateSeparator = date;
        settings.TimeSeparator = time;
        TDateFormatSettings::SetSystemOverride(settings);
    }
    SetSchedulerFirstDayOfWeek(TOptions::Sole()->GetFirstDayOfWeek());
}

void SetSchedulerFirstDayOfWeek(int ADay)
{
    TSchedulerFormatController::SetStartOfWeek(ADay == 7 ? 0 : ADay);
}
