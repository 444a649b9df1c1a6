#pragma once

// How a list of items shows them: large icons, small icons, a list, or rows
// with columns.
enum TViewStyle : int { vsIcon, vsSmallIcon, vsList, vsReport };
