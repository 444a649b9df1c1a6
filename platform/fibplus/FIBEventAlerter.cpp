#include "platform/fibplus/FIBEventAlerter.h"

#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

using namespace Firebird;

namespace {
constexpr int NamesPerBlock = 15;
// How long a registration waits for the engine's first answer (which it
// sends at once: a request with counts of zero is always behind).
constexpr auto FirstAnswerWait = std::chrono::seconds(15);
}

// Cancelled blocks wait here a while before they are freed: the client
// library may be inside a block's callback when the cancel returns (it marks a
// request done before it calls back, and a cancel of a done request does not
// wait), and a lost server reports its death to every request from its own
// thread. The list is never freed, so that no call at exit reaches freed memory.
class TFIBEventAlerter::TRetiredBlocks
{
public:
    static void Retire(std::unique_ptr<TBlock> ABlock)
    {
        static auto *retired = new TRetiredBlocks();
        retired->Add(std::move(ABlock));
    }

private:
    static constexpr auto Grace = std::chrono::seconds(60);

    void Add(std::unique_ptr<TBlock> ABlock)
    {
        std::vector<std::unique_ptr<TBlock>> expired;
        {
            std::lock_guard<std::mutex> lock(FMutex);
            const auto now = std::chrono::steady_clock::now();
            while (!FBlocks.empty() && now - FBlocks.front().second > Grace) {
                expired.push_back(std::move(FBlocks.front().first));
                FBlocks.pop_front();
            }
            FBlocks.emplace_back(std::move(ABlock), now);
        }
    }

    std::mutex FMutex;
    std::deque<std::pair<std::unique_ptr<TBlock>, std::chrono::steady_clock::time_point>> FBlocks;
};

// One group of names queued with the engine. The engine calls
// eventCallbackFunction from its own thread; the new counts are kept and the
// owner's thread is told. The first answer to a new registration only gives
// the names' current counts; the registering thread waits for it (see
// AwaitFirstAnswer), so that it is never confused with a later posting.
class TFIBEventAlerter::TBlock : public IEventCallbackImpl<TBlock, CheckStatusWrapper>
{
public:
    // The request block: a version byte, then per name its length, its bytes
    // and a 32-bit count (little-endian). The engine answers in the same form.
    TBlock(TFIBEventAlerter *AOwner, const QStringList &ANames) : FOwner(AOwner), Names(ANames)
    {
        EventBuffer.push_back(1);
        for (const QString &name : ANames) {
            const QByteArray bytes = name.toUtf8().left(255);
            EventBuffer.push_back(static_cast<unsigned char>(bytes.size()));
            EventBuffer.insert(EventBuffer.end(), bytes.constBegin(), bytes.constEnd());
            EventBuffer.insert(EventBuffer.end(), 4, 0);
        }
        ResultBuffer = EventBuffer;
        Receiver = AOwner->FReceiver.get();
    }

    ~TBlock() override { Cancel(); }

    void Queue(IAttachment *AAttachment)
    {
        TFIBStatus status;
        IEvents *events = AAttachment->queEvents(&status, this, static_cast<unsigned>(EventBuffer.size()),
                                                 EventBuffer.data());
        status.Check();
        std::lock_guard<std::mutex> lock(FMutex);
        FEvents = events;
    }

    // After a signal: the engine wants a new request for the next one.
    void Requeue(IAttachment *AAttachment)
    {
        IEvents *events;
        {
            std::lock_guard<std::mutex> lock(FMutex);
            if (FCancelled)
                return;
            events = FEvents;
            FEvents = nullptr;
        }
        if (events)
            events->release();
        Queue(AAttachment);
    }

    void Cancel()
    {
        IEvents *events;
        {
            std::lock_guard<std::mutex> lock(FMutex);
            events = FEvents;
            FEvents = nullptr;
            FCancelled = true;
        }
        if (events) {
            TFIBStatus status;
            events->cancel(&status);
            if (status.Failed())
                status.Clear();
            events->release();
        }
    }

    // The engine's thread.
    void eventCallbackFunction(unsigned ALength, const unsigned char *AEvents) override
    {
        std::lock_guard<std::mutex> lock(FMutex);
        if (FCancelled)
            return;
        if (!AEvents) {
            // A lost server: no answer will come.
            if (FAwaitingFirst) {
                FAwaitingFirst = false;
                FAnswered.notify_all();
            }
            return;
        }
        std::memcpy(ResultBuffer.data(), AEvents, std::min<std::size_t>(ALength, ResultBuffer.size()));
        if (FAwaitingFirst) {
            // The registering thread takes the starting counts itself.
            FAwaitingFirst = false;
            FFirstAnswered = true;
            FAnswered.notify_all();
            return;
        }
        TFIBEventAlerter *owner = FOwner;
        TBlock *block = this;
        QMetaObject::invokeMethod(Receiver, [owner, block] { owner->Deliver(block); }, Qt::QueuedConnection);
    }

    // The thread that queued the block: waits until the engine's first answer
    // has arrived, at most until ADeadline. True when it arrived; otherwise a
    // late first answer is told to the owner like any other, and gives only
    // the starting counts (TakeCounts).
    bool AwaitFirstAnswer(std::chrono::steady_clock::time_point ADeadline)
    {
        std::unique_lock<std::mutex> lock(FMutex);
        FAnswered.wait_until(lock, ADeadline, [this] { return !FAwaitingFirst || FCancelled; });
        FAwaitingFirst = false;
        return FFirstAnswered;
    }

    // The engine keeps no reference of its own beyond the call.
    void addRef() override {}
    int release() override { return 1; }

    // Counts since the last call, one per name; the first call after
    // queueing only learns the starting counts.
    std::vector<int> TakeCounts()
    {
        std::vector<int> result(Names.size(), 0);
        std::lock_guard<std::mutex> lock(FMutex);
        std::size_t p = 1;
        for (int i = 0; i < Names.size() && p < EventBuffer.size(); ++i) {
            p += 1 + EventBuffer[p];
            quint32 before = 0;
            quint32 after = 0;
            for (int b = 3; b >= 0; --b) {
                before = (before << 8) | EventBuffer[p + b];
                after = (after << 8) | ResultBuffer[p + b];
            }
            result[i] = FFirst ? 0 : static_cast<int>(after - before);
            p += 4;
        }
        EventBuffer = ResultBuffer;
        FFirst = false;
        return result;
    }

    TFIBEventAlerter *FOwner;
    QStringList Names;
    std::vector<unsigned char> EventBuffer;
    std::vector<unsigned char> ResultBuffer;
    QObject *Receiver = nullptr;

private:
    std::mutex FMutex;
    std::condition_variable FAnswered;
    IEvents *FEvents = nullptr;
    bool FCancelled = false;
    bool FFirst = true;
    bool FAwaitingFirst = true;
    bool FFirstAnswered = false;
};

TFIBEventAlerter::TFIBEventAlerter(TFIBDatabase *ADatabase)
    : FDatabase(ADatabase), FReceiver(std::make_unique<QObject>())
{
    if (FDatabase)
        FDatabase->FAlerters.append(this);
}

TFIBEventAlerter::~TFIBEventAlerter()
{
    UnRegisterEvents();
    if (FDatabase)
        FDatabase->FAlerters.removeOne(this);
}

void TFIBEventAlerter::SetEvents(const QStringList &ANames)
{
    const bool registered = Registered();
    UnRegisterEvents();
    FEvents = ANames;
    FEvents.removeDuplicates();
    if (registered)
        RegisterEvents();
}

void TFIBEventAlerter::RegisterEvents()
{
    UnRegisterEvents();
    if (!FDatabase)
        throw EFIBComponentError(QStringLiteral("Event alerter has no database"));
    IAttachment *attachment = FDatabase->CheckAttachment();
    try {
        for (int start = 0; start < FEvents.size(); start += NamesPerBlock) {
            FBlocks.push_back(std::make_unique<TBlock>(this, FEvents.mid(start, NamesPerBlock)));
            FBlocks.back()->Queue(attachment);
        }
        // Registered once the engine has told every group's starting counts:
        // a name posted after that is told, even when the posting would
        // otherwise have overtaken the first answer and been taken for part
        // of the starting counts.
        const auto deadline = std::chrono::steady_clock::now() + FirstAnswerWait;
        for (auto &block : FBlocks) {
            if (block->AwaitFirstAnswer(deadline)) {
                block->TakeCounts();
                block->Requeue(attachment);
            }
        }
    } catch (...) {
        UnRegisterEvents();
        throw;
    }
}

void TFIBEventAlerter::UnRegisterEvents()
{
    for (auto &block : FBlocks) {
        block->Cancel();
        TRetiredBlocks::Retire(std::move(block));
    }
    FBlocks.clear();
    // Signals already queued for the old blocks must not reach them.
    FReceiver = std::make_unique<QObject>();
}

void TFIBEventAlerter::Deliver(TBlock *ABlock)
{
    bool known = false;
    for (const auto &block : FBlocks)
        known = known || block.get() == ABlock;
    if (!known)
        return;
    const std::vector<int> counts = ABlock->TakeCounts();
    // Queue again for the next signal before the handlers run.
    if (FDatabase && FDatabase->Connected()) {
        try {
            ABlock->Requeue(FDatabase->Attachment());
        } catch (const EFIBError &) {
            // A lost connection: no further signals.
        }
    }
    // A handler may register other names (which replaces the blocks) or end
    // the alerter: the names and the handler are copies.
    const QStringList names = ABlock->Names;
    const TEventHandler handler = FOnEvent;
    for (int i = 0; i < static_cast<int>(counts.size()) && i < names.size(); ++i)
        if (counts[i] > 0 && handler)
            handler(names[i], counts[i]);
}
