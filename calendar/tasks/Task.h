#pragma once

#include "records/EventTaskBaseRec.h"

// The record type of TTask: its class-level answers.
class TTaskClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_Subject"); }
    // Tasks form an ordered tree.
    QString GetOrderFieldName() const override { return QStringLiteral("C_Order"); }
    QString GetParentIDFieldName() const override { return QStringLiteral("C_ParentID"); }
    QUuid InfoTypeGUID() const override;
    QString InfoTypeName() const override;
    QString InfoTypePluralName() const override;
    QString TitleOfAll() const override;
    QString TitleOfDeleted() const override;
    QString TitleOfMyInfos() const override;
    int ImageIndex() const override;
    int ImageIndexOfAll() const override;
    int SelectedIndexOfAll() const override;
    QString GotoShortCut() const override { return QStringLiteral("Ctrl+1"); }
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+T"); }
    // The record default with the comment pane shown, a quarter of the height.
    TGeneralViewSettingRec DefaultGeneralViewSetting() const override;
};

// A task: a subject with its due time, state and reminder; tasks form an ordered tree.
// Record type 3 of every data file.
class TTask : public TEventTaskBaseRec
{
    QAB_DOMAIN_OBJECT(TTask)
};
