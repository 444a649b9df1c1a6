#pragma once

#include <QtCore/QString>

// The default filters of the picture dialogs, in the program's filter form:
// first all picture files, then one entry per format Qt reads (or writes).
class TkwPictureFilter
{
public:
    TkwPictureFilter() = delete;
    static QString ReadableFilter();
    static QString WritableFilter();
};
