#include "foundation/attachments/KwAttachmentListEx.h"

#include "foundation/files/FileUtils.h"
#include "foundation/attachments/KwAttachmentOptions.h"
#include "foundation/attachments/KwAttachmentUtils.h"
#include "foundation/system/ShellUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/SafeSaveStream.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QCryptographicHash>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QMutex>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

#include <algorithm>

#include <utility>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString KeysPrefix = QStringLiteral("?Keys=");
const QString DeletedKeysPrefix = QStringLiteral("?DeletedKeys=");
const QString IsCloneLine = QStringLiteral("?IsClone");

const QString ChosenPrefix = QStringLiteral("?Chosen=");

// The mark of a file the user chose for the record whose working text holds
// it: a keyed digest of the path under a key of this run only, so that no
// stored text can carry one and no other record's line matches it.
QString ChosenMark(const QString &AFile)
{
    static const QByteArray runKey = [] {
        QByteArray key(32, Qt::Uninitialized);
        QRandomGenerator::system()->generate(key.begin(), key.end());
        return key;
    }();
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(AFile.toUtf8(), runKey, QCryptographicHash::Sha256).toHex().left(32));
}

// "a,,b" gives "a", "", "b".
QStringList ParseMarks(const QString &AText)
{
    return AText.split(QLatin1Char(','));
}

QStringList SplitLines(const QString &AText)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = AText.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = AText.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        lines.append(AText.mid(start, i - start));
        if (ch == QLatin1Char('\r') && i + 1 < size && AText.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(AText.mid(start));
    return lines;
}

// The lines of the text ended only at ALineEnd; a last line without an end counts.
QStringList SplitLinesAt(const QString &AText, const QString &ALineEnd)
{
    QStringList lines = AText.split(ALineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The line end the text was written with: the one that ends it, else the
// last one in it (the end of the last file line); empty when it has none.
QString OwnLineEnd(const QString &AText)
{
    qsizetype at = AText.size() - 1;
    if (at < 0 || (AText.at(at) != QLatin1Char('\r') && AText.at(at) != QLatin1Char('\n')))
        at = std::max(AText.lastIndexOf(QLatin1Char('\r')), AText.lastIndexOf(QLatin1Char('\n')));
    if (at < 0)
        return QString();
    if (AText.at(at) == QLatin1Char('\r'))
        return QStringLiteral("\r");
    return at > 0 && AText.at(at - 1) == QLatin1Char('\r') ? CRLF : QStringLiteral("\n");
}

// Whether the line can be the first line of an entry with that key: the line
// of a new attachment or a link begins a full path, the one of a stored
// attachment holds a bare name.
bool CanBeginEntry(const QString &ALine, int AKey)
{
    if (TkwAttachmentListEx::IsExistsAttachmentKey(AKey))
        return !TkwAttachmentUtils::HasFolderPart(ALine);
    static const QRegularExpression fullPath(QStringLiteral("^(/|\\\\\\\\|[A-Za-z]:[\\\\/])"));
    return fullPath.match(ALine).hasMatch();
}

// "1,,x" gives 1, -1, -1; the empty text gives no keys.
QList<int> ParseKeys(const QString &AText)
{
    QList<int> keys;
    if (AText.isEmpty())
        return keys;
    for (const QString &part : AText.split(QLatin1Char(','))) {
        bool ok = false;
        const int key = part.toInt(&ok);
        keys.append(ok ? key : TkwAttachmentListEx::NewAttachmentKey);
    }
    return keys;
}

QString JoinKeys(const QList<int> &AKeys)
{
    QStringList parts;
    parts.reserve(AKeys.size());
    for (int key : AKeys)
        parts.append(QString::number(key));
    return parts.join(QLatin1Char(','));
}

// Temporary copies whose deletion failed when their list was freed; they
// are tried again when the program ends.
QMutex g_leftTempFilesMutex;
QStringList g_leftTempFiles;
bool g_leftTempFilesRoutineAdded = false;

bool RemoveTempCopy(const QString &AFile)
{
    QFile::setPermissions(AFile, QFile::permissions(AFile) | QFileDevice::WriteOwner);
    return QFile::remove(AFile) || !QFileInfo::exists(AFile);
}

void RememberLeftTempFile(const QString &AFile)
{
    QMutexLocker lock(&g_leftTempFilesMutex);
    g_leftTempFiles.append(AFile);
    if (!g_leftTempFilesRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(&TkwAttachmentListEx::DeleteLeftTempFiles);
        g_leftTempFilesRoutineAdded = true;
    }
}

bool LastLineStartsWith(const QStringList &ALines, const QString &APrefix)
{
    return !ALines.isEmpty() && ALines.last().startsWith(APrefix, Qt::CaseInsensitive);
}
} // namespace

TkwAttachmentListEx::TkwAttachmentListEx() = default;

TkwAttachmentListEx::~TkwAttachmentListEx()
{
    for (const QString &file : std::as_const(FTempFiles))
        if (!RemoveTempCopy(file))
            RememberLeftTempFile(file);
}

void TkwAttachmentListEx::DeleteLeftTempFiles()
{
    QMutexLocker lock(&g_leftTempFilesMutex);
    QStringList kept;
    for (const QString &file : std::as_const(g_leftTempFiles))
        if (!RemoveTempCopy(file))
            kept.append(file);
    g_leftTempFiles = kept;
}

void TkwAttachmentListEx::CheckIndex(int AIndex) const
{
    ::CheckIndex(AIndex, GetCount());
}

void TkwAttachmentListEx::SetAsString(const QString &AText)
{
    // Lines end at CR LF, CR or LF. Where the keys then do not pair with the
    // file lines, a file name holds a line break of another kind than the
    // text's own (this program ends every line with CR LF): the lines are
    // taken again at the text's own line end only. Where even those do not
    // pair, the keys go with the lines as far as they can, so that one odd
    // entry does not take the others' stored attachments out of the list.
    if (ReadLines(SplitLines(AText), QString()))
        return;
    const QString lineEnd = OwnLineEnd(AText);
    const QStringList ownLines = lineEnd.isEmpty() ? SplitLines(AText) : SplitLinesAt(AText, lineEnd);
    if (!ReadLines(ownLines, QString()))
        ReadLines(ownLines, lineEnd.isEmpty() ? CRLF : lineEnd);
}

bool TkwAttachmentListEx::ReadLines(QStringList ALines, const QString &APairingLineEnd)
{
    FFiles.clear();
    FDeletedAttachmentKeys.clear();
    FIsClone = false;
    QStringList marks;
    if (LastLineStartsWith(ALines, ChosenPrefix)) {
        marks = ParseMarks(ALines.last().mid(ChosenPrefix.size()));
        ALines.removeLast();
    }
    if (LastLineStartsWith(ALines, IsCloneLine)) {
        FIsClone = true;
        ALines.removeLast();
    }
    if (LastLineStartsWith(ALines, DeletedKeysPrefix)) {
        FDeletedAttachmentKeys = ParseKeys(ALines.last().mid(DeletedKeysPrefix.size()));
        ALines.removeLast();
    }
    // A text without its keys (such as the plain list of older files) is no
    // list of this kind: it reads as an empty list.
    if (!LastLineStartsWith(ALines, KeysPrefix))
        return true;
    const QList<int> keys = ParseKeys(ALines.last().mid(KeysPrefix.size()));
    ALines.removeLast();
    if (keys.size() != ALines.size()) {
        if (APairingLineEnd.isEmpty())
            return false;
        ALines = PairLinesWithKeys(ALines, keys, APairingLineEnd);
    }
    FFiles.reserve(ALines.size());
    for (const QString &line : std::as_const(ALines))
        FFiles.push_back(TLine{line, LinkKey, false});
    for (int i = 0; i < GetCount(); ++i)
        SetKey(i, keys.at(i));
    // Only a line the user chose for this very record carries a valid mark.
    if (marks.size() == GetCount())
        for (int i = 0; i < GetCount(); ++i) {
            TLine &line = FFiles[i];
            line.AddedInSession = line.Key == NewAttachmentKey && !marks.at(i).isEmpty()
                                  && marks.at(i) == ChosenMark(line.File);
        }
    return true;
}

QStringList TkwAttachmentListEx::PairLinesWithKeys(const QStringList &ALines, const QList<int> &AKeys,
                                                   const QString &ALineEnd)
{
    // Each key takes the next line; while there are more lines than keys
    // left, a line that cannot begin the next key's entry (or any line, for
    // the last key) is taken as part of a name with a line break in it.
    // Keys without a line are left out.
    QStringList entries;
    qsizetype next = 0;
    for (qsizetype k = 0; k < AKeys.size() && next < ALines.size(); ++k) {
        QString entry = ALines.at(next++);
        const qsizetype keysLeft = AKeys.size() - k - 1;
        while (ALines.size() - next > keysLeft
               && (keysLeft == 0 || !CanBeginEntry(ALines.at(next), AKeys.at(k + 1))))
            entry += ALineEnd + ALines.at(next++);
        entries.append(entry);
    }
    return entries;
}

QString TkwAttachmentListEx::KeysText() const
{
    QString text;
    QList<int> keys;
    keys.reserve(GetCount());
    for (const TLine &line : FFiles) {
        text += line.File + CRLF;
        keys.append(line.Key);
    }
    return text + KeysPrefix + JoinKeys(keys) + CRLF;
}

QString TkwAttachmentListEx::GetAsDBString() const
{
    return KeysText();
}

QString TkwAttachmentListEx::GetAsString() const
{
    QString text = KeysText() + DeletedKeysPrefix + JoinKeys(FDeletedAttachmentKeys) + CRLF;
    if (FIsClone)
        text += IsCloneLine + CRLF;
    if (!GetFilesToUpload().isEmpty()) {
        QStringList marks;
        for (int i = 0; i < GetCount(); ++i)
            marks.append(GetIsAddedInSession(i) ? ChosenMark(FFiles[i].File) : QString());
        text += ChosenPrefix + marks.join(QLatin1Char(',')) + CRLF;
    }
    return text;
}

QString TkwAttachmentListEx::GetAttachments(int AIndex) const
{
    CheckIndex(AIndex);
    return FFiles[AIndex].File;
}

int TkwAttachmentListEx::GetKey(int AIndex) const
{
    CheckIndex(AIndex);
    return FFiles[AIndex].Key;
}

void TkwAttachmentListEx::SetKey(int AIndex, int AKey)
{
    CheckIndex(AIndex);
    TLine &line = FFiles[AIndex];
    line.Key = AKey;
    if (IsExistsAttachmentKey(AKey))
        line.File = TkwAttachmentUtils::ExtractBareFileName(line.File);
    if (AKey != NewAttachmentKey)
        line.AddedInSession = false;
}

bool TkwAttachmentListEx::GetIsLink(int AIndex) const
{
    return GetKey(AIndex) == LinkKey;
}

bool TkwAttachmentListEx::GetIsNewAttachment(int AIndex) const
{
    return GetKey(AIndex) == NewAttachmentKey;
}

bool TkwAttachmentListEx::IsExistsAttachmentKey(int AKey)
{
    return AKey != NewAttachmentKey && AKey != LinkKey;
}

QList<int> TkwAttachmentListEx::GetExistsAttachmentKeys() const
{
    QList<int> keys;
    for (const TLine &line : FFiles)
        if (IsExistsAttachmentKey(line.Key))
            keys.append(line.Key);
    return keys;
}

bool TkwAttachmentListEx::GetIsAddedInSession(int AIndex) const
{
    CheckIndex(AIndex);
    return FFiles[AIndex].Key == NewAttachmentKey && FFiles[AIndex].AddedInSession;
}

QList<int> TkwAttachmentListEx::GetFilesToUpload() const
{
    QList<int> indexes;
    for (int i = 0; i < GetCount(); ++i)
        if (GetIsAddedInSession(i))
            indexes.append(i);
    return indexes;
}

int TkwAttachmentListEx::IndexOf(const QString &AFile, int AKey) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (FFiles[i].Key == AKey && QString::compare(FFiles[i].File, AFile, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TkwAttachmentListEx::AddFile(const QString &AFile, int AKey)
{
    const QString full = TFileUtils::GetFullPathFileName(AFile);
    if (full.isEmpty() || !TkwAttachmentUtils::CanStoreFileName(full))
        return -1;
    int index = IndexOf(full, AKey);
    if (index < 0) {
        FFiles.push_back(TLine{full, AKey, false});
        index = GetCount() - 1;
    }
    if (AKey == NewAttachmentKey) {
        // The user chose this file now for this record: it may be read when
        // the record is saved, also where an equal line came from a stored text.
        FFiles[index].AddedInSession = true;
    }
    return index;
}

int TkwAttachmentListEx::Add(const QString &AFile)
{
    return AddFile(AFile, NewAttachmentKey);
}

int TkwAttachmentListEx::AddLink(const QString &AFile)
{
    return AddFile(AFile, LinkKey);
}

void TkwAttachmentListEx::Delete(int AIndex)
{
    CheckIndex(AIndex);
    if (IsExistsAttachmentKey(FFiles[AIndex].Key))
        FDeletedAttachmentKeys.append(FFiles[AIndex].Key);
    FFiles.erase(FFiles.begin() + AIndex);
}

void TkwAttachmentListEx::MoveUp(int AIndex)
{
    CheckIndex(AIndex);
    if (AIndex > 0)
        std::swap(FFiles[AIndex], FFiles[AIndex - 1]);
}

void TkwAttachmentListEx::MoveDown(int AIndex)
{
    CheckIndex(AIndex);
    if (AIndex + 1 < GetCount())
        std::swap(FFiles[AIndex], FFiles[AIndex + 1]);
}

bool TkwAttachmentListEx::SaveAs(int AIndex, const QString &ADestFile) const
{
    CheckIndex(AIndex);
    const TLine &line = FFiles[AIndex];
    if (IsExistsAttachmentKey(line.Key)) {
        IkwAttachmentOptions *options = GetAttachmentOptions();
        if (options == nullptr)
            return false;
        // The data goes to a private temporary file first: the user's file
        // is replaced only by a complete copy.
        const QString temp = TFileUtils::GetTempFileName();
        if (temp.isEmpty())
            return false;
        QFile::remove(temp);
        bool written = false;
        try {
            options->SaveAttachmentToFile(line.Key, temp);
            written = QFileInfo(temp).isFile() && CopyFileSafely(temp, ADestFile);
        } catch (const Exception &) {
            written = false;
        }
        QFile::remove(temp);
        return written;
    }
    if (line.Key == NewAttachmentKey && !line.AddedInSession)
        return false;
    if (QFileInfo(line.File) == QFileInfo(ADestFile))
        return true;
    return CopyFileSafely(line.File, ADestFile);
}

bool TkwAttachmentListEx::CopyFileSafely(const QString &ASource, const QString &ADestFile)
{
    QFile source(ASource);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    try {
        TSafeSaveStream target(ADestFile);
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 count = source.read(buffer.data(), buffer.size());
            if (count < 0)
                return false;   // the unfinished copy is dropped, the target stays
            if (count == 0)
                break;
            if (target.Write(buffer.constData(), count) != count)
                return false;
        }
        target.Commit();
        return true;
    } catch (const Exception &) {
        return false;
    }
}

QString TkwAttachmentListEx::GetTempAttachmentFolder()
{
    QString product = TkwAttachmentUtils::ExtractBareFileName(QCoreApplication::applicationName());
    if (product.isEmpty())
        product = QStringLiteral("Quelmarin Address Book");
    // Inside the program's private temporary folder: no other user can see
    // the copies or plant a file of the same name there.
    const QString temp = TFileUtils::GetTempPath();
    if (temp.isEmpty())
        return QString();
    const QString folder = TkwAttachmentUtils::IncludeTrailingSlash(temp) + product + QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}

QString TkwAttachmentListEx::PrepareFileToOpen(int AIndex)
{
    CheckIndex(AIndex);
    const TLine &line = FFiles[AIndex];
    if (!IsExistsAttachmentKey(line.Key) || TkwAttachmentUtils::HasFolderPart(line.File))
        return line.File;
    IkwAttachmentOptions *options = GetAttachmentOptions();
    if (options == nullptr)
        return QString();
    QString name = TkwAttachmentUtils::ExtractBareFileName(line.File);
    if (name.isEmpty())
        name = QString::number(line.Key);
    const QString folder = GetTempAttachmentFolder();
    if (folder.isEmpty())
        return QString();
    const QString target = TFileUtils::GetUniqueFileName(folder + name);
    options->SaveAttachmentToFile(line.Key, target);
    if (!QFileInfo::exists(target))
        return QString();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    FTempFiles.append(target);
    return target;
}

bool TkwAttachmentListEx::Open(int AIndex)
{
    const QString file = PrepareFileToOpen(AIndex);
    if (file.isEmpty())
        return false;
    TShellUtils::OpenFileOrTell(file);
    return true;
}

QString TkwAttachmentListEx::Clone() const
{
    TkwAttachmentListEx copy;
    copy.SetAsString(GetAsString());
    copy.FDeletedAttachmentKeys.clear();
    copy.FIsClone = true;
    return copy.GetAsString();
}
