/*
 * Keeps a process-wide registry from record class name to filter frame factory, and the base
 * behaviour of filter frames. After construction, a frame builds its change-handler manager, lets
 * the derived class register controls with it, then makes the filter object. The SQL condition and
 * the XML text both come from that filter object. Loading XML sets the controls while a scoped
 * helper keeps the manager's events disabled.
 */
#include "shell/navigator/InfoViewFilterFrame.h"

#include "foundation/xml/XmlSerializer.h"
#include "persistence/domain/DomainClass.h"
#include "shell/navigator/InfoViewFilter.h"
#include "ui/dataedit/OnChangedEventManager.h"

#include <QtCore/QHash>

namespace {

QHash<QString, TInfoViewFilterFrameClass> &InfoViewFilterFrameRegistry()
{
    // A function-local static, created on first use and shared by every frame class.
    static QHash<QString, TInfoViewFilterFrameClass> registry;
    return registry;
}

// Keeps the registered controls' change handlers off for one scope.
class TInfoViewFilterFrameQuiet
{
public:
    // A null manager makes both construction and destruction do nothing.
    explicit TInfoViewFilterFrameQuiet(TOnChangedEventManager *AManager) : FManager(AManager)
    {
        if (FManager)
            FManager->DisableEvents();
    }
    ~TInfoViewFilterFrameQuiet()
    {
        if (FManager)
            FManager->EnableEvents();
    }
    // Copying is deleted so that each disable is matched by exactly one enable.
    TInfoViewFilterFrameQuiet(const TInfoViewFilterFrameQuiet &) = delete;
    TInfoViewFilterFrameQuiet &operator=(const TInfoViewFilterFrameQuiet &) = delete;

private:
    TOnChangedEventManager *FManager;
};

} // namespace

TInfoViewFilterFrame::TInfoViewFilterFrame(QWidget *AOwner) : TkwBaseFrame(AOwner)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

TInfoViewFilterFrame::~TInfoViewFilterFrame() = default;

void TInfoViewFilterFrame::AfterConstruction()
{
    TkwBaseFrame::AfterConstruction();
    // The manager must exist before InitOnChangedEventManager so derived frames can register their
    // controls with it; the filter object is made after that.
    FOnChangedEventManager = std::make_unique<TOnChangedEventManager>();
    InitOnChangedEventManager(*FOnChangedEventManager);
    FInfoViewFilter = CreateInfoViewFilter();
    FShowInNavigator = true;
}

void TInfoViewFilterFrame::InitOnChangedEventManager(TOnChangedEventManager &AManager)
{
    (void)AManager;
}

QString TInfoViewFilterFrame::GetFilterAsSQL() const
{
    // Before the filter object exists, the condition is an empty string.
    return FInfoViewFilter ? FInfoViewFilter->GetAsSQL() : QString();
}

void TInfoViewFilterFrame::DoFilterChanged()
{
    // With no handler set, the change goes unreported.
    if (FOnFilterChanged)
        FOnFilterChanged(GetFilterAsSQL());
}

QString TInfoViewFilterFrame::FilterInfo() const
{
    return FInfoViewFilter ? TXmlSerializer::SerializeToText(FInfoViewFilter.get()) : QString();
}

void TInfoViewFilterFrame::SetFilterInfo(const QString &AValue)
{
    if (!FInfoViewFilter)
        return;
    TXmlSerializer::Deserialize(FInfoViewFilter.get(), AValue);
    // Deserialization runs first, and the quiet object then keeps change handlers off for
    // UpdateControls until the function returns.
    const TInfoViewFilterFrameQuiet quiet(FOnChangedEventManager.get());
    UpdateControls();
}

void TInfoViewFilterFrame::RegisterInfoViewFilterFrame(const TDomainClass &AInfoClass,
                                                       const TInfoViewFilterFrameClass &AFrameClass)
{
    InfoViewFilterFrameRegistry().insert(AInfoClass.ClassName(), AFrameClass);
}

TInfoViewFilterFrameClass TInfoViewFilterFrame::GetInfoViewFilterFrameClass(const TDomainClass &AInfoClass)
{
    // An unregistered name yields a default-constructed, empty std::function.
    return InfoViewFilterFrameRegistry().value(AInfoClass.ClassName());
}

void TInfoViewFilterFrame::UnregisterInfoViewFilterFrame(const TDomainClass &AInfoClass)
{
    InfoViewFilterFrameRegistry().remove(AInfoClass.ClassName());
}
