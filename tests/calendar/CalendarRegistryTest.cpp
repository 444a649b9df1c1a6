/*
 * Tests TCalendarRegistry, which keeps a name, a Gregorian flag and an optional creator for each
 * calendar GUID. It also tests TCalendarArithmeticFactory, which builds calendar objects from
 * those creators. Each test starts with the registry emptied, and TearDown restores the built-in
 * registrations for later tests. TStubCalendar and StubCreator let a test register a creator under
 * any GUID, which shows the factory still refuses GUIDs outside the two built-in ones. A
 * parameterized suite feeds GUID text in several spellings to the factory.
 */
#include "calendar/BuiltInCalendars.h"
#include "calendar/CalendarArithmeticFactory.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarRegistry.h"
#include "calendar/GregorianCalendar.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {
// A GUID outside the two built-in ones, used as an unregistered or extra calendar.
const QUuid COtherGUID(QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));

// A calendar the tests register under a GUID of their choosing.
class TStubCalendar : public TGregorianCalendar
{
public:
    explicit TStubCalendar(const QUuid &AGUID) : FGUID(AGUID) {}
    QUuid GetCalendarGUID() const override { return FGUID; }
    // Reports itself as not Gregorian, whatever GUID it carries.
    bool IsGregorianCalendar() const override { return false; }

private:
    QUuid FGUID;
};

// Returns a creator that makes a new TStubCalendar carrying AGUID on each call. The GUID is
// captured by value, so the creator outlives the argument.
TCalendarArithmeticCreateFunc StubCreator(const QUuid &AGUID)
{
    return [AGUID]() -> std::unique_ptr<TCalendarArithmetic> { return std::make_unique<TStubCalendar>(AGUID); };
}

// Every test starts from an empty registry and leaves the built-in calendars
// registered, as the program has them.
class CalendarRegistry : public ::testing::Test
{
protected:
    void SetUp() override { TCalendarRegistry::Clear(); }
    void TearDown() override
    {
        TCalendarRegistry::Clear();
        RegisterBuiltInCalendars();
    }
};
} // namespace

TEST_F(CalendarRegistry, BuiltInCalendarsRegisterTheirGUIDsAndNames)
{
    // On the emptied registry even the Gregorian GUID is not recognized.
    EXPECT_FALSE(TCalendarRegistry::IsGregorianCalendar(CGregorianCalendarGUID));
    RegisterBuiltInCalendars();
    RegisterBuiltInCalendars();  // a second call changes nothing

    EXPECT_TRUE(TCalendarRegistry::IsGregorianCalendar(CGregorianCalendarGUID));
    EXPECT_FALSE(TCalendarRegistry::IsGregorianCalendar(CLunarCalendarGUID));
    // The null GUID is not Gregorian.
    EXPECT_FALSE(TCalendarRegistry::IsGregorianCalendar(QUuid()));
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(CGregorianCalendarGUID), QStringLiteral("Gregorian"));
    // An unregistered GUID gets an empty name rather than an error.
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(COtherGUID), QString());
    EXPECT_TRUE(TCalendarRegistry::IsRegistered(CGregorianCalendarGUID));
}

TEST_F(CalendarRegistry, CalendarGUIDsAreTheTwoBuiltInOnesGregorianFirst)
{
    const QList<QUuid> expected{QUuid(QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}")),
                                QUuid(QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"))};
    // The list is the two built-in GUIDs in this order even while the registry is empty.
    EXPECT_EQ(TCalendarRegistry::GetCalendarGUIDs(), expected);
    // Registration order and further calendars do not change the list.
    TCalendarRegistry::RegisterCalendar(COtherGUID, QStringLiteral("Other"), false);
    TCalendarRegistry::RegisterCalendar(CLunarCalendarGUID, QStringLiteral("Lunar"), false);
    RegisterBuiltInCalendars();
    EXPECT_EQ(TCalendarRegistry::GetCalendarGUIDs(), expected);
}

TEST_F(CalendarRegistry, RegistrationsAreKeptInOrderWithoutDuplicateCheck)
{
    TCalendarRegistry::RegisterCalendar(COtherGUID, QStringLiteral("First"), false);
    TCalendarRegistry::RegisterCalendar(COtherGUID, QStringLiteral("Second"), true);
    // Name lookup answers with the first registration of a GUID, so the second name is not seen.
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(COtherGUID), QStringLiteral("First"));
    // The flag of the later registration makes it the Gregorian GUID.
    EXPECT_TRUE(TCalendarRegistry::IsGregorianCalendar(COtherGUID));

    // One GUID is Gregorian at a time: the latest registration with the flag set takes over from
    // COtherGUID.
    TCalendarRegistry::RegisterCalendar(CGregorianCalendarGUID, QStringLiteral("Greg"), true);
    EXPECT_TRUE(TCalendarRegistry::IsGregorianCalendar(CGregorianCalendarGUID));
    EXPECT_FALSE(TCalendarRegistry::IsGregorianCalendar(COtherGUID));
}

TEST_F(CalendarRegistry, NameFunctionIsAskedAtEachLookUp)
{
    QString name = QStringLiteral("Before");
    // This overload takes a name function instead of a fixed name, together with an empty creator.
    TCalendarRegistry::RegisterCalendar(COtherGUID, [&name] { return name; }, false, {});
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(COtherGUID), QStringLiteral("Before"));
    name = QStringLiteral("After");
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(COtherGUID), QStringLiteral("After"));
    TCalendarRegistry::Clear();
    // Clear drops the entry together with its name function.
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(COtherGUID), QString());
}

// ---- Factory ----------------------------------------------------------------------------------

TEST_F(CalendarRegistry, FactoryMakesANewGregorianCalendarEachTime)
{
    RegisterBuiltInCalendars();
    std::unique_ptr<TCalendarArithmetic> first =
        TCalendarArithmeticFactory::CreateCalendarArithmetic(CGregorianCalendarGUID);
    std::unique_ptr<TCalendarArithmetic> second =
        TCalendarArithmeticFactory::CreateCalendarArithmetic(CGregorianCalendarGUID);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each call builds a separate object, and neither is the shared TGregorianCalendar::Sole
    // instance.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<TGregorianCalendar *>(first.get()), nullptr);
    EXPECT_NE(first.get(), TGregorianCalendar::Sole());
    EXPECT_EQ(first->GetCalendarGUID(), CGregorianCalendarGUID);
}

TEST_F(CalendarRegistry, FactoryAnswersOnlyForBuiltInRegisteredGUIDs)
{
    // Nothing registered yet.
    EXPECT_EQ(TCalendarArithmeticFactory::CreateCalendarArithmetic(CGregorianCalendarGUID), nullptr);

    // The lunar GUID is made by whatever its calendar registered.
    TCalendarRegistry::RegisterCalendar(CLunarCalendarGUID, [] { return QStringLiteral("Lunar"); }, false,
                                        StubCreator(CLunarCalendarGUID));
    // A calendar outside the built-in two is never made.
    TCalendarRegistry::RegisterCalendar(COtherGUID, [] { return QStringLiteral("Other"); }, false,
                                        StubCreator(COtherGUID));
    // The lunar GUID is built by the stub creator registered for it, which hands the GUID back.
    std::unique_ptr<TCalendarArithmetic> lunar =
        TCalendarArithmeticFactory::CreateCalendarArithmetic(CLunarCalendarGUID);
    ASSERT_NE(lunar, nullptr);
    EXPECT_EQ(lunar->GetCalendarGUID(), CLunarCalendarGUID);
    // COtherGUID has a creator too, yet the factory returns null for it, as it does for the null
    // GUID.
    EXPECT_EQ(TCalendarArithmeticFactory::CreateCalendarArithmetic(COtherGUID), nullptr);
    EXPECT_EQ(TCalendarArithmeticFactory::CreateCalendarArithmetic(QUuid()), nullptr);
}

TEST_F(CalendarRegistry, FactoryMakesTheLunarCalendarItRegistered)
{
    RegisterBuiltInCalendars();
    // RegisterBuiltInCalendars may leave the lunar calendar out, so the test skips rather than
    // fails.
    if (!TCalendarRegistry::IsRegistered(CLunarCalendarGUID))
        GTEST_SKIP() << "the lunar calendar is not part of this build";
    const std::unique_ptr<TCalendarArithmetic> lunar =
        TCalendarArithmeticFactory::CreateCalendarArithmetic(QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"));
    ASSERT_NE(lunar, nullptr);
    EXPECT_EQ(lunar->GetCalendarGUID(), CLunarCalendarGUID);
    EXPECT_FALSE(lunar->IsGregorianCalendar());
    EXPECT_FALSE(TCalendarRegistry::GetCalendarName(CLunarCalendarGUID).isEmpty());
}

namespace {
struct TGUIDTextCase
{
    const char *Name;
    const char *Text;
    bool Gregorian;  // false: no calendar
    // Prints only the case name, so failing parameters are reported by name.
    friend void PrintTo(const TGUIDTextCase &c, std::ostream *os) { *os << c.Name; }
};

class CalendarFactoryText : public CalendarRegistry, public ::testing::WithParamInterface<TGUIDTextCase>
{
};
} // namespace

TEST_P(CalendarFactoryText, MakesTheGregorianCalendarOrNothing)
{
    const TGUIDTextCase &c = GetParam();
    // Registered here because SetUp leaves the registry empty.
    RegisterBuiltInCalendars();
    const std::unique_ptr<TCalendarArithmetic> calendar =
        TCalendarArithmeticFactory::CreateCalendarArithmetic(QString::fromUtf8(c.Text));
    if (c.Gregorian) {
        ASSERT_NE(calendar, nullptr);
        EXPECT_TRUE(calendar->IsGregorianCalendar());
    } else {
        EXPECT_EQ(calendar, nullptr);
    }
}

// Accepted spellings are braced upper or lower case and 32 bare hex digits. Empty text, a word, a
// GUID with digits missing and an unregistered GUID each yield null.
INSTANTIATE_TEST_SUITE_P(CalendarRegistry, CalendarFactoryText,
    ::testing::Values(
        TGUIDTextCase{"Braced", "{18BDB340-2564-4BF5-8C92-B18201693949}", true},
        TGUIDTextCase{"BracedLowerCase", "{18bdb340-2564-4bf5-8c92-b18201693949}", true},
        TGUIDTextCase{"Plain32Digits", "18BDB34025644BF58C92B18201693949", true},
        TGUIDTextCase{"Empty", "", false},
        TGUIDTextCase{"NotAGUID", "Gregorian", false},
        TGUIDTextCase{"TruncatedGUID", "{18BDB340-2564-4BF5-8C92-B182016939}", false},
        TGUIDTextCase{"UnknownGUID", "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", false}),
    CaseName);
