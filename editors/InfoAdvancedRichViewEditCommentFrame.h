#pragma once

#include "editors/InfoRichViewEditCommentFrame.h"

// The rich-text comment pane with the advanced editing toolbar (the note list).
class TInfoAdvancedRichViewEditCommentFrame : public TInfoRichViewEditCommentFrame
{
    Q_OBJECT

public:
    explicit TInfoAdvancedRichViewEditCommentFrame(QWidget *AOwner = nullptr);

    // The name a list page gives to ask for this frame.
    static QString ClassName() { return QStringLiteral("TInfoAdvancedRichViewEditCommentFrame"); }
};
