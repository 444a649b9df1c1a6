/*
 * Drives the engine's service manager through the Firebird interfaces to stream a backup into a
 * local file and to restore a backup into a new database. TXpb wraps a parameter-block builder,
 * checking the status after each call and copying the finished buffer out. Attach opens one
 * service connection kept in FService, and Start attaches when needed and launches an action. A
 * polling loop then queries, parses the tagged answer items and asks Running whether the service
 * has finished. A failure during a backup or restore detaches, so the next call begins with a new
 * connection.
 */
#include "platform/fibplus/FIBServices.h"

#include "platform/core/Format.h"
#include "platform/core/PlatformTexts.h"
#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBError.h"

#include <QtCore/QFile>
#include <QtCore/QThread>

#include <ibase.h>

#include <vector>

using namespace Firebird;

namespace {

constexpr unsigned CQueryBufferSize = 65535;

// An item of a service answer: a tag, a two-byte length (low byte first),
// then that many bytes.
int ReadLength(const unsigned char *&AAt, const unsigned char *AEnd)
{
    // For example, the bytes 0x10 0x02 give 16 | (2 << 8) = 528. Both checks keep the cursor
    // inside the answer, so a length pointing past its end raises rather than being read.
    if (AEnd - AAt < 2)
        throw EFIBComponentError(QStringLiteral("Service answer cut short"));
    const int length = AAt[0] | (AAt[1] << 8);
    AAt += 2;
    if (AEnd - AAt < length)
        throw EFIBComponentError(QStringLiteral("Service answer cut short"));
    return length;
}

// The send items of every query: wait at most a second for output.
const unsigned char CQuerySend[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0};

// Owns one builder from the client's utility interface for its whole lifetime and disposes it in
// the destructor; copying is disabled so disposal happens once. A nonzero ATag is inserted first,
// as the leading tag or action of the block.
class TXpb
{
public:
    TXpb(unsigned AKind, unsigned char ATag)
    {
        FBuilder = TFIBClient::Util()->getXpbBuilder(FStatus.Get(), AKind, nullptr, 0);
        FStatus.Check();
        if (ATag) {
            FBuilder->insertTag(FStatus.Get(), ATag);
            FStatus.Check();
        }
    }
    ~TXpb() { FBuilder->dispose(); }
    TXpb(const TXpb &) = delete;
    TXpb &operator=(const TXpb &) = delete;

    void Text(unsigned char ATag, const QString &AText)
    {
        FBuilder->insertString(FStatus.Get(), ATag, AText.toUtf8().constData());
        FStatus.Check();
    }
    void Int(unsigned char ATag, int AValue)
    {
        FBuilder->insertInt(FStatus.Get(), ATag, AValue);
        FStatus.Check();
    }
    void Tag(unsigned char ATag)
    {
        FBuilder->insertTag(FStatus.Get(), ATag);
        FStatus.Check();
    }
    // The bytes are copied into the QByteArray, so the result stays valid after the builder is
    // disposed.
    QByteArray Buffer()
    {
        const unsigned char *buffer = FBuilder->getBuffer(FStatus.Get());
        FStatus.Check();
        const unsigned length = FBuilder->getBufferLength(FStatus.Get());
        FStatus.Check();
        return QByteArray(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(length));
    }

private:
    TFIBStatus FStatus;
    IXpbBuilder *FBuilder = nullptr;
};

} // namespace

TFIBServices::TFIBServices(const QString &AServer, const QString &AUserName, const QString &APassword)
    : FServer(AServer), FUserName(AUserName), FPassword(APassword)
{
}

TFIBServices::~TFIBServices()
{
    Detach();
}

void TFIBServices::Attach()
{
    // An existing connection is reused, which lets Start call Attach before every action.
    if (FService)
        return;
    TXpb spb(IXpbBuilder::SPB_ATTACH, 0);
    if (!FUserName.isEmpty())
        spb.Text(isc_spb_user_name, FUserName);
    if (!FPassword.isEmpty())
        spb.Text(isc_spb_password, FPassword);
    // Marks the names in the block as UTF-8, matching the toUtf8 encoding used for every text
    // inserted.
    spb.Tag(isc_spb_utf8_filename);
    const QByteArray buffer = spb.Buffer();
    // An empty server gives "service_mgr"; a server "srv" gives "srv:service_mgr".
    const QString name = FServer.isEmpty() ? QStringLiteral("service_mgr") : FServer + QStringLiteral(":service_mgr");
    TFIBStatus status;
    IService *service = TFIBClient::Provider()->attachServiceManager(
        &status, name.toUtf8().constData(), static_cast<unsigned>(buffer.size()),
        reinterpret_cast<const unsigned char *>(buffer.constData()));
    status.Check();
    // FService is set only after the status check, so a refused attach leaves the object detached.
    FService = service;
}

void TFIBServices::Detach()
{
    if (!FService)
        return;
    TFIBStatus status;
    FService->detach(&status);
    // When detach fails the interface is released instead, and FService is cleared in both cases
    // so a later Attach starts over.
    if (status.Failed())
        FService->release();
    FService = nullptr;
}

void TFIBServices::Start(const QByteArray &ASpb)
{
    Attach();
    TFIBStatus status;
    FService->start(&status, static_cast<unsigned>(ASpb.size()), reinterpret_cast<const unsigned char *>(ASpb.constData()));
    status.Check();
}

void TFIBServices::BackupToFile(const QString &ADatabaseName, const QString &ALocalBackupFile)
{
    QFile file(ALocalBackupFile);
    // The target is opened before the service starts, so an unwritable path fails without
    // launching a backup.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFIBComponentError(Format(TPlatformTexts::CannotCreateFileFmt(), {ALocalBackupFile, file.errorString()}));
    try {
        TXpb spb(IXpbBuilder::SPB_START, isc_action_svc_backup);
        spb.Text(isc_spb_dbname, ADatabaseName);
        // Naming "stdout" as the backup file makes the engine send the backup through the service
        // answers, to be written here.
        spb.Text(isc_spb_bkp_file, QStringLiteral("stdout"));
        Start(spb.Buffer());

        const unsigned char receive[] = {isc_info_svc_to_eof};
        std::vector<unsigned char> buffer(CQueryBufferSize);
        for (;;) {
            TFIBStatus status;
            FService->query(&status, sizeof(CQuerySend), CQuerySend, sizeof(receive), receive,
                            static_cast<unsigned>(buffer.size()), buffer.data());
            status.Check();
            const unsigned char *at = buffer.data();
            const unsigned char *end = at + buffer.size();
            bool more = false;
            bool data = false;
            // ReadLength has confirmed that the announced bytes lie inside the buffer, so the
            // writes and "at += length" stay within it.
            while (at < end && *at != isc_info_end) {
                switch (*at++) {
                case isc_info_svc_to_eof: {
                    const int length = ReadLength(at, end);
                    if (length > 0) {
                        if (file.write(reinterpret_cast<const char *>(at), length) != length)
                            throw EFIBComponentError(
                                Format(TPlatformTexts::CannotWriteFileFmt(), {ALocalBackupFile, file.errorString()}));
                        data = true;
                    }
                    at += length;
                    break;
                }
                // These tags mean output may still come, so another round is needed even when no
                // data arrived.
                case isc_info_truncated:
                case isc_info_data_not_ready:
                case isc_info_svc_timeout:
                    more = true;
                    break;
                default:
                    throw EFIBComponentError(QStringLiteral("Unexpected service answer"));
                }
            }
            // The loop ends only after a round with no data and no sign of more, and once Running
            // reports that the service has stopped.
            if (!data && !more && !Running())
                break;
        }
        if (!file.flush())
            throw EFIBComponentError(Format(TPlatformTexts::CannotWriteFileFmt(), {ALocalBackupFile, file.errorString()}));
        file.close();
    } catch (...) {
        // The partial file is removed and the service detached, since a started backup may still
        // be at work on that connection.
        file.close();
        QFile::remove(ALocalBackupFile);
        Detach();
        throw;
    }
}

void TFIBServices::RestoreFromFile(const QString &ABackupFile, const QString &ADatabaseName)
{
    try {
        TXpb spb(IXpbBuilder::SPB_START, isc_action_svc_restore);
        spb.Text(isc_spb_bkp_file, ABackupFile);
        spb.Text(isc_spb_dbname, ADatabaseName);
        // The create option makes the engine build a new database, refusing a name that already
        // exists.
        spb.Int(isc_spb_options, isc_spb_res_create);
        Start(spb.Buffer());
        // The restore's text output is only drained; WaitForEnd returns once the service has
        // stopped.
        WaitForEnd();
    } catch (...) {
        Detach();
        throw;
    }
}

void TFIBServices::WaitForEnd()
{
    // Polls as the backup loop does, but asks for text lines and steps over their content without
    // keeping it.
    const unsigned char receive[] = {isc_info_svc_line};
    std::vector<unsigned char> buffer(CQueryBufferSize);
    for (;;) {
        TFIBStatus status;
        FService->query(&status, sizeof(CQuerySend), CQuerySend, sizeof(receive), receive,
                        static_cast<unsigned>(buffer.size()), buffer.data());
        status.Check();
        const unsigned char *at = buffer.data();
        const unsigned char *end = at + buffer.size();
        bool more = false;
        bool text = false;
        while (at < end && *at != isc_info_end) {
            switch (*at++) {
            case isc_info_svc_line: {
                const int length = ReadLength(at, end);
                text = text || length > 0;
                at += length;
                break;
            }
            case isc_info_truncated:
            case isc_info_data_not_ready:
            case isc_info_svc_timeout:
                more = true;
                break;
            default:
                throw EFIBComponentError(QStringLiteral("Unexpected service answer"));
            }
        }
        if (!text && !more && !Running())
            return;
    }
}

bool TFIBServices::Running()
{
    const unsigned char receive[] = {isc_info_svc_running};
    unsigned char buffer[64] = {};
    TFIBStatus status;
    FService->query(&status, 0, nullptr, sizeof(receive), receive, sizeof(buffer), buffer);
    status.Check();
    const unsigned char *at = buffer;
    const unsigned char *end = buffer + sizeof(buffer);
    while (at < end && *at != isc_info_end) {
        if (*at++ != isc_info_svc_running)
            throw EFIBComponentError(QStringLiteral("Unexpected service answer"));
        if (end - at < 4)
            throw EFIBComponentError(QStringLiteral("Service answer cut short"));
        // The running flag is four bytes, low byte first; any nonzero value means the service is
        // still busy.
        const int running = at[0] | (at[1] << 8) | (at[2] << 16) | (at[3] << 24);
        if (!running)
            return false;
        // Still at work without output: wait a little before asking again.
        QThread::msleep(20);
        return true;
    }
    // An answer holding only the end tag counts as not running.
    return false;
}
