#pragma once

#include "records/contacts/ContactFieldTypes.h"
#include "platform/core/TObject.h"

#include <QtCore/QString>

class TContact;
class TStringList;

// A contact's title, the text it is listed under: composed from full name,
// company or nickname by the title order, the order found for a typed title
// and the search abbreviation of the title. The default title order comes
// from TContactOptions::Get().
class TContactTitleMgr : public TObject
{
public:
    explicit TContactTitleMgr(TContact &AContact);

    // Title := the composition of TitleOrder, unless the order is ctoOther.
    void AutoSetTitle();
    // TitleOrder := the order whose composition gives the title
    // (DefaultContactTitleOrder first, then ctoFullName to ctoNickname), else ctoOther.
    void AutoSetTitleOrder();
    // TitleAbbr := ";" + the abbreviation + ";" for a non-Western title when
    // the options name an abbreviation method; otherwise empty.
    void AutoSetTitleAbbr();
    // The distinct, non-empty compositions of DefaultContactTitleOrder and of
    // the orders ctoFullName to ctoNickname (the list is cleared first).
    void FillTitleList(TStringList &AStrings);

    static void AutoSetTitle(TContact &AContact);
    static void AutoSetTitleOrder(TContact &AContact);
    static void AutoSetTitleAbbr(TContact &AContact);
    static void FillTitleList(TContact &AContact, TStringList &AStrings);

    // The title of the order; the joined forms leave out an empty part with
    // its ", ". The empty text for ctoOther or an unknown order.
    static QString ComposeTitle(TContactTitleOrder AOrder, const QString &AFullName, const QString &ACompany,
                                const QString &ANickname);
    // DefaultOrder first, then ctoFullName to ctoNickname; ctoOther when none gives the title.
    static TContactTitleOrder FindTitleOrder(const QString &ATitle, TContactTitleOrder ADefaultOrder,
                                             const QString &AFullName, const QString &ACompany,
                                             const QString &ANickname);

private:
    QString Compose(TContactTitleOrder AOrder) const;

    TContact &FContact;   // not owned
};
