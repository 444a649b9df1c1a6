#pragma once

#include "records/contacts/ContactRec.h"
#include "records/core/InfoObject.h"

#include <QtCore/QStringList>

#include <memory>

class TContactFieldRelations;
class TContactPhotos;
class TField;

// The record type of TContact: its class-level answers.
class TContactClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_FullName"); }
    // Abbreviations for quick search.
    QStringList GetAbbrFieldNames() const override
    {
        return {QStringLiteral("C_FullNameAbbr"), QStringLiteral("C_TitleAbbr")};
    }
    QUuid InfoTypeGUID() const override;
    QString InfoTypeName() const override;
    QString InfoTypePluralName() const override;
    QString TitleOfAll() const override;
    QString TitleOfDeleted() const override;
    QString TitleOfMyInfos() const override;
    int ImageIndex() const override;
    int ImageIndexOfAll() const override;
    int SelectedIndexOfAll() const override;
    QString GotoShortCut() const override { return QStringLiteral("Ctrl+1"); }
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+C"); }
    // Details and comment shown, the comment 60 % wide, locate and filter allowed.
    TGeneralViewSettingRec DefaultGeneralViewSetting() const override;
};

// A contact: a person or a company with names, addresses, telephone numbers and dates.
// Record type 1 of every data file.
//
// A new contact gets: no photo, the Gregorian calendar of the open file for
// both dates, no reminders, full name order fnoOther, the title order and
// both countries from the contact options, gender unknown and the business
// address as mailing address. Before a modified contact is saved, reminders
// of missing dates are cleared and the gaps in the business, home and
// mobile phones and in the e-mail addresses are closed (filled values
// packed to the front in their order; blanks count as filled).
// While it is edited, TContactFieldRelations keeps its names and title
// consistent; its photos are kept by TContactPhotoSupport.
class TContact : public TContactRec
{
    QAB_DOMAIN_OBJECT(TContact)
public:
    TContact();
    ~TContact() override;

    // The column groups whose gaps are closed before a save, in that order.
    static const QList<QStringList> &GapFreeFieldGroups();
    // Closes the gaps of one group of text columns now.
    void CloseFieldGaps(const QStringList &AFieldNames);
    void CloseAllFieldGaps();

    // Changes since the row was last loaded or saved.
    // The full name, ignoring letter case.
    bool NameModified() const;
    // Another calendar date or another calendar.
    bool BirthdayModified() const;
    bool AnniversaryModified() const;
    bool RemindBirthdayModified() const;
    bool RemindAnniversaryModified() const;
    // Takes the current values as those of the last load or save.
    void SaveOldValues();

    // The photo list, created on first use (for a saved contact from its
    // C_Photos column).
    TContactPhotos &GetPhotos();
    TContactPhotos &Photos() { return GetPhotos(); }
    // The photo list exists and is modified.
    bool PhotosModified() const;
    // The column the photo list is stored in.
    TField *PhotosField() const;

    // Also true when the photo list is modified; setting passes the value
    // on to the photo list (clearing it takes the current values as the old ones).
    bool GetModified() const override;
    void SetModified(bool AValue) override;
    // A modified photo list written into C_Photos and the photo flag,
    // reminders of missing dates cleared, gaps closed (the photos' rows are
    // written by the contact mapper).
    void DoBeforeSave() override;
    // A copy takes the source's photos as they stand, unsaved changes
    // included: copies of its saved photos name their rows, new photos keep
    // their files.
    void AssignOtherInfo(const TDomainObject &ASource) override;
    // The photo list is created as well.
    void EnsureLoadOtherInfo() override;

    // The key of the Gregorian calendar of the open data file (its T_Calendar
    // row); the null ID when no file is open or it has no such row.
    static int GregorianCalendarID();

protected:
    void InitNewObject() override;
    void DataHolderAfterScroll() override;
    void AfterConstruction() override;
    // The name and title relations are made once and register their handlers.
    void RegisterFieldOnChanges() override;

private:
    bool HasContactColumns() const;

    std::unique_ptr<TContactFieldRelations> FFieldRelations;
    QString FOldName;
    TDateTime FOldBirthday = 3000000.0;
    int FOldBirthdayCalendarID = 0;
    TDateTime FOldAnniversary = 3000000.0;
    int FOldAnniversaryCalendarID = 0;
    bool FOldRemindBirthday = false;
    bool FOldRemindAnniversary = false;
};
