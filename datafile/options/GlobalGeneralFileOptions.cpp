/*
 * Holds the shared general settings as an object that round-trips through XML text. Two groups of
 * names, the four messenger titles and the eight custom field names, either belong to the file or
 * stand for defaults, and a flag per group records which. While the flag is set, the fields hold
 * the current defaults for reading, AsString blanks them so the text stores none, and SetAsString
 * clears them before reading. ApplyDefaults then decides each group again from its first field
 * alone.
 */
#include "datafile/options/GlobalGeneralFileOptions.h"

#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "foundation/xml/XmlSerializer.h"
#include "platform/core/Format.h"

#include <array>
#include <utility>

namespace {
constexpr int IMTitleCount = 4;
constexpr int ContactCustomFieldCount = 8;
} // namespace

TGlobalGeneralFileOptions::TGlobalGeneralFileOptions(const QString &AGeneralFileOptions)
{
    // Fresh fields are empty, so ApplyDefaults finds both first fields empty and marks both groups
    // as defaults.
    if (AGeneralFileOptions.isEmpty())
        ApplyDefaults();
    else
        SetAsString(AGeneralFileOptions);
}

TGlobalGeneralFileOptions::~TGlobalGeneralFileOptions() = default;

QString TGlobalGeneralFileOptions::AsString()
{
    // Defaults are written as the empty names they stand for.
    std::array<QString, IMTitleCount> titles;
    // The saved values are put back after serializing, so the object reads the same before and
    // after.
    std::array<QString, ContactCustomFieldCount> names;
    if (FIMTitlesAreDefaults)
        for (int i = 1; i <= IMTitleCount; ++i)
            titles[i - 1] = std::exchange(*IMTitleField(i), QString());
    if (FContactCustomFieldNamesAreDefaults)
        for (int i = 1; i <= ContactCustomFieldCount; ++i)
            names[i - 1] = std::exchange(*ContactCustomFieldNameField(i), QString());
    const QString text = TXmlSerializer::SerializeToText(this);
    if (FIMTitlesAreDefaults)
        for (int i = 1; i <= IMTitleCount; ++i)
            *IMTitleField(i) = titles[i - 1];
    if (FContactCustomFieldNamesAreDefaults)
        for (int i = 1; i <= ContactCustomFieldCount; ++i)
            *ContactCustomFieldNameField(i) = names[i - 1];
    return text;
}

void TGlobalGeneralFileOptions::SetAsString(const QString &AValue)
{
    // Defaults stay defaults unless the text names the group.
    if (FIMTitlesAreDefaults)
        for (int i = 1; i <= IMTitleCount; ++i)
            IMTitleField(i)->clear();
    if (FContactCustomFieldNamesAreDefaults)
        for (int i = 1; i <= ContactCustomFieldCount; ++i)
            ContactCustomFieldNameField(i)->clear();
    // A text that names IM1Title or ContactCustomField1Name makes that group the file's own in
    // ApplyDefaults; a text that lacks it leaves the cleared field empty, and the defaults come
    // back.
    TXmlSerializer::Deserialize(this, AValue);
    ApplyDefaults();
}

void TGlobalGeneralFileOptions::ApplyDefaults()
{
    // Only the first field decides: a text holding IM2Title but no IM1Title still gets all four
    // defaults, which overwrite the IM2Title it read.
    FIMTitlesAreDefaults = FIM1Title.isEmpty();
    if (FIMTitlesAreDefaults)
        for (int i = 1; i <= IMTitleCount; ++i)
            *IMTitleField(i) = DefaultIMTitle(i);
    FContactCustomFieldNamesAreDefaults = FContactCustomField1Name.isEmpty();
    if (FContactCustomFieldNamesAreDefaults)
        for (int i = 1; i <= ContactCustomFieldCount; ++i)
            *ContactCustomFieldNameField(i) = DefaultContactCustomFieldName(i);
}

QString TGlobalGeneralFileOptions::DefaultIMTitle(int AIndex)
{
    return TOptions::Sole()->GetIMTitle(AIndex);
}

QString TGlobalGeneralFileOptions::DefaultContactCustomFieldName(int AIndex)
{
    // The catalogue's format with the 1-based index filled in, so index 3 gives the third name.
    return Format(TVxRSStore::Sole()->ContactCustomFieldNameFmt(), {AIndex});
}

QString *TGlobalGeneralFileOptions::IMTitleField(int AIndex)
{
    switch (AIndex) {
    case 1: return &FIM1Title;
    case 2: return &FIM2Title;
    case 3: return &FIM3Title;
    case 4: return &FIM4Title;
    // Out of range gives nullptr; the public accessors check it, and the loops here stay within
    // 1..count.
    default: return nullptr;
    }
}

QString *TGlobalGeneralFileOptions::ContactCustomFieldNameField(int AIndex)
{
    switch (AIndex) {
    case 1: return &FContactCustomField1Name;
    case 2: return &FContactCustomField2Name;
    case 3: return &FContactCustomField3Name;
    case 4: return &FContactCustomField4Name;
    case 5: return &FContactCustomField5Name;
    case 6: return &FContactCustomField6Name;
    case 7: return &FContactCustomField7Name;
    case 8: return &FContactCustomField8Name;
    default: return nullptr;
    }
}

QString TGlobalGeneralFileOptions::IMTitle(int AIndex) const
{
    // The lookup is non-const only because it hands out a writable pointer; here the field is just
    // read.
    const QString *field = const_cast<TGlobalGeneralFileOptions *>(this)->IMTitleField(AIndex);
    if (!field)
        return QString();
    // While the group is defaults, the answer is computed afresh, so it follows the language in
    // use rather than the copy in the field.
    return FIMTitlesAreDefaults ? DefaultIMTitle(AIndex) : *field;
}

void TGlobalGeneralFileOptions::SetIMTitle(int AIndex, const QString &AValue)
{
    QString *field = IMTitleField(AIndex);
    // Comparing with the value as read means that giving a title its default back changes nothing,
    // and the group stays defaults.
    if (!field || AValue == IMTitle(AIndex))
        return;
    if (FIMTitlesAreDefaults) {
        // The group becomes the file's own, as it reads now.
        for (int i = 1; i <= IMTitleCount; ++i)
            *IMTitleField(i) = DefaultIMTitle(i);
        FIMTitlesAreDefaults = false;
    }
    *field = AValue;
}

QString TGlobalGeneralFileOptions::ContactCustomFieldName(int AIndex) const
{
    const QString *field = const_cast<TGlobalGeneralFileOptions *>(this)->ContactCustomFieldNameField(AIndex);
    if (!field)
        return QString();
    return FContactCustomFieldNamesAreDefaults ? DefaultContactCustomFieldName(AIndex) : *field;
}

void TGlobalGeneralFileOptions::SetContactCustomFieldName(int AIndex, const QString &AValue)
{
    QString *field = ContactCustomFieldNameField(AIndex);
    if (!field || AValue == ContactCustomFieldName(AIndex))
        return;
    if (FContactCustomFieldNamesAreDefaults) {
        // As for the titles, the other seven names are fixed at their current defaults before this
        // one changes, so the text then stores all eight.
        for (int i = 1; i <= ContactCustomFieldCount; ++i)
            *ContactCustomFieldNameField(i) = DefaultContactCustomFieldName(i);
        FContactCustomFieldNamesAreDefaults = false;
    }
    *field = AValue;
}
