/*
 * Tests TXmlTextReader, which parses XML text into a TXmlElement tree or raises EXmlError with a
 * message naming the line, column and fault, and also tests TXmlElement's attribute lookup.
 * Parameterised cases check what attribute values read as after entity and blank handling, and the
 * exact message for each refused input. Further tests cover the depth limit, very many attributes,
 * and decoding bytes by byte order mark or declared encoding.
 */
#include "foundation/xml/XmlDocument.h"
#include "foundation/xml/XmlTextReader.h"

#include <gtest/gtest.h>

#include <ostream>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace XmlTextReaderTests {

namespace {

// The error message of parsing AText, empty when it parses.
QString ParseError(const QString &AText)
{
    // Uses TXmlDocument::MaxDepth as the depth limit; only EXmlError is caught, so any other
    // exception fails the test.
    try {
        TXmlTextReader::Parse(AText, TXmlDocument::MaxDepth);
    } catch (const EXmlError &e) {
        return e.Message();
    }
    return QString();
}

// Value is the expected text of Attribute on the document element after entities and blanks are
// resolved.
struct TReadCase
{
    const char *Name;
    const char *Xml;
    const char *Attribute;  // of the document element
    const char *Value;
    friend void PrintTo(const TReadCase &c, std::ostream *os) { *os << c.Name; }
};

class XmlTextReaderReads : public ::testing::TestWithParam<TReadCase>
{
};

TEST_P(XmlTextReaderReads, TheAttributeValue)
{
    const TReadCase &c = GetParam();
    const auto root = TXmlTextReader::Parse(QString::fromUtf8(c.Xml), TXmlDocument::MaxDepth);
    ASSERT_TRUE(root);
    const QString *value = root->FindAttribute(QString::fromUtf8(c.Attribute));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, QString::fromUtf8(c.Value));
}

// A literal tab, CR LF or lone CR inside a value becomes one space, while the same characters
// written as references stay as they are. A UTF-8 mark, the declaration, comments, processing
// instructions, text and CDATA are passed over without affecting the root's attributes.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTextReaderReads,
    ::testing::Values(
        TReadCase{"PredefinedEntities", "<r a=\"&lt;&gt;&amp;&quot;&apos;\"/>", "a", "<>&\"'"},
        TReadCase{"CharacterReferences", "<r a=\"&#65;&#x42;&#x1F600;\"/>", "a", "AB\xF0\x9F\x98\x80"},
        TReadCase{"SingleQuotes", "<r a='say \"hi\"'/>", "a", "say \"hi\""},
        TReadCase{"BlanksBecomeSpaces", "<r a=\"x\ty\r\nz\rw\"/>", "a", "x y z w"},
        TReadCase{"ReferencedBlanksStay", "<r a=\"x&#9;y&#10;z&#13;\"/>", "a", "x\ty\nz\r"},
        TReadCase{"BlanksAroundTheEqualsSign", "<r\n a \t=\r\n 'v' />", "a", "v"},
        TReadCase{"NamesWithColonsDotsAndDashes", "<ns:r x:a-b.c=\"1\"/>", "x:a-b.c", "1"},
        TReadCase{"NonAsciiNames", "<Über größe=\"ja\"/>", "größe", "ja"},
        TReadCase{"EverythingElsePassedOver",
                  "\xEF\xBB\xBF<?xml version='1.0'?><!-- c --><?pi data?>\n<r a=\"1\">text &amp; more"
                  "<![CDATA[<not/> & parsed]]><!-- <x/> --><?pi?><c/></r><!-- after -->\n",
                  "a", "1"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Error is the full message, so both the wording and the line and column are checked.
struct TErrorCase
{
    const char *Name;
    const char *Xml;
    const char *Error;
    friend void PrintTo(const TErrorCase &c, std::ostream *os) { *os << c.Name; }
};

class XmlTextReaderRefuses : public ::testing::TestWithParam<TErrorCase>
{
};

TEST_P(XmlTextReaderRefuses, WithTheErrorAndWhereItIs)
{
    EXPECT_EQ(ParseError(QString::fromUtf8(GetParam().Xml)), QString::fromUtf8(GetParam().Error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTextReaderRefuses,
    ::testing::Values(
        TErrorCase{"Empty", "", "XML error in line 1, column 1: Premature end of document."},
        TErrorCase{"TextOnly", "hello", "XML error in line 1, column 1: Start tag expected."},
        TErrorCase{"Unclosed", "<r>\n<c>", "XML error in line 2, column 4: Premature end of document."},
        TErrorCase{"Mismatched", "<r><c></r>", "XML error in line 1, column 9: Opening and ending tag mismatch."},
        TErrorCase{"SecondRoot", "<r/>\n<s/>", "XML error in line 2, column 1: Extra content at the end of the document."},
        TErrorCase{"TextAfterRoot", "<r/>x", "XML error in line 1, column 5: Extra content at the end of the document."},
        TErrorCase{"DuplicateAttribute", "<r a=\"1\"\n  a='2'/>", "XML error in line 2, column 3: Attribute 'a' redefined."},
        TErrorCase{"NoBlankBetweenAttributes", "<r a=\"1\"b=\"2\"/>",
                   "XML error in line 1, column 9: Expected a blank before the attribute."},
        TErrorCase{"UnquotedValue", "<r a=1/>", "XML error in line 1, column 6: Expected a quoted attribute value."},
        TErrorCase{"LessThanInValue", "<r a=\"<\"/>", "XML error in line 1, column 7: '<' is not allowed in an attribute value."},
        TErrorCase{"UnknownEntity", "<r a=\"&nbsp;\"/>", "XML error in line 1, column 7: Entity 'nbsp' not declared."},
        TErrorCase{"UnterminatedEntity", "<r a=\"&amp\"/>", "XML error in line 1, column 7: Unterminated entity reference."},
        TErrorCase{"ReferenceToAControlCharacter", "<r a=\"&#1;\"/>",
                   "XML error in line 1, column 7: Invalid character reference."},
        TErrorCase{"ReferenceBeyondUnicode", "<r a=\"&#x110000;\"/>",
                   "XML error in line 1, column 7: Invalid character reference."},
        TErrorCase{"EntityInText", "<r>&bad;</r>", "XML error in line 1, column 4: Entity 'bad' not declared."},
        TErrorCase{"ControlCharacter", "<r>\n\x01</r>", "XML error in line 2, column 1: Invalid XML character."},
        TErrorCase{"DocumentType", "<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&e;\"/>",
                   "XML error in line 1, column 1: Document type declarations are not read."},
        TErrorCase{"DeclarationLater", " <?xml version=\"1.0\"?><r/>",
                   "XML error in line 1, column 4: The XML declaration is not at the start of the document."},
        TErrorCase{"UnclosedComment", "<r><!-- x</r>", "XML error in line 1, column 14: Premature end of document."},
        TErrorCase{"EndTagFirst", "</r>", "XML error in line 1, column 1: Unexpected end tag."},
        TErrorCase{"BadName", "<1r/>", "XML error in line 1, column 2: Invalid name."}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(XmlTextReader, LoneSurrogatesAreRefused)
{
    QString text = QStringLiteral("<r a=\"x\"/>");
    // Index 7 places the surrogate just before the closing quote, so column 8 is its 1-based
    // position.
    text.insert(7, QChar(0xD800));
    EXPECT_EQ(ParseError(text), QStringLiteral("XML error in line 1, column 8: Invalid XML character."));
}

// Three nested elements pass with a limit of 3 but fail with 2, so the document element counts as
// one level.
TEST(XmlTextReader, NestingBeyondTheDepthIsRefused)
{
    const QString deep = QStringLiteral("<a>").repeated(3) + QStringLiteral("</a>").repeated(3);
    EXPECT_NO_THROW(TXmlTextReader::Parse(deep, 3));
    EXPECT_THROW(TXmlTextReader::Parse(deep, 2), EXmlError);
}

// An element with a hundred thousand attributes reads in one pass; every one
// is found by its name (a duplicate among them is still noticed).
TEST(XmlTextReader, ManyAttributesOfOneElement)
{
    constexpr int count = 100000;
    QString text = QStringLiteral("<r");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral(" a%1=\"%2\"").arg(i).arg(i * 7);
    const auto root = TXmlTextReader::Parse(text + QStringLiteral("/>"), TXmlDocument::MaxDepth);
    ASSERT_EQ(root->AttributeCount(), count);
    // Every 997th name is probed, so the lookups are spread across the whole list.
    for (int i = 0; i < count; i += 997) {
        const QString *value = root->FindAttribute(QStringLiteral("a%1").arg(i));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, QString::number(i * 7));
    }
    // Attributes keep their text order, so the last index holds the last name written.
    EXPECT_EQ(root->AttributeName(count - 1), QStringLiteral("a%1").arg(count - 1));
    EXPECT_TRUE(ParseError(text + QStringLiteral(" a5=\"x\"/>")).endsWith(QStringLiteral("Attribute 'a5' redefined.")));
}

TEST(XmlTextReader, BytesAreDecodedByMarkOrDeclaration)
{
    EXPECT_EQ(TXmlTextReader::Decode(QByteArray("\xEF\xBB\xBF<r a=\"\xC3\xA9\"/>")), QString::fromUtf8("<r a=\"é\"/>"));
    // A UTF-16 byte order mark sets the byte order, FF FE for little-endian and FE FF for
    // big-endian; the explicit length of 10 keeps the zero bytes in the array.
    EXPECT_EQ(TXmlTextReader::Decode(QByteArray("\xFF\xFE<\0r\0/\0>\0", 10)), QStringLiteral("<r/>"));
    EXPECT_EQ(TXmlTextReader::Decode(QByteArray("\xFE\xFF\0<\0r\0/\0>", 10)), QStringLiteral("<r/>"));
    EXPECT_EQ(TXmlTextReader::Decode(QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><r a=\"\xE9\"/>")),
              QString::fromUtf8("<?xml version='1.0' encoding='ISO-8859-1'?><r a=\"é\"/>"));
    // An encoding name with no known codec, and bytes that are not valid UTF-8, both raise
    // EXmlError.
    EXPECT_THROW(TXmlTextReader::Decode(QByteArray("<?xml version=\"1.0\" encoding=\"no-such\"?><r/>")), EXmlError);
    EXPECT_THROW(TXmlTextReader::Decode(QByteArray("<r a=\"\xFF\"/>")), EXmlError);
}

// Elements with few and with many attributes find and replace them alike.
TEST(XmlElement, SetAttributeReplacesInPlaceAtAnyCount)
{
    // At each count, replacing n1 keeps it at index 1 and leaves the count unchanged, and lookup
    // of the last name and of a missing name still works.
    for (const int count : {3, 9, 40}) {
        SCOPED_TRACE(count);
        TXmlElement element(QStringLiteral("e"));
        for (int i = 0; i < count; ++i)
            element.SetAttribute(QStringLiteral("n%1").arg(i), QString::number(i));
        element.SetAttribute(QStringLiteral("n1"), QStringLiteral("x"));
        ASSERT_EQ(element.AttributeCount(), count);
        EXPECT_EQ(element.AttributeValue(1), QStringLiteral("x"));
        EXPECT_EQ(*element.FindAttribute(QStringLiteral("n%1").arg(count - 1)), QString::number(count - 1));
        EXPECT_EQ(element.FindAttribute(QStringLiteral("missing")), nullptr);
    }
}

} // namespace

} // namespace XmlTextReaderTests
