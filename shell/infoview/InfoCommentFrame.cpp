/*
 * Keeps one process-wide table that maps a comment frame's class name to its factory, so that a
 * list page can find the comment frame it names. Registering an empty factory removes the name,
 * and looking up an unknown name gives an empty factory.
 */
#include "shell/infoview/InfoCommentFrame.h"

#include <QtCore/QHash>

namespace {

// A function-local static is built on its first use, so the table exists whichever file reaches it
// first, in any order of static initialisation.
QHash<QString, TInfoCommentFrameClass> &InfoCommentFrameRegistry()
{
    static QHash<QString, TInfoCommentFrameClass> registry;
    return registry;
}

} // namespace

TInfoCommentFrame::TInfoCommentFrame(QWidget *AOwner) : TkwBaseFrame(AOwner)
{
    // The pane's own background, not its parent's.
    setAutoFillBackground(true);
}

TInfoCommentFrame::~TInfoCommentFrame() = default;

QString TInfoCommentFrame::RichViewEditCommentFrameName()
{
    return QStringLiteral("TInfoRichViewEditCommentFrame");
}

void TInfoCommentFrame::RegisterInfoCommentFrameClass(const QString &AClassName,
                                                      const TInfoCommentFrameClass &AFrameClass)
{
    if (AFrameClass)
        InfoCommentFrameRegistry().insert(AClassName, AFrameClass);
    else
        InfoCommentFrameRegistry().remove(AClassName);
}

TInfoCommentFrameClass TInfoCommentFrame::GetInfoCommentFrameClass(const QString &AClassName)
{
    return InfoCommentFrameRegistry().value(AClassName);
}
