/*
 * Keeps a process-wide registry from record class name to the factory of its details frame, held
 * in a function-local static so it exists before the first registration call.
 */
#include "ui/dataedit/InfoDetailsFrame.h"

#include "persistence/domain/DomainClass.h"

#include <QtCore/QHash>

namespace {
QHash<QString, TInfoDetailsFrameClass> &InfoDetailsFrameRegistry()
{
    static QHash<QString, TInfoDetailsFrameClass> registry;
    return registry;
}
} // namespace

TInfoDetailsFrame::TInfoDetailsFrame(QWidget *AOwner) : TkwBaseFrame(AOwner) {}

TInfoDetailsFrame::~TInfoDetailsFrame() = default;

void TInfoDetailsFrame::RegisterInfoDetailsFrame(const TDomainClass &AInfoClass,
                                                 const TInfoDetailsFrameClass &AFrameClass)
{
    InfoDetailsFrameRegistry().insert(AInfoClass.ClassName(), AFrameClass);
}

TInfoDetailsFrameClass TInfoDetailsFrame::GetInfoDetailsFrameClass(const TDomainClass &AInfoClass)
{
    // value() gives an empty std::function for an unregistered name, which callers test before
    // calling.
    return InfoDetailsFrameRegistry().value(AInfoClass.ClassName());
}

void TInfoDetailsFrame::ClearInfoDetailsFrames()
{
    InfoDetailsFrameRegistry().clear();
}
