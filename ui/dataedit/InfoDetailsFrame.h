#pragma once

#include "ui/forms/KwBaseFrame.h"

#include <functional>

class TDomainClass;
class TInfoDetailsFrame;
class TInfoObject;

// Makes the details frame of a record class, owned by AOwner.
using TInfoDetailsFrameClass = std::function<TInfoDetailsFrame *(QWidget *AOwner)>;

// The base of the read-only frames that show the details of one record.
// Each record type's frame is registered for its record class while the
// program starts, and is found by the record class.
class TInfoDetailsFrame : public TkwBaseFrame
{
    Q_OBJECT

public:
    explicit TInfoDetailsFrame(QWidget *AOwner = nullptr);
    ~TInfoDetailsFrame() override;

    // The record to show; nullptr shows none.
    virtual void SetInfoObject(TInfoObject *AInfoObject) = 0;
    virtual void SetReadOnly(bool AReadOnly) { (void)AReadOnly; }

    // Stores (replaces) the frame class of the record class, by its class
    // name (letter case counts).
    static void RegisterInfoDetailsFrame(const TDomainClass &AInfoClass, const TInfoDetailsFrameClass &AFrameClass);
    // The frame class registered for the record class; empty when none.
    static TInfoDetailsFrameClass GetInfoDetailsFrameClass(const TDomainClass &AInfoClass);
    // Forgets every registration.
    static void ClearInfoDetailsFrames();
};
