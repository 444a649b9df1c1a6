#pragma once

// Shared enumerations of the grid views. Scoped, so that they never clash
// with the enumerations of the layers above that carry the same meaning.

// The sort order of one grid item.
enum class TcxDataSortOrder { soNone, soAscending, soDescending };

// Horizontal and vertical alignment of a header text, glyph or cell.
enum class TcxAlignmentHorz { taLeftJustify, taRightJustify, taCenter };
enum class TcxAlignmentVert { vaTop, vaBottom, vaCenter };

// How cards follow each other: horizontally, the cards fill a column from
// top to bottom and the columns go on to the right (the view scrolls
// sideways); vertically, the cards fill a row from left to right and the rows
// go on downwards.
enum class TcxCardLayoutDirection { ldHorizontal, ldVertical };

// A card row shows a field (data row) or stands at the card's top as its
// caption (caption row).
enum class TcxCardViewRowKind { rkData, rkCaption };

// Whether a view starts dragging its records by itself when the mouse moves
// with the button held (automatic), or only when told (manual).
enum class TcxDragMode { dmManual, dmAutomatic };

// The record keys of a drag started in a grid view travel as this MIME type:
// the view's name, then one key a line.
inline constexpr const char *cxGridRecordKeysMimeType = "application/x-quelmarin-record-keys";
