/*
 * Keeps a contact's title in step with its full name, company and nickname. ComposeTitle builds
 * the text for one order, and FindTitleOrder works back from a typed title to the order that
 * composes it. The instance methods read and write the contact through FContact. Each static
 * overload builds a temporary manager over the contact and calls the matching instance method, so
 * no state outlives a call. AutoSetTitleAbbr makes its abbreviation method afresh from the options
 * on every call.
 */
#include "records/names/ContactTitleMgr.h"

#include "platform/core/StringList.h"
#include "records/names/AbbrArithmetic.h"
#include "records/names/AbbrArithmeticFactory.h"
#include "records/contacts/Contact.h"
#include "records/names/ContactFullNameMgr.h"
#include "records/contacts/ContactOptions.h"

#include <memory>

namespace {

// These are the bounds of the integer walk in FindTitleOrder and FillTitleList. Every integer
// between them is cast to an order, and a value with no case in ComposeTitle composes the empty
// text.
const TContactTitleOrder FirstComposedTitleOrder = ctoFullName;
const TContactTitleOrder LastComposedTitleOrder = ctoNickname;

// Example: ("Ann Lee", "Acme") gives "Ann Lee, Acme", ("", "Acme") gives "Acme", and two empty
// texts give the empty text.
QString JoinNonEmpty(const QString &AFirst, const QString &ASecond)
{
    if (AFirst.isEmpty())
        return ASecond;
    if (ASecond.isEmpty())
        return AFirst;
    return AFirst + QStringLiteral(", ") + ASecond;
}

}   // namespace

TContactTitleMgr::TContactTitleMgr(TContact &AContact) : FContact(AContact) {}

QString TContactTitleMgr::ComposeTitle(TContactTitleOrder AOrder, const QString &AFullName, const QString &ACompany,
                                       const QString &ANickname)
{
    switch (AOrder) {
    case ctoFullName:
        return AFullName;
    case ctoCompany:
        return ACompany;
    case ctoFullNameCompany:
        return JoinNonEmpty(AFullName, ACompany);
    case ctoCompanyFullName:
        return JoinNonEmpty(ACompany, AFullName);
    case ctoNickname:
        return ANickname;
    default:
        return QString();
    }
}

TContactTitleOrder TContactTitleMgr::FindTitleOrder(const QString &ATitle, TContactTitleOrder ADefaultOrder,
                                                    const QString &AFullName, const QString &ACompany,
                                                    const QString &ANickname)
{
    // The default order is tried before the walk so that it wins when several orders compose the
    // same title. For example, an empty company makes ctoFullNameCompany and ctoFullName both give
    // the full name.
    if (ComposeTitle(ADefaultOrder, AFullName, ACompany, ANickname) == ATitle)
        return ADefaultOrder;
    for (int order = FirstComposedTitleOrder; order <= LastComposedTitleOrder; ++order) {
        const auto titleOrder = static_cast<TContactTitleOrder>(order);
        if (ComposeTitle(titleOrder, AFullName, ACompany, ANickname) == ATitle)
            return titleOrder;
    }
    return ctoOther;
}

QString TContactTitleMgr::Compose(TContactTitleOrder AOrder) const
{
    return ComposeTitle(AOrder, FContact.GetFullName(), FContact.GetCompany(), FContact.GetNickname());
}

void TContactTitleMgr::AutoSetTitle()
{
    // ctoOther marks a title that no order composed, so the text the user typed is left as it is.
    const TContactTitleOrder order = FContact.GetTitleOrder();
    if (order != ctoOther)
        FContact.SetTitle(Compose(order));
}

void TContactTitleMgr::AutoSetTitleOrder()
{
    // The title is compared exactly, so a title differing only in spacing or case finds no order
    // and gets ctoOther.
    FContact.SetTitleOrder(FindTitleOrder(FContact.GetTitle(), TContactOptions::Get().GetDefaultContactTitleOrder(),
                                          FContact.GetFullName(), FContact.GetCompany(), FContact.GetNickname()));
}

void TContactTitleMgr::AutoSetTitleAbbr()
{
    // TitleAbbr is cleared first, so a Western title, a missing method or an empty abbreviation
    // all leave it empty rather than stale.
    FContact.SetTitleAbbr(QString());
    const QString title = FContact.GetTitle();
    if (TContactFullNameMgr::IsWestern(title))
        return;
    const std::unique_ptr<TAbbrArithmetic> abbr =
        TAbbrArithmeticFactory::CreateAbbrArithmetic(TContactOptions::Get().GetAbbrArithmeticGUIDString());
    // When the factory returns nullptr, no abbreviation method is chosen and TitleAbbr stays
    // empty.
    if (!abbr)
        return;
    const QString text = abbr->GetAbbr(title);
    if (!text.isEmpty())
        FContact.SetTitleAbbr(QLatin1Char(';') + text + QLatin1Char(';'));
}

void TContactTitleMgr::FillTitleList(TStringList &AStrings)
{
    AStrings.Clear();
    auto add = [&](TContactTitleOrder AOrder) {
        const QString text = Compose(AOrder);
        // IndexOf keeps the list distinct. The default order's text, added first, is not listed
        // again when the loop reaches that order.
        if (!text.isEmpty() && AStrings.IndexOf(text) < 0)
            AStrings.Add(text);
    };
    add(TContactOptions::Get().GetDefaultContactTitleOrder());
    for (int order = FirstComposedTitleOrder; order <= LastComposedTitleOrder; ++order)
        add(static_cast<TContactTitleOrder>(order));
}

void TContactTitleMgr::AutoSetTitle(TContact &AContact)
{
    TContactTitleMgr(AContact).AutoSetTitle();
}

void TContactTitleMgr::AutoSetTitleOrder(TContact &AContact)
{
    TContactTitleMgr(AContact).AutoSetTitleOrder();
}

void TContactTitleMgr::AutoSetTitleAbbr(TContact &AContact)
{
    TContactTitleMgr(AContact).AutoSetTitleAbbr();
}

void TContactTitleMgr::FillTitleList(TContact &AContact, TStringList &AStrings)
{
    TContactTitleMgr(AContact).FillTitleList(AStrings);
}
