#pragma once

#include <QtGui/QIcon>

// The pictures of the device list: a generic computer and a generic phone,
// drawn in the palette's text colour.
class TSyncDeviceIcons
{
public:
    TSyncDeviceIcons() = delete;

    static QIcon Computer(int ASize);
    static QIcon Phone(int ASize);
};
