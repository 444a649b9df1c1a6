#pragma once

#include "calendar/eventtask/EventTaskBase.h"

// The record type of TEvent: its class-level answers.
class TEventClass : public TEventTaskBaseClass
{
public:
    using TEventTaskBaseClass::TEventTaskBaseClass;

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
class TEvent : public TEventTaskBase
{
    QAB_DOMAIN_OBJECT(TEvent)
public:
    // The time of day of the start.
    TDateTime GetBeginTime() const override;
    // Whole minutes from the start to the end (never negative).
    qint64 GetDurationMinutes() const override;
    // Only for a recurring event: the start becomes the recurrence start date
    // at ATime (ATime alone without a start date), the duration kept.
    void SetBeginTime(TDateTime ATime) override;
    // Only for a recurring event with a start: the end := start + AMinutes.
    void SetDurationMinutes(qint64 AMinutes) override;
    const TEventTaskLabelClass &GetLabelClass() const override;
    std::unique_ptr<TRecurrenceInfo> CreateRecurrenceInfo() const override;
};
