#pragma once

#include "foundation/widgets/KwOfficeColors.h"
#include "ui/theme/KwSkinFile.h"
#include "ui/theme/KwSkinInfo.h"

#include <QtCore/QString>

#include <optional>

// The program's look: the skin in use (none: the application's own look)
// and the painter that the theme colours come from. One controller for the
// process; it answers TkwOfficeColors while it is registered.
class TkwSkinController : public IkwOfficeColorsProvider
{
public:
    static TkwSkinController *Sole(bool ACreate = true);
    // Frees the controller (its painter is withdrawn).
    static void Free();
    ~TkwSkinController() override;

    // Makes the skin the program's look: its widget style, palette and
    // style sheet for the application, its colours for the painter.
    void Apply(const TkwSkinFile &ASkin, const QString &AName);
    // Back to the look the application had before the first skin.
    void Reset();
    // The name of the skin in use; empty while there is none.
    const QString &SkinName() const { return FSkinName; }
    // The skin in use; nullptr while there is none.
    const TkwSkinFile *Skin() const { return FSkin ? &*FSkin : nullptr; }

    TkwOfficeColorsRecord GetColors() override;
    TkwSkinInfoColors CurrentSkinInfo() const;
    TkwSkinInfo &SkinInfo() { return FSkinInfo; }

    // Registers the painter with TkwOfficeColors (and withdraws it).
    void RegisterPainter();
    void UnregisterPainter();

private:
    TkwSkinController();

    std::optional<TkwSkinFile> FSkin;
    QString FSkinName;
    TkwSkinInfo FSkinInfo;
    bool FSavedLook = false;
    QString FSavedStyleName;
    QString FSavedStyleSheet;
    QPalette FSavedPalette;
};
