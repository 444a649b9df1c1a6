#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// One ad of an ad list: the text shown, the address a click opens, how long
// it shows, and the days it runs (either date null: always).
class TkwAdEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double StartDate MEMBER FStartDate)
    Q_PROPERTY(double EndDate MEMBER FEndDate)
    Q_PROPERTY(QString Title MEMBER FTitle)
    Q_PROPERTY(QString URL MEMBER FURL)
    Q_PROPERTY(int DisplaySeconds MEMBER FDisplaySeconds)

public:
    TkwAdEntry() = default;
    TkwAdEntry(TDateTime AStartDate, TDateTime AEndDate, const QString &ATitle, const QString &AURL,
               int ADisplaySeconds);

    TDateTime StartDate() const { return FStartDate; }
    TDateTime EndDate() const { return FEndDate; }
    const QString &Title() const { return FTitle; }
    const QString &URL() const { return FURL; }
    int DisplaySeconds() const { return FDisplaySeconds; }

    // Either date null, or AToday from StartDate to EndDate by calendar day.
    bool IsActive(TDateTime AToday) const;

private:
    TDateTime FStartDate = NullDateTime;
    TDateTime FEndDate = NullDateTime;
    QString FTitle;
    QString FURL;
    int FDisplaySeconds = 60;
};
