/*
 * Keeps the process-wide printer used for printing controls, together with one report link for
 * each control. A link is found by its control, or else made by the maker registered for the
 * control's class or its nearest registered base class. A new link gets the default printer's
 * paper and is kept until its control is destroyed. Before each page setup, print or preview, the
 * link gets the record-list font and the printer is set to the link's page.
 */
#include "shell/printing/VxDxPS.h"

#include "foundation/options/Options.h"
#include "platform/core/Sole.h"
#include "platform/graphics/Font.h"
#include "platform/grid/Grid.h"
#include "shell/printing/GridReportLink.h"
#include "shell/printing/TreeListReportLink.h"
#include "platform/treelist/TreeList.h"
#include "ui/printing/KwPrinter.h"

#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <vector>

namespace {

// The printer with the links it keeps.
struct TVxDxComponentPrinter
{
    // A kept link together with its connection to its control's destroyed signal.
    struct TKeptLink
    {
        std::unique_ptr<TVxDxPSReportLink> Link;
        QMetaObject::Connection Destroyed;
    };

    TVxDxComponentPrinter() = default;
    // Cuts each control's connection, so controls that outlive the printer no longer call back to
    // erase links.
    ~TVxDxComponentPrinter()
    {
        for (TKeptLink &kept : Links)
            QObject::disconnect(kept.Destroyed);
    }

    // Printer is declared before DefaultPageSize, which reads it in its initialiser. Swapping the
    // two declarations would read a printer not yet made.
    std::unique_ptr<QPrinter> Printer = TkwPrinter::CreatePrinter();
    // The paper of the default printer, before any link set its own.
    QPageSize DefaultPageSize = Printer->pageLayout().pageSize();
    std::vector<TKeptLink> Links;
};

TVxDxComponentPrinter *VxDxComponentPrinter(bool ACreate = true)
{
    return TSole<TVxDxComponentPrinter>::Get(ACreate);
}

QHash<QString, TVxDxPSReportLinkMaker> &VxDxLinkMakers()
{
    // Built once, on the first call, with the grid's and the tree list's makers keyed by class
    // name. RegisterLinkMaker changes this same table.
    static QHash<QString, TVxDxPSReportLinkMaker> makers = [] {
        QHash<QString, TVxDxPSReportLinkMaker> builtIn;
        builtIn.insert(QString::fromLatin1(TcxGrid::staticMetaObject.className()),
                       [](QObject *AComponent) { return std::make_unique<TGridReportLink>(AComponent); });
        builtIn.insert(QString::fromLatin1(TcxTreeList::staticMetaObject.className()),
                       [](QObject *AComponent) { return std::make_unique<TTreeListReportLink>(AComponent); });
        return builtIn;
    }();
    return makers;
}

TVxDxPSReportLinkMaker VxDxLinkMakerOf(const QObject *AComponent)
{
    // Walks from the control's own class up through its base classes, so a maker registered for a
    // subclass wins over one for its base. AComponent must not be null.
    for (const QMetaObject *meta = AComponent->metaObject(); meta; meta = meta->superClass()) {
        const auto it = VxDxLinkMakers().constFind(QString::fromLatin1(meta->className()));
        if (it != VxDxLinkMakers().cend())
            return *it;
    }
    // An empty maker means no registered class matched.
    return {};
}

// The control's link, made and kept on its first run; nullptr when no maker
// knows the control.
TVxDxPSReportLink *VxDxLinkOf(QObject *AComponent)
{
    if (TVxDxPSReportLink *link = TVxDxPS::FindLink(AComponent))
        return link;
    const TVxDxPSReportLinkMaker maker = VxDxLinkMakerOf(AComponent);
    if (!maker)
        return nullptr;
    std::unique_ptr<TVxDxPSReportLink> link = maker(AComponent);
    if (!link)
        return nullptr;
    TVxDxComponentPrinter *printer = VxDxComponentPrinter();
    // A new link prints on the default printer's paper.
    QPageLayout layout = link->PageLayout();
    // Only the paper changes; orientation and margins stay the link's own. Without a valid default
    // size, the link keeps the page it was made with.
    if (printer->DefaultPageSize.isValid()) {
        layout.setPageSize(printer->DefaultPageSize);
        link->SetPageLayout(layout);
    }
    // A freed control takes its link along: a later control never gets the
    // link of another.
    const QMetaObject::Connection destroyed = QObject::connect(AComponent, &QObject::destroyed, [AComponent] {
        TVxDxComponentPrinter *current = VxDxComponentPrinter(false);
        if (!current)
            return;
        std::erase_if(current->Links, [AComponent](const TVxDxComponentPrinter::TKeptLink &AKept) {
            // The link's QPointer may already read null when destroyed is emitted, so links with
            // no control are dropped as well.
            return AKept.Link->Component() == AComponent || !AKept.Link->Component();
        });
    });
    printer->Links.push_back({std::move(link), destroyed});
    // The vector owns the link through a unique_ptr, so the returned pointer stays valid while the
    // vector grows. It lasts until the control is destroyed or the printer is freed.
    return printer->Links.back().Link.get();
}

// The link of a control ready for a run: the printer on its page, in the
// record-list font.
TVxDxPSReportLink *VxDxPrepareLink(QObject *AComponent)
{
    if (!AComponent)
        return nullptr;
    TVxDxPSReportLink *link = VxDxLinkOf(AComponent);
    if (!link)
        return nullptr;
    // Without options, the application's font is used.
    if (TOptions *options = TOptions::Sole(false)) {
        TFont font;
        options->GetRecordListFont(font);
        link->SetFont(font.ToQFont());
    } else {
        link->SetFont(QApplication::font());
    }
    // The shared printer takes the link's page, so the dialog or the painting that follows works
    // on it.
    VxDxComponentPrinter()->Printer->setPageLayout(link->PageLayout());
    return link;
}

} // namespace

void TVxDxPS::PageSetup(QObject *AComponent)
{
    TVxDxPSReportLink *link = VxDxPrepareLink(AComponent);
    if (!link)
        return;
    QPrinter *printer = VxDxComponentPrinter()->Printer.get();
    // The dialog works on the shared printer. Its page goes back to the link only when the dialog
    // is accepted, so a cancelled dialog leaves the link unchanged.
    if (TkwPrinter::PageSetup(printer, QApplication::activeWindow()))
        link->SetPageLayout(printer->pageLayout());
}

void TVxDxPS::Print(QObject *AComponent)
{
    // A null or unknown control prints nothing; otherwise the link paints each page through the
    // callback.
    if (TVxDxPSReportLink *link = VxDxPrepareLink(AComponent))
        TkwPrinter::Print(VxDxComponentPrinter()->Printer.get(), QApplication::activeWindow(),
                          [link](QPrinter *APrinter) { link->Paint(APrinter); });
}

void TVxDxPS::PrintPreview(QObject *AComponent)
{
    if (TVxDxPSReportLink *link = VxDxPrepareLink(AComponent))
        TkwPrinter::PrintPreview(VxDxComponentPrinter()->Printer.get(), QApplication::activeWindow(),
                                 [link](QPrinter *APrinter) { link->Paint(APrinter); });
}

QPageLayout TVxDxPS::PageLayout(QObject *AComponent)
{
    // Makes the link, and the printer, when either is missing. A null or unknown control gets the
    // printer's current page: the one the last prepared link left on it, or else the default
    // printer's.
    if (TVxDxPSReportLink *link = AComponent ? VxDxLinkOf(AComponent) : nullptr)
        return link->PageLayout();
    return VxDxComponentPrinter()->Printer->pageLayout();
}

void TVxDxPS::SetPageLayout(QObject *AComponent, const QPageLayout &AValue)
{
    // A null or unknown control changes nothing.
    if (TVxDxPSReportLink *link = AComponent ? VxDxLinkOf(AComponent) : nullptr)
        link->SetPageLayout(AValue);
}

void TVxDxPS::RegisterLinkMaker(const QMetaObject &AControlClass, TVxDxPSReportLinkMaker AMaker)
{
    const QString name = QString::fromLatin1(AControlClass.className());
    // Links already made keep their maker's result; a change affects only controls that have no
    // link yet.
    if (AMaker)
        VxDxLinkMakers().insert(name, std::move(AMaker));
    else
        VxDxLinkMakers().remove(name);
}

TVxDxPSReportLink *TVxDxPS::FindLink(const QObject *AComponent)
{
    TVxDxComponentPrinter *printer = VxDxComponentPrinter(false);
    // Never creates the printer: with no printer there are no links.
    if (!printer || !AComponent)
        return nullptr;
    for (const TVxDxComponentPrinter::TKeptLink &kept : printer->Links)
        if (kept.Link->Component() == AComponent)
            return kept.Link.get();
    return nullptr;
}

int TVxDxPS::LinkCount()
{
    TVxDxComponentPrinter *printer = VxDxComponentPrinter(false);
    return printer ? static_cast<int>(printer->Links.size()) : 0;
}

void TVxDxPS::Free()
{
    TSole<TVxDxComponentPrinter>::Free();
}
