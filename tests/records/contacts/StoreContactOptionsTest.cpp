/*
 * Checks that once TStoreContactOptions::Register has run, TContactOptions::Get hands out an
 * IContactOptions that reads each contact setting from the TOptions sole, so a value set through
 * TOptions is what the contact side reads next. Stored ordinals outside their enum fall back to
 * the built-in default, and Unregister puts TContactOptions::Default back in place. Each test
 * starts from a freed options object and ends by deleting that object's file, so no value set in
 * one test is read by the next.
 */
#include "records/contacts/StoreContactOptions.h"

#include "foundation/options/Options.h"
#include "platform/core/Sole.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

// The store's contact options installed for one test, over the options file
// of the test home.
class StoreContactOptionsTest : public testing::Test
{
protected:
    // Freeing the sole before Register means no options object, and so no value set in an earlier
    // test, is left when the store is installed.
    void SetUp() override
    {
        TSole<TOptions>::Free();
        TStoreContactOptions::Register();
    }
    // The file name is taken before Free because it comes from the object that Free releases;
    // removing the file afterwards keeps the values written here out of the next test's options.
    void TearDown() override
    {
        TStoreContactOptions::Unregister();
        const QString file = TOptions::Sole()->FileName();
        TSole<TOptions>::Free();
        QFile::remove(file);
    }

    static IContactOptions &Contacts() { return TContactOptions::Get(); }
    static TOptions &Options() { return *TOptions::Sole(); }
};

} // namespace

TEST_F(StoreContactOptionsTest, ContactsReadTheUsersOptions)
{
    // Nothing has been set yet, so these three are what the store reads from a fresh options
    // object.
    EXPECT_EQ(Contacts().GetDefaultFullNameOrder(), fnoFML);
    EXPECT_EQ(Contacts().GetIMTitle(1), QStringLiteral("ICQ"));
    EXPECT_TRUE(Contacts().GetSupportsMiddleName());

    Options().SetEnterContactNameKind(ecnkEnterFullName);
    Options().SetEnterPartialNameOrder(epnoLastNameFirstName);
    Options().SetDefaultFullNameOrder(fnoLcommaFM);
    Options().SetDefaultContactTitleOrder(ctoCompanyFullName);
    Options().SetEnterAddressOrder(QStringLiteral("ZCSTY"));
    Options().SetDefaultCountry(QStringLiteral("Norway"));
    Options().SetIMTitle(4, QStringLiteral("Matrix"));
    Options().SetDefaultRemindBirthdayBeforeDays(9);
    Options().SetDefaultMailingAddressType(matHome);
    EXPECT_EQ(Contacts().GetEnterContactNameKind(), ecnkEnterFullName);
    EXPECT_EQ(Contacts().GetEnterPartialNameOrder(), epnoLastNameFirstName);
    EXPECT_EQ(Contacts().GetDefaultFullNameOrder(), fnoLcommaFM);
    EXPECT_EQ(Contacts().GetDefaultContactTitleOrder(), ctoCompanyFullName);
    EXPECT_EQ(Contacts().GetEnterAddressOrder(), QStringLiteral("ZCSTY"));
    EXPECT_EQ(Contacts().GetDefaultCountry(), QStringLiteral("Norway"));
    EXPECT_EQ(Contacts().GetIMTitle(4), QStringLiteral("Matrix"));
    EXPECT_EQ(Contacts().GetDefaultRemindBirthdayBeforeDays(), 9);
    EXPECT_EQ(Contacts().GetDefaultMailingAddressType(), matHome);
}

TEST_F(StoreContactOptionsTest, AnOrdinalOutsideItsTypeReadsAsTheDefault)
{
    // Both -1 and 99 are stored as they are, and each of the four settings must read back as its
    // own default whatever the raw value.
    for (const int value : {-1, 99}) {
        Options().SetDefaultFullNameOrder(value);
        Options().SetEnterContactNameKind(value);
        Options().SetDefaultContactTitleOrder(value);
        Options().SetDefaultMailingAddressType(value);
        EXPECT_EQ(Contacts().GetDefaultFullNameOrder(), fnoFML);
        EXPECT_EQ(Contacts().GetEnterContactNameKind(), ecnkEnterPartialName);
        EXPECT_EQ(Contacts().GetDefaultContactTitleOrder(), ctoFullName);
        EXPECT_EQ(Contacts().GetDefaultMailingAddressType(), matBusiness);
    }
}

TEST_F(StoreContactOptionsTest, UnregisteringGivesTheBuiltInOptionsBack)
{
    Options().SetDefaultCountry(QStringLiteral("Norway"));
    TStoreContactOptions::Unregister();
    // After Unregister, Get returns the very Default object, so the "Norway" still held by
    // TOptions is no longer read.
    EXPECT_EQ(&TContactOptions::Get(), &TContactOptions::Default());
    EXPECT_EQ(Contacts().GetDefaultCountry(), TContactOptions::Default().GetDefaultCountry());
}
