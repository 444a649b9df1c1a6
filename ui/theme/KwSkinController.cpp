/*
 * Keeps the one skin controller of the process and switches the application's look between skins.
 * The controller lives in a function-local unique_ptr that Sole creates on demand and Free resets.
 * The first Apply that finds an application saves its style name, style sheet and palette, and
 * Reset puts that saved look back. GetColors and CurrentSkinInfo answer from the skin in use, or
 * from the palette when there is none. The destructor withdraws the painter from TkwOfficeColors.
 */
#include "ui/theme/KwSkinController.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

#include <memory>

namespace {
std::unique_ptr<TkwSkinController> &Slot()
{
    static std::unique_ptr<TkwSkinController> controller;
    return controller;
}

QApplication *App()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}
} // namespace

// With ACreate false this gives nullptr before the first creation and after Free.
TkwSkinController *TkwSkinController::Sole(bool ACreate)
{
    std::unique_ptr<TkwSkinController> &slot = Slot();
    if (!slot && ACreate)
        slot.reset(new TkwSkinController());
    return slot.get();
}

void TkwSkinController::Free()
{
    Slot().reset();
}

TkwSkinController::TkwSkinController() = default;

TkwSkinController::~TkwSkinController()
{
    UnregisterPainter();
}

void TkwSkinController::Apply(const TkwSkinFile &ASkin, const QString &AName)
{
    QApplication *app = App();
    // Only the first call saves, so after any number of skins Reset still returns to the look from
    // before the first skin.
    if (app && !FSavedLook) {
        FSavedLook = true;
        FSavedStyleName = QApplication::style() ? QApplication::style()->name() : QString();
        FSavedStyleSheet = app->styleSheet();
        FSavedPalette = QApplication::palette();
    }
    FSkin = ASkin;
    FSkinName = AName;
    if (!app)
        return;
    // The style changes only when the skin names one that differs, ignoring case, from the current
    // style; a name QStyleFactory does not know leaves the current style.
    if (!ASkin.Style().isEmpty() && QApplication::style()
        && QApplication::style()->name().compare(ASkin.Style(), Qt::CaseInsensitive) != 0) {
        if (QStyle *style = QStyleFactory::create(ASkin.Style()))
            QApplication::setStyle(style);
    }
    QApplication::setPalette(ASkin.Palette());
    app->setStyleSheet(ASkin.StyleSheet());
}

void TkwSkinController::Reset()
{
    FSkin.reset();
    FSkinName.clear();
    QApplication *app = App();
    // Without a saved look nothing is restored, but the skin is still dropped, so GetColors
    // answers the palette's colours.
    if (!app || !FSavedLook)
        return;
    if (!FSavedStyleName.isEmpty())
        if (QStyle *style = QStyleFactory::create(FSavedStyleName))
            QApplication::setStyle(style);
    QApplication::setPalette(FSavedPalette);
    app->setStyleSheet(FSavedStyleSheet);
}

TkwOfficeColorsRecord TkwSkinController::GetColors()
{
    return FSkin ? FSkin->Colors() : TkwOfficeColors::PaletteColors();
}

TkwSkinInfoColors TkwSkinController::CurrentSkinInfo() const
{
    if (FSkin)
        return FSkin->SkinInfo();
    // No skin: the palette's colours.
    const TkwSkinFile plain = TkwSkinFile::Parse(QString(), QString());
    return plain.SkinInfo();
}

void TkwSkinController::RegisterPainter()
{
    TkwOfficeColors::RegisterProvider(this);
}

void TkwSkinController::UnregisterPainter()
{
    // Passing nullptr clears the provider slot, whatever provider it holds at that moment.
    TkwOfficeColors::RegisterProvider(nullptr);
}
