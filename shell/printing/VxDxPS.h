#pragma once

#include "shell/printing/VxDxPSReportLink.h"

class QMetaObject;
class QObject;

// The program's one component printer: prints, previews and sets up the
// page of a control (a record list's grid, a tree list, the scheduler).
// Made on first use and kept to the end of the process, it keeps one report
// link per control that was ever printed (until the control is freed): the
// link's page stays as the user set it, and every run gives the link the
// record-list font of the options first. The link of a control comes from
// the maker registered for its class (or its nearest registered base
// class); the grid's and the tree list's are built in, the other controls'
// makers are registered by the layers that show them. A control no maker
// knows, or nullptr, does nothing.
//
// The page of a control's link is the page of everything printed from the
// page that shows the control: the main window hands it to the report it
// prints of a record list, and takes back what the person changed there.
class TVxDxPS
{
public:
    TVxDxPS() = delete;

    // The page-setup dialog of the control's link.
    static void PageSetup(QObject *AComponent);
    // Prints the control's link at once, without a print dialog (with the
    // print dialog when no printer is installed, to print to a PDF file).
    static void Print(QObject *AComponent);
    // The modal preview of the control's link.
    static void PrintPreview(QObject *AComponent);

    // The page (paper, orientation, margins) of the control's link, the link
    // made when the control has none yet; the printer's page for a control
    // no maker knows.
    static QPageLayout PageLayout(QObject *AComponent);
    // Sets the page of the control's link (made when missing).
    static void SetPageLayout(QObject *AComponent, const QPageLayout &AValue);

    // Registers (or replaces) the link maker of a control class; an empty
    // maker removes it.
    static void RegisterLinkMaker(const QMetaObject &AControlClass, TVxDxPSReportLinkMaker AMaker);
    // The link kept for the control; nullptr when it has none.
    static TVxDxPSReportLink *FindLink(const QObject *AComponent);
    // The number of links kept.
    static int LinkCount();
    // Frees the printer with its links (the end of the process; tests).
    static void Free();
};
