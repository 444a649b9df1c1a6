#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TkwSkinInfo;

// The skins of the program: "*.skn" files in the folder "Skins" beside the
// program (a skin's name is its file name without extension), the default
// skin named by "Skins.ini" there ([General] DefaultSkin), and the user's
// choice in "Skins.ini" of the folder "Skins" in the per-user settings
// folder ([General] Skin).
class TKwDxSkins
{
public:
    TKwDxSkins() = delete;

    // The program's skins folder (with "/").
    static QString SkinsPath();
    // The file of a skin: the skins folder + name + ".skn".
    static QString SkinFile(const QString &AName);
    // The user's "Skins.ini" (its folder is created).
    static QString UserSkinsIniFile();

    // The names of all skin files of the skins folder, in the order found
    // (sorted by name).
    static QStringList GetSkinNames();
    // The user's choice when its file exists, else the program's default
    // skin when its file exists, else the first skin found, else empty.
    static QString GetActiveSkinName();
    // Loads the skin, makes it the program's look, tells every window and
    // control (TkwSkinChangedEvent), then stores the name as the user's
    // choice. A skin file that cannot be read or is damaged raises before
    // anything changed or was stored.
    static void SetActiveSkin(const QString &AName);
    // The colours of the active skin.
    static TkwSkinInfo *GetSkinInfo();

    // At program start: the painter answers the theme colours and the
    // active skin is applied; when it cannot be read, the default skin, then
    // the others in turn (the reason is logged); with none the program keeps
    // its default look.
    static void StartUp();
    // At the end: the painter is withdrawn and the controller freed.
    static void ShutDown();
};
