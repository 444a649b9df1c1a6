/*
 * Builds a view's general setting from a default record, reads stored XML text over it, and turns
 * it back into XML text through the serializer, which works on the published properties.
 */
#include "shell/customize/GeneralViewSetting.h"

#include "foundation/xml/XmlSerializer.h"
#include "platform/core/NullValues.h"

TGeneralViewSetting::TGeneralViewSetting(const TGeneralViewSettingRec &ADefault, const QString &AGeneralViewSetting)
    : LastSelectedRecordID(NullID)
{
    SetAsDefault(ADefault);
    // SetAsDefault runs first so that attributes missing from the text keep their default values;
    // a blank text is skipped and the default stays as it is.
    if (!AGeneralViewSetting.trimmed().isEmpty())
        SetAsString(AGeneralViewSetting);
}

void TGeneralViewSetting::SetAsDefault(const TGeneralViewSettingRec &ADefault)
{
    AllowToggleShowDetails = ADefault.AllowToggleShowDetails;
    ShowDetails = ADefault.ShowDetails;
    AllowSetShowDetailsFieldRange = ADefault.AllowSetShowDetailsFieldRange;
    ShowDetailsFieldRange = ADefault.ShowDetailsFieldRange;
    ShowDetailsAtLeft = ADefault.ShowDetailsAtLeft;
    AllowToggleShowComment = ADefault.AllowToggleShowComment;
    ShowComment = ADefault.ShowComment;
    CommentWidthPercent = ADefault.CommentWidthPercent;
    DetailsCommentHeightPercent = ADefault.DetailsCommentHeightPercent;
    LocateOrFilterType = ADefault.LocateOrFilterType;
    ShowRecordsOfSubFolders = ADefault.ShowRecordsOfSubFolders;
    // This value is taken from no field of the default, so a reset also forgets the record focused
    // last.
    LastSelectedRecordID = NullID;
}

QString TGeneralViewSetting::GetDefaultAsString(const TGeneralViewSettingRec &ADefault)
{
    // The temporary object is built from the default only, so its text carries a NullID record
    // focused last.
    TGeneralViewSetting setting(ADefault);
    return setting.AsString();
}

QString TGeneralViewSetting::AsString()
{
    return TXmlSerializer::SerializeToText(this);
}

void TGeneralViewSetting::SetAsString(const QString &AValue)
{
    TXmlSerializer::Deserialize(this, AValue);
}

void TGeneralViewSetting::SetLocateOrFilterTypeOrd(int AValue)
{
    // Only the two known ordinals are taken; any other integer read from the text, such as 5,
    // leaves the current type, which SetAsDefault set.
    if (AValue == int(loftLocate) || AValue == int(loftFilter))
        LocateOrFilterType = TLocateOrFilterType(AValue);
}
