#pragma once

class TcxImageComboBoxProperties;

// The five priorities as the grids and vertical grids show them: the
// translated names with the shared small pictures.
class TPriorityGridUtils
{
public:
    TPriorityGridUtils() = delete;

    // Replaces the items with the five priorities, lowest first.
    static void FillPriorityList(TcxImageComboBoxProperties &AProperties);
};
