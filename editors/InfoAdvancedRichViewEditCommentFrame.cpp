#include "editors/InfoAdvancedRichViewEditCommentFrame.h"

#include "ui/KwDBRichViewEdit.h"

TInfoAdvancedRichViewEditCommentFrame::TInfoAdvancedRichViewEditCommentFrame(QWidget *AOwner)
    : TInfoRichViewEditCommentFrame(AOwner)
{
    setObjectName(ClassName());
    edtComment->SetAdvancedEdit(true);
}
