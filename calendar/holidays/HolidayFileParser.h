#pragma once

#include "calendar/holidays/HolidayFileInfoIntf.h"

#include <QtCore/QString>

// Reads holiday files (".vhl"): INI text, UTF-8 with the byte-order mark, or
// without the mark in the ANSI code page of the platform settings.
//
// Section "Info": Title (the group's name), Location (written into every
// imported event), Folder (a path split at "\"), LangID (a Windows language
// identifier, 0 for none). Sections "Gregorian", "Lunar" and "Special": every
// value, whatever its key, is a comma-separated list of pairs, a
// specification followed by a holiday name; a value with an odd number of
// parts is left out whole.
//
// Month-day specifications (Gregorian and Lunar), month M of the calendar:
// "M.D" day D, "M.-D" the D-th day from the end, "M.nWeekday" the n-th such
// weekday ("11.4Thu"), "M.-nWeekday" counted from the end ("5.-1Mon"); the
// weekday word starts with Mon, Tue, Wed, Thu, Fri, Sat or Sun, in any case.
// A day or ordinal of 0 is not accepted. Special specifications: "Easter",
// "Easter+N", "Easter-N" (days from Easter Sunday).
class THolidayFileParser
{
public:
    THolidayFileParser() = delete;

    // The file parsed for the current year; a missing or unreadable file
    // gives an empty result.
    static IHolidayFileInfoPtr Parse(const QString &AFileName);
    // The same as if the current year were AYear.
    static IHolidayFileInfoPtr Parse(const QString &AFileName, int AYear);
};
