#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class QWidget;
class TDataSource;

// The attachment strip beside a rich-text editor: the attachment list
// control of a record registers a maker of it at start-up; without one the
// editor has no strip and hides its attachment commands.
class IkwRichViewAttachmentStrip
{
public:
    virtual ~IkwRichViewAttachmentStrip() = default;
    virtual QWidget *Widget() = 0;
    // nullptr: not bound to the data.
    virtual void SetDataSource(TDataSource *ASource) = 0;
    // Empty: the default attachment field.
    virtual void SetDataField(const QString &AName) = 0;
    virtual void SetAutoHide(bool AValue) = 0;
    // "Attachment..." and "File Link...".
    virtual void Add() = 0;
    virtual void AddLink() = 0;

    using TMaker = std::function<std::unique_ptr<IkwRichViewAttachmentStrip>(QWidget *AParent)>;
    static void RegisterMaker(TMaker AMaker);
    // A new strip in AParent; nullptr without a maker.
    static std::unique_ptr<IkwRichViewAttachmentStrip> Make(QWidget *AParent);
};
