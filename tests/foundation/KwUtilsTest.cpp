/*
 * Checks the general helpers of TkwUtils with gtest: array helpers, value comparison of streams
 * and variants, GUID texts, yes/no and version texts, the portable-edition marker, product names
 * from titles, choosing a preferred local IPv4 address, locale checks and sound routing.
 * Table-driven groups are TEST_P suites over a case struct whose Name field PrintTo writes into
 * failure messages. Tests that change the application name, the marker file or the current sound
 * player undo that change before they end, either through a guard object or by reading the result
 * first and restoring afterwards.
 */
#include "foundation/KwUtils.h"

#include "foundation/system/SoundPlayer.h"
#include "platform/core/DateTime.h"
#include "platform/core/Delegate.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QHostAddress>

#include <gtest/gtest.h>

namespace {
// Builds the same local date-time plus AMSec milliseconds, so At(0) and At(1) differ by exactly
// one millisecond and At(0) always compares equal to At(0).
QDateTime At(int AMSec)
{
    return QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30).addMSecs(AMSec));
}
} // namespace

// --- Arrays and small helpers ------------------------------------------------

TEST(KwUtils, IifAndInvalidID)
{
    // iif returns the chosen branch as a QVariant, so the int and the text branch can share one
    // call.
    EXPECT_EQ(TkwUtils::iif(true, 1, S("a")), QVariant(1));
    EXPECT_EQ(TkwUtils::iif(false, 1, S("a")), QVariant(S("a")));
    // Of the three values tried, only the smallest int counts as invalid. It is written as
    // -2147483647 - 1 because 2147483648 does not fit in an int, so the literal -2147483648 would
    // not have type int.
    EXPECT_TRUE(TkwUtils::InvalidID(-2147483647 - 1));
    EXPECT_FALSE(TkwUtils::InvalidID(0));
    EXPECT_FALSE(TkwUtils::InvalidID(-2147483647));
}

TEST(KwUtils, IntegerArrays)
{
    // MakeIntegerDynArray keeps the given order. InDynArray with a list is true when any element
    // is shared: {9, 8, 2} shares 2, while {9, 8} and an empty list share nothing.
    const QList<int> ids = TkwUtils::MakeIntegerDynArray({3, 1, 2});
    EXPECT_TRUE(TkwUtils::InDynArray(1, ids));
    EXPECT_FALSE(TkwUtils::InDynArray(4, ids));
    EXPECT_TRUE(TkwUtils::InDynArray(QList<int>{9, 8, 2}, ids));
    EXPECT_FALSE(TkwUtils::InDynArray(QList<int>{9, 8}, ids));
    EXPECT_FALSE(TkwUtils::InDynArray(QList<int>{}, ids));
    // ReverseDynArray returns a new list; the next line checks that ids itself is left unchanged.
    EXPECT_EQ(TkwUtils::ReverseDynArray(ids), QList<int>({2, 1, 3}));
    EXPECT_EQ(ids, QList<int>({3, 1, 2}));
    EXPECT_TRUE(TkwUtils::ReverseDynArray({}).isEmpty());
}

TEST(KwUtils, StringArrays)
{
    const QStringList names = TkwUtils::MakeStringDynArray({S("Anna"), S("Bert")});
    // The third argument ignores case when true. The "ÄRGER" case shows that this also holds for
    // non-ASCII letters.
    EXPECT_TRUE(TkwUtils::InDynArray(S("Anna"), names, false));
    EXPECT_FALSE(TkwUtils::InDynArray(S("anna"), names, false));
    EXPECT_TRUE(TkwUtils::InDynArray(S("ANNA"), names, true));
    EXPECT_TRUE(TkwUtils::InDynArray(S("ÄRGER"), {S("ärger")}, true));
    // CombineDynArray appends the second list and keeps duplicates, so "Anna" appears twice.
    EXPECT_EQ(TkwUtils::CombineDynArray(names, {S("Carl"), S("Anna")}),
              QStringList({"Anna", "Bert", "Carl", "Anna"}));
    EXPECT_EQ(TkwUtils::ToDynArray({S("x")}), QStringList({"x"}));
}

TEST(KwUtils, RemoveFromDynArrayKeepsOrderAndRepeats)
{
    const QStringList source{S("a"), S("b"), S("a"), S("B"), S("c"), S("a")};
    // Every exact-case match is removed and the others keep their order and repeats. "B" survives
    // the removal of "b", and "x", which is absent, changes nothing.
    EXPECT_EQ(TkwUtils::RemoveFromDynArray(source, {S("b"), S("x")}), QStringList({"a", "a", "B", "c", "a"}));
    EXPECT_EQ(TkwUtils::RemoveFromDynArray(source, {}), source);
    EXPECT_TRUE(TkwUtils::RemoveFromDynArray(source, {S("a"), S("b"), S("B"), S("c")}).isEmpty());
}

TEST(KwUtils, HighAndLowWord)
{
    // Worked example: 0x12345678 splits into the upper 16 bits 0x1234 and the lower 16 bits
    // 0x5678.
    EXPECT_EQ(TkwUtils::HighWord(0x12345678u), 0x1234);
    EXPECT_EQ(TkwUtils::LowWord(0x12345678u), 0x5678);
    EXPECT_EQ(TkwUtils::HighWord(0xFFFF0000u), 0xFFFF);
    EXPECT_EQ(TkwUtils::LowWord(0xFFFF0000u), 0);
}

namespace {
// Sees, while it is destroyed, what its owner's variable holds.
struct TWatched
{
    // The fields are references to the test's own variables, so the destructor reads the
    // variable's current value, not a copy taken at construction.
    TWatched *&FVariable;
    bool *FDestroyed;
    TWatched *&FSeenOut;
    ~TWatched()
    {
        // Records what the owner's variable holds at the moment of destruction.
        FSeenOut = FVariable;
        *FDestroyed = true;
    }
};
} // namespace

TEST(KwUtils, DisposeAndNilClearsTheVariableBeforeDestroying)
{
    TWatched *object = nullptr;
    // Starts non-null so that a null afterwards can only have come from the destructor.
    TWatched *seen = reinterpret_cast<TWatched *>(1);
    bool destroyed = false;
    // The aggregate binds FVariable to object itself, so the later assignment and DisposeAndNil's
    // clearing are both visible through it.
    object = new TWatched{object, &destroyed, seen};
    TkwUtils::DisposeAndNil(object);
    EXPECT_TRUE(destroyed);
    // A null here proves that DisposeAndNil cleared the variable before the destructor ran.
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(object, nullptr);
    TkwUtils::DisposeAndNil(object);  // nothing happens for nullptr
}

TEST(KwUtils, SameMethodComparesObjectAndCode)
{
    struct TListener
    {
        void A(int) {}
        void B(int) {}
    } x, y;
    using D = TDelegate<void(int)>;
    // In these cases SameMethod is true only when both the object and the member function match.
    // Two empty TMethods also count as the same.
    EXPECT_TRUE(TkwUtils::SameMethod(D(&x, &TListener::A).Method(), D(&x, &TListener::A).Method()));
    EXPECT_FALSE(TkwUtils::SameMethod(D(&x, &TListener::A).Method(), D(&y, &TListener::A).Method()));
    EXPECT_FALSE(TkwUtils::SameMethod(D(&x, &TListener::A).Method(), D(&x, &TListener::B).Method()));
    EXPECT_TRUE(TkwUtils::SameMethod(TMethod(), TMethod()));
}

// --- Streams and variants ----------------------------------------------------

TEST(KwUtils, SameValueOfStreams)
{
    TMemoryStream empty1, empty2;
    // Two empty streams compare equal.
    EXPECT_TRUE(TkwUtils::SameValue(empty1, empty2));
    // Equality goes by content: a stream one byte shorter or with one byte different differs,
    // whatever the read position.
    TMemoryStream abc(QByteArray("abc")), abc2(QByteArray("abc")), abd(QByteArray("abd")), ab(QByteArray("ab"));
    abc2.Seek(2, TSeekOrigin::soBeginning);  // the position does not count
    EXPECT_TRUE(TkwUtils::SameValue(abc, abc2));
    EXPECT_FALSE(TkwUtils::SameValue(abc, abd));
    EXPECT_FALSE(TkwUtils::SameValue(abc, ab));
    EXPECT_FALSE(TkwUtils::SameValue(abc, empty1));
}

namespace {
struct TVariantCase
{
    const char *Name;
    QVariant A;
    QVariant B;
    bool Same;      // SameValue
    bool SafeSame;  // SafeVarSameValue
    // Lets gtest print the case's name instead of a byte dump in failure messages.
    friend void PrintTo(const TVariantCase &c, std::ostream *os) { *os << c.Name; }
};

class KwUtilsSameVariant : public ::testing::TestWithParam<TVariantCase>
{
};
} // namespace

// Each pair is compared in both orders, so an asymmetric comparison would fail here.
TEST_P(KwUtilsSameVariant, ComparesBothWays)
{
    const TVariantCase &c = GetParam();
    EXPECT_EQ(TkwUtils::SameValue(c.A, c.B), c.Same);
    EXPECT_EQ(TkwUtils::SameValue(c.B, c.A), c.Same);
    EXPECT_EQ(TkwUtils::SafeVarSameValue(c.A, c.B), c.SafeSame);
    EXPECT_EQ(TkwUtils::SafeVarSameValue(c.B, c.A), c.SafeSame);
}

// SameValue treats doubles 1E-13 or 1E-14 apart as equal but not 1E-10 apart, while
// SafeVarSameValue treats none of them as equal. A date equals its day number and its midnight
// date-time, and null dates are equal to each other. Numeric text is compared as a number ("12" =
// 12, "12.5" ≠ 12), booleans match 1 and "False", and a null variant matches only another null.
INSTANTIATE_TEST_SUITE_P(KwUtils, KwUtilsSameVariant,
    ::testing::Values(
        TVariantCase{"DatesEqual", At(0), At(0), true, true},
        // A date against a number compares the date's day number.
        TVariantCase{"DateAndItsDayNumber", At(0), TDateTimeConv::FromQDateTime(At(0)), true, true},
        TVariantCase{"DateAndOtherNumber", At(0), 45000.5, false, false},
        TVariantCase{"DatesOneMillisecondApart", At(0), At(1), false, false},
        TVariantCase{"DateAndMidnight", QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), true, true},
        TVariantCase{"NullDates", QDateTime(), QDate(), true, true},
        TVariantCase{"NullDateAndRealDate", QDateTime(), At(0), false, false},
        TVariantCase{"DoublesWithinTolerance", 1.0, 1.0 + 1E-13, true, false},
        TVariantCase{"SingleAndDoubleWithinTolerance", QVariant(0.5f), 0.5 + 1E-14, true, false},
        TVariantCase{"DoublesBeyondTolerance", 1.0, 1.0 + 1E-10, false, false},
        TVariantCase{"IntegerAndEqualDouble", 2, 2.0, true, true},
        TVariantCase{"IntegerAndLongLong", 7, QVariant(qlonglong(7)), true, true},
        TVariantCase{"IntegersDiffer", 7, 8, false, false},
        TVariantCase{"TextsExact", S("Abc"), S("Abc"), true, true},
        TVariantCase{"TextsCaseDiffers", S("Abc"), S("abc"), false, false},
        TVariantCase{"NumericTextAndNumber", S("12"), 12, true, true},
        TVariantCase{"NumericTextAndOtherNumber", S("12.5"), 12, false, false},
        TVariantCase{"BooleanAndNumber", true, 1, true, true},
        TVariantCase{"BooleanAndText", false, S("False"), true, true},
        TVariantCase{"NullAndNull", QVariant(), QVariant(), true, true},
        TVariantCase{"NullAndZero", QVariant(), 0, false, false},
        TVariantCase{"NullAndEmptyText", QVariant(), S(""), false, false},
        TVariantCase{"BytesEqual", QByteArray("ab"), QByteArray("ab"), true, true}),
    CaseName);

// A wall-clock time the zone skips is the same as its text and as a local
// QDateTime of the same date and time (which Qt holds invalid).
TEST(KwUtils, AWallTimeTheZoneSkipsIsTheSameAsItsTextAndItsLocalForm)
{
    TScopedTimeZone zone("Europe/Berlin");
    // A UTC-marked QDateTime carries the wall-clock reading of the skipped hour. SameValue matches
    // it against the ISO text of the same reading and against the local QDateTime built from the
    // same date and time.
    const QDateTime wall(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC);
    EXPECT_TRUE(TkwUtils::SameValue(wall, S("2026-03-29T02:30:00")));
    EXPECT_TRUE(TkwUtils::SameValue(wall, QDateTime(wall.date(), wall.time())));
    // A text one hour later is a different wall-clock reading and does not match.
    EXPECT_FALSE(TkwUtils::SameValue(wall, S("2026-03-29T03:30:00")));
}

TEST(KwUtils, SameValueRaisesForIncompatibleKinds)
{
    // SameValue throws EConvertError when one side cannot be converted to the other's kind.
    // Examples are non-numeric text against a number in either order, a word that is no boolean,
    // non-date text against a date, and a string list against a number. SafeVarSameValue returns
    // false for the same inputs.
    EXPECT_THROW(TkwUtils::SameValue(S("abc"), 5), EConvertError);
    EXPECT_THROW(TkwUtils::SameValue(5, S("abc")), EConvertError);
    EXPECT_THROW(TkwUtils::SameValue(S("yes please"), true), EConvertError);
    EXPECT_THROW(TkwUtils::SameValue(At(0), S("not a date")), EConvertError);
    EXPECT_THROW(TkwUtils::SameValue(QVariant(QStringList{S("a")}), 5), EConvertError);
    EXPECT_FALSE(TkwUtils::SafeVarSameValue(S("abc"), 5));
    EXPECT_FALSE(TkwUtils::SafeVarSameValue(QVariant(QStringList{S("a")}), 5));
}

// --- GUIDs -------------------------------------------------------------------

TEST(KwUtils, StringToGUIDAcceptsBothForms)
{
    const QString braced = S("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    const QUuid expected = QUuid::fromString(braced);
    // Stops the test if the reference parse failed, since every later comparison would then be
    // meaningless.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(TkwUtils::StringToGUID(braced), expected);
    // The bare form of 32 hexadecimal digits is accepted in either case and gives the same GUID as
    // the braced form.
    EXPECT_EQ(TkwUtils::StringToGUID(S("6F9619FF8B86D011B42D00C04FC964FF")), expected);
    EXPECT_EQ(TkwUtils::StringToGUID(S("6f9619ff8b86d011b42d00c04fc964ff")), expected);
    EXPECT_EQ(TkwUtils::GUIDToString(expected), braced);
    EXPECT_EQ(TkwUtils::StringToGUID(S("{00000000-0000-0000-0000-000000000000}")), QUuid());
}

TEST(KwUtils, StringToGUIDRaisesForOtherTexts)
{
    // Each rejected text must both throw from StringToGUID and make TryStringToGUID return false.
    for (const char *text : {"6F9619FF-8B86-D011-B42D-00C04FC964FF",     // 36 characters, no braces
                             "", "{}", "6F9619FF8B86D011B42D00C04FC964F",  // 31 digits
                             "6F9619FF8B86D011B42D00C04FC964FG",           // not hexadecimal
                             "{6F9619FF-8B86-D011-B42D-00C04FC964FF",      // no closing brace
                             "{6F9619FF+8B86-D011-B42D-00C04FC964FF}",     // wrong separator
                             "(6F9619FF-8B86-D011-B42D-00C04FC964FF)"}) {
        EXPECT_THROW(TkwUtils::StringToGUID(S(text)), EConvertError) << text;
        // Filled with a random GUID so that the check below shows the failed TryStringToGUID left
        // the variable untouched.
        QUuid value = QUuid::createUuid();
        const QUuid before = value;
        EXPECT_FALSE(TkwUtils::TryStringToGUID(S(text), value)) << text;
        EXPECT_EQ(value, before);
    }
    QUuid value;
    // On success TryStringToGUID overwrites the null QUuid.
    EXPECT_TRUE(TkwUtils::TryStringToGUID(S("6F9619FF8B86D011B42D00C04FC964FF"), value));
    EXPECT_FALSE(value.isNull());
}

TEST(KwUtils, NewGUIDsAreBracedUpperCaseAndDistinct)
{
    const QString a = TkwUtils::GetNewGUIDAsString();
    const QString b = TkwUtils::GetNewGUIDAsString();
    EXPECT_NE(a, b);
    // 38 characters: 32 hexadecimal digits, 4 dashes and 2 braces.
    EXPECT_EQ(a.size(), 38);
    EXPECT_EQ(a, a.toUpper());
    // The string round-trips unchanged through StringToGUID and GUIDToString.
    EXPECT_EQ(TkwUtils::GUIDToString(TkwUtils::StringToGUID(a)), a);
}

// --- Yes/No and version texts --------------------------------------------------

TEST(KwUtils, BoolToLocalYesNoStr)
{
    EXPECT_EQ(TkwUtils::BoolToLocalYesNoStr(true), S("Yes"));
    EXPECT_EQ(TkwUtils::BoolToLocalYesNoStr(false), S("No"));
}

namespace {
struct TStrToBoolCase
{
    const char *Name;
    const char *Text;
    bool Expected;
    friend void PrintTo(const TStrToBoolCase &c, std::ostream *os) { *os << c.Name; }
};

class KwUtilsStrToBool : public ::testing::TestWithParam<TStrToBoolCase>
{
};
} // namespace

TEST_P(KwUtilsStrToBool, Converts)
{
    EXPECT_EQ(TkwUtils::StrToBool(S(GetParam().Text)), GetParam().Expected);
}

// True for "t", "y", "yes" and "true" in any case and for any nonzero whole number such as "-3".
// False for "0", "no", "false", the empty text, a blank, a fraction and any other word.
INSTANTIATE_TEST_SUITE_P(KwUtils, KwUtilsStrToBool,
                         ::testing::Values(TStrToBoolCase{"T", "t", true}, TStrToBoolCase{"YES", "YES", true},
                                           TStrToBoolCase{"Y", "y", true}, TStrToBoolCase{"True", "tRuE", true},
                                           TStrToBoolCase{"NegativeNumber", "-3", true},
                                           TStrToBoolCase{"Number", "42", true}, TStrToBoolCase{"Zero", "0", false},
                                           TStrToBoolCase{"No", "No", false}, TStrToBoolCase{"False", "False", false},
                                           TStrToBoolCase{"Empty", "", false},
                                           TStrToBoolCase{"Fraction", "1.5", false},
                                           TStrToBoolCase{"Blank", " ", false},
                                           TStrToBoolCase{"Word", "yesterday", false}),
                         CaseName);

namespace {
struct TVersionCase
{
    const char *Name;
    int Major, Minor, Release, Build;
    const char *Expected;
    friend void PrintTo(const TVersionCase &c, std::ostream *os) { *os << c.Name; }
};

class KwUtilsFormatVersion : public ::testing::TestWithParam<TVersionCase>
{
};
} // namespace

TEST_P(KwUtilsFormatVersion, Formats)
{
    const TVersionCase &c = GetParam();
    EXPECT_EQ(TkwUtils::FormatVersion(c.Major, c.Minor, c.Release, c.Build), S(c.Expected));
}

// Traced example: (5, 1, 2, 7) gives "5.01.02 (Build 7)". With a nonzero release the release is
// padded to two digits and a nonzero minor as well, while a zero minor stays "0" ("6.0.03"). With
// release 0 the release is left out ("5.0"). Three digits are kept whole ("1.02.123").
INSTANTIATE_TEST_SUITE_P(KwUtils, KwUtilsFormatVersion,
                         ::testing::Values(TVersionCase{"NoRelease", 5, 0, 0, 510, "5.0 (Build 510)"},
                                           TVersionCase{"WithRelease", 5, 1, 2, 7, "5.01.02 (Build 7)"},
                                           TVersionCase{"TwoDigitMinor", 5, 10, 0, 1, "5.10 (Build 1)"},
                                           TVersionCase{"MinorZeroWithRelease", 6, 0, 3, 2, "6.0.03 (Build 2)"},
                                           TVersionCase{"ThreeDigitRelease", 1, 2, 123, 0, "1.02.123 (Build 0)"}),
                         CaseName);

// --- Program environment -----------------------------------------------------

TEST(KwUtils, PortableEditionFileBesideTheProgram)
{
    // The marker is looked up beside the executable, not in the working folder.
    const QString marker = QCoreApplication::applicationDirPath() + S("/PortableEdition.ini");
    // A file left behind would make the first check pass for the wrong reason, so the test stops
    // instead.
    ASSERT_FALSE(QFile::exists(marker)) << "left over from an earlier run";
    EXPECT_FALSE(TkwUtils::AppIsPortableEdition());
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The result is taken and the marker removed before the check, so the file never outlives the
    // test, whatever the check gives.
    const bool portable = TkwUtils::AppIsPortableEdition();
    QFile::remove(marker);
    EXPECT_TRUE(portable);
}

TEST(KwUtils, ProductNameIsTheTitleAfterItsLastDash)
{
    // The product name is the text after the last " - ". A dash without spaces does not split, and
    // a title ending in " - " or an empty title gives an empty name.
    EXPECT_EQ(TkwUtils::ProductNameFromTitle(S("Contacts - Quelmarin Address Book")), S("Quelmarin Address Book"));
    EXPECT_EQ(TkwUtils::ProductNameFromTitle(S("a - b - Product")), S("Product"));
    EXPECT_EQ(TkwUtils::ProductNameFromTitle(S("Quelmarin-Address Book")), S("Quelmarin-Address Book"));
    EXPECT_EQ(TkwUtils::ProductNameFromTitle(S("Title - ")), S(""));
    EXPECT_EQ(TkwUtils::ProductNameFromTitle(S("")), S(""));

    const QString old = QCoreApplication::applicationName();
    // The application name is process-wide, so it is restored before the result is checked.
    QCoreApplication::setApplicationName(S("Main - Quelmarin Address Book"));
    const QString name = TkwUtils::GetProductNameFromAppTitle();
    QCoreApplication::setApplicationName(old);
    EXPECT_EQ(name, S("Quelmarin Address Book"));
}

// --- Network -----------------------------------------------------------------

namespace {
struct TIPCase
{
    const char *Name;
    QStringList IPs;
    const char *Expected;
    friend void PrintTo(const TIPCase &c, std::ostream *os) { *os << c.Name; }
};

class KwUtilsPreferredIP : public ::testing::TestWithParam<TIPCase>
{
};
} // namespace

TEST_P(KwUtilsPreferredIP, Selects)
{
    EXPECT_EQ(TkwUtils::SelectPreferredIP(GetParam().IPs), S(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(KwUtils, KwUtilsPreferredIP,
    ::testing::Values(TIPCase{"Home192Before10", {"10.0.0.5", "192.168.7.2"}, "192.168.7.2"},
                      TIPCase{"172Before10", {"172.20.1.1", "10.0.0.5"}, "172.20.1.1"},
                      TIPCase{"Subnet1First", {"192.168.7.2", "192.168.1.9"}, "192.168.1.9"},
                      TIPCase{"LowerSecond172First", {"172.31.0.1", "172.16.0.1"}, "172.16.0.1"},
                      TIPCase{"172OutsideRangeLast", {"172.32.0.1", "10.1.1.1"}, "10.1.1.1"},
                      TIPCase{"PublicOnly", {"8.8.8.8", "1.2.3.4"}, "8.8.8.8"},
                      TIPCase{"LooksLike192168OnlyAsPrefix", {"5.192.168.1", "10.0.0.1"}, "10.0.0.1"},
                      TIPCase{"Empty", {}, ""}),
    CaseName);

TEST(KwUtils, IsPublicIPAddress)
{
    // "1720.16.0.1" being public shows that the private ranges are matched on whole octets, not on
    // a text prefix.
    for (const char *ip : {"172.32.0.1", "172.15.0.1", "8.8.8.8", "11.0.0.1", "192.169.0.1", "1720.16.0.1"})
        EXPECT_TRUE(TkwUtils::IsPublicIPAddress(S(ip))) << ip;
    for (const char *ip : {"172.16.0.1", "172.31.255.255", "10.0.0.5", "192.168.7.2"})
        EXPECT_FALSE(TkwUtils::IsPublicIPAddress(S(ip))) << ip;
}

TEST(KwUtils, LocalIPsAreIPv4WithoutLoopback)
{
    // Depends on the machine's interfaces; the loop may run zero times.
    const QStringList ips = TkwUtils::GetLocalIPs();
    for (const QString &ip : ips) {
        QHostAddress address;
        ASSERT_TRUE(address.setAddress(ip)) << ip.toStdString();
        EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol) << ip.toStdString();
        EXPECT_FALSE(address.isLoopback()) << ip.toStdString();
    }
    // GetLocalIP must equal the preference rule applied to the GetLocalIPs list.
    EXPECT_EQ(TkwUtils::GetLocalIP(), TkwUtils::SelectPreferredIP(ips));
    EXPECT_FALSE(TkwUtils::GetHostName().isEmpty());
}

TEST(KwUtils, SimplifiedChineseLocales)
{
    // True for Chinese in China, Singapore or with Simplified Han script; false for Taiwan and
    // Hong Kong, and false for English in China, so both the language and the territory or script
    // count.
    EXPECT_TRUE(TkwUtils::IsSimplChineseLocale(QLocale(QLocale::Chinese, QLocale::China)));
    EXPECT_TRUE(TkwUtils::IsSimplChineseLocale(QLocale(S("zh_SG"))));
    EXPECT_TRUE(TkwUtils::IsSimplChineseLocale(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::AnyTerritory)));
    EXPECT_FALSE(TkwUtils::IsSimplChineseLocale(QLocale(QLocale::Chinese, QLocale::Taiwan)));
    EXPECT_FALSE(TkwUtils::IsSimplChineseLocale(QLocale(S("zh_HK"))));
    EXPECT_FALSE(TkwUtils::IsSimplChineseLocale(QLocale(QLocale::English, QLocale::China)));
}

// --- Sound -------------------------------------------------------------------

namespace {
struct TRouteCase
{
    const char *Name;
    const char *File;
    bool Async;
    TSoundPlayer::TRoute Expected;
    friend void PrintTo(const TRouteCase &c, std::ostream *os) { *os << c.Name; }
};

class KwUtilsSoundRoute : public ::testing::TestWithParam<TRouteCase>
{
};

// Records the ways Play takes instead of making a sound.
class TRecordingPlayer : public TSoundPlayer
{
public:
    // One entry per route taken, in call order, such as "effect /s/ding.wav async".
    QStringList FCalls;

protected:
    void PlayEffect(const QString &AFile, bool AWait) override
    {
        FCalls << QStringLiteral("effect %1 %2").arg(AFile, AWait ? QStringLiteral("wait") : QStringLiteral("async"));
    }
    void PlayMedia(const QString &AFile) override { FCalls << QStringLiteral("media ") + AFile; }
    // Records the call and then throws, so the test can check that StopSound swallows the error.
    void StopAll() override
    {
        FCalls << QStringLiteral("stop");
        throw EInvalidOperation(QStringLiteral("device gone"));
    }
};

// Puts a player in place for one test.
class TPlayerGuard
{
public:
    // SetCurrent returns the player it replaces. The destructor puts it back, so later tests do
    // not play through a destroyed recorder.
    explicit TPlayerGuard(TSoundPlayer *APlayer) : FPrevious(TSoundPlayer::SetCurrent(APlayer)) {}
    ~TPlayerGuard() { TSoundPlayer::SetCurrent(FPrevious); }

private:
    TSoundPlayer *FPrevious;
};

// A short silent wave file: 8 kHz, mono, 16 bits.
void WriteWave(const QString &AFile, int ASamples)
{
    QFile file(AFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    // Two bytes per 16-bit mono sample: 800 samples give 1600 data bytes.
    const quint32 dataSize = ASamples * 2;
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk
    // with its header, and 8 for the data chunk header, plus the data.
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    // The fmt fields are chunk size 16, PCM format 1, one channel, 8000 samples per second, 16000
    // bytes per second (8000 × 2), block align 2 and 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    for (int i = 0; i < ASamples; ++i)
        out << qint16(0);
}
} // namespace

TEST_P(KwUtilsSoundRoute, Routes)
{
    // A .wav extension in any case always takes the sound-effect route. Other files go to the
    // media player only when asynchronous; synchronously they get no route, as does an empty name.
    // "/s/wav" has no extension.
    EXPECT_EQ(TSoundPlayer::RouteFor(S(GetParam().File), GetParam().Async), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(KwUtils, KwUtilsSoundRoute,
    ::testing::Values(TRouteCase{"WaveAsync", "/s/ding.wav", true, TSoundPlayer::TRoute::SoundEffect},
                      TRouteCase{"WaveSync", "/s/ding.wav", false, TSoundPlayer::TRoute::SoundEffect},
                      TRouteCase{"WaveCapitals", "/s/DING.WAV", false, TSoundPlayer::TRoute::SoundEffect},
                      TRouteCase{"OtherAsync", "/s/tune.mp3", true, TSoundPlayer::TRoute::MediaPlayer},
                      TRouteCase{"OtherSync", "/s/tune.mp3", false, TSoundPlayer::TRoute::None},
                      TRouteCase{"WaveOnlyAsExtension", "/s/wav", true, TSoundPlayer::TRoute::MediaPlayer},
                      TRouteCase{"NoFile", "", true, TSoundPlayer::TRoute::None}),
    CaseName);

TEST(KwUtils, PlaySoundGoesThroughTheRoutesAndStopSwallowsErrors)
{
    TRecordingPlayer player;
    const TPlayerGuard guard(&player);
    // The synchronous .ogg call takes route None and records nothing, so four entries are
    // expected. The recorded path keeps its original case.
    TkwUtils::PlaySound(S("/s/Ding.Wav"), false);
    TkwUtils::PlaySound(S("/s/ding.wav"), true);
    TkwUtils::PlaySound(S("/s/tune.ogg"), true);
    TkwUtils::PlaySound(S("/s/tune.ogg"), false);
    EXPECT_NO_THROW(TkwUtils::StopSound());
    EXPECT_EQ(player.FCalls, QStringList({"effect /s/Ding.Wav wait", "effect /s/ding.wav async", "media /s/tune.ogg",
                                          "stop"}));
}

TEST(KwUtils, RealPlayerReturnsForMissingAndSilentFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wave = dir.filePath(S("short.wav"));
    WriteWave(wave, 800);  // a tenth of a second

    // There are no expectations: the test passes if each call returns without hanging or throwing,
    // for missing files of both routes and for a real silent wave.
    TkwUtils::PlaySound(dir.filePath(S("missing.wav")), false);
    TkwUtils::PlaySound(dir.filePath(S("missing.wav")), true);
    TkwUtils::PlaySound(wave, false);
    TkwUtils::PlaySound(wave, true);
    TkwUtils::PlaySound(dir.filePath(S("missing.mp3")), true);
    TkwUtils::StopSound();
    // Lets queued events from the asynchronous calls run before stopping a second time.
    QCoreApplication::processEvents();
    TkwUtils::StopSound();
}
