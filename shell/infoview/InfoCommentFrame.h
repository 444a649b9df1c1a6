#pragma once

#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QString>

#include <functional>

class TDataSource;
class TInfoCommentFrame;
class TInfoObject;

// Makes a comment frame of one class, owned by AOwner.
using TInfoCommentFrameClass = std::function<TInfoCommentFrame *(QWidget *AOwner)>;

// The comment pane of a record list (and the diary editor's frame): shows
// and edits the comment of the focused record. This base fixes the
// operations a list uses and does nothing itself; the rich-text and memo
// frames derive from it and register their classes by name, so that a list
// page finds the frame its page class names.
class TInfoCommentFrame : public TkwBaseFrame
{
    Q_OBJECT

public:
    explicit TInfoCommentFrame(QWidget *AOwner = nullptr);
    ~TInfoCommentFrame() override;

    // The name of the rich-text comment frame: what a list page asks for
    // unless its page class names another frame.
    static QString RichViewEditCommentFrameName();

    // Comment frames are not skinned.
    virtual bool AllowSkin() const { return false; }
    // The data source of the list (not owned).
    virtual void SetDataSource(TDataSource *ADataSource) { (void)ADataSource; }
    // The comment's blob field of the record class.
    virtual void SetDataField(const QString &AFieldName) { (void)AFieldName; }
    virtual void SetInfoObject(TInfoObject *AInfoObject) { (void)AInfoObject; }
    virtual void SetReadOnly(bool AReadOnly) { (void)AReadOnly; }
    // Closes the find, replace and spelling dialogs of the comment editor.
    virtual void CloseRichViewDialogs() {}

    // Stores (replaces) the frame class under its name (letter case counts);
    // an empty class withdraws it.
    static void RegisterInfoCommentFrameClass(const QString &AClassName, const TInfoCommentFrameClass &AFrameClass);
    // The frame class registered under the name; empty when none.
    static TInfoCommentFrameClass GetInfoCommentFrameClass(const QString &AClassName);
};
