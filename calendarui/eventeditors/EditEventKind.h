#pragma once

// What opening a recurring event concerns: the whole series or only the
// occurrence that was picked.
enum TEditEventKind : int { eekEvent, eekEventItem };
