#pragma once

#include "datafile/services/GeneralViewSettingRec.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// The general half of a view's layout: the panes, the field group of the
// details pane, the type-ahead way, records of sub-folders and the record
// focused last. Stored as the XML text of its published properties (in this
// order); the fields are public for the list page that works on them.
class TGeneralViewSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool AllowToggleShowDetails MEMBER AllowToggleShowDetails)
    Q_PROPERTY(bool ShowDetails MEMBER ShowDetails)
    Q_PROPERTY(bool AllowSetShowDetailsFieldRange MEMBER AllowSetShowDetailsFieldRange)
    Q_PROPERTY(int ShowDetailsFieldRange MEMBER ShowDetailsFieldRange)
    Q_PROPERTY(bool ShowDetailsAtLeft MEMBER ShowDetailsAtLeft)
    Q_PROPERTY(bool AllowToggleShowComment MEMBER AllowToggleShowComment)
    Q_PROPERTY(bool ShowComment MEMBER ShowComment)
    Q_PROPERTY(double CommentWidthPercent MEMBER CommentWidthPercent)
    Q_PROPERTY(double DetailsCommentHeightPercent MEMBER DetailsCommentHeightPercent)
    Q_PROPERTY(int LocateOrFilterType READ LocateOrFilterTypeOrd WRITE SetLocateOrFilterTypeOrd)
    Q_PROPERTY(bool ShowRecordsOfSubFolders MEMBER ShowRecordsOfSubFolders)
    Q_PROPERTY(int LastSelectedRecordID MEMBER LastSelectedRecordID)

public:
    // The default, then the attributes of the XML text AGeneralViewSetting
    // that are present (nothing read for a blank text).
    explicit TGeneralViewSetting(const TGeneralViewSettingRec &ADefault,
                                 const QString &AGeneralViewSetting = QString());

    // Every field of the default, and no record focused last.
    void SetAsDefault(const TGeneralViewSettingRec &ADefault);
    // The default as XML text.
    static QString GetDefaultAsString(const TGeneralViewSettingRec &ADefault);

    // The XML text; setting it reads the present attributes over the
    // current values (a blank or unreadable text changes nothing).
    QString AsString();
    void SetAsString(const QString &AValue);

    bool AllowToggleShowDetails = false;
    bool ShowDetails = false;
    bool AllowSetShowDetailsFieldRange = false;
    int ShowDetailsFieldRange = 0;
    bool ShowDetailsAtLeft = false;
    bool AllowToggleShowComment = false;
    bool ShowComment = false;
    double CommentWidthPercent = 0.0;
    double DetailsCommentHeightPercent = 0.0;
    TLocateOrFilterType LocateOrFilterType = loftLocate;
    bool ShowRecordsOfSubFolders = false;
    int LastSelectedRecordID;

private:
    int LocateOrFilterTypeOrd() const { return int(LocateOrFilterType); }
    // A value outside the enumeration is ignored.
    void SetLocateOrFilterTypeOrd(int AValue);
};
