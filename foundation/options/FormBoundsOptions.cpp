/*
 * Saves and restores window bounds in the FormBounds section of the options file, keyed by the
 * window's class name, so every window of one class shares one entry. Saving takes the restored
 * geometry of a maximized, minimized or full-screen window. Loading applies the stored rectangle,
 * or a centred default for the main window, through ApplyBounds, which clamps it to the virtual
 * desktop with ClampClientRect. The rectangles are QWidget geometry, without the window frame.
 */
#include "foundation/options/FormBoundsOptions.h"

#include "foundation/system/OSUtils.h"
#include "platform/ini/CustomIniFile.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace {

const QString Section = QStringLiteral("FormBounds");

QString FormName(const QWidget *AForm)
{
    return QString::fromLatin1(AForm->metaObject()->className());
}

bool PlacesWindowsItself()
{
    // Under Wayland a client cannot place its windows, so ApplyBounds only resizes there.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int CaptionHeight(const QWidget *AForm)
{
    const QStyle *style = AForm->style() ? AForm->style() : QApplication::style();
    return style ? style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, AForm) : 0;
}

} // namespace

TFormBoundsOptions::TFormBoundsOptions(TCustomIniFile &AIniFile)
    : FIniFile(AIniFile)
{
}

TFormBounds TFormBoundsOptions::GetFormBounds(const QString &AFormName) const
{
    return TFormBounds::FromString(FIniFile.ReadString(Section, AFormName, QString()));
}

void TFormBoundsOptions::SetFormBounds(const QString &AFormName, const TFormBounds &ABounds)
{
    FIniFile.WriteString(Section, AFormName, ABounds.ToString());
}

void TFormBoundsOptions::SaveFormBoundsToOptions(const QWidget *AForm)
{
    const Qt::WindowStates state = AForm->windowState();
    TFormBounds bounds;
    QRect rect = AForm->geometry();
    // A minimized window is stored as normal and a full-screen one as maximized; normalGeometry is
    // invalid for a window never shown normal, and geometry() stands in.
    if (state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
        if (AForm->normalGeometry().isValid())
            rect = AForm->normalGeometry();
        bounds.WindowState = state & (Qt::WindowMaximized | Qt::WindowFullScreen) ? wsMaximized : wsNormal;
    }
    bounds.Left = rect.left();
    bounds.Top = rect.top();
    bounds.Width = rect.width();
    bounds.Height = rect.height();
    SetFormBounds(FormName(AForm), bounds);
}

void TFormBoundsOptions::LoadFormBoundsByOptions(QWidget *AForm)
{
    const TFormBounds bounds = GetFormBounds(FormName(AForm));
    const bool isMainForm = AForm->inherits(MainFormClass);
    if (bounds.Exists()) {
        QRect client(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
        // A window of fixed size keeps its current size and takes only the stored position.
        if (!IsResizable(AForm))
            client.setSize(AForm->size());
        ApplyBounds(AForm, client);
    } else if (isMainForm) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect work = screen->availableGeometry();
            // Example: a 1920x1040 work area at 0,0 gives 1536x832 at 192,104.
            const int width = work.width() * 8 / 10;
            const int height = work.height() * 8 / 10;
            ApplyBounds(AForm, QRect(work.left() + (work.width() - width) / 2,
                                     work.top() + (work.height() - height) / 2, width, height));
        }
    } else if (TOSUtils::IsWinVista() && AForm->inherits(EditEventFormClass)) {
        ApplyBounds(AForm, AForm->geometry());
    }
    if (bounds.WindowState == wsMaximized || (!bounds.Exists() && isMainForm))
        AForm->setWindowState((AForm->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

QRect TFormBoundsOptions::ClampClientRect(const QRect &AClient, const QRect &ADesktop, int ACaptionHeight)
{
    // The client rectangle is grown upward by the caption to clamp it as a frame, then shrunk
    // back. Example: client top 0 with a 30-pixel caption is frame top -30, raised to -28, so the
    // client top becomes 2.
    const QRect frame(AClient.left(), AClient.top() - ACaptionHeight, AClient.width(),
                      AClient.height() + ACaptionHeight);
    const QRect kept = TFormBounds::ClampToDesktop(frame, ADesktop, ACaptionHeight);
    return QRect(kept.left(), kept.top() + ACaptionHeight, kept.width(),
                 qMax(1, kept.height() - ACaptionHeight));
}

bool TFormBoundsOptions::IsResizable(const QWidget *AForm)
{
    if (AForm->windowFlags() & Qt::MSWindowsFixedSizeDialogHint)
        return false;
    return AForm->minimumSize() != AForm->maximumSize();
}

void TFormBoundsOptions::ApplyBounds(QWidget *AForm, const QRect &AClient)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen the rectangle is invalid and the client rectangle is applied unclamped.
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    const QRect client =
        desktop.isValid() ? ClampClientRect(AClient, desktop, CaptionHeight(AForm)) : AClient;
    if (PlacesWindowsItself())
        AForm->resize(client.size());
    else
        AForm->setGeometry(client);
}
