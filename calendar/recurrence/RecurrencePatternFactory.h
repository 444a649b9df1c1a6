#pragma once

#include "calendar/recurrence/RecurrencePatternBase.h"

#include <memory>

class IRecurrenceInfo;

// Chooses the pattern engine of a rule's kind.
class TRecurrencePatternFactory
{
public:
    TRecurrencePatternFactory() = delete;

    // A new engine over ARecurrenceInfo (not owned; it must outlive the
    // engine): daily, weekly, monthly, yearly or festival-relative; nullptr
    // for a rule that does not recur (rpOnce), a kind out of range or no rule.
    static std::unique_ptr<TRecurrencePatternBase> CreateRecurrencePattern(const IRecurrenceInfo *ARecurrenceInfo);
};
