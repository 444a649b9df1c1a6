/*
 * Adapts the attachments edit to the strip interface that rich-text editors use. The constructor
 * creates the edit on the given parent, and each setter and action passes straight through to it.
 * Register installs a maker that builds a new strip for each parent it is given; Unregister passes
 * nullptr to take the maker back.
 */
#include "ui/attachments/KwDBAttachmentsStrip.h"

#include "ui/attachments/KwDBAttachmentsEdit.h"

TkwDBAttachmentsStrip::TkwDBAttachmentsStrip(QWidget *AParent)
    : FEdit(new TkwDBAttachmentsEdit(AParent))
{
}

// The edit belongs to its parent widget.
TkwDBAttachmentsStrip::~TkwDBAttachmentsStrip() = default;

QWidget *TkwDBAttachmentsStrip::Widget()
{
    return FEdit;
}

void TkwDBAttachmentsStrip::SetDataSource(TDataSource *ASource)
{
    FEdit->SetDataSource(ASource);
}

void TkwDBAttachmentsStrip::SetDataField(const QString &AName)
{
    FEdit->SetDataField(AName);
}

void TkwDBAttachmentsStrip::SetAutoHide(bool AValue)
{
    FEdit->SetAutoHide(AValue);
}

void TkwDBAttachmentsStrip::Add()
{
    FEdit->Add();
}

void TkwDBAttachmentsStrip::AddLink()
{
    FEdit->AddLink();
}

void TkwDBAttachmentsStrip::Register()
{
    IkwRichViewAttachmentStrip::RegisterMaker(
        [](QWidget *AParent) { return std::make_unique<TkwDBAttachmentsStrip>(AParent); });
}

void TkwDBAttachmentsStrip::Unregister()
{
    IkwRichViewAttachmentStrip::RegisterMaker(nullptr);
}
