#pragma once

#include "foundation/xml/SerializableObjectItems.h"
#include "platform/core/DateTime.h"
#include "services/ads/KwAdEntry.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

// A list of ads with its number (ID), as "InlineAds.xml" and "RemoteAds.xml"
// hold it: the XML serializer's form of this class, one TkwAdEntry list item
// per ad.
class TkwAdList : public QObject, public TSerializableObjectItems<TkwAdEntry>
{
    Q_OBJECT
    Q_PROPERTY(int ID MEMBER FID)

public:
    TkwAdList() = default;

    int ID() const { return FID; }
    void SetID(int AValue) { FID = AValue; }

    void AddAdEntry(TDateTime AStartDate, TDateTime AEndDate, const QString &ATitle, const QString &AURL,
                    int ADisplaySeconds);
    int AdCount() const { return Count(); }
    TkwAdEntry *GetAds(int AIndex) const { return Items(AIndex); }
    // Title, URL and DisplaySeconds of every ad active on AToday, in list order.
    void GetActiveAds(TDateTime AToday, QStringList &AAdTexts, QStringList &AAdURLs,
                      QList<int> &AAdDisplaySecondsArray) const;

private:
    int FID = 0;
};
