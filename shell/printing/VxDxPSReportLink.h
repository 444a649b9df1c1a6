#pragma once

#include <QtCore/QPointer>
#include <QtGui/QFont>
#include <QtGui/QPageLayout>

#include <functional>
#include <memory>

class QObject;
class QPrinter;

// How one control prints: the component printer (TVxDxPS) keeps one link
// per control it printed, for the rest of the process, so that the page the
// user set up stays with the control. A link paints the control's content
// on the printer's pages in its font; the control itself is not changed.
class TVxDxPSReportLink
{
public:
    explicit TVxDxPSReportLink(QObject *AComponent);
    virtual ~TVxDxPSReportLink();

    TVxDxPSReportLink(const TVxDxPSReportLink &) = delete;
    TVxDxPSReportLink &operator=(const TVxDxPSReportLink &) = delete;

    // nullptr once the control is gone.
    QObject *Component() const { return FComponent; }

    // The font the content is printed in.
    const QFont &Font() const { return FFont; }
    void SetFont(const QFont &AValue) { FFont = AValue; }
    // The page printed on (size, orientation, margins).
    const QPageLayout &PageLayout() const { return FPageLayout; }
    void SetPageLayout(const QPageLayout &AValue) { FPageLayout = AValue; }

    // Paints every page of the control's content on APrinter, which the
    // caller set to the link's page; nothing once the control is gone.
    virtual void Paint(QPrinter *APrinter) = 0;

private:
    QPointer<QObject> FComponent;
    QFont FFont;
    QPageLayout FPageLayout;
};

// Makes the link of a control of the class it was registered for.
using TVxDxPSReportLinkMaker = std::function<std::unique_ptr<TVxDxPSReportLink>(QObject *AComponent)>;
