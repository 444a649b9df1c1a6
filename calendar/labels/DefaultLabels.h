#pragma once

#include <array>

// One built-in label of a new data file: its ID and its colour (red in the
// lowest byte; 536870912 for the system default colour).
struct TDefaultLabelInfo
{
    int ID = 0;
    int Color = 0;

    friend bool operator==(const TDefaultLabelInfo &, const TDefaultLabelInfo &) = default;
};

using TDefaultLabelInfos = std::array<TDefaultLabelInfo, 12>;

// The twelve built-in event labels of a new data file, by ID 1 to 12: the
// colours the data file writes into its label rows.
const TDefaultLabelInfos &DefaultEventLabels();
// The same for the task labels (equal in content).
const TDefaultLabelInfos &DefaultTaskLabels();
