/*
 * Gives a new link its starting state: its control watched through a QPointer, and an A4 portrait
 * page with equal margins in millimetres.
 */
#include "shell/printing/VxDxPSReportLink.h"

#include <QtCore/QMarginsF>
#include <QtGui/QPageSize>

TVxDxPSReportLink::TVxDxPSReportLink(QObject *AComponent)
    : FComponent(AComponent)
    , FPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
                  QPageLayout::Millimeter)
{
}

TVxDxPSReportLink::~TVxDxPSReportLink() = default;
