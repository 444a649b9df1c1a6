/*
 * Tests how TPasswordDataSetConverter enciphers and deciphers chosen string columns of a TDataSet
 * in place. It covers two key schemes: a text key, which the tests expect to give uppercase
 * hexadecimal, and a numeric key, whose output they compare with TkwEncryption. The ConverterTest
 * fixture builds three rows with the cursor on row 2, and it can route the data set and field
 * events to one counter. That lets the tests check that conversion fires no handlers, keeps the
 * row and state, and gives the handlers back after an exception. Parameterised cases feed in
 * stored texts that cannot be deciphered, to check how Decode counts them and how a
 * TUndecipherableSecrets keeper holds them until Encode writes them back.
 */
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "persistence/secrets/UndecipherableSecrets.h"
#include "foundation/crypto/KwEncryption.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

const QString Key = QStringLiteral("file password");
// C_Missing is not a column and c_regcode differs from C_RegCode only in case. The count of 4
// expected later includes the codes, so the tests rely on absent names being skipped and on names
// matching regardless of case.
const QStringList SecretFields = {QStringLiteral("C_Password"), QStringLiteral("C_Missing"),
                                  QStringLiteral("c_regcode")};

// Rows: C_ID, C_Name, C_Password, C_RegCode. Counts the handlers that run.
class ConverterTest : public ::testing::Test
{
protected:
    // Row 2 carries non-ASCII text and an empty code, and row 3 carries an empty password and a
    // line break. Round trips therefore cover multi-byte characters, newlines and empty values.
    // Leaving the cursor on row 2 lets tests see whether a conversion moved it.
    void SetUp() override
    {
        FData = std::make_unique<TDataSet>();
        FData->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger);
        FData->FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 256);
        FData->FieldDefs().Add(QStringLiteral("C_Password"), TFieldType::ftString, 256);
        FData->FieldDefs().Add(QStringLiteral("C_RegCode"), TFieldType::ftString, 256);
        FData->Open();
        AddRow(1, QStringLiteral("mail"), QStringLiteral("s3cret"), QStringLiteral("AB-12"));
        AddRow(2, QStringLiteral("bank"), QStringLiteral("Grüße €"), QString());
        AddRow(3, QStringLiteral("shop"), QString(), QStringLiteral("line 1\nline 2"));
        FData->First();
        FData->Next();  // on row 2
    }

    void AddRow(int AID, const QString &AName, const QString &APassword, const QString &ARegCode)
    {
        FData->Append();
        Field("C_ID")->SetAsInteger(AID);
        Field("C_Name")->SetAsString(AName);
        Field("C_Password")->SetAsString(APassword);
        Field("C_RegCode")->SetAsString(ARegCode);
        FData->Post();
    }

    TField *Field(const char *AName) const { return FData->FieldByName(QString::fromLatin1(AName)); }

    // Reads each record through RowText by index instead of First/Next, so collecting a column
    // does not itself step through the rows.
    QStringList Column(const char *AName) const
    {
        QStringList values;
        const int index = Field(AName)->Index();
        for (int i = 0; i < FData->RecordCount(); ++i)
            values << FData->RowText(i, index);
        return values;
    }

    // All six data set hooks and the OnChange of C_Password feed the same counter. Any nonzero
    // FHandled after a conversion means some event reached a handler.
    void CountHandlers()
    {
        const TDataSetNotifyEvent count(this, &ConverterTest::Handled);
        FData->SetBeforeEdit(count);
        FData->SetAfterEdit(count);
        FData->SetBeforePost(count);
        FData->SetAfterPost(count);
        FData->SetBeforeScroll(count);
        FData->SetAfterScroll(count);
        Field("C_Password")->SetOnChange(TFieldNotifyEvent(this, &ConverterTest::FieldHandled));
    }
    void Handled(TDataSet *) { ++FHandled; }
    void FieldHandled(TField *) { ++FHandled; }

    std::unique_ptr<TDataSet> FData;
    int FHandled = 0;
};

TEST_F(ConverterTest, EncodingAndDecodingEveryRowRestoresEveryValueAndThePosition)
{
    const QStringList passwords = Column("C_Password");
    const QStringList codes = Column("C_RegCode");
    const QStringList names = Column("C_Name");
    CountHandlers();

    // With every hook counted, the test expects encoding to fire nothing, leave the cursor on ID 2
    // and return the data set to dsBrowse.
    TPasswordDataSetConverter::Encode(FData.get(), SecretFields, Key, true);
    EXPECT_EQ(FHandled, 0);
    EXPECT_EQ(Field("C_ID")->AsInteger(), 2);
    EXPECT_EQ(FData->State(), TDataSetState::dsBrowse);
    const QStringList stored = Column("C_Password");
    EXPECT_NE(stored[0], passwords[0]);
    // Whole groups of 32 uppercase hex digits, each group standing for 16 bytes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{32})+$")).match(stored[0]).hasMatch()) << stored[0].toStdString();
    EXPECT_EQ(stored[2], QString());  // the empty text stays empty
    EXPECT_EQ(Column("C_Name"), names);

    // A return of 0 means no value was found undecipherable. All rows and both secret columns come
    // back equal to their plain text.
    EXPECT_EQ(TPasswordDataSetConverter::Decode(FData.get(), SecretFields, Key, true), 0);
    EXPECT_EQ(FHandled, 0);
    EXPECT_EQ(Field("C_ID")->AsInteger(), 2);
    EXPECT_EQ(Column("C_Password"), passwords);
    EXPECT_EQ(Column("C_RegCode"), codes);
}

// In insert or edit state only the current record is converted, and the state is kept, so posting
// or cancelling stays with the caller. Cancel then shows the three posted rows never changed.
TEST_F(ConverterTest, AnEditedRowAloneIsConvertedAndLeftUnposted)
{
    FData->Append();
    Field("C_ID")->SetAsInteger(4);
    Field("C_Password")->SetAsString(QStringLiteral("new one"));
    TPasswordDataSetConverter::Encode(FData.get(), SecretFields, Key, true);
    EXPECT_EQ(FData->State(), TDataSetState::dsInsert);
    const QString stored = Field("C_Password")->AsString();
    // The expectation is recomputed with EncryptText, so the test relies on the same text and key
    // always giving the same cipher text.
    EXPECT_EQ(stored, TPasswordDataSetConverter::EncryptText(QStringLiteral("new one"), Key, true));
    FData->Cancel();
    EXPECT_EQ(Column("C_Password"), (QStringList{QStringLiteral("s3cret"), QStringLiteral("Grüße €"), QString()}));

    // Row 1 is put in edit with both columns already enciphered, so Decode works on that one
    // unposted record.
    FData->First();
    FData->Edit();
    Field("C_Password")->SetAsString(stored);
    Field("C_RegCode")->SetAsString(TPasswordDataSetConverter::EncryptText(QStringLiteral("AB-12"), Key, true));
    EXPECT_EQ(TPasswordDataSetConverter::Decode(FData.get(), SecretFields, Key, true), 0);
    EXPECT_EQ(FData->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Field("C_RegCode")->AsString(), QStringLiteral("AB-12"));
    EXPECT_EQ(Field("C_Password")->AsString(), QStringLiteral("new one"));
}

TEST_F(ConverterTest, ScramblerSchemeRoundTripsAndKeepsWhatDoesNotUnscramble)
{
    TPasswordDataSetConverter::Encode(FData.get(), SecretFields, 1234);
    // With a numeric key the stored text is expected to equal TkwEncryption::Encode of the plain
    // text with the same number.
    EXPECT_EQ(Column("C_Password")[0], TkwEncryption::Encode(QStringLiteral("s3cret"), 1234));
    TPasswordDataSetConverter::Decode(FData.get(), SecretFields, 1234);
    EXPECT_EQ(Column("C_Password"), (QStringList{QStringLiteral("s3cret"), QStringLiteral("Grüße €"), QString()}));

    FData->Edit();
    // A control character that the numeric scheme cannot unscramble is expected to be left as
    // stored rather than cleared.
    Field("C_Password")->SetAsString(QStringLiteral("\x01"));  // no scrambled text
    TPasswordDataSetConverter::Decode(FData.get(), SecretFields, 1234);
    EXPECT_EQ(Field("C_Password")->AsString(), QStringLiteral("\x01"));
}

// Name labels each gtest instance through PrintTo and the name generator. Stored is the column
// text that deciphering has to refuse.
struct UndecipherableCase
{
    const char *Name;
    QString Stored;
    friend void PrintTo(const UndecipherableCase &c, std::ostream *os) { *os << c.Name; }
};

class ConverterUndecipherable : public ConverterTest, public ::testing::WithParamInterface<UndecipherableCase>
{
};

TEST_P(ConverterUndecipherable, StoredTextSurvivesAndIsReportedOnce)
{
    const QString stored = GetParam().Stored;
    QString plain;
    // Each form is first shown to fail TryDecryptText on its own, so the data set steps below test
    // only how a failure is handled.
    EXPECT_FALSE(TPasswordDataSetConverter::TryDecryptText(stored, Key, true, plain));

    // Without a keeper the column keeps its stored text.
    TPasswordDataSetConverter::Encode(FData.get(), SecretFields, Key, true);
    // After all rows are encoded, row 1 is overwritten with the bad text and posted. Every other
    // secret value stays decipherable, so Decode must return exactly 1.
    FData->First();
    FData->Edit();
    Field("C_Password")->SetAsString(stored);
    FData->Post();
    EXPECT_EQ(TPasswordDataSetConverter::Decode(FData.get(), SecretFields, Key, true), 1);
    EXPECT_EQ(Column("C_Password")[0], stored);

    // With a keeper: empty in memory, written back unchanged, told once.
    TPasswordDataSetConverter::Encode(FData.get(), SecretFields, Key, true);
    FData->First();
    FData->Edit();
    Field("C_Password")->SetAsString(stored);
    FData->Post();
    // With a keeper the column is blanked in memory, and the keeper records the stored text once.
    TUndecipherableSecrets kept;
    EXPECT_EQ(TPasswordDataSetConverter::Decode(FData.get(), SecretFields, Key, true, &kept), 1);
    EXPECT_EQ(Column("C_Password")[0], QString());
    EXPECT_EQ(kept.Count(), 1);
    // Encode on a still-empty value that the keeper knows writes the kept text back unchanged
    // instead of enciphering the empty string.
    FData->First();
    FData->Edit();
    TPasswordDataSetConverter::Encode(FData.get(), SecretFields, Key, true, &kept);
    EXPECT_EQ(Field("C_Password")->AsString(), stored);
    // Read back after the write: known already, not told again.
    EXPECT_EQ(TPasswordDataSetConverter::Decode(FData.get(), SecretFields, Key, true, &kept), 0);
    EXPECT_EQ(Field("C_Password")->AsString(), QString());

    // A value typed meanwhile is enciphered and replaces the kept text.
    Field("C_Password")->SetAsString(QStringLiteral("typed"));
    TPasswordDataSetConverter::Encode(FData.get(), SecretFields, Key, true, &kept);
    EXPECT_EQ(TPasswordDataSetConverter::Decode(FData.get(), SecretFields, Key, true, &kept), 0);
    EXPECT_EQ(Field("C_Password")->AsString(), QStringLiteral("typed"));
    EXPECT_TRUE(kept.IsEmpty());
}

// Each form fails for its own reason. They are non-hex text, an odd digit count, 30 digits that
// are not a whole 32-digit group, and well-formed cipher text made with another key.
INSTANTIATE_TEST_SUITE_P(
    StoredForms, ConverterUndecipherable,
    ::testing::Values(
        UndecipherableCase{"NotHexadecimal", QStringLiteral("plain password")},
        UndecipherableCase{"OddDigits", QStringLiteral("ABC")},
        UndecipherableCase{"NotWholeBlocks", QStringLiteral("00112233445566778899AABBCCDDEE")},
        UndecipherableCase{"OtherKey", TPasswordDataSetConverter::EncryptText(QStringLiteral("hello world"),
                                                                            QStringLiteral("another key"), true)}),
    [](const ::testing::TestParamInfo<UndecipherableCase> &info) { return std::string(info.param.Name); });

// Reading a whole set with the wrong key and saving it again must give back every original cipher
// text.
TEST_F(ConverterTest, AWholeDataSetReadWithAnotherKeyLosesNothing)
{
    TPasswordDataSetConverter::Encode(FData.get(), SecretFields, QStringLiteral("old key"), true);
    const QStringList stored = Column("C_Password");
    TUndecipherableSecrets kept;
    // Two non-empty passwords and two non-empty codes: one count each.
    EXPECT_EQ(TPasswordDataSetConverter::Decode(FData.get(), SecretFields, Key, true, &kept), 4);
    EXPECT_EQ(Column("C_Password"), (QStringList{QString(), QString(), QString()}));
    // Every kept text is restored, so the right key later recovers the plain values and the keeper
    // empties.
    TPasswordDataSetConverter::Encode(FData.get(), SecretFields, Key, true, &kept);
    EXPECT_EQ(Column("C_Password"), stored);
    EXPECT_EQ(TPasswordDataSetConverter::Decode(FData.get(), SecretFields, QStringLiteral("old key"), true, &kept), 0);
    EXPECT_EQ(Column("C_Password")[1], QStringLiteral("Grüße €"));
    EXPECT_TRUE(kept.IsEmpty());
}

TEST(ConverterTextTest, AnsiTextRoundTripsAndOtherKeysAreRefusedForUtf8)
{
    // false selects the ANSI text form. The round trip must still return the accented text.
    const QString stored = TPasswordDataSetConverter::EncryptText(QStringLiteral("Café 42"), Key, false);
    QString plain;
    EXPECT_TRUE(TPasswordDataSetConverter::TryDecryptText(stored, Key, false, plain));
    EXPECT_EQ(plain, QStringLiteral("Café 42"));
    // An empty stored text deciphers successfully to an empty string.
    EXPECT_TRUE(TPasswordDataSetConverter::TryDecryptText(QString(), Key, true, plain));
    EXPECT_EQ(plain, QString());
    // Texts kept as UTF-8 (those of the records) tell another key.
    const QString utf8 = TPasswordDataSetConverter::EncryptText(QStringLiteral("Café 42"), Key, true);
    // Each of twenty keys formed by adding a number to Key must be refused for the UTF-8 text
    // form.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(TPasswordDataSetConverter::TryDecryptText(utf8, Key + QString::number(i), true, plain)) << i;
}

// Read-only makes Edit throw during Encode. The test expects the hooked handlers to be back,
// controls enabled and the cursor still on row 2.
TEST_F(ConverterTest, HandlersComeBackWhenAConversionFails)
{
    CountHandlers();
    FData->SetReadOnly(true);  // Edit refuses
    EXPECT_THROW(TPasswordDataSetConverter::Encode(FData.get(), SecretFields, Key, true), Exception);
    EXPECT_TRUE(FData->BeforeEdit());
    EXPECT_TRUE(FData->AfterScroll());
    EXPECT_TRUE(Field("C_Password")->OnChange());
    EXPECT_FALSE(FData->ControlsDisabled());
    EXPECT_EQ(Field("C_ID")->AsInteger(), 2);
}

} // namespace
