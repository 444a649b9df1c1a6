#pragma once

// How a record list's quick search works: jump to a match or filter the list.
enum TLocateOrFilterType { loftLocate, loftFilter };

// The general layout of a record list; record classes answer a default of it.
struct TGeneralViewSettingRec
{
    bool AllowToggleShowDetails = false;
    bool ShowDetails = false;
    bool ShowDetailsAtLeft = false;
    bool AllowToggleShowComment = false;
    bool ShowComment = false;
    double DetailsCommentHeightPercent = 0.0;
    double CommentWidthPercent = 0.0;
    bool AllowSetShowDetailsFieldRange = false;
    int ShowDetailsFieldRange = 0;
    bool AllowLocateOrFilter = false;
    TLocateOrFilterType LocateOrFilterType = loftLocate;
    bool ShowRecordsOfSubFolders = false;
};
