/*
 * Tests TField values on the MakePeople table. It covers NULL versus empty, the old value during
 * insert and edit, and the Variant type each field type returns. It also covers conversions both
 * ways, failed conversions that must keep the stored value, and the date range from year 1 to year
 * 9999. Blob and memo bytes, read-only fields, OnChange and name lookup are tested as well. Most
 * tests Append a row, write through a field, then Post and read again, so each value is checked in
 * the edit buffer and after storing.
 */
#include "DataSetTestSupport.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DatabaseError.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Logs each OnChange as NAME=value, reading AsString inside the handler, so an entry shows the
// value the field holds at that moment.
class TChangeCounter
{
public:
    QStringList Changed;
    void Changed1(TField *AField) { Changed << AField->FieldName() + QLatin1Char('=') + AField->AsString(); }
};

} // namespace

TEST(Field, NullAndOldValuesThroughInsertEditAndPost)
{
    auto ds = MakePeople();
    TField *name = ds->FieldByName(u"NAME");
    TField *id = ds->FieldByName(u"ID");
    ds->Append();
    EXPECT_TRUE(name->IsNull());
    // On an appended row there is no stored value yet, so OldValue stays NULL.
    EXPECT_TRUE(name->OldValue().isNull());
    id->SetAsInteger(1);
    name->SetAsString(QString());   // the empty text is a value, not NULL
    EXPECT_FALSE(name->IsNull());
    // Writing changes only the current value; OldValue still shows the row before the write.
    EXPECT_TRUE(name->OldValue().isNull());
    ds->Post();
    EXPECT_FALSE(name->IsNull());
    // A field the row never wrote stays NULL after Post.
    EXPECT_TRUE(ds->FieldByName(u"CITY")->IsNull());   // never written
}

TEST(Field, OldValueIsTheStoredValueWhileEditing)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("Ann"));
    TField *name = ds->FieldByName(u"NAME");
    // While browsing, OldValue equals the posted value.
    EXPECT_EQ(name->OldValue().toString(), QStringLiteral("Ann"));
    ds->Edit();
    name->SetAsString(QStringLiteral("Bob"));
    EXPECT_EQ(name->Value().toString(), QStringLiteral("Bob"));
    EXPECT_EQ(name->OldValue().toString(), QStringLiteral("Ann"));
    // Clear makes the field NULL, and it then reads as empty text.
    name->Clear();
    EXPECT_TRUE(name->IsNull());
    EXPECT_TRUE(name->Value().isNull());
    EXPECT_EQ(name->AsString(), QString());
    ds->Post();
    EXPECT_TRUE(name->IsNull());
    // After Post the NULL is the stored value, so OldValue is NULL as well.
    EXPECT_TRUE(name->OldValue().isNull());
}

TEST(Field, NullReadsAsTheTypesEmptyValue)
{
    auto ds = MakePeople();
    ds->Append();
    // Each NULL reads as its type's empty value: 0, 0.0, false, day number 0, no bytes and empty
    // text.
    EXPECT_EQ(ds->FieldByName(u"ID")->AsInteger(), 0);
    EXPECT_EQ(ds->FieldByName(u"SCORE")->AsFloat(), 0.0);
    EXPECT_FALSE(ds->FieldByName(u"ACTIVE")->AsBoolean());
    EXPECT_EQ(ds->FieldByName(u"BORN")->AsDateTime(), 0.0);
    EXPECT_TRUE(ds->FieldByName(u"PHOTO")->AsBytes().isEmpty());
    EXPECT_EQ(ds->FieldByName(u"BIG")->AsString(), QString());
}

TEST(Field, ValuesHaveThePublicTypes)
{
    auto ds = MakePeople();
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(7);
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("Ann"));
    ds->FieldByName(u"BORN")->SetValue(QDate(1990, 5, 17));
    ds->FieldByName(u"SCORE")->SetAsFloat(1.5);
    ds->FieldByName(u"ACTIVE")->SetAsBoolean(true);
    ds->FieldByName(u"BIG")->SetAsLargeInt(1LL << 40);
    ds->FieldByName(u"NOTES")->SetAsString(QStringLiteral("line1\nline2"));
    // The explicit length 3 keeps the bytes after the leading zero, which the C-string constructor
    // alone would stop at.
    ds->FieldByName(u"PHOTO")->SetAsBytes(QByteArray("\x00\x01\xff", 3));
    ds->Post();

    // Each Value() is expected to come back as the matching Qt type: int, QString, QDate, double,
    // bool, qint64 and QByteArray.
    EXPECT_EQ(ds->FieldByName(u"ID")->Value(), Variant(7));
    EXPECT_EQ(ds->FieldByName(u"NAME")->Value(), Variant(QStringLiteral("Ann")));
    EXPECT_EQ(ds->FieldByName(u"BORN")->Value(), Variant(QDate(1990, 5, 17)));
    // AsDateTime returns the same date as a TDateTime day number.
    EXPECT_EQ(ds->FieldByName(u"BORN")->AsDateTime(), TDateTimeConv::EncodeDate(1990, 5, 17));
    EXPECT_EQ(ds->FieldByName(u"SCORE")->Value(), Variant(1.5));
    EXPECT_EQ(ds->FieldByName(u"ACTIVE")->Value(), Variant(true));
    // 1 << 40 does not fit in 32 bits, so this shows the largeint field keeps 64.
    EXPECT_EQ(ds->FieldByName(u"BIG")->Value(), Variant(qint64(1) << 40));
    EXPECT_EQ(ds->FieldByName(u"NOTES")->AsString(), QStringLiteral("line1\nline2"));
    EXPECT_EQ(ds->FieldByName(u"PHOTO")->Value(), Variant(QByteArray("\x00\x01\xff", 3)));
}

TEST(Field, DateTimeFieldKeepsItsTime)
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("AT"), TFieldType::ftDateTime);
    ds->FieldDefs().Add(QStringLiteral("T"), TFieldType::ftTime);
    ds->Open();
    ds->Append();
    // Adding the encoded time gives the day number a fraction, so AT holds both date and time.
    const TDateTime at = TDateTimeConv::EncodeDate(2024, 3, 5) + TDateTimeConv::EncodeTime(14, 7, 9, 0);
    ds->FieldByName(u"AT")->SetAsDateTime(at);
    // T is a time field, so given the same value it keeps only the time of day.
    ds->FieldByName(u"T")->SetAsDateTime(at);
    ds->Post();
    EXPECT_EQ(ds->FieldByName(u"AT")->AsString(), QStringLiteral("2024-03-05 14:07:09"));
    // toDateTime is expected to give the moment in UTC, not in local time.
    EXPECT_EQ(ds->FieldByName(u"AT")->Value().toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ(ds->FieldByName(u"T")->AsString(), QStringLiteral("14:07:09"));
    EXPECT_EQ(ds->FieldByName(u"T")->Value(), Variant(QTime(14, 7, 9)));
}

// One write-and-read case: the field's name, the Variant written, whether the field should then be
// NULL, and its expected text before and after Post.
struct TConversionCase
{
    const char *Name;
    const char16_t *Field;
    Variant Input;
    bool IsNull;
    const char *AsString;
    friend void PrintTo(const TConversionCase &c, std::ostream *os) { *os << c.Name; }
};

class FieldConversion : public ::testing::TestWithParam<TConversionCase>
{
};

TEST_P(FieldConversion, WritesAndReadsBack)
{
    const TConversionCase &c = GetParam();
    auto ds = MakePeople();
    ds->Append();
    TField *field = ds->FieldByName(QStringView(c.Field));
    // SetValue converts the Variant to the field's type.
    field->SetValue(c.Input);
    EXPECT_EQ(field->IsNull(), c.IsNull);
    EXPECT_EQ(field->AsString(), QString::fromUtf8(c.AsString));
    // ID, the field marked required, is filled before Post.
    ds->FieldByName(u"ID")->SetAsInteger(1);
    ds->Post();
    EXPECT_EQ(field->AsString(), QString::fromUtf8(c.AsString));
}

// Spaces around " 42 " are trimmed, and 2.6 rounds to 3. An empty string makes a number NULL, and
// 9007199254740993 is 2^53+1, which a double cannot hold exactly. A comma is accepted as the
// decimal point, and 0.1 prints in its shortest form. The .75 in the day number and the 14:07 time
// are both dropped for a date field. "n" reads as False and 2 as True, and é in a blob reads back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldConversion,
    ::testing::Values(
        TConversionCase{"IntegerFromText", u"BIG", Variant(QStringLiteral(" 42 ")), false, "42"},
        TConversionCase{"IntegerFromFloatRounds", u"BIG", Variant(2.6), false, "3"},
        TConversionCase{"IntegerFromBoolean", u"BIG", Variant(true), false, "1"},
        TConversionCase{"EmptyTextClearsANumber", u"BIG", Variant(QString()), true, ""},
        TConversionCase{"LargeIntegerText", u"BIG", Variant(QStringLiteral("9007199254740993")), false,
                        "9007199254740993"},
        TConversionCase{"FloatFromText", u"SCORE", Variant(QStringLiteral("2.5")), false, "2.5"},
        TConversionCase{"FloatFromCommaText", u"SCORE", Variant(QStringLiteral("2,5")), false, "2.5"},
        TConversionCase{"FloatShortestText", u"SCORE", Variant(0.1), false, "0.1"},
        TConversionCase{"DateFromText", u"BORN", Variant(QStringLiteral("2024-03-05")), false, "2024-03-05"},
        TConversionCase{"DateDropsTheTime", u"BORN", Variant(QDateTime(QDate(2024, 3, 5), QTime(14, 7))), false,
                        "2024-03-05"},
        TConversionCase{"DateFromDayNumber", u"BORN", Variant(45356.75), false, "2024-03-05"},
        TConversionCase{"BooleanFromText", u"ACTIVE", Variant(QStringLiteral("True")), false, "True"},
        TConversionCase{"BooleanFromNo", u"ACTIVE", Variant(QStringLiteral("n")), false, "False"},
        TConversionCase{"BooleanFromNumber", u"ACTIVE", Variant(2), false, "True"},
        TConversionCase{"TextFromInteger", u"NAME", Variant(7), false, "7"},
        TConversionCase{"TextFromBoolean", u"NAME", Variant(false), false, "False"},
        TConversionCase{"TextFromDate", u"NAME", Variant(QDate(2001, 2, 3)), false, "2001-02-03"},
        TConversionCase{"NullVariantClears", u"NAME", Variant(), true, ""},
        TConversionCase{"BlobFromAnsiText", u"PHOTO", Variant(QStringLiteral("caf\u00e9")), false, "caf\u00e9"}),
    [](const ::testing::TestParamInfo<TConversionCase> &info) { return std::string(info.param.Name); });

// An action on the prepared row that must throw EConvertError.
struct TBadConversionCase
{
    const char *Name;
    std::function<void(TDataSet &)> Action;
    friend void PrintTo(const TBadConversionCase &c, std::ostream *os) { *os << c.Name; }
};

class FieldBadConversion : public ::testing::TestWithParam<TBadConversionCase>
{
};

TEST_P(FieldBadConversion, RaisesEConvertErrorAndKeepsTheValue)
{
    auto ds = MakePeople();
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(5);
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("word"));
    ds->FieldByName(u"BORN")->SetAsString(QStringLiteral("2020-01-01"));
    ds->FieldByName(u"PHOTO")->SetAsBytes(QByteArray("x"));
    // The failed read or write must leave earlier values in place, and ID and BORN are checked
    // because several actions target them.
    EXPECT_THROW(GetParam().Action(*ds), EConvertError);
    EXPECT_EQ(ds->FieldByName(u"ID")->AsInteger(), 5);
    EXPECT_EQ(ds->FieldByName(u"BORN")->AsString(), QStringLiteral("2020-01-01"));
}

// 3000000000 exceeds a 32-bit integer. Given the read-back test's ends of -693593 (0001-01-01) and
// 2958465.999 (9999-12-31), 2958466 lies one day past the range and -693594 one day before it.
// 1e300, 1 << 62 and NaN are no usable day numbers. Reading text or a blob as an integer, or a
// date as a boolean or bytes, fails too.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldBadConversion,
    ::testing::Values(
        TBadConversionCase{"IntegerFromWord", [](TDataSet &d) { d.FieldByName(u"ID")->SetAsString(QStringLiteral("abc")); }},
        TBadConversionCase{"IntegerOutOfRange", [](TDataSet &d) { d.FieldByName(u"ID")->SetAsLargeInt(3000000000LL); }},
        TBadConversionCase{"DateFromWord", [](TDataSet &d) { d.FieldByName(u"BORN")->SetAsString(QStringLiteral("soon")); }},
        TBadConversionCase{"DateFromImpossibleDay",
                           [](TDataSet &d) { d.FieldByName(u"BORN")->SetAsString(QStringLiteral("2023-02-30")); }},
        TBadConversionCase{"BooleanFromWord", [](TDataSet &d) { d.FieldByName(u"ACTIVE")->SetAsString(QStringLiteral("maybe")); }},
        TBadConversionCase{"DateFromBytes", [](TDataSet &d) { d.FieldByName(u"BORN")->SetValue(QByteArray("x")); }},
        TBadConversionCase{"TextReadAsInteger", [](TDataSet &d) { d.FieldByName(u"NAME")->AsInteger(); }},
        TBadConversionCase{"BlobReadAsInteger", [](TDataSet &d) { d.FieldByName(u"PHOTO")->AsInteger(); }},
        TBadConversionCase{"DateReadAsBoolean", [](TDataSet &d) { d.FieldByName(u"BORN")->AsBoolean(); }},
        TBadConversionCase{"DateReadAsBytes", [](TDataSet &d) { d.FieldByName(u"BORN")->AsBytes(); }},
        TBadConversionCase{"BlobWrittenAsDate", [](TDataSet &d) { d.FieldByName(u"PHOTO")->SetAsDateTime(1.0); }},
        TBadConversionCase{"DateFromHugeNumber", [](TDataSet &d) { d.FieldByName(u"BORN")->SetAsFloat(1e300); }},
        TBadConversionCase{"DateAfterYear9999", [](TDataSet &d) { d.FieldByName(u"BORN")->SetAsDateTime(2958466.0); }},
        TBadConversionCase{"DateBeforeYear1", [](TDataSet &d) { d.FieldByName(u"BORN")->SetValue(Variant(-693594.0)); }},
        TBadConversionCase{"DateFromHugeInteger", [](TDataSet &d) { d.FieldByName(u"BORN")->SetAsLargeInt(1LL << 62); }},
        TBadConversionCase{"DateFromNotANumber",
                           [](TDataSet &d) { d.FieldByName(u"BORN")->SetAsFloat(std::numeric_limits<double>::quiet_NaN()); }},
        TBadConversionCase{"TextFromHugeDateTime", [](TDataSet &d) { d.FieldByName(u"NAME")->SetAsDateTime(-1e300); }}),
    [](const ::testing::TestParamInfo<TBadConversionCase> &info) { return std::string(info.param.Name); });

TEST(Field, DateTimesOfTheYears1To9999ReadBack)
{
    auto ds = MakePeople();
    ds->Append();
    TField *born = ds->FieldByName(u"BORN");
    // -693593 is the first day of year 1, the low end of the range.
    born->SetAsDateTime(-693593.0);
    EXPECT_EQ(born->AsString(), QStringLiteral("0001-01-01"));
    born->SetAsFloat(-693593.75);  // a negative value's fraction is its time
    EXPECT_EQ(born->AsString(), QStringLiteral("0001-01-01"));
    // 2958465.999 still falls on 9999-12-31, the high end.
    born->SetAsDateTime(2958465.999);
    EXPECT_EQ(born->AsString(), QStringLiteral("9999-12-31"));
    TField *name = ds->FieldByName(u"NAME");
    // A text field given a date-time writes both parts, and the .5 fraction is noon.
    name->SetAsDateTime(2958465.5);
    EXPECT_EQ(name->AsString(), QStringLiteral("9999-12-31 12:00:00"));
}

TEST(Field, BlobAndMemoBytes)
{
    auto ds = MakePeople();
    ds->Append();
    TField *photo = ds->FieldByName(u"PHOTO");
    TField *notes = ds->FieldByName(u"NOTES");
    EXPECT_TRUE(photo->IsBlob());
    EXPECT_TRUE(notes->IsBlob());
    EXPECT_FALSE(ds->FieldByName(u"NAME")->IsBlob());
    // 70000 bytes exceeds 16 bits, and a zero at the start checks that embedded zeros are kept.
    QByteArray big(70000, 'x');
    big[0] = '\0';
    photo->SetAsBytes(big);
    // The memo takes UTF-8 bytes, reads them back as the same text, and returns the same bytes.
    notes->SetAsBytes(QStringLiteral("\u00fcber").toUtf8());
    ds->Post();
    EXPECT_EQ(photo->AsBytes(), big);
    EXPECT_EQ(notes->AsString(), QStringLiteral("\u00fcber"));
    EXPECT_EQ(notes->AsBytes(), QStringLiteral("\u00fcber").toUtf8());
}

TEST(Field, ReadOnlyFieldRefusesWrites)
{
    auto ds = MakePeople();
    // ReadOnly applies per field and is set before Append; CITY stays writable.
    ds->FieldByName(u"NAME")->SetReadOnly(true);
    ds->Append();
    EXPECT_THROW(ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("x")), EDatabaseError);
    EXPECT_NO_THROW(ds->FieldByName(u"CITY")->SetAsString(QStringLiteral("x")));
}

TEST(Field, OnChangeRunsAfterTheValueIsStored)
{
    auto ds = MakePeople();
    TChangeCounter counter;
    ds->FieldByName(u"NAME")->SetOnChange(TFieldNotifyEvent(&counter, &TChangeCounter::Changed1));
    ds->Append();
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("Ann"));
    ds->FieldByName(u"CITY")->SetAsString(QStringLiteral("Oslo"));
    ds->FieldByName(u"NAME")->Clear();
    // Only NAME has a handler, so CITY's write is not logged, and Clear logs NAME with empty text.
    EXPECT_EQ(counter.Changed, QStringList({QStringLiteral("NAME=Ann"), QStringLiteral("NAME=")}));
}

TEST(Field, LookUpByNameIgnoresCase)
{
    auto ds = MakePeople();
    // Fields()[1] is NAME and index 8 is PHOTO, following the definition order in MakePeople.
    EXPECT_EQ(ds->FieldByName(u"name"), ds->Fields()[1]);
    EXPECT_EQ(ds->FindField(u"Born"), ds->Fields()[3]);
    EXPECT_EQ(ds->FindField(u"BORNX"), nullptr);
    EXPECT_EQ(ds->FindField(u""), nullptr);
    EXPECT_EQ(ds->FieldByName(u"photo")->Index(), 8);
    EXPECT_EQ(ds->FieldByName(u"ID")->DisplayLabel(), QStringLiteral("ID"));
    EXPECT_TRUE(ds->FieldByName(u"ID")->Required());
    // Adding "Name" to a set that already has NAME is expected to throw.
    EXPECT_THROW(ds->FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString), EDatabaseError);
}

// A field is named as FindField finds it: case aside, in its own open data set.
TEST(Field, IsNamedAsFindFieldFindsIt)
{
    auto ds = MakePeople();
    auto other = MakePeople();
    TField *name = ds->FieldByName(u"NAME");
    for (const QString &asked : {QStringLiteral("NAME"), QStringLiteral("name"), QStringLiteral("City"),
                                 QStringLiteral("NAMES"), QStringLiteral("NAM"), QString()})
        EXPECT_EQ(name->IsNamed(ds.get(), asked), ds->FindField(asked) == name) << qPrintable(asked);
    // A field counts as named only inside its own open data set: another set, a null set or its
    // own set once closed gives false.
    EXPECT_FALSE(name->IsNamed(other.get(), u"NAME"));
    EXPECT_FALSE(name->IsNamed(nullptr, u"NAME"));
    ds->Close();
    EXPECT_FALSE(name->IsNamed(ds.get(), u"NAME"));
}

// A value taken between fields of one type is the value itself, written only
// when it differs; fields of two types are left to the caller.
TEST(Field, AssignSameTypeValueCopiesWithoutConverting)
{
    auto from = MakePeople();
    auto to = MakePeople();
    from->Append();
    from->FieldByName(u"ID")->SetAsInteger(7);
    from->FieldByName(u"NAME")->SetAsString(QStringLiteral("Åse"));
    from->FieldByName(u"BORN")->SetAsDateTime(TDateTimeConv::EncodeDate(1969, 7, 20));
    // 0.1 + 0.2 is not exactly 0.3, so an exact Value match below shows the value was copied
    // without conversion.
    from->FieldByName(u"SCORE")->SetAsFloat(0.1 + 0.2);
    from->FieldByName(u"PHOTO")->SetAsBytes(QByteArray("\x00\xff", 2));
    from->Post();
    to->Append();
    // CITY is set in the target but NULL in the source, so the copy must clear it.
    to->FieldByName(u"CITY")->SetAsString(QStringLiteral("Oslo"));
    TChangeCounter counter;
    to->FieldByName(u"NAME")->SetOnChange(TFieldNotifyEvent(&counter, &TChangeCounter::Changed1));

    for (const char16_t *name : {u"ID", u"NAME", u"CITY", u"BORN", u"SCORE", u"PHOTO"}) {
        TField *dest = to->FieldByName(name);
        const TField *source = from->FieldByName(name);
        // Returns true for a same-type pair and copies the value, NULL included.
        EXPECT_TRUE(dest->AssignSameTypeValue(*source));
        EXPECT_EQ(dest->IsNull(), source->IsNull()) << qPrintable(dest->FieldName());
        EXPECT_EQ(dest->Value(), source->Value()) << qPrintable(dest->FieldName());
    }
    // NAME's handler ran once, for the one real change.
    EXPECT_EQ(counter.Changed, QStringList{QStringLiteral("NAME=Åse")});
    // The same value again is no change.
    EXPECT_TRUE(to->FieldByName(u"NAME")->AssignSameTypeValue(*from->FieldByName(u"NAME")));
    EXPECT_EQ(counter.Changed.size(), 1);
    // An integer into a text field is a conversion: not done here.
    EXPECT_FALSE(to->FieldByName(u"NAME")->AssignSameTypeValue(*from->FieldByName(u"ID")));
    // A refused copy leaves the destination's value in place.
    EXPECT_EQ(to->FieldByName(u"NAME")->AsString(), QStringLiteral("Åse"));
}
