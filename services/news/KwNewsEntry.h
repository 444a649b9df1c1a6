#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

// What the news window uses of a news item.
class IkwNewsEntry
{
public:
    virtual ~IkwNewsEntry() = default;
    virtual int GetID() const = 0;
    virtual QString GetTitle() const = 0;
    virtual QString GetContent() const = 0;
    virtual QString GetURLTitle() const = 0;
    virtual QString GetURL() const = 0;
    // Forgets the item: its section of "News.ini" and its file go.
    virtual void MarkAsReaded() = 0;
};
using IkwNewsEntryPtr = std::shared_ptr<IkwNewsEntry>;

// Whom an item is matched against: the running program and the day.
struct TkwNewsMatchContext
{
    TDateTime Today = 0;
    // The program file's name without folder and extension.
    QString ProgramName;
    // The program's version, when it has version information.
    bool HasVersion = false;
    int MajorVer = 0;
    int MinorVer = 0;

    // The running program on the current day.
    static TkwNewsMatchContext ForProgram(TDateTime AToday);
};

// One news item as the product site publishes it; its published properties
// are the attributes of the item file (TXmlSerializer, root element
// "TkwNewsEntry"). Dates are day numbers, 3000000 (null) when not set.
class TkwNewsEntry : public QObject, public IkwNewsEntry
{
    Q_OBJECT

public:
    enum TkwNewsKind { nkGeneralNews, nkProductUpgrade, nkSalesPromotion };
    Q_ENUM(TkwNewsKind)

private:
    Q_PROPERTY(TkwNewsKind NewsKind MEMBER FNewsKind)
    Q_PROPERTY(QString ExcludeProducts MEMBER FExcludeProducts)
    Q_PROPERTY(int ID MEMBER FID)
    Q_PROPERTY(TDateTime PublishDate MEMBER FPublishDate)
    Q_PROPERTY(TDateTime StartDate MEMBER FStartDate)
    Q_PROPERTY(TDateTime EndDate MEMBER FEndDate)
    Q_PROPERTY(QString Title MEMBER FTitle)
    Q_PROPERTY(QString Content MEMBER FContent)
    Q_PROPERTY(QString URLTitle MEMBER FURLTitle)
    Q_PROPERTY(QString URL MEMBER FURL)
    Q_PROPERTY(QString RelatedProducts MEMBER FRelatedProducts)
    Q_PROPERTY(QString OriginalPrice MEMBER FOriginalPrice)
    Q_PROPERTY(QString MaxAppVer MEMBER FMaxAppVer)

public:
    // At the defaults of AToday; ANewsFolder (with "/") is where the item is
    // stored, so that MarkAsReaded can forget it.
    TkwNewsEntry(TDateTime AToday, const QString &ANewsFolder);

    // Every property back to its default: kind general news, ID the day as
    // yyyymmdd followed by "01", published today, no start and end dates,
    // empty texts.
    void SetAsDefault(TDateTime AToday);
    // True when RelatedProducts is empty or holds AProductName as a whole
    // comma-separated item.
    bool RelatesToProduct(const QString &AProductName) const;
    // Whether the item applies: no excluded product names the program, the
    // program's version is within MaxAppVer, and the day lies within
    // StartDate .. EndDate (both set).
    bool IsMatch(const TkwNewsMatchContext &AContext) const;
    // Both dates set.
    bool HasDateWindow() const;

    int GetID() const override { return FID; }
    QString GetTitle() const override { return FTitle; }
    QString GetContent() const override { return FContent; }
    QString GetURLTitle() const override { return FURLTitle; }
    QString GetURL() const override { return FURL; }
    void MarkAsReaded() override;

    TkwNewsKind FNewsKind = nkGeneralNews;
    QString FExcludeProducts;
    int FID = 0;
    TDateTime FPublishDate = 0;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
    QString FTitle;
    QString FContent;
    QString FURLTitle;
    QString FURL;
    QString FRelatedProducts;
    QString FOriginalPrice;
    QString FMaxAppVer;

private:
    bool ExcludesProgram(const QString &AProgramName) const;
    bool VersionWithinBound(const TkwNewsMatchContext &AContext) const;

    QString FNewsFolder;
};
