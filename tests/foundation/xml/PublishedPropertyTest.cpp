/*
 * Tests the published-property layer over Qt meta-object properties. TPublishedPropIterator walks
 * an object's properties filtered by TTypeKinds. TPublishedPropItem gives typed read and write
 * views of one property found by a case-insensitive name. TTypInfoUtils offers try-getters and
 * try-setters that return defaults or do nothing on failure, plus deep getters that search nested
 * object properties. Views that do not suit the kind, writes to read-only properties and
 * out-of-range integers raise, and the stored value stays as it was.
 */
#include "foundation/xml/PublishedPropItem.h"
#include "foundation/xml/PublishedPropIterator.h"
#include "foundation/xml/TypInfoUtils.h"
#include "tests/foundation/xml/PublishedPropertyTestObjects.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The loop starts straight after construction, so the iterator is already on the first matching
// property.
QStringList IteratedNames(QObject *AObject, TTypeKinds AKinds)
{
    QStringList names;
    for (TPublishedPropIterator it(AObject, AKinds); !it.IsDone(); it.Next())
        names << it.CurrentItem()->Name();
    return names;
}

} // namespace

TEST(PublishedPropertyIterator, VisitsBaseClassPropertiesFirstInDeclarationOrder)
{
    TTestSettings settings;
    // Count and Enabled come from TTestBaseSettings, and the rest follow in TTestSettings
    // declaration order. The objectName property inherited from QObject is left out, and the
    // read-only Derived is still listed.
    EXPECT_EQ(IteratedNames(&settings, tkAny),
              (QStringList{"Count", "Enabled", "Color", "Options", "Ratio", "Stamp", "Name", "Big", "Letter",
                           "Inner", "Columns", "Extra", "Derived"}));
}

TEST(PublishedPropertyIterator, SelectsByKind)
{
    TTestSettings settings;
    // Only the QString property counts as tkStrings; the QChar Letter does not.
    EXPECT_EQ(IteratedNames(&settings, tkStrings), QStringList{"Name"});
    // The bool Enabled is listed with the enumerations, and the flags property Options counts as a
    // set.
    EXPECT_EQ(IteratedNames(&settings, {tkEnumeration, tkSet}), (QStringList{"Enabled", "Color", "Options"}));
    EXPECT_EQ(IteratedNames(&settings, {tkClass}), (QStringList{"Inner", "Columns"}));
    // An empty kind set matches nothing.
    EXPECT_TRUE(IteratedNames(&settings, {}).isEmpty());
}

TEST(PublishedPropertyIterator, FirstRestartsAndCurrentItemPastTheEndRaises)
{
    TTestInner inner;
    TPublishedPropIterator it(&inner, tkAny);
    // TTestInner publishes exactly Level and Caption, so two Next calls reach the end.
    ASSERT_EQ(it.Count(), 2);
    it.Next();
    it.Next();
    EXPECT_TRUE(it.IsDone());
    // Past the end, CurrentItem raises instead of returning null.
    EXPECT_THROW(it.CurrentItem(), EArgumentOutOfRangeException);
    it.First();
    EXPECT_EQ(it.CurrentItem()->Name(), "Level");
}

TEST(PublishedPropertyIterator, ObjectWithoutPropertyInformationIsDoneAtOnce)
{
    TTestPlainObject plain;
    // TTestPlainObject has no meta-object of its own, and a null object behaves the same: both are
    // done at once and report no type info.
    EXPECT_TRUE(TPublishedPropIterator(&plain, tkAny).IsDone());
    EXPECT_TRUE(TPublishedPropIterator(nullptr, tkAny).IsDone());
    EXPECT_FALSE(TTypInfoUtils::HasTypeInfo(&plain));
    EXPECT_FALSE(TTypInfoUtils::HasTypeInfo(nullptr));
    TTestInner inner;
    EXPECT_TRUE(TTypInfoUtils::HasTypeInfo(&inner));
}

// One parameterised case: Name names the test instance and is what PrintTo shows, Property is the
// property looked up, and Kind is the expected type kind.
struct TKindCase
{
    const char *Name;
    const char *Property;
    TTypeKind Kind;
    friend void PrintTo(const TKindCase &c, std::ostream *os) { *os << c.Name; }
};

class PublishedPropKind : public ::testing::TestWithParam<TKindCase>
{
};

TEST_P(PublishedPropKind, OfProperty)
{
    TTestSettings settings;
    TTestNumbers numbers;
    // A property missing from TTestSettings, such as UInt, is looked up on TTestNumbers instead;
    // FindPropInfo gives an invalid result when the name is absent.
    QObject *owner = TPublishedPropItem::FindPropInfo(&settings, GetParam().Property).isValid()
                         ? static_cast<QObject *>(&settings)
                         : &numbers;
    EXPECT_EQ(TPublishedPropItem(owner, GetParam().Property).TypeKind(), GetParam().Kind);
}

// Unsigned and byte widths map to tkInteger, both 64-bit widths to tkInt64, bool to tkEnumeration,
// flags to tkSet, and double, TDateTime and float to tkFloat.
INSTANTIATE_TEST_SUITE_P(
    PublishedProperty, PublishedPropKind,
    ::testing::Values(TKindCase{"Int", "Count", tkInteger}, TKindCase{"UInt", "UInt", tkInteger},
                      TKindCase{"Byte", "Byte", tkInteger}, TKindCase{"Bool", "Enabled", tkEnumeration},
                      TKindCase{"Enum", "Color", tkEnumeration}, TKindCase{"Flags", "Options", tkSet},
                      TKindCase{"Double", "Ratio", tkFloat}, TKindCase{"DateTime", "Stamp", tkFloat},
                      TKindCase{"Float", "Single", tkFloat}, TKindCase{"String", "Name", tkUString},
                      TKindCase{"Int64", "Big", tkInt64}, TKindCase{"UInt64", "UInt64", tkInt64},
                      TKindCase{"QChar", "Letter", tkWChar}, TKindCase{"Object", "Inner", tkClass},
                      TKindCase{"Variant", "Extra", tkVariant}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(PublishedPropertyItem, FindsPropertyWithoutRegardToCaseAndRaisesForUnknownName)
{
    TTestSettings settings;
    // The name matches regardless of case, and Name() gives back the declared spelling.
    EXPECT_EQ(TPublishedPropItem(&settings, "rATIO").Name(), "Ratio");
    EXPECT_THROW(TPublishedPropItem(&settings, "Missing"), EPropertyError);
    // objectName is inherited from QObject and is not treated as published.
    EXPECT_THROW(TPublishedPropItem(&settings, "objectName"), EPropertyError);
}

TEST(PublishedPropertyItem, TypedViewsReadAndWriteTheProperty)
{
    TTestSettings settings;
    TPublishedPropItem(&settings, "Count").SetAsInteger(-7);
    TPublishedPropItem(&settings, "Enabled").SetAsOrd(1);
    // The enum is written through its integer value, and the flags through the OR of their bits.
    TPublishedPropItem(&settings, "Color").SetAsInteger(TTestSettings::tcBlue);
    TPublishedPropItem(&settings, "Options").SetAsInteger(TTestSettings::toBold | TTestSettings::toUnderline);
    TPublishedPropItem(&settings, "Ratio").SetAsFloat(2.5);
    TPublishedPropItem(&settings, "Name").SetAsStr("Zoë");
    TPublishedPropItem(&settings, "Big").SetAsInt64(Q_INT64_C(1) << 40);
    TPublishedPropItem(&settings, "Letter").SetAsInteger('Z');

    EXPECT_EQ(settings.FCount, -7);
    EXPECT_TRUE(settings.FEnabled);
    EXPECT_EQ(settings.FColor, TTestSettings::tcBlue);
    EXPECT_EQ(settings.FOptions, TTestSettings::toBold | TTestSettings::toUnderline);
    EXPECT_EQ(settings.FRatio, 2.5);
    EXPECT_EQ(settings.FName, "Zoë");
    EXPECT_EQ(settings.FBig, Q_INT64_C(1) << 40);
    EXPECT_EQ(settings.FLetter, QChar('Z'));

    EXPECT_EQ(TPublishedPropItem(&settings, "Count").AsInteger(), -7);
    EXPECT_EQ(TPublishedPropItem(&settings, "Enabled").AsOrd(), 1);
    // tcBlue is the third enumerator, so it reads 2; Options reads 1 | 4 = 5.
    EXPECT_EQ(TPublishedPropItem(&settings, "Color").AsInteger(), 2);
    EXPECT_EQ(TPublishedPropItem(&settings, "Options").AsInteger(), 5);
    EXPECT_EQ(TPublishedPropItem(&settings, "Ratio").AsFloat(), 2.5);
    EXPECT_EQ(TPublishedPropItem(&settings, "Name").AsStr(), "Zoë");
    EXPECT_EQ(TPublishedPropItem(&settings, "Big").AsInt64(), Q_INT64_C(1) << 40);
    EXPECT_EQ(TPublishedPropItem(&settings, "Letter").AsInteger(), 'Z');
    EXPECT_EQ(TPublishedPropItem(&settings, "Inner").AsObject(), settings.Inner());
}

TEST(PublishedPropertyItem, ViewThatDoesNotSuitTheKindRaisesAndLeavesTheValue)
{
    TTestSettings settings;
    settings.FName = "kept";
    // Each mismatched view raises, and the string write leaves FName as it was.
    EXPECT_THROW(TPublishedPropItem(&settings, "Name").SetAsInteger(1), EPropertyError);
    EXPECT_THROW(TPublishedPropItem(&settings, "Count").AsStr(), EPropertyError);
    EXPECT_THROW(TPublishedPropItem(&settings, "Ratio").AsObject(), EPropertyError);
    EXPECT_THROW(TPublishedPropItem(&settings, "Inner").AsFloat(), EPropertyError);
    EXPECT_EQ(settings.FName, "kept");
}

TEST(PublishedPropertyItem, WritingReadOnlyOrOutOfRangeRaises)
{
    TTestSettings settings;
    TTestInner other;
    // Derived has only a READ accessor and Inner is CONSTANT without WRITE, so both writes are
    // refused.
    EXPECT_THROW(TPublishedPropItem(&settings, "Derived").SetAsInteger(3), EPropertyError);
    EXPECT_THROW(TPublishedPropItem(&settings, "Inner").SetAsObject(&other), EPropertyError);

    TTestNumbers numbers;
    // 256 exceeds 255 for uchar, -40000 is below -32768 for short, and 2^31 = 2147483648 exceeds
    // the int maximum of 2147483647. Each write raises and each field stays 0.
    EXPECT_THROW(TPublishedPropItem(&numbers, "Byte").SetAsInteger(256), EConvertError);
    EXPECT_THROW(TPublishedPropItem(&numbers, "Short").SetAsInteger(-40000), EConvertError);
    EXPECT_THROW(TPublishedPropItem(&numbers, "Int").SetAsInt64(Q_INT64_C(1) << 31), EConvertError);
    EXPECT_EQ(numbers.FByte, 0);
    EXPECT_EQ(numbers.FShort, 0);
    EXPECT_EQ(numbers.FInt, 0);
    TPublishedPropItem(&numbers, "UInt").SetAsInteger(-1);  // the 32-bit pattern
    EXPECT_EQ(numbers.FUInt, 0xFFFFFFFFu);
}

TEST(PublishedPropertyItem, CloneStandsForTheSameObjectAndProperty)
{
    TTestSettings settings;
    // The lower-case name resolves to Count; the clone stands for the same object and property, so
    // its write is what item reads back.
    TPublishedPropItem item(&settings, "count");
    const auto copy = item.Clone();
    copy->SetAsInteger(9);
    EXPECT_EQ(copy->Object(), &settings);
    EXPECT_EQ(copy->Name(), "Count");
    EXPECT_EQ(item.AsInteger(), 9);
}

TEST(PublishedPropertyItem, GetAsObjectChecksTheMinimumClass)
{
    TTestSettings settings;
    TPublishedPropItem item(&settings, "Inner");
    // GetAsObject returns the object only when it inherits the given class, and nullptr otherwise.
    // The template form is expected to give the same results.
    EXPECT_EQ(item.GetAsObject(QObject::staticMetaObject), settings.Inner());
    EXPECT_EQ(item.GetAsObject(TTestInner::staticMetaObject), settings.Inner());
    EXPECT_EQ(item.GetAsObject(TTestColumn::staticMetaObject), nullptr);
    EXPECT_EQ(item.GetAsObject<TTestInner>(), settings.Inner());
    EXPECT_EQ(item.GetAsObject<TTestColumn>(), nullptr);
}

TEST(PublishedPropertyTypInfoUtils, TryGetPropValueGivesBooleansAsBoolAndOtherOrdinalsAsInt)
{
    TTestSettings settings;
    settings.FEnabled = true;
    settings.FColor = TTestSettings::tcGreen;
    settings.FOptions = TTestSettings::toItalic;
    settings.FName = "x";
    // bool comes back with type Bool; enums and flags come back as Int, for example tcGreen gives
    // 1 and toItalic gives 2.
    const QVariant enabled = TTypInfoUtils::TryGetPropValue(&settings, "enabled");
    EXPECT_EQ(enabled.metaType().id(), QMetaType::Bool);
    EXPECT_TRUE(enabled.toBool());
    const QVariant color = TTypInfoUtils::TryGetPropValue(&settings, "Color");
    EXPECT_EQ(color.metaType().id(), QMetaType::Int);
    EXPECT_EQ(color.toInt(), 1);
    EXPECT_EQ(TTypInfoUtils::TryGetPropValue(&settings, "Options"), QVariant(2));
    EXPECT_EQ(TTypInfoUtils::TryGetPropValue(&settings, "Name"), QVariant(QString("x")));
    // A missing property or a null object gives an invalid QVariant instead of raising.
    EXPECT_FALSE(TTypInfoUtils::TryGetPropValue(&settings, "Missing").isValid());
    EXPECT_FALSE(TTypInfoUtils::TryGetPropValue(nullptr, "Name").isValid());
}

TEST(PublishedPropertyTypInfoUtils, TryGettersGiveTheDefaultForAnotherTypeOrAMissingProperty)
{
    TTestSettings settings;
    settings.FCount = 12;
    settings.FEnabled = true;
    settings.FBig = 5;
    EXPECT_TRUE(TTypInfoUtils::TryGetBoolProp(&settings, "Enabled", false));
    // A property of another type yields the default: bool read from int, int read from bool or
    // qint64. A uchar counts as integer, so 200 comes back.
    EXPECT_FALSE(TTypInfoUtils::TryGetBoolProp(&settings, "Count", false));
    EXPECT_TRUE(TTypInfoUtils::TryGetBoolProp(&settings, "Missing", true));
    EXPECT_EQ(TTypInfoUtils::TryGetIntegerProp(&settings, "Count", -1), 12);
    EXPECT_EQ(TTypInfoUtils::TryGetIntegerProp(&settings, "Enabled", -1), -1);
    EXPECT_EQ(TTypInfoUtils::TryGetIntegerProp(&settings, "Missing", -1), -1);
    EXPECT_EQ(TTypInfoUtils::TryGetIntegerProp(&settings, "Big", -1), -1);
    TTestNumbers numbers;
    numbers.FByte = 200;
    EXPECT_EQ(TTypInfoUtils::TryGetIntegerProp(&numbers, "Byte", -1), 200);
}

TEST(PublishedPropertyTypInfoUtils, TrySetPropValueConvertsAndSwallowsFailures)
{
    TTestSettings settings;
    // Text is converted to the property type: "12" to int, the enum name "tcBlue" to its value,
    // "True" to bool, "0.25" to double; the int 42 becomes the string "42".
    TTypInfoUtils::TrySetPropValue(&settings, "count", QVariant(QString("12")));
    TTypInfoUtils::TrySetPropValue(&settings, "Color", QVariant(QString("tcBlue")));
    TTypInfoUtils::TrySetPropValue(&settings, "Enabled", QVariant(QString("True")));
    TTypInfoUtils::TrySetPropValue(&settings, "Ratio", QVariant(QString("0.25")));
    TTypInfoUtils::TrySetPropValue(&settings, "Name", QVariant(42));
    EXPECT_EQ(settings.FCount, 12);
    EXPECT_EQ(settings.FColor, TTestSettings::tcBlue);
    EXPECT_TRUE(settings.FEnabled);
    EXPECT_EQ(settings.FRatio, 0.25);
    EXPECT_EQ(settings.FName, "42");

    // Unparsable text, a read-only or missing property and a null object raise nothing and change
    // nothing, so FCount stays 12 and FEnabled stays true.
    EXPECT_NO_THROW(TTypInfoUtils::TrySetPropValue(&settings, "Count", QVariant(QString("twelve"))));
    EXPECT_NO_THROW(TTypInfoUtils::TrySetPropValue(&settings, "Enabled", QVariant(QString("maybe"))));
    EXPECT_NO_THROW(TTypInfoUtils::TrySetPropValue(&settings, "Derived", QVariant(1)));
    EXPECT_NO_THROW(TTypInfoUtils::TrySetPropValue(&settings, "Missing", QVariant(1)));
    EXPECT_NO_THROW(TTypInfoUtils::TrySetPropValue(nullptr, "Count", QVariant(1)));
    EXPECT_EQ(settings.FCount, 12);
    EXPECT_TRUE(settings.FEnabled);
}

TEST(PublishedPropertyTypInfoUtils, DeepStringSearchFindsNestedPropertyPastOuterPropertyOfAnotherKind)
{
    TTestDeepOuter outer;
    outer.FCaption = 7;
    outer.FInner->FCaption = "nested";
    QString text = "stale";
    // The outer Caption is an int, so the string search passes it by and finds the one nested in
    // Inner; the integer search takes the outer 7.
    EXPECT_TRUE(TTypInfoUtils::DeepGetStrProp(&outer, "CAPTION", text));
    EXPECT_EQ(text, "nested");
    qint32 number = 0;
    EXPECT_TRUE(TTypInfoUtils::DeepGetIntegerProp(&outer, "caption", number));
    EXPECT_EQ(number, 7);
    // Level exists only on the nested TTestInner, and its value is 0.
    EXPECT_TRUE(TTypInfoUtils::DeepGetIntegerProp(&outer, "Level", number));
    EXPECT_EQ(number, 0);
}

TEST(PublishedPropertyTypInfoUtils, DeepGettersReportAbsenceAndClearOnlyTextAndVariantResults)
{
    TTestDeepOuter outer;  // holds itself and a nil object: the search still ends
    qint32 number = 5;
    double ratio = 1.5;
    QString text = "stale";
    QVariant variant(3);
    qint64 big = 9;
    // Caption exists as int and string but not as float, and Level is not a string, so these
    // searches fail.
    EXPECT_FALSE(TTypInfoUtils::DeepGetIntegerProp(&outer, "Missing", number));
    EXPECT_FALSE(TTypInfoUtils::DeepGetFloatProp(&outer, "Caption", ratio));
    EXPECT_FALSE(TTypInfoUtils::DeepGetStrProp(&outer, "Level", text));
    EXPECT_FALSE(TTypInfoUtils::DeepGetVariantProp(&outer, "Caption", variant));
    EXPECT_FALSE(TTypInfoUtils::DeepGetInt64Prop(&outer, "Caption", big));
    // Failed searches leave number, ratio and big untouched but clear text and variant.
    EXPECT_EQ(number, 5);
    EXPECT_EQ(ratio, 1.5);
    EXPECT_EQ(big, 9);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(variant.isValid());
    EXPECT_TRUE(TTypInfoUtils::DeepGetFloatProp(&outer, "ratio", ratio));
    // The Ratio found overwrites 1.5 with the stored 0.0.
    EXPECT_EQ(ratio, 0.0);
}

TEST(PublishedPropertyTypInfoUtils, DeepGetObjectPropNeedsAnObjectOfTheMinimumClass)
{
    TTestSettings settings;
    QObject *found = nullptr;
    EXPECT_TRUE(TTypInfoUtils::DeepGetObjectProp(&settings, "inner", found, TTestInner::staticMetaObject));
    EXPECT_EQ(found, settings.Inner());
    // When no object of the minimum class is found, found is reset to nullptr; the null Empty
    // property also counts as not found.
    EXPECT_FALSE(TTypInfoUtils::DeepGetObjectProp(&settings, "Inner", found, TTestColumn::staticMetaObject));
    EXPECT_EQ(found, nullptr);
    TTestDeepOuter outer;
    EXPECT_FALSE(TTypInfoUtils::DeepGetObjectProp(&outer, "Empty", found, QObject::staticMetaObject));
    qint64 address = 0;
    // An object property read as an ordinal gives its pointer's address.
    EXPECT_TRUE(TTypInfoUtils::DeepGetOrdProp(&settings, "Columns", address));
    EXPECT_EQ(address, static_cast<qint64>(reinterpret_cast<quintptr>(settings.Columns())));
}
