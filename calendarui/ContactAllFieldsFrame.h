#pragma once

#include "datafile/options/OptionsKind.h"
#include "shell/infoview/InfoAllFieldsFrame.h"

#include <QtCore/QString>

class TcxEditorRow;

// The all-fields pane of a contact: one row per contact field, the name
// rows in the user's name order, the address rows of both blocks in the
// user's address order, the messenger and custom rows captioned from the
// data file's shared settings. Beside all, filled and empty fields it shows
// the business or the home fields alone. Registered as the contact's
// details frame; create it through CreateForm.
class TContactAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    // The ranges beside those of the base pane.
    static constexpr int BusinessFieldsRange = 3;
    static constexpr int HomeFieldsRange = 4;

    explicit TContactAllFieldsFrame(QWidget *AOwner = nullptr);
    ~TContactAllFieldsFrame() override;
    void AfterConstruction() override;

    // Registers the pane as the details frame of contacts.
    static void Register();

    const TDomainClass &GetInfoClass() const override;
    // All, filled and empty fields, then "Business" (3) and "Home" (4).
    QList<TInfoFieldRangeType> GetShowInfoFieldRangeTypes() const override;
    bool IsFieldVisible(const TcxEditorRow *ARow, const TField *AField) const override;
    // The base's, the gender names again, the name rows in the order of the
    // new language (unless the person chose one), the messenger and custom
    // captions and the default country that the file and the person leave to
    // the language, and the rows shown again.
    void AppLanguageChanged() override;

    const QString &DefaultCountry() const { return FDefaultCountry; }
    bool SupportsMiddleName() const { return FSupportsMiddleName; }

private:
    void CreateRows();
    TcxEditorRow *Row(const QString &ASuffix) const;
    void ContactOptionsModified(TOptionsKinds AModifiedOptionsKinds);
    void ApplyNameSettings();
    void ApplyAddressOrder();
    void FillGenderList();
    void SetIMCaptions();
    void SetCustomFieldCaptions();

    QString FDefaultCountry;
    bool FSupportsMiddleName = true;
};
