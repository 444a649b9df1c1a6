/*
 * Maps an options GUID, given as a QUuid or as its text, to a new abbreviation method; only
 * TChineseAbbrArithmetic's GUID yields one, and any other gives nullptr.
 */
#include "records/names/AbbrArithmeticFactory.h"

#include "foundation/KwUtils.h"
#include "records/names/ChineseAbbrArithmetic.h"

std::unique_ptr<TAbbrArithmetic> TAbbrArithmeticFactory::CreateAbbrArithmetic(const QUuid &AGUID)
{
    if (AGUID == TChineseAbbrArithmetic::GUID)
        return std::make_unique<TChineseAbbrArithmetic>();
    return nullptr;
}

std::unique_ptr<TAbbrArithmetic> TAbbrArithmeticFactory::CreateAbbrArithmetic(const QString &AGUIDString)
{
    QUuid guid;
    if (AGUIDString.isEmpty() || !TkwUtils::TryStringToGUID(AGUIDString, guid))
        return nullptr;
    return CreateAbbrArithmetic(guid);
}
