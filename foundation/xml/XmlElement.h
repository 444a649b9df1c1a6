#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

// An element of the serializer's XML documents: a name, attributes in the
// order they were set, and child elements in document order. Text content is
// not kept (the object format has none).
class TXmlElement
{
public:
    explicit TXmlElement(QString AName);
    ~TXmlElement();

    TXmlElement(const TXmlElement &) = delete;
    TXmlElement &operator=(const TXmlElement &) = delete;

    const QString &Name() const { return FName; }

    int AttributeCount() const { return static_cast<int>(FAttributes.size()); }
    const QString &AttributeName(int AIndex) const;
    const QString &AttributeValue(int AIndex) const;
    // The value of the attribute of exactly that name, nullptr when there is
    // none. Finding and setting take the same time however many there are.
    const QString *FindAttribute(const QString &AName) const;
    // Replaces the value of an attribute of that name in its place, else appends one.
    void SetAttribute(const QString &AName, const QString &AValue);
    // Appends the attribute; false (and nothing changes) when it is there already.
    bool AddAttribute(const QString &AName, const QString &AValue);

    int ChildCount() const { return static_cast<int>(FChildren.size()); }
    TXmlElement &Child(int AIndex) const;
    // The first child of exactly that name, nullptr when there is none.
    TXmlElement *FindChild(const QString &AName) const;
    TXmlElement &AddChild(const QString &AName);

private:
    qsizetype IndexOfAttribute(const QString &AName) const;

    QString FName;
    std::vector<std::pair<QString, QString>> FAttributes;
    // Attribute positions by name, once there are more than a few.
    QHash<QString, qsizetype> FAttributeIndex;
    std::vector<std::unique_ptr<TXmlElement>> FChildren;
};
