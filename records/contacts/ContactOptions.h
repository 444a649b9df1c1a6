#pragma once

#include "records/contacts/ContactFieldTypes.h"

#include <QtCore/QString>

// The contact options of the user and the regional defaults of the chosen
// language that the contact record and its helpers read. The options store
// of the program installs its own implementation; until then (and in tests)
// TContactOptions answers with the defaults a new user gets.
class IContactOptions
{
public:
    virtual ~IContactOptions() = default;

    // --- per-user options, section [Contact] ----------------------------
    virtual TEnterContactNameKind GetEnterContactNameKind() const = 0;
    virtual TEnterPartialNameOrder GetEnterPartialNameOrder() const = 0;
    virtual TFullNameOrder GetDefaultFullNameOrder() const = 0;
    // The default for Western names.
    virtual TFullNameOrder GetDefaultEngFullNameOrder() const = 0;
    virtual TContactTitleOrder GetDefaultContactTitleOrder() const = 0;
    // The five-letter address order (TEnterAddressOrder); empty = default order.
    virtual QString GetEnterAddressOrder() const = 0;
    virtual QString GetDefaultCountry() const = 0;
    virtual bool GetSupportsPHS() const = 0;
    virtual QString GetAbbrArithmeticGUIDString() const = 0;
    virtual QString GetSurnameManagerGUIDString() const = 0;
    // AIndex 1..4; the empty text outside.
    virtual QString GetIMTitle(int AIndex) const = 0;
    virtual int GetDefaultRemindBirthdayBeforeDays() const = 0;
    virtual int GetDefaultRemindAnniversaryBeforeDays() const = 0;
    virtual TMailingAddressType GetDefaultMailingAddressType() const = 0;

    // --- regional settings of the language ------------------------------
    virtual bool GetSupportsMiddleName() const = 0;
};

// Contact options kept in memory, starting at the defaults of a new user of
// the English language; every value can be set.
//
// Get() answers the installed options, or a built-in instance of this class
// when none is installed. Set() installs options the caller keeps alive
// (nullptr returns to the built-in instance); it does not take ownership.
class TContactOptions : public IContactOptions
{
public:
    TContactOptions();

    static IContactOptions &Get();
    static void Set(IContactOptions *AOptions);
    // The built-in instance (tests change its values and Reset it).
    static TContactOptions &Default();
    // All values back to their defaults.
    void Reset();

    TEnterContactNameKind GetEnterContactNameKind() const override { return FEnterContactNameKind; }
    void SetEnterContactNameKind(TEnterContactNameKind AValue) { FEnterContactNameKind = AValue; }
    TEnterPartialNameOrder GetEnterPartialNameOrder() const override { return FEnterPartialNameOrder; }
    void SetEnterPartialNameOrder(TEnterPartialNameOrder AValue) { FEnterPartialNameOrder = AValue; }
    TFullNameOrder GetDefaultFullNameOrder() const override { return FDefaultFullNameOrder; }
    void SetDefaultFullNameOrder(TFullNameOrder AValue) { FDefaultFullNameOrder = AValue; }
    TFullNameOrder GetDefaultEngFullNameOrder() const override { return FDefaultEngFullNameOrder; }
    void SetDefaultEngFullNameOrder(TFullNameOrder AValue) { FDefaultEngFullNameOrder = AValue; }
    TContactTitleOrder GetDefaultContactTitleOrder() const override { return FDefaultContactTitleOrder; }
    void SetDefaultContactTitleOrder(TContactTitleOrder AValue) { FDefaultContactTitleOrder = AValue; }
    QString GetEnterAddressOrder() const override { return FEnterAddressOrder; }
    void SetEnterAddressOrder(const QString &AValue) { FEnterAddressOrder = AValue; }
    QString GetDefaultCountry() const override { return FDefaultCountry; }
    void SetDefaultCountry(const QString &AValue) { FDefaultCountry = AValue; }
    bool GetSupportsPHS() const override { return FSupportsPHS; }
    void SetSupportsPHS(bool AValue) { FSupportsPHS = AValue; }
    QString GetAbbrArithmeticGUIDString() const override { return FAbbrArithmeticGUIDString; }
    void SetAbbrArithmeticGUIDString(const QString &AValue) { FAbbrArithmeticGUIDString = AValue; }
    QString GetSurnameManagerGUIDString() const override { return FSurnameManagerGUIDString; }
    void SetSurnameManagerGUIDString(const QString &AValue) { FSurnameManagerGUIDString = AValue; }
    QString GetIMTitle(int AIndex) const override;
    void SetIMTitle(int AIndex, const QString &AValue);   // nothing outside 1..4
    int GetDefaultRemindBirthdayBeforeDays() const override { return FDefaultRemindBirthdayBeforeDays; }
    void SetDefaultRemindBirthdayBeforeDays(int AValue) { FDefaultRemindBirthdayBeforeDays = AValue; }
    int GetDefaultRemindAnniversaryBeforeDays() const override { return FDefaultRemindAnniversaryBeforeDays; }
    void SetDefaultRemindAnniversaryBeforeDays(int AValue) { FDefaultRemindAnniversaryBeforeDays = AValue; }
    TMailingAddressType GetDefaultMailingAddressType() const override { return FDefaultMailingAddressType; }
    void SetDefaultMailingAddressType(TMailingAddressType AValue) { FDefaultMailingAddressType = AValue; }
    bool GetSupportsMiddleName() const override { return FSupportsMiddleName; }
    void SetSupportsMiddleName(bool AValue) { FSupportsMiddleName = AValue; }

private:
    TEnterContactNameKind FEnterContactNameKind = ecnkEnterPartialName;
    TEnterPartialNameOrder FEnterPartialNameOrder = epnoFirstNameLastName;
    TFullNameOrder FDefaultFullNameOrder = fnoFML;
    TFullNameOrder FDefaultEngFullNameOrder = fnoFML;
    TContactTitleOrder FDefaultContactTitleOrder = ctoFullName;
    QString FEnterAddressOrder;
    QString FDefaultCountry;
    bool FSupportsPHS = false;
    QString FAbbrArithmeticGUIDString;
    QString FSurnameManagerGUIDString;
    QString FIMTitles[4];
    int FDefaultRemindBirthdayBeforeDays = 5;
    int FDefaultRemindAnniversaryBeforeDays = 5;
    TMailingAddressType FDefaultMailingAddressType = matBusiness;
    bool FSupportsMiddleName = true;
};
