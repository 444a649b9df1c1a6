#pragma once

#include "records/contacts/ContactFieldTypes.h"
#include "platform/core/TObject.h"

#include <QtCore/QString>

class TContact;
class TStringList;
class TSurnameManager;

// The three name parts a full name is made of.
struct TContactNameParts
{
    QString FirstName;
    QString MiddleName;
    QString LastName;

    friend bool operator==(const TContactNameParts &, const TContactNameParts &) = default;
};

// A contact's full name: composed from first, middle and last name by the
// full-name order, the order found for a typed full name, a typed full name
// split into its parts, and the search abbreviation of the full name.
//
// The options read are those of TContactOptions::Get(): the default full-name
// orders (DefaultEngFullNameOrder for Western names), EnterContactNameKind and
// the surname manager and abbreviation method chosen by GUID.
class TContactFullNameMgr : public TObject
{
public:
    explicit TContactFullNameMgr(TContact &AContact);

    // A name part or the order changed: FullName := the composition of
    // FullNameOrder. All parts empty clear the full name; the order fnoOther
    // is first replaced by the default order (the Western one for a Western
    // name) without setting off the contact's change handlers.
    void AutoSetFullName();
    // The full name changed: FullNameOrder := the order whose composition
    // gives it (the default orders tried first), fnoOther when none does.
    void AutoSetFullNameOrder();
    // The full name changed and names are entered as one field: the full
    // name split into last, first and middle name.
    void ExtractFullName();
    // The full name changed: FullNameAbbr := ";" + each reading + ";" (empty
    // for a Western name or without an abbreviation method).
    void AutoSetFullNameAbbr();
    // The distinct, non-empty compositions of DefaultFullNameOrder and of
    // the orders fnoFML to fnoFLCompact, in that order (the list is cleared first).
    void FillFullNameList(TStringList &AStrings);

    // The same operations for one call on a contact.
    static void AutoSetFullName(TContact &AContact);
    static void AutoSetFullNameOrder(TContact &AContact);
    static void ExtractFullName(TContact &AContact);
    static void AutoSetFullNameAbbr(TContact &AContact);
    static void FillFullNameList(TContact &AContact, TStringList &AStrings);

    // --- the rules themselves, on plain texts ----------------------------

    // Made only of characters with codes 32 to 126 (the empty text too).
    static bool IsWestern(const QString &AText);
    static bool IsLastFirstOrder(TFullNameOrder AOrder);
    static bool IsFirstLastOrder(TFullNameOrder AOrder);
    static bool HasMiddleName(TFullNameOrder AOrder);
    static bool IsCompactOrder(TFullNameOrder AOrder);
    // Appends a non-empty part, a blank before it when the text is not empty
    // and the join is not compact, or compact between two ASCII letters or digits.
    static void AppendNamePart(QString &AText, const QString &APart, bool ACompact);
    // The full name of the order (the empty text for fnoOther or an unknown order).
    static QString ComposeFullName(TFullNameOrder AOrder, const TContactNameParts &AParts);
    // The first order whose composition equals the full name: ADefaultEngOrder
    // when the name is Western, then ADefaultOrder, then fnoFML to
    // fnoFLCompact; fnoOther when none does. An empty full name gives
    // fnoOther (the contact then keeps its order).
    static TFullNameOrder FindFullNameOrder(const QString &AFullName, const TContactNameParts &AParts,
                                            TFullNameOrder ADefaultOrder, TFullNameOrder ADefaultEngOrder);
    // Split at blanks and commas for the effective order (the order, or
    // ADefaultEngOrder for fnoOther and for ADefaultOrder). AParts holds
    // the current parts; the parts without a piece keep their values.
    static TContactNameParts SplitBySeparators(const QString &AFullName, TFullNameOrder AOrder,
                                               TFullNameOrder ADefaultOrder, TFullNameOrder ADefaultEngOrder,
                                               const TContactNameParts &AParts);
    // Split into surname (last name) and given name (first name) for the
    // effective order (the order, or ADefaultOrder for fnoOther and for
    // ADefaultEngOrder); the longest surname ASurnames knows, else one
    // character. ASurnames may be nullptr.
    static TContactNameParts SplitBySurname(const QString &AFullName, TFullNameOrder AOrder,
                                            TFullNameOrder ADefaultOrder, TFullNameOrder ADefaultEngOrder,
                                            const TSurnameManager *ASurnames);
    // The split ExtractFullName makes: the surname split for a non-Western
    // name without blanks and commas, else the separator split. A full name
    // empty after trimming leaves the parts as they are.
    static TContactNameParts SplitFullName(const QString &AFullName, TFullNameOrder AOrder,
                                           TFullNameOrder ADefaultOrder, TFullNameOrder ADefaultEngOrder,
                                           const TContactNameParts &AParts, const TSurnameManager *ASurnames);

private:
    TContactNameParts NameParts() const;

    TContact &FContact;   // not owned
};
