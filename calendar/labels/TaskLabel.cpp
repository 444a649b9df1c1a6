/*
 * Task label class and row. The class answers the label manager's caption from the string
 * catalogue. A row's name falls back, through NameOrTypeName, to GetTaskLabelTypeName, which also
 * takes its texts from the catalogue.
 */
#include "calendar/labels/TaskLabel.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TTaskLabel, TEventTaskLabelBase, TTaskLabelClass)

QString TTaskLabelClass::GetLabelManagerCaption() const
{
    return TVxRSStore::Sole()->TaskLabels();
}

TTaskLabel::TTaskLabel() = default;

TTaskLabel::~TTaskLabel() = default;

QString TTaskLabel::GetTaskLabelTypeName(int ATaskLabelType)
{
    const TVxRSStore *rs = TVxRSStore::Sole();
    if (ATaskLabelType == tltNone)
        return rs->NoneWithoutBracket();
    // Any type outside 0 to 11, including -1 for a label the user made, gives an empty name.
    if (ATaskLabelType < tltReserved1 || ATaskLabelType > tltReserved11)
        return QString();
    const QString format = rs->EventTaskLabelTypeName_ReservedFmt();
    try {
        // The type number fills the format's placeholder, so type 3 yields the catalogue's text
        // with 3 in it.
        return Format(format, {ATaskLabelType});
    } catch (const EConvertError &) {
        // A translation whose placeholders do not fit shows as it stands.
        return format;
    }
}

TTaskLabelType TTaskLabel::GetTaskLabelType() const
{
    return static_cast<TTaskLabelType>(GetLabelType());
}

void TTaskLabel::SetTaskLabelType(TTaskLabelType AValue)
{
    SetLabelType(static_cast<int>(AValue));
}

QString TTaskLabel::GetName() const
{
    return NameOrTypeName(&TTaskLabel::GetTaskLabelTypeName);
}
