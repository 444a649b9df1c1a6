#pragma once

// What a delete of a recurring event concerns: the whole series or only the
// occurrence that was picked.
enum TDeleteEventKind : int { dekEvent, dekEventItem };
