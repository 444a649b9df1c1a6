#pragma once

#include "ui/richedit/KwRichViewAttachmentStrip.h"

class TkwDBAttachmentsEdit;

// The attachment list as the strip beside a rich-text editor.
class TkwDBAttachmentsStrip : public IkwRichViewAttachmentStrip
{
public:
    explicit TkwDBAttachmentsStrip(QWidget *AParent);
    ~TkwDBAttachmentsStrip() override;

    QWidget *Widget() override;
    void SetDataSource(TDataSource *ASource) override;
    void SetDataField(const QString &AName) override;
    void SetAutoHide(bool AValue) override;
    void Add() override;
    void AddLink() override;

    TkwDBAttachmentsEdit *Edit() const { return FEdit; }

    // Makes this strip the one rich-text editors get, or takes it back.
    static void Register();
    static void Unregister();

private:
    TkwDBAttachmentsEdit *FEdit;
};
