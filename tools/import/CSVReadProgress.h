#pragma once

#include "foundation/ProgressEvent.h"

#include <QtCore/QtGlobal>

// The progress of reading a comma-separated file, over its three phases:
// reading the bytes, decoding them, finding the rows. The call-back hears
// positions of CMaxPosition, at most once a step of CStepBytes bytes of a
// phase; when it asks to stop, Report raises EAbort.
class TCSVReadProgress
{
public:
    enum TPhase { rpReading, rpDecoding, rpFindingRows };
    static constexpr int CMaxPosition = 1000;
    static constexpr qint64 CStepBytes = qint64(1) << 20;

    explicit TCSVReadProgress(TOnProgressEvent AOnProgress);

    // APosition of ATotal bytes of the phase are done: reported when a new
    // step is reached (and always at position 0).
    void Report(TPhase APhase, qint64 APosition, qint64 ATotal);
    // The end of the whole read.
    void Done();

private:
    void Call(int APosition);

    TOnProgressEvent FOnProgress;
    TPhase FPhase = rpReading;
    qint64 FNextStep = 0;
};
