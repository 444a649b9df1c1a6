#pragma once

#include <QtCore/QString>

// The connect-to-server dialog. What other windows read of it so far: its
// caption and the captions of its fields, translated, with their hot-key
// marks removed (the user management dialog builds its connection memo from
// them).
class TConnectToServerForm
{
public:
    struct TLabelTexts
    {
        QString Caption;
        QString ServerID;
        QString Server;
        QString DatabaseFile;
        QString Username;
        QString Password;
    };

    static TLabelTexts LabelTexts();
};
