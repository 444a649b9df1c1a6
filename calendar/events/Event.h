#pragma once

#include "records/EventTaskBaseRec.h"

// The record type of TEvent: its class-level answers.
class TEventClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_Subject"); }
    QUuid InfoTypeGUID() const override;
    QString InfoTypeName() const override;
    QString InfoTypePluralName() const override;
    QString TitleOfAll() const override;
    QString TitleOfDeleted() const override;
    QString TitleOfMyInfos() const override;
    int ImageIndex() const override;
    int ImageIndexOfAll() const override;
    int SelectedIndexOfAll() const override;
    // No command shows events by shortcut: GotoShortCut stays empty.
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+E"); }
};

// An event of the calendar: a subject with its time, recurrence and reminder.
// Record type 2 of every data file.
class TEvent : public TEventTaskBaseRec
{
    QAB_DOMAIN_OBJECT(TEvent)
};
