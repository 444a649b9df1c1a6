// Helpers shared by the sources of the recurrence frame.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "ui/dataedit/OnChangedEventManager.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <cmath>

namespace RecurrenceSettingFramePrivate {

// Takes the frame's change handlers off for one of its own fills, so that no
// handler runs for a value the frame sets itself.
class TRecurrenceFillQuiet
{
public:
    explicit TRecurrenceFillQuiet(TOnChangedEventManager &AManager) : FManager(AManager) { FManager.DisableEvents(); }
    ~TRecurrenceFillQuiet() { FManager.EnableEvents(); }
    TRecurrenceFillQuiet(const TRecurrenceFillQuiet &) = delete;
    TRecurrenceFillQuiet &operator=(const TRecurrenceFillQuiet &) = delete;

private:
    TOnChangedEventManager &FManager;
};

inline QString RecurrenceTimeText(TDateTime ATime)
{
    return FormatDateTime(QStringLiteral("t"), ATime - std::trunc(ATime));
}

// Reads a whole number; false for anything else.
inline bool ReadRecurrenceNumber(const QString &AText, qint64 &AValue)
{
    bool ok = false;
    AValue = AText.trimmed().toLongLong(&ok);
    return ok;
}

inline constexpr qint64 RecurrenceUnitMinutes[] = {1, 60, 1440, 10080};

} // namespace RecurrenceSettingFramePrivate
