#pragma once

#include "shell/printing/VxDxPSReportLink.h"

// How the calendar's scheduler prints: its active view under a title line
// of the shown days, on one page, in the link's font.
class TSchedulerReportLink : public TVxDxPSReportLink
{
public:
    using TVxDxPSReportLink::TVxDxPSReportLink;

    void Paint(QPrinter *APrinter) override;

    // Registers the link maker for the scheduler control with the component
    // printer.
    static void Register();
};
