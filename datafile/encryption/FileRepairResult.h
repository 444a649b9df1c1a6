#pragma once

// The outcome of repairing a data file.
enum TFileRepairResult : int {
    frrSuccess,          // the file was replaced by a repaired copy
    frrFailure,          // it could not be repaired; it is as it was
    frrInvalidPassword   // the password given does not open it
};
