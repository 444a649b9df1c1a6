/*
 * Maps each phase's byte position onto one bar of CMaxPosition: reading fills 0 to 300, decoding
 * 300 to 450, finding rows the rest.
 */
#include "tools/import/CSVReadProgress.h"

#include "platform/core/Exception.h"

#include <utility>

namespace {

// Where each phase starts on the bar; the next one's start is its end.
constexpr int CPhaseStart[] = {0, 300, 450, TCSVReadProgress::CMaxPosition};

} // namespace

TCSVReadProgress::TCSVReadProgress(TOnProgressEvent AOnProgress) : FOnProgress(std::move(AOnProgress)) {}

void TCSVReadProgress::Report(TPhase APhase, qint64 APosition, qint64 ATotal)
{
    if (!FOnProgress)
        return;
    if (APhase != FPhase) {
        FPhase = APhase;
        // A new phase restarts the step count, so its position 0 is reported.
        FNextStep = 0;
    }
    if (APosition < FNextStep)
        return;
    FNextStep = APosition + CStepBytes;
    const int from = CPhaseStart[APhase];
    const int span = CPhaseStart[APhase + 1] - from;
    // Decoding at 512 of 1024 bytes gives 300 + 0.5 × 150 = 375; a total of 0 counts as done.
    const double done = ATotal > 0 ? double(qBound<qint64>(0, APosition, ATotal)) / double(ATotal) : 1.0;
    Call(from + int(done * span));
}

void TCSVReadProgress::Done()
{
    if (FOnProgress)
        Call(CMaxPosition);
}

void TCSVReadProgress::Call(int APosition)
{
    bool abort = false;
    FOnProgress(nullptr, APosition, CMaxPosition, abort);
    if (abort)
        throw EAbort();
}
