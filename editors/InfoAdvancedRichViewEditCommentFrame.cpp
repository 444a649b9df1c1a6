/*
 * Rich-text comment frame with the editor's advanced editing turned on, named by ClassName.
 */
#include "editors/InfoAdvancedRichViewEditCommentFrame.h"

#include "ui/richedit/KwDBRichViewEdit.h"

TInfoAdvancedRichViewEditCommentFrame::TInfoAdvancedRichViewEditCommentFrame(QWidget *AOwner)
    : TInfoRichViewEditCommentFrame(AOwner)
{
    setObjectName(ClassName());
    edtComment->SetAdvancedEdit(true);
}
