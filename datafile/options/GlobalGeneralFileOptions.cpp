#include "datafile/options/GlobalGeneralFileOptions.h"

#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "foundation/xml/XmlSerializer.h"
#include "platform/core/Format.h"

namespace {
constexpr int IMTitleCount = 4;
constexpr int ContactCustomFieldCount = 8;
} // namespace

TGlobalGeneralFileOptions::TGlobalGeneralFileOptions(const QString &AGeneralFileOptions)
{
    if (AGeneralFileOptions.isEmpty())
        ApplyDefaults();
    else
        SetAsString(AGeneralFileOptions);
}

TGlobalGeneralFileOptions::~TGlobalGeneralFileOptions() = default;

QString TGlobalGeneralFileOptions::AsString()
{
    return TXmlSerializer::SerializeToText(this);
}

void TGlobalGeneralFileOptions::SetAsString(const QString &AValue)
{
    TXmlSerializer::Deserialize(this, AValue);
    ApplyDefaults();
}

void TGlobalGeneralFileOptions::ApplyDefaults()
{
    if (FIM1Title.isEmpty()) {
        TOptions *options = TOptions::Sole();
        for (int i = 1; i <= IMTitleCount; ++i)
            *IMTitleField(i) = options->GetIMTitle(i);
    }
    if (FContactCustomField1Name.isEmpty()) {
        const QString format = TVxRSStore::Sole()->ContactCustomFieldNameFmt();
        for (int i = 1; i <= ContactCustomFieldCount; ++i)
            *ContactCustomFieldNameField(i) = Format(format, {i});
    }
}

QString *TGlobalGeneralFileOptions::IMTitleField(int AIndex)
{
    switch (AIndex) {
    case 1: return &FIM1Title;
    case 2: return &FIM2Title;
    case 3: return &FIM3Title;
    case 4: return &FIM4Title;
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
    const QString *field = const_cast<TGlobalGeneralFileOptions *>(this)->IMTitleField(AIndex);
    return field ? *field : QString();
}

void TGlobalGeneralFileOptions::SetIMTitle(int AIndex, const QString &AValue)
{
    if (QString *field = IMTitleField(AIndex))
        *field = AValue;
}

QString TGlobalGeneralFileOptions::ContactCustomFieldName(int AIndex) const
{
    const QString *field = const_cast<TGlobalGeneralFileOptions *>(this)->ContactCustomFieldNameField(AIndex);
    return field ? *field : QString();
}

void TGlobalGeneralFileOptions::SetContactCustomFieldName(int AIndex, const QString &AValue)
{
    if (QString *field = ContactCustomFieldNameField(AIndex))
        *field = AValue;
}
