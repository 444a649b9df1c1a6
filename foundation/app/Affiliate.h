#pragma once

#include <QtCore/QString>

// The addresses of the news and ad information pages that a links file
// beside the program gives ("Links.ini" in the program folder, section
// "General"). Class functions only; they never raise.
class TAffiliate
{
public:
    TAffiliate() = delete;

    // "NewsInfoURL" of the links file; empty when the file or key is missing.
    static QString NewsInfoURL();
    // "AdInfoURL" of the links file; empty when the file or key is missing.
    static QString AdInfoURL();
    // The links file: program folder + "Links.ini".
    static QString LinksFile();
};
