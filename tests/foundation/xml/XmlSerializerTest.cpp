/*
 * Tests TXmlSerializer, which writes an object's published properties as one XML element named
 * after its class and reads such text back into an existing object. Scalars become attributes, and
 * owned objects and list items become child elements. Most tests fill a TTestSettings with awkward
 * values and compare the written text byte for byte with FilledSettingsXml. They then read the
 * text into a fresh object and compare its fields with ExpectSameSettings. Text, stream and file
 * forms are covered, along with number formats, escaping and list replacement, and malformed input
 * must leave the object as it was without throwing.
 */
#include "foundation/xml/XmlDocument.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlSerializer.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "tests/foundation/xml/PublishedPropertyTestObjects.h"
#include "tests/support/TestFifo.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace XmlSerializerTests {

namespace {

// Sets every field that ExpectSameSettings checks to a value that stresses the writer: markup
// characters and CR LF in FName, a non-ASCII letter, a 64-bit integer a double cannot hold
// exactly, and two columns. FExtra is set too, but variants are left out of the text, so it has no
// attribute in FilledSettingsXml.
void FillSettings(TTestSettings &ASettings)
{
    ASettings.FCount = 12;
    ASettings.FEnabled = true;
    ASettings.FColor = TTestSettings::tcBlue;
    // Combined flags are written as one integer; the expected text has Options="5" for this pair,
    // and tcBlue on the line above is written as Color="2".
    ASettings.FOptions = TTestSettings::toBold | TTestSettings::toUnderline;
    ASettings.FRatio = 0.1;
    ASettings.FStamp = 45000.75;
    // Double quotes, ampersand, angle brackets and CR LF must be escaped, while the apostrophe
    // stays literal inside a double-quoted attribute, as the expected text shows.
    ASettings.FName = QString::fromUtf8("a&b <\"x\"> 'q'\r\né");
    // This magnitude is 2^53 + 1, which a double cannot hold exactly, so the value survives only
    // if it is kept as a 64-bit integer all the way.
    ASettings.FBig = -9007199254740993;
    // A QChar is written as its code point, so 'Z' becomes Letter="90".
    ASettings.FLetter = QChar('Z');
    ASettings.FExtra = QVariant(5);
    ASettings.Inner()->FLevel = 3;
    ASettings.Columns()->FVersion = 2;
    // Columns are list items and appear as TTestColumn children in the order they were added.
    ASettings.Columns()->AddColumn("C_Name", 120);
    ASettings.Columns()->AddColumn("C_Mail", 80);
}

// Exact text that Serialize must produce for FillSettings; the stream and file forms expect the
// same bytes after a byte order mark. Inner's empty Caption is still written, and é appears as its
// raw UTF-8 bytes.
const char *const FilledSettingsXml =
    "<TTestSettings Count=\"12\" Enabled=\"1\" Color=\"2\" Options=\"5\" Ratio=\"0.1\" Stamp=\"45000.75\""
    " Name=\"a&amp;b &lt;&quot;x&quot;&gt; 'q'&#13;&#10;\xC3\xA9\" Big=\"-9007199254740993\" Letter=\"90\">"
    "<Inner Level=\"3\" Caption=\"\"/>"
    "<Columns Version=\"2\">"
    "<TTestColumn IsListItem=\"true\" FieldName=\"C_Name\" Width=\"120\"/>"
    "<TTestColumn IsListItem=\"true\" FieldName=\"C_Mail\" Width=\"80\"/>"
    "</Columns>"
    "</TTestSettings>";

// Compares field by field rather than through XML, so the read path is checked independently of
// the writer. FExtra is skipped because variants are not stored, and ASSERT_EQ on the column count
// stops this helper before the loop can index past the shorter list.
void ExpectSameSettings(const TTestSettings &AActual, const TTestSettings &AExpected)
{
    EXPECT_EQ(AActual.FCount, AExpected.FCount);
    EXPECT_EQ(AActual.FEnabled, AExpected.FEnabled);
    EXPECT_EQ(AActual.FColor, AExpected.FColor);
    EXPECT_EQ(AActual.FOptions, AExpected.FOptions);
    EXPECT_EQ(AActual.FRatio, AExpected.FRatio);
    EXPECT_EQ(AActual.FStamp, AExpected.FStamp);
    EXPECT_EQ(AActual.FName, AExpected.FName);
    EXPECT_EQ(AActual.FBig, AExpected.FBig);
    EXPECT_EQ(AActual.FLetter, AExpected.FLetter);
    EXPECT_EQ(AActual.Inner()->FLevel, AExpected.Inner()->FLevel);
    EXPECT_EQ(AActual.Inner()->FCaption, AExpected.Inner()->FCaption);
    EXPECT_EQ(AActual.Columns()->FVersion, AExpected.Columns()->FVersion);
    ASSERT_EQ(AActual.Columns()->Count(), AExpected.Columns()->Count());
    for (int i = 0; i < AActual.Columns()->Count(); ++i) {
        EXPECT_EQ(AActual.Columns()->Items(i)->FFieldName, AExpected.Columns()->Items(i)->FFieldName);
        EXPECT_EQ(AActual.Columns()->Items(i)->FWidth, AExpected.Columns()->Items(i)->FWidth);
    }
}

} // namespace

// Smallest case: a bool is written as 1 rather than true, and an element without children is
// self-closed.
TEST(XmlSerializer, SimpleObjectGivesOneElementNamedAfterItsClass)
{
    TSimpleSettings simple;
    simple.FNumber = 12;
    simple.FFlag = true;
    simple.FText = "a&b";
    const QString xml = TXmlSerializer::SerializeToText(&simple);
    EXPECT_EQ(xml, "<TSimpleSettings Number=\"12\" Flag=\"1\" Text=\"a&amp;b\"/>");

    TSimpleSettings restored;
    TXmlSerializer::Deserialize(&restored, xml);
    EXPECT_EQ(restored.FNumber, 12);
    EXPECT_TRUE(restored.FFlag);
    EXPECT_EQ(restored.FText, "a&b");
}

// Compared as UTF-8 bytes so that the raw é bytes in FilledSettingsXml match.
TEST(XmlSerializer, WritesTheGoldenTextByteForByte)
{
    TTestSettings settings;
    FillSettings(settings);
    QString xml;
    TXmlSerializer::Serialize(&settings, xml);
    EXPECT_EQ(xml.toUtf8(), QByteArray(FilledSettingsXml));
}

TEST(XmlSerializer, GoldenTextReadsBackIntoAFreshObject)
{
    TTestSettings expected;
    FillSettings(expected);
    TTestSettings restored;
    // A leftover column shows that reading replaces the list items rather than appending to them;
    // ExpectSameSettings then requires exactly the two written columns.
    restored.Columns()->AddColumn("old", 1);
    TXmlSerializer::Deserialize(&restored, QString::fromUtf8(FilledSettingsXml));
    ExpectSameSettings(restored, expected);
    EXPECT_FALSE(restored.FExtra.isValid());  // variants are not stored
}

TEST(XmlSerializer, StreamFormIsTheTextAsUtf8AfterAByteOrderMark)
{
    TTestSettings settings;
    FillSettings(settings);
    TMemoryStream stream;
    // Leading bytes show that Serialize appends at the stream's current position instead of
    // writing from the start.
    stream.WriteBytes("head");
    TXmlSerializer::Serialize(&settings, stream);
    // The stream form is a UTF-8 byte order mark followed by the same text as the string form.
    EXPECT_EQ(stream.Bytes(), QByteArray("head\xEF\xBB\xBF") + FilledSettingsXml);

    // Position 4 skips the "head" bytes, so Deserialize starts at the mark and must accept the
    // mark it wrote.
    stream.SetPosition(4);
    TTestSettings restored;
    TXmlSerializer::Deserialize(&restored, stream);
    ExpectSameSettings(restored, settings);
}

TEST(XmlSerializer, FileFormRoundTripsAndReportsFileErrors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath("settings.xml");
    TTestSettings settings;
    FillSettings(settings);
    // The file holds exactly the stream form: byte order mark, then the text.
    TXmlSerializer::SerializeToFile(&settings, fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF") + FilledSettingsXml);
    file.close();

    TTestSettings restored;
    TXmlSerializer::DeserializeFromFile(&restored, fileName);
    ExpectSameSettings(restored, settings);

    // A path that does not exist raises EFOpenError.
    EXPECT_THROW(TXmlSerializer::DeserializeFromFile(&restored, dir.filePath("missing.xml")), EFOpenError);
    const QString pipe = dir.filePath("pipe.xml");
    // A FIFO exists at the path but is still refused with EFOpenError, and the ExpectSameSettings
    // call afterwards shows that the failed reads left restored unchanged.
    TTestFifo fifo(pipe);
    ASSERT_TRUE(fifo.Made());
    EXPECT_THROW(TXmlSerializer::DeserializeFromFile(&restored, pipe), EFOpenError);
    ExpectSameSettings(restored, settings);
    // Writing into a folder that does not exist raises EFCreateError, which is a different
    // exception from the open error raised on reading.
    EXPECT_THROW(TXmlSerializer::SerializeToFile(&settings, dir.filePath("no/such/folder/s.xml")), EFCreateError);
}

TEST(XmlSerializer, NotStoredPropertiesVariantsAndNilObjectsAreLeftOut)
{
    TTestSettings settings;
    settings.FCount = 4;  // Derived (STORED false) would be 8
    settings.FExtra = QVariant(1);
    // With FInner reset, the owned object is nil and no Inner element is written at all, while
    // Columns is still written even though it has no items.
    settings.FInner.reset();
    EXPECT_EQ(TXmlSerializer::SerializeToText(&settings),
              "<TTestSettings Count=\"4\" Enabled=\"0\" Color=\"0\" Options=\"0\" Ratio=\"0\" Stamp=\"0\" Name=\"\""
              " Big=\"0\" Letter=\"0\"><Columns Version=\"0\"/></TTestSettings>");
    // Derived is not stored and Extra is a variant, so neither attribute changes the object; the
    // root name S does not have to match the class name.
    TXmlSerializer::Deserialize(&settings, QString("<S Derived=\"3\" Extra=\"2\"><Inner Level=\"1\"/></S>"));
    EXPECT_EQ(settings.FCount, 4);
    EXPECT_EQ(settings.FExtra, QVariant(1));
}

TEST(XmlSerializer, ObjectThatHoldsItselfRaisesInsteadOfRecursingForever)
{
    TTestDeepOuter outer;  // "Self" holds the object itself
    // Both the text form and the element form detect the cycle and raise EInvalidOperation.
    EXPECT_THROW(TXmlSerializer::SerializeToText(&outer), EInvalidOperation);
    TXmlElement element("Outer");
    EXPECT_THROW(TXmlSerializer::Serialize(&outer, element), EInvalidOperation);
}

// One string to round-trip; Name becomes the generated test's name and is what PrintTo shows in
// failure messages.
struct TTextCase
{
    const char *Name;
    QString Value;
    friend void PrintTo(const TTextCase &c, std::ostream *os) { *os << c.Name; }
};

class XmlSerializerText : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(XmlSerializerText, ReadsBackExactly)
{
    TSimpleSettings simple;
    simple.FText = GetParam().Value;
    const QString xml = TXmlSerializer::SerializeToText(&simple);
    TSimpleSettings restored;
    // The preset value proves the read really replaced FText, even in cases where the expected
    // text might equal a default.
    restored.FText = "before";
    TXmlSerializer::Deserialize(&restored, xml);
    // Prints the written XML on failure so that its escaping can be inspected.
    EXPECT_EQ(restored.FText, GetParam().Value) << xml.toStdString();
}

// Cases cover a surrogate pair, markup including a literal ]]>, every line-break combination, runs
// of blanks, and text that already looks like entity references, which must be escaped again
// rather than decoded on read.
INSTANTIATE_TEST_SUITE_P(
    XmlSerializer, XmlSerializerText,
    ::testing::Values(TTextCase{"NonAscii", QString::fromUtf8("Grüße, 東京 \xF0\x9F\x98\x80")},
                      TTextCase{"Markup", "<a href=\"x\">&amp; 'y'</a> ]]>"},
                      TTextCase{"CrLf", "one\r\ntwo\r\n"},
                      TTextCase{"TwoLineFeeds", "one\n\ntwo"},
                      TTextCase{"LoneCr", "one\rtwo"},
                      TTextCase{"LoneLf", "one\ntwo"},
                      TTextCase{"TabsAndSpaces", "  \ta  b\t "},
                      TTextCase{"Entities", "&lt; &#10; &amp;"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Each CR, LF and tab is written as a numeric character reference, because a literal one inside an
// attribute value reads back as a space; BlanksBecomeSpaces in XmlTextReaderTest shows that
// normalisation.
TEST(XmlSerializer, LineBreaksAreWrittenAsCharacterReferences)
{
    TSimpleSettings simple;
    simple.FText = "a\r\nb\n\nc\rd\te";
    EXPECT_EQ(TXmlSerializer::SerializeToText(&simple),
              "<TSimpleSettings Number=\"0\" Flag=\"0\" Text=\"a&#13;&#10;b&#10;&#10;c&#13;d&#9;e\"/>");
}

// A control character, a lone surrogate and U+FFFE cannot appear in XML, so the writer drops them
// without an error, and the remaining text reads back as abcd.
TEST(XmlSerializer, CharactersXmlCannotCarryAreLeftOut)
{
    TSimpleSettings simple;
    simple.FText = QString("a") + QChar(0x01) + "b" + QChar(0xD800) + "c" + QChar(0xFFFE) + "d";
    const QString xml = TXmlSerializer::SerializeToText(&simple);
    EXPECT_EQ(xml, "<TSimpleSettings Number=\"0\" Flag=\"0\" Text=\"abcd\"/>");
    TSimpleSettings restored;
    TXmlSerializer::Deserialize(&restored, xml);
    EXPECT_EQ(restored.FText, "abcd");
}

// Text is the exact form expected in the Ratio attribute for Value.
struct TFloatCase
{
    const char *Name;
    double Value;
    const char *Text;
    friend void PrintTo(const TFloatCase &c, std::ostream *os) { *os << c.Name; }
};

class XmlSerializerFloat : public ::testing::TestWithParam<TFloatCase>
{
protected:
    // A German default locale uses a comma as the decimal separator, so these cases check that
    // neither writing nor reading follows the default locale. TearDown sets the C locale back so
    // that later tests are not affected.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(XmlSerializerFloat, IsWrittenInTheFixedFormAndReadBack)
{
    TTestSettings settings;
    settings.FRatio = GetParam().Value;
    const QString xml = TXmlSerializer::SerializeToText(&settings);
    // The leading blank in the pattern keeps it from matching some other attribute whose name ends
    // in Ratio.
    EXPECT_TRUE(xml.contains(QStringLiteral(" Ratio=\"%1\"").arg(GetParam().Text))) << xml.toStdString();

    TTestSettings restored;
    TXmlSerializer::Deserialize(&restored, xml);
    EXPECT_EQ(restored.FRatio, GetParam().Value);

    // The same number written with a comma in place of the point must read to the same value;
    // texts without a point, such as "3", are left as they are by the replace.
    QString commaText = QString::fromLatin1(GetParam().Text).replace('.', ',');
    TTestSettings fromComma;
    TXmlSerializer::Deserialize(&fromComma, QStringLiteral("<X Ratio=\"%1\"/>").arg(commaText));
    EXPECT_EQ(fromComma.FRatio, GetParam().Value);
}

// Output is the shortest text that reads back exactly: 0.1 + 0.2 needs 17 significant digits, 3
// has no fraction, and 1e-7 and 1.5e300 are written in exponent form with at least two exponent
// digits.
INSTANTIATE_TEST_SUITE_P(XmlSerializer, XmlSerializerFloat,
                         ::testing::Values(TFloatCase{"Tenth", 0.1, "0.1"},
                                           TFloatCase{"NegativeFraction", -2.5, "-2.5"},
                                           TFloatCase{"Whole", 3, "3"},
                                           TFloatCase{"SixteenDigits", 0.1 + 0.2, "0.30000000000000004"},
                                           TFloatCase{"DateAndTime", 45000.75, "45000.75"},
                                           TFloatCase{"Small", 1e-7, "1e-07"},
                                           TFloatCase{"Large", 1.5e300, "1.5e+300"}),
                         [](const auto &info) { return std::string(info.param.Name); });

// Expected is the property read back as decimal text; as the field comment says, a refused value
// leaves the property at its starting value, which is why such cases expect "0".
struct TNumberCase
{
    const char *Name;
    const char *Xml;
    const char *Property;
    const char *Expected;  // "0" also where the property keeps its value
    friend void PrintTo(const TNumberCase &c, std::ostream *os) { *os << c.Name; }
};

class XmlSerializerNumber : public ::testing::TestWithParam<TNumberCase>
{
};

TEST_P(XmlSerializerNumber, ReadsIntegerTexts)
{
    TTestNumbers numbers;
    TXmlSerializer::Deserialize(&numbers, QString::fromLatin1(GetParam().Xml));
    const QVariant actual = numbers.property(GetParam().Property);
    // A ULongLong value is read through toULongLong, because above 2^63 it would turn negative
    // through toLongLong.
    const QString text = actual.metaType().id() == QMetaType::ULongLong ? QString::number(actual.toULongLong())
                                                                       : QString::number(actual.toLongLong());
    EXPECT_EQ(text, GetParam().Expected);
}

// Out-of-range values such as 2147483648 for Int or 256 for Byte are refused rather than wrapped.
// Hexadecimal is read after either $ or 0x, and leading blanks and a plus sign are accepted, but a
// trailing blank, a fraction, a lone sign or a negative unsigned value is refused.
INSTANTIATE_TEST_SUITE_P(
    XmlSerializer, XmlSerializerNumber,
    ::testing::Values(
        TNumberCase{"IntMin", "<N Int=\"-2147483648\"/>", "Int", "-2147483648"},
        TNumberCase{"IntTooLarge", "<N Int=\"2147483648\"/>", "Int", "0"},
        TNumberCase{"UIntMax", "<N UInt=\"4294967295\"/>", "UInt", "4294967295"},
        TNumberCase{"ByteTooLarge", "<N Byte=\"256\"/>", "Byte", "0"},
        TNumberCase{"Hexadecimal", "<N Int=\"$1F\"/>", "Int", "31"},
        TNumberCase{"HexadecimalC", "<N Int=\"0x1f\"/>", "Int", "31"},
        TNumberCase{"LeadingBlanks", "<N Int=\" +7\"/>", "Int", "7"},
        TNumberCase{"TrailingBlank", "<N Int=\"7 \"/>", "Int", "0"},
        TNumberCase{"Fraction", "<N Int=\"7.5\"/>", "Int", "0"},
        TNumberCase{"SignOnly", "<N Int=\"-\"/>", "Int", "0"},
        TNumberCase{"Int64Min", "<N Int64=\"-9223372036854775808\"/>", "Int64",
                    "-9223372036854775808"},
        TNumberCase{"Int64TooLarge", "<N Int64=\"9223372036854775808\"/>", "Int64", "0"},
        TNumberCase{"UInt64Max", "<N UInt64=\"18446744073709551615\"/>", "UInt64",
                    "18446744073709551615"},
        TNumberCase{"UInt64Negative", "<N UInt64=\"-1\"/>", "UInt64", "0"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Each integer type is set to an extreme, so clamping or a pass through a narrower or floating
// type would show. The single 0.5 is exact in binary, so it can be compared for exact equality.
TEST(XmlSerializer, IntegerTypesRoundTripAtTheirLimits)
{
    TTestNumbers numbers;
    numbers.FInt = std::numeric_limits<int>::min();
    numbers.FUInt = std::numeric_limits<uint>::max();
    numbers.FShort = -32768;
    numbers.FByte = 255;
    numbers.FInt64 = std::numeric_limits<qint64>::max();
    numbers.FUInt64 = std::numeric_limits<quint64>::max();
    numbers.FSingle = 0.5f;
    const QString xml = TXmlSerializer::SerializeToText(&numbers);
    EXPECT_EQ(xml, "<TTestNumbers Int=\"-2147483648\" UInt=\"4294967295\" Short=\"-32768\" Byte=\"255\""
                   " Int64=\"9223372036854775807\" UInt64=\"18446744073709551615\" Single=\"0.5\"/>");
    TTestNumbers restored;
    TXmlSerializer::Deserialize(&restored, xml);
    EXPECT_EQ(restored.FInt, numbers.FInt);
    EXPECT_EQ(restored.FUInt, numbers.FUInt);
    EXPECT_EQ(restored.FShort, numbers.FShort);
    EXPECT_EQ(restored.FByte, numbers.FByte);
    EXPECT_EQ(restored.FInt64, numbers.FInt64);
    EXPECT_EQ(restored.FUInt64, numbers.FUInt64);
    EXPECT_EQ(restored.FSingle, numbers.FSingle);
}

TEST(XmlSerializer, MissingAndEmptyAttributesKeepTheValueAndExtraOnesAreIgnored)
{
    TTestSettings settings;
    settings.FCount = 1;
    settings.FName = "kept";
    settings.FRatio = 1.5;
    settings.Inner()->FCaption = "inner kept";
    // Reading sets only what the element names. Empty attributes such as Name="" and Inner's
    // Caption="" count as missing, Unknown and the Stray child are ignored, and count in lower
    // case does not match Count.
    TXmlSerializer::Deserialize(&settings, QString("<Anything Name=\"\" Unknown=\"9\" Enabled=\"1\""
                                                   " count=\"5\"><Inner Caption=\"\"/><Stray/></Anything>"));
    EXPECT_EQ(settings.FCount, 1);  // attribute names match exactly
    EXPECT_EQ(settings.FName, "kept");
    EXPECT_EQ(settings.FRatio, 1.5);
    EXPECT_TRUE(settings.FEnabled);
    EXPECT_EQ(settings.Inner()->FCaption, "inner kept");
}

TEST(XmlSerializer, ValueThatDoesNotConvertLeavesItsPropertyAndTheRestIsRead)
{
    TTestSettings settings;
    settings.FCount = 1;
    settings.FRatio = 1.5;
    settings.FStamp = 2;
    // Count, Ratio and Stamp do not convert and keep their old values, Enabled="yes" leaves the
    // flag false, and the remaining attributes are still applied; Letter="65" is read as a code
    // point, giving 'A'.
    TXmlSerializer::Deserialize(&settings, QString("<TTestSettings Count=\"twelve\" Enabled=\"yes\" Color=\"2\""
                                                   " Ratio=\"1.2.3\" Stamp=\"abc\" Name=\"read\" Letter=\"65\"/>"));
    EXPECT_EQ(settings.FCount, 1);
    EXPECT_FALSE(settings.FEnabled);
    EXPECT_EQ(settings.FColor, TTestSettings::tcBlue);
    EXPECT_EQ(settings.FRatio, 1.5);
    EXPECT_EQ(settings.FStamp, 2);
    EXPECT_EQ(settings.FName, "read");
    EXPECT_EQ(settings.FLetter, QChar('A'));
}

TEST(XmlSerializer, ListItemsAreMarkedChildrenAndReadingReplacesTheItems)
{
    TTestColumnList list;
    list.AddColumn("A", 1);
    // A subclass item is written under its own class name and carries its extra Wrap attribute.
    list.Add(std::make_unique<TTestWideColumn>())->FFieldName = "B";
    list.AddColumn("C", 3);
    const QString xml = TXmlSerializer::SerializeToText(&list);
    EXPECT_EQ(xml, "<TTestColumnList Version=\"0\">"
                   "<TTestColumn IsListItem=\"true\" FieldName=\"A\" Width=\"1\"/>"
                   "<TTestWideColumn IsListItem=\"true\" FieldName=\"B\" Width=\"0\" Wrap=\"0\"/>"
                   "<TTestColumn IsListItem=\"true\" FieldName=\"C\" Width=\"3\"/>"
                   "</TTestColumnList>");

    TTestColumnList restored;
    // Five old items show that reading clears the list first: afterwards exactly the three written
    // items remain.
    for (int i = 0; i < 5; ++i)
        restored.AddColumn("old", i);
    TXmlSerializer::Deserialize(&restored, xml);
    ASSERT_EQ(restored.Count(), 3);
    EXPECT_EQ(restored.Items(0)->FFieldName, "A");
    EXPECT_EQ(restored.Items(1)->FFieldName, "B");
    EXPECT_EQ(restored.Items(2)->FWidth, 3);
}

TEST(XmlSerializer, OnlyChildrenMarkedAsListItemsBecomeItems)
{
    TTestColumnList list;
    list.AddColumn("old", 0);
    // The marker is compared with "true" regardless of case, and "1" is also accepted; a missing,
    // "false" or empty marker is not. The element name is not checked, as Any shows.
    TXmlSerializer::Deserialize(&list, QString("<L>"
                                               "<Any IsListItem=\"TRUE\" FieldName=\"upper\"/>"
                                               "<TTestColumn FieldName=\"unmarked\"/>"
                                               "<TTestColumn IsListItem=\"false\" FieldName=\"false\"/>"
                                               "<TTestColumn IsListItem=\"1\" FieldName=\"one\"/>"
                                               "<TTestColumn IsListItem=\"\" FieldName=\"empty\"/>"
                                               "</L>"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->FFieldName, "upper");
    EXPECT_EQ(list.Items(1)->FFieldName, "one");

    // A root without children empties the list, so an empty list round-trips.
    TXmlSerializer::Deserialize(&list, QString("<L/>"));
    EXPECT_EQ(list.Count(), 0);
}

TEST(XmlSerializer, ListItemNamedLikeAnObjectPropertyIsNotThatPropertysElement)
{
    TTestSettings settings;
    settings.Inner()->FLevel = 1;
    // Neither Inner child changes FLevel: the first is marked as a list item and so is not the
    // property's element, and the later unmarked one is not used either. Columns, which has no
    // such clash, is read.
    TXmlSerializer::Deserialize(&settings, QString("<TTestSettings>"
                                                   "<Inner IsListItem=\"true\" Level=\"8\"/>"
                                                   "<Inner Level=\"9\"/>"
                                                   "<Columns Version=\"4\"/>"
                                                   "</TTestSettings>"));
    EXPECT_EQ(settings.Inner()->FLevel, 1);
    EXPECT_EQ(settings.Columns()->FVersion, 4);
}

TEST(XmlSerializer, ReaderAcceptsDeclarationFormattingAndCommentsUnderAnyRootName)
{
    TTestSettings settings;
    // Accepted along the way are a declaration, a comment, line breaks and indentation between
    // attributes, single quotes, a hexadecimal character reference, and text inside Inner, as well
    // as a column without FieldName.
    TXmlSerializer::Deserialize(&settings, QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                                   "<!-- saved settings -->\n"
                                                   "<Other\n  Count='3'\n  Name='x&#x0A;y'>\n"
                                                   "  <Inner Level=\"2\">text</Inner>\n"
                                                   "  <Columns>\n"
                                                   "    <TTestColumn IsListItem=\"true\" Width=\"5\"/>\n"
                                                   "  </Columns>\n"
                                                   "</Other>\n"));
    EXPECT_EQ(settings.FCount, 3);
    EXPECT_EQ(settings.FName, "x\ny");
    EXPECT_EQ(settings.Inner()->FLevel, 2);
    ASSERT_EQ(settings.Columns()->Count(), 1);
    EXPECT_EQ(settings.Columns()->Items(0)->FWidth, 5);
}

TEST(XmlSerializer, StreamReaderFollowsTheDeclaredEncoding)
{
    TTestSettings settings;
    // Byte 0xE9 decodes as é only because the declaration names ISO-8859-1; the next stream has no
    // declaration and is read as UTF-8.
    TMemoryStream latin1(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><S Name=\"caf\xE9\"/>"));
    TXmlSerializer::Deserialize(&settings, latin1);
    EXPECT_EQ(settings.FName, QString::fromUtf8("café"));
    TMemoryStream utf8(QByteArray("<S Name=\"caf\xC3\xA9!\"/>"));
    TXmlSerializer::Deserialize(&settings, utf8);
    EXPECT_EQ(settings.FName, QString::fromUtf8("café!"));
    // Bytes that are not valid UTF-8 make the read fail without an exception and keep the previous
    // name.
    TMemoryStream invalid(QByteArray("<S Name=\"\xFF\xFE\"/>"));
    TXmlSerializer::Deserialize(&settings, invalid);
    EXPECT_EQ(settings.FName, QString::fromUtf8("café!"));
    // The text form is decoded already: a declared encoding does not apply to it.
    TXmlSerializer::Deserialize(&settings, QString::fromUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                             "<S Name=\"Zoë\"/>"));
    EXPECT_EQ(settings.FName, QString::fromUtf8("Zoë"));
}

struct TMalformedCase
{
    const char *Name;
    QByteArray Xml;
    friend void PrintTo(const TMalformedCase &c, std::ostream *os) { *os << c.Name; }
};

class XmlSerializerMalformed : public ::testing::TestWithParam<TMalformedCase>
{
};

// Each bad input is tried in both the text form and the stream form. Neither may throw, and no
// preset field or column may change, so the whole document is checked before any of it is applied.
TEST_P(XmlSerializerMalformed, LeavesTheObjectUnchangedWithoutAnError)
{
    TTestSettings settings;
    settings.FCount = 1;
    settings.FName = "kept";
    settings.Columns()->AddColumn("kept", 1);
    EXPECT_NO_THROW(TXmlSerializer::Deserialize(&settings, QString::fromUtf8(GetParam().Xml)));
    TMemoryStream stream(GetParam().Xml);
    EXPECT_NO_THROW(TXmlSerializer::Deserialize(&settings, stream));
    EXPECT_EQ(settings.FCount, 1);
    EXPECT_EQ(settings.FName, "kept");
    EXPECT_EQ(settings.Columns()->Count(), 1);
}

// Blank contains a 0x01 character, so it is not plain whitespace. DeeplyNested, with 5000 levels
// of <a>, must likewise be refused as a whole, leaving Count at 1.
INSTANTIATE_TEST_SUITE_P(
    XmlSerializer, XmlSerializerMalformed,
    ::testing::Values(
        TMalformedCase{"Empty", ""}, TMalformedCase{"Blank", " \r\n\t\x01 "},
        TMalformedCase{"NotXml", "Count=5"}, TMalformedCase{"DeclarationOnly", "<?xml version=\"1.0\"?>"},
        TMalformedCase{"Unclosed", "<TTestSettings Count=\"5\" Name=\"x\">"},
        TMalformedCase{"Truncated", "<TTestSettings Count=\"5\" Name=\"x"},
        TMalformedCase{"Mismatched", "<TTestSettings Count=\"5\"><Inner></Columns></TTestSettings>"},
        TMalformedCase{"TwoRoots", "<TTestSettings Count=\"5\"/><TTestSettings Count=\"6\"/>"},
        TMalformedCase{"DuplicateAttribute", "<TTestSettings Count=\"5\" Count=\"6\"/>"},
        TMalformedCase{"UnknownEntity", "<TTestSettings Count=\"5\" Name=\"&nbsp;\"/>"},
        TMalformedCase{"BadCharacterReference", "<TTestSettings Count=\"5\" Name=\"&#1;\"/>"},
        TMalformedCase{"UnquotedAttribute", "<TTestSettings Count=5/>"},
        TMalformedCase{"DeeplyNested",
                       QByteArray("<TTestSettings Count=\"5\">") + QByteArray("<a>").repeated(5000)
                           + QByteArray("</a>").repeated(5000) + "</TTestSettings>"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(XmlSerializer, EmptyStreamOrStreamAtItsEndChangesNothing)
{
    TTestSettings settings;
    settings.FCount = 1;
    TMemoryStream empty;
    TXmlSerializer::Deserialize(&settings, empty);
    TMemoryStream atEnd(QByteArray("<S Count=\"5\"/>"));
    // A stream positioned at its end reads as empty, so the bytes before that position are never
    // looked at.
    atEnd.Seek(0, soEnd);
    TXmlSerializer::Deserialize(&settings, atEnd);
    EXPECT_EQ(settings.FCount, 1);
}

// Tests TXmlDocument and TXmlElement directly. Attributes and children keep source order,
// FindChild returns the first match, FindAttribute returns null when absent, and a failed load
// throws EXmlError while keeping the previous tree.
TEST(XmlSerializerDocument, ParsedTreeKeepsNamesAttributesAndChildOrder)
{
    TXmlDocument document;
    document.LoadFromText("<r a=\"1\" b=\"2\"><x/><y c=\"3\"/><x d=\"4\"/></r>");
    const TXmlElement *root = document.DocumentElement();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "r");
    ASSERT_EQ(root->AttributeCount(), 2);
    EXPECT_EQ(root->AttributeName(1), "b");
    ASSERT_EQ(root->ChildCount(), 3);
    EXPECT_EQ(root->FindChild("x"), &root->Child(0));
    EXPECT_EQ(root->FindAttribute("c"), nullptr);
    EXPECT_EQ(*root->Child(1).FindAttribute("c"), "3");
    EXPECT_THROW(document.LoadFromText("<r>"), EXmlError);
    EXPECT_EQ(document.DocumentElement(), root);  // a failed load keeps the document
    // Saving writes the same compact text that was read, with elements that have no children
    // self-closed.
    EXPECT_EQ(document.SaveToText(), "<r a=\"1\" b=\"2\"><x/><y c=\"3\"/><x d=\"4\"/></r>");
}

} // namespace XmlSerializerTests
