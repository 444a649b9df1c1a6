/*
 * Holds one element of the XML tree. Attributes live in a vector in insertion order, and once an
 * element has more than eight of them a hash from name to position is kept alongside, so lookups
 * stay flat in cost. Children are owned through unique_ptr, so references returned by AddChild and
 * Child stay valid while more children are appended.
 */
#include "foundation/xml/XmlElement.h"

#include "platform/core/Exception.h"

TXmlElement::TXmlElement(QString AName)
    : FName(std::move(AName))
{
}

TXmlElement::~TXmlElement() = default;

const QString &TXmlElement::AttributeName(int AIndex) const
{
    CheckIndex(AIndex, AttributeCount());
    return FAttributes[static_cast<size_t>(AIndex)].first;
}

const QString &TXmlElement::AttributeValue(int AIndex) const
{
    CheckIndex(AIndex, AttributeCount());
    return FAttributes[static_cast<size_t>(AIndex)].second;
}

namespace {
// Below this many attributes a search is quicker than an index.
constexpr size_t IndexedAttributeCount = 8;
} // namespace

// With more than eight attributes the hash is complete, because AddAttribute fills it before the
// ninth is appended, so it answers alone. At eight or fewer a linear scan is used, and the hash
// may still be empty.
qsizetype TXmlElement::IndexOfAttribute(const QString &AName) const
{
    if (FAttributes.size() > IndexedAttributeCount)
        return FAttributeIndex.value(AName, -1);
    for (size_t i = 0; i < FAttributes.size(); ++i)
        if (FAttributes[i].first == AName)
            return static_cast<qsizetype>(i);
    return -1;
}

const QString *TXmlElement::FindAttribute(const QString &AName) const
{
    const qsizetype index = IndexOfAttribute(AName);
    return index < 0 ? nullptr : &FAttributes[static_cast<size_t>(index)].second;
}

void TXmlElement::SetAttribute(const QString &AName, const QString &AValue)
{
    const qsizetype index = IndexOfAttribute(AName);
    if (index >= 0)
        FAttributes[static_cast<size_t>(index)].second = AValue;
    else
        AddAttribute(AName, AValue);
}

bool TXmlElement::AddAttribute(const QString &AName, const QString &AValue)
{
    const auto position = static_cast<qsizetype>(FAttributes.size());
    // Adding the ninth attribute first builds the hash from the eight already present. From then
    // on every append records its position, which never changes because SetAttribute only replaces
    // values in place.
    if (FAttributes.size() >= IndexedAttributeCount) {
        if (FAttributeIndex.isEmpty()) {
            for (size_t i = 0; i < FAttributes.size(); ++i)
                FAttributeIndex.insert(FAttributes[i].first, static_cast<qsizetype>(i));
        }
        if (FAttributeIndex.contains(AName))
            return false;
        FAttributeIndex.insert(AName, position);
    } else if (IndexOfAttribute(AName) >= 0) {
        return false;
    }
    FAttributes.emplace_back(AName, AValue);
    return true;
}

TXmlElement &TXmlElement::Child(int AIndex) const
{
    CheckIndex(AIndex, ChildCount());
    return *FChildren[static_cast<size_t>(AIndex)];
}

TXmlElement *TXmlElement::FindChild(const QString &AName) const
{
    for (const auto &child : FChildren)
        if (child->Name() == AName)
            return child.get();
    return nullptr;
}

TXmlElement &TXmlElement::AddChild(const QString &AName)
{
    FChildren.push_back(std::make_unique<TXmlElement>(AName));
    return *FChildren.back();
}
