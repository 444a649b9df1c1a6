#include "ui/datafilemgr/VxDBFileUpgrader.h"

#include "datafile/dbfile/ConversionWorkFile.h"
#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/dbfile/DBFileUpgrader.h"
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/dbfile/Vx2AccessDBFile.h"
#include "datafile/dbfile/VxAccessDBFile.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "foundation/app/AppInfo.h"
#include "foundation/data/DBUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/login/LoginForm.h"
#include "ui/datafilemgr/UpgradeDBFileForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// Extensions (without the dot) of the maker's data files by generation.
const char *const CFirebirdExts[] = {"vktx", "vkdx", "vknx", "vkpx", "vkcx", "vxdx", "vxnx", "vxpx", "vxcx"};
const char *const CAccess2Exts[] = {"vkt", "vkd", "vkn", "vkp", "vkc", "vxd", "vxn", "vxp", "vxc"};
const char *const CAccessExt = "vxf";
// The version of each format as the dialog filters name it.
const char *const CVersionLabels[] = {"0", "1", "3", "5"};

template <size_t N>
bool OneOf(const QString &AExt, const char *const (&AExts)[N])
{
    return std::any_of(std::begin(AExts), std::end(AExts),
                       [&AExt](const char *AOne) { return AExt.compare(QLatin1String(AOne), Qt::CaseInsensitive) == 0; });
}

// The extension without its dot ("" for none).
QString ExtensionOf(const QString &AFile)
{
    const QString name = QFileInfo(AFile).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// The file's folder and its name without extension.
QString StemOf(const QString &AFile)
{
    const QFileInfo info(AFile);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return info.absolutePath() + u'/' + (dot <= 0 ? name : name.left(dot));
}

// The folder of AFile, or the documents folder when AFile lies on a network drive.
QString LocalStemOf(const QString &AFile)
{
    if (!TFileUtils::FileInRemoteDrive(AFile))
        return StemOf(AFile);
    return TFileUtils::GetMyDocumentsPath() + u'/' + QFileInfo(StemOf(AFile)).fileName();
}

// The stem followed by 1, 2, ... (the first free name) and the extension.
QString NumberedName(const QString &AStem, const QString &AExt)
{
    for (int n = 1;; ++n) {
        const QString name = AStem + QString::number(n) + AExt;
        if (!QFileInfo::exists(name))
            return name;
    }
}

QWidget *Owner()
{
    return TUIUtils::GetOwner(nullptr, aoMainForm);
}

// The busy cursor of a conversion, and the normal one while the user
// answers a dialog of it (also from inside a converter, which the dialog
// runs).
bool g_Busy = false;

class TBusyConversion
{
public:
    TBusyConversion()
    {
        TUIUtils::DoBusy(true);
        g_Busy = true;
    }
    ~TBusyConversion()
    {
        if (g_Busy)
            TUIUtils::DoBusy(false);
        g_Busy = false;
    }
    TBusyConversion(const TBusyConversion &) = delete;
    TBusyConversion &operator=(const TBusyConversion &) = delete;
};

class TAsking
{
public:
    TAsking() : FLowered(g_Busy)
    {
        if (FLowered) {
            TUIUtils::DoBusy(false);
            g_Busy = false;
        }
    }
    ~TAsking()
    {
        if (FLowered) {
            TUIUtils::DoBusy(true);
            g_Busy = true;
        }
    }
    TAsking(const TAsking &) = delete;
    TAsking &operator=(const TAsking &) = delete;

private:
    bool FLowered;
};

void ShowInfo(const QString &AMessage)
{
    TAsking asking;
    TMsgBoxUtils::ShowInfo(AMessage, Owner());
}

QString FileNameOf(const QString &AFile)
{
    return QFileInfo(AFile).fileName();
}

// Asks for the name of a step's target file; empty when cancelled.
QString AskTargetName(int ATargetFormat, const QString &AOriginalFile)
{
    const QString ext = TVxDBFileUpgrader::FormatExt(ATargetFormat);
    const QString proposed = NumberedName(LocalStemOf(AOriginalFile), ext);
    for (;;) {
        auto dialog = TDialogFactory::CreateSaveDialog(
            Owner(), QFileInfo(proposed).absolutePath(),
            Format(TVxRSStore::Sole()->VxDBFileFilterFmt(), {TAppInfo::ProductName(), QStringLiteral("*") + ext}));
        dialog->SetDefaultExt(ext.mid(1));
        dialog->selectFile(proposed);
        bool chosen;
        {
            TAsking asking;
            chosen = dialog->Execute();
        }
        if (!chosen)
            return QString();
        const QString name = dialog->FileName();
        if (!TFileUtils::FileInRemoteDrive(name))
            return name;
        ShowInfo(TkwRSStore::Sole()->CannotOpenRemoteFile());
    }
}

// Makes an instance of the source format and opens the source file with it;
// the user knows the file as AShownName. A private copy of the original
// (AKnownAs) answers with the original's name, so that the conversion finds
// what lies beside the original (the attachment folder of the Access formats).
TCreateVxDBFileProc OpenerOf(const TDBFileClass &ASourceClass, const QString &ASourceFile, const QString &AShownName,
                             const QString &AKnownAs)
{
    return [ASourceClass, ASourceFile, AShownName, AKnownAs]() -> std::unique_ptr<TVxDBFileBase> {
        std::unique_ptr<TVxDBFileBase> file = ASourceClass();
        const QString shownName = AShownName.isEmpty() ? ASourceFile : AShownName;
        // One check with an empty password tells a file that needs one, one
        // whose password cannot be proved here and one of another format.
        bool requirePassword = false;
        try {
            file->Check(ASourceFile, QString());
        } catch (const EkwDBInvalidPassword &) {
            requirePassword = true;
        } catch (const EVxDBFileNotCloseOK &) {
        } catch (const EVxDBFilePasswordCannotBeProved &e) {
            ShowInfo(e.Message());
            return nullptr;
        } catch (const std::exception &) {
            ShowInfo(Format(TVxRSStore::Sole()->InvalidFileFormatFmt(), {shownName, TAppInfo::ProductName()}));
            return nullptr;
        }
        QString password;
        if (requirePassword) {
            TAsking asking;
            if (!TLoginForm::Execute(ASourceFile, password, file.get(), shownName, nullptr, Owner()))
                return nullptr;
        }
        file->Open(ASourceFile, password);
        if (!AKnownAs.isEmpty())
            file->SetFilePathName(AKnownAs);
        return file;
    };
}

// Whether AFile names a file on a database server (not a local path).
bool OnServer(const QString &AFile)
{
    return TDBUtils::DataSourceContainsServerInfo(AFile);
}

// Removes a file a step made: its working folder with it, or the file itself
// on a server.
void RemoveMadeFile(const QString &AFile)
{
    if (OnServer(AFile))
        QFile::remove(AFile);
    else
        TConversionWorkFile::Remove(AFile);
}

// The private copy of the file to convert that the first step reads, in
// AFolder, when reading the original could change it: the engine writes to
// every Firebird file it opens, and a file encrypted at rest must be
// decrypted first. Empty when the original is read as it is (a plain file of
// the Access formats, or a server's file). ACancelled is set when the user
// cancelled the password. Raises when the copy cannot be made.
QString PrivateCopyToConvert(const QString &AOriginalFile, int AFormat, const QString &AFolder,
                             const QString &ADisplayName, const QString &APassword, bool &ACancelled)
{
    ACancelled = false;
    if (OnServer(AOriginalFile))
        return QString();
    bool encrypted = false;
    {
        const TToBeOpenedVxDBFile inspection(AOriginalFile);
        encrypted = inspection.IsEncryptedFile() && !inspection.RequireRepair();
    }
    if (AFormat != 2 && !encrypted)
        return QString();
    const QString beside = AFolder + u'/' + FileNameOf(AOriginalFile);
    TConversionWorkFile::RemoveStale(beside);
    const QString copy = TConversionWorkFile::NewBeside(beside);
    try {
        TVxDBFileRewriter::Copy(AOriginalFile, copy);
        if (encrypted) {
            TToBeOpenedVxDBFile inspection(copy);
            QString password = APassword;
            if (inspection.RequirePassword() && !inspection.IsValidPassword(password)) {
                TAsking asking;
                TToBeOpenedVxDBFile *checked = &inspection;
                if (!TLoginForm::Execute(
                        copy, password, nullptr, ADisplayName,
                        [checked](const QString &APassword) { return checked->IsValidPassword(APassword); }, Owner())) {
                    ACancelled = true;
                    TConversionWorkFile::Remove(copy);
                    return QString();
                }
            }
            inspection.Decrypt(password);
        }
    } catch (...) {
        TConversionWorkFile::Remove(copy);
        throw;
    }
    return copy;
}

// One step from ASourceFile (of ASourceFormat, known to the user as
// ASourceShownName; AKnownAs: see OpenerOf) into ATargetName (of the next
// format); the name the step's file is to have, empty when the user
// cancelled. The step writes it under AWorkFile, a hidden working name beside
// it (the name itself for a server's file). AMayReplace: the user chose a
// file that exists, to be overwritten.
QString UpgradeStep(int ASourceFormat, int ATargetFormat, const QString &ASourceFile, const QString &ASourceShownName,
                    const QString &ASourceKnownAs, QString ATargetName, const QString &AOriginalFile,
                    const QString &ADisplayName, IDBFileUpgraderPtr &AConverter, QString &AWorkFile,
                    bool &AMayReplace, QStringList &AMadeAttachFolders)
{
    AMayReplace = false;
    if (TFileUtils::FileInRemoteDrive(ATargetName))
        ATargetName = TFileUtils::GetMyDocumentsPath() + u'/' + FileNameOf(ATargetName);
    if (ATargetName.isEmpty() || QFileInfo::exists(ATargetName)) {
        ATargetName = AskTargetName(ATargetFormat, AOriginalFile);
        if (ATargetName.isEmpty())
            return QString();
        AMayReplace = QFileInfo::exists(ATargetName);
    }
    if (OnServer(ATargetName)) {
        AWorkFile = ATargetName;
    } else {
        // What a killed conversion of the same file left goes first.
        TConversionWorkFile::RemoveStale(ATargetName);
        AWorkFile = TConversionWorkFile::NewBeside(ATargetName);
    }
    // An attachment folder the step makes beside its file (the first Access
    // format's photos and attachments are gathered there) goes with that
    // file when it is only a step on the way.
    const QString attachFolder = TVxDBFileBase::GetDefaultAttachFilePath(AWorkFile, false);
    if (!QFileInfo::exists(attachFolder))
        AMadeAttachFolders << attachFolder;
    std::unique_ptr<TVxDBFileBase> target = TVxDBFileUpgrader::FormatClass(ATargetFormat)();
    try {
        AConverter = target->UpgradeFromFileOfPreviousVer(
            OpenerOf(TVxDBFileUpgrader::FormatClass(ASourceFormat), ASourceFile, ASourceShownName, ASourceKnownAs),
            ADisplayName, AWorkFile);
        // A step without a converter has made the file; one that made
        // nothing is a format this version cannot convert.
        if (!AConverter && !QFileInfo::exists(AWorkFile))
            throw EVxDBFileException(TVxRSStore::Sole()->CannotConvertFileFormat());
    } catch (const EAbort &) {
        RemoveMadeFile(AWorkFile);
        throw;
    } catch (const std::exception &e) {
        ShowInfo(Format(TVxRSStore::Sole()->UpgradeFileFailFmt(),
                        {FileNameOf(ADisplayName), FileNameOf(ATargetName), QString::fromUtf8(e.what())}));
        RemoveMadeFile(AWorkFile);
        throw;
    }
    return ATargetName;
}

} // namespace

TDBFileClass TVxDBFileUpgrader::FormatClass(int AFormat)
{
    switch (AFormat) {
    case 0: return DBFileClassOf<TVxAccessDBFile>();
    case 1: return DBFileClassOf<TVx2AccessDBFile>();
    case 2: return DBFileClassOf<TVxFirebirdDBFile>();
    default: return TVxDBFileBase::SoleClass();
    }
}

QString TVxDBFileUpgrader::FormatExt(int AFormat)
{
    const TDBFileClass fileClass = FormatClass(AFormat);
    return fileClass ? fileClass()->GetDefaultFileExt() : QString();
}

int TVxDBFileUpgrader::AutoDetectFileType(const QString &AFile)
{
    QString ext = ExtensionOf(AFile);
    if (ext.endsWith(QStringLiteral("bak"), Qt::CaseInsensitive))
        ext.chop(3);
    if (OneOf(ext, CFirebirdExts))
        return 2;
    if (OneOf(ext, CAccess2Exts))
        return 1;
    if (ext.compare(QLatin1String(CAccessExt), Qt::CaseInsensitive) == 0)
        return 0;
    return CurrentFormat;
}

QString TVxDBFileUpgrader::AdjustNewFileName(const QString &AFileName)
{
    if (QFileInfo::exists(AFileName))
        return AFileName;
    const QString ext = u'.' + ExtensionOf(AFileName);
    for (int format = 0; format < CurrentFormat; ++format)
        if (ext.compare(FormatExt(format), Qt::CaseInsensitive) == 0)
            return AFileName.left(AFileName.size() - ext.size()) + FormatExt(CurrentFormat);
    return AFileName;
}

QString TVxDBFileUpgrader::GetVxDBFileExt()
{
    return QStringLiteral("*") + FormatExt(CurrentFormat);
}

QString TVxDBFileUpgrader::GetVxDBFileExts()
{
    QStringList patterns;
    for (int format = CurrentFormat - 1; format >= 0; --format)
        patterns << QStringLiteral("*") + FormatExt(format);
    return patterns.join(u';');
}

QString TVxDBFileUpgrader::GetVxDBFileFilter(bool AOnlyLatestVersion)
{
    const QString product = TAppInfo::ProductName();
    const QString current = GetVxDBFileExt();
    QString first = Format(TVxRSStore::Sole()->VxDBFileFilterFmt(), {product, current});
    if (AOnlyLatestVersion)
        return first + u'|' + TkwRSStore::Sole()->OpenAllFilesDialogFilter();
    first.replace(current, current + u';' + current.left(current.size() - 1));
    QStringList entries{first};
    for (int format = CurrentFormat - 1; format >= 1; --format)
        entries << Format(TVxRSStore::Sole()->ProductNameWithVerFmt(),
                          {product, QString::fromLatin1(CVersionLabels[format]) + QStringLiteral(".x")})
                       + u'|' + QStringLiteral("*") + FormatExt(format);
    entries << TkwRSStore::Sole()->OpenAllFilesDialogFilter();
    return entries.join(u'|');
}

QString TVxDBFileUpgrader::Upgrade(const QString &AOriginalFile, int AOriginalFileType,
                                   const QString &AOriginalFileDisplayName, bool AShowSuccessInfo,
                                   const QString &AOriginalFilePassword)
{
    std::optional<TBusyConversion> busy(std::in_place);
    const QString displayName = AOriginalFileDisplayName.isEmpty() ? AOriginalFile : AOriginalFileDisplayName;
    QString result = AOriginalFile;
    std::vector<IDBFileUpgraderPtr> converters;
    QStringList intermediates;   // removed once the converters have run
    QStringList made;            // every file a step made, under its working name
    QStringList leftOut;         // rows the converters could not write
    QStringList attachFolders;   // attachment folders that did not exist before a step
    QString privateCopy;         // what the first step reads instead of the original
    QString resultWorkFile;      // the last step's file until it takes its name
    bool resultMayReplace = false;
    try {
        const int format = AOriginalFileType == DetectFormat ? AutoDetectFileType(AOriginalFile) : AOriginalFileType;
        QString source = AOriginalFile;
        QString sourceName = displayName;   // the name the user knows the source by
        if (format >= 0 && format < CurrentFormat) {
            bool cancelled = false;
            try {
                privateCopy = PrivateCopyToConvert(AOriginalFile, format,
                                                   QFileInfo(LocalStemOf(AOriginalFile)).absolutePath(), displayName,
                                                   AOriginalFilePassword, cancelled);
            } catch (const std::exception &e) {
                ShowInfo(Format(TVxRSStore::Sole()->UpgradeFileFailFmt(),
                                {FileNameOf(displayName), FileNameOf(StemOf(AOriginalFile) + FormatExt(CurrentFormat)),
                                 QString::fromUtf8(e.what())}));
                throw;
            }
            if (cancelled)
                result.clear();
            else if (!privateCopy.isEmpty())
                source = privateCopy;
        }
        for (int target = std::max(format, 0) + 1;
             !result.isEmpty() && format < CurrentFormat && target <= CurrentFormat; ++target) {
            const QString targetName = target < CurrentFormat
                                           ? NumberedName(LocalStemOf(AOriginalFile), FormatExt(target))
                                           : StemOf(AOriginalFile) + FormatExt(target);
            IDBFileUpgraderPtr converter;
            QString workFile;
            bool mayReplace = false;
            const QString file = UpgradeStep(target - 1, target, source, sourceName,
                                             source == privateCopy ? AOriginalFile : QString(), targetName,
                                             AOriginalFile, displayName, converter, workFile, mayReplace,
                                             attachFolders);
            if (file.isEmpty()) {
                result.clear();
                break;
            }
            made << workFile;
            if (converter)
                converters.push_back(converter);
            if (source != AOriginalFile && source != privateCopy) {
                if (converter)
                    intermediates << source;
                else
                    RemoveMadeFile(source);
            }
            // The next step reads this one's file under its working name.
            source = workFile;
            sourceName = file;
            resultWorkFile = workFile;
            resultMayReplace = mayReplace;
            result = file;
        }
        if (!result.isEmpty() && !converters.empty()) {
            const bool pureOption = std::any_of(converters.cbegin(), converters.cend(), [](const IDBFileUpgraderPtr &C) {
                return C->CanSetIsPureFirebirdFile();
            });
            TAsking asking;
            if (!TUpgradeDBFileForm::Execute(converters, pureOption, Owner()))
                result.clear();
            for (const IDBFileUpgraderPtr &converter : converters)
                leftOut << converter->GetLeftOutRows();
        }
    } catch (const std::exception &) {
        result.clear();
    }
    // The converters close their files here.
    converters.clear();
    for (const QString &file : std::as_const(intermediates))
        RemoveMadeFile(file);
    TConversionWorkFile::Remove(privateCopy);
    // The finished file takes its name only now, in one step.
    if (!result.isEmpty() && result != AOriginalFile && resultWorkFile != result) {
        try {
            TConversionWorkFile::PutInPlace(resultWorkFile, result, resultMayReplace);
        } catch (const std::exception &e) {
            ShowInfo(Format(TVxRSStore::Sole()->UpgradeFileFailFmt(),
                            {FileNameOf(displayName), FileNameOf(result), QString::fromUtf8(e.what())}));
            result.clear();
        }
    }
    for (const QString &folder : std::as_const(attachFolders)) {
        const bool ofResult = !result.isEmpty() && folder == TVxDBFileBase::GetDefaultAttachFilePath(result, false);
        if (!ofResult && QFileInfo::exists(folder))
            QDir(folder).removeRecursively();
    }
    // What a failed or cancelled conversion made goes: half a file is no file.
    if (result.isEmpty())
        for (const QString &file : std::as_const(made))
            RemoveMadeFile(file);
    busy.reset();
    // Rows left out are never passed over as a plain success.
    if (!result.isEmpty() && !leftOut.isEmpty()) {
        constexpr int CShownRows = 20;
        QStringList shown = leftOut.mid(0, CShownRows);
        if (leftOut.size() > CShownRows)
            shown << QStringLiteral("...");
        TMsgBoxUtils::ShowWarning(Format(TVxRSStore::Sole()->UpgradeFileRowsLeftOutFmt(),
                                         {FileNameOf(displayName), FileNameOf(result), shown.join(QStringLiteral("\r\n"))}),
                                  Owner());
    } else if (!result.isEmpty() && result != AOriginalFile && AShowSuccessInfo)
        TMsgBoxUtils::ShowInfo(
            Format(TVxRSStore::Sole()->UpgradeFileSuccessFmt(), {FileNameOf(displayName), FileNameOf(result)}), Owner());
    return result;
}
