#include "foundation/XmlElement.h"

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

const QString *TXmlElement::FindAttribute(const QString &AName) const
{
    for (const auto &attribute : FAttributes)
        if (attribute.first == AName)
            return &attribute.second;
    return nullptr;
}

void TXmlElement::SetAttribute(const QString &AName, const QString &AValue)
{
    for (auto &attribute : FAttributes) {
        if (attribute.first == AName) {
            attribute.second = AValue;
            return;
        }
    }
    FAttributes.emplace_back(AName, AValue);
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
