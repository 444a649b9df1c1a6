#pragma once

#include "foundation/xml/XmlDocument.h"

#include <memory>

// Where every XML document of the object serializer comes from.
class TkwXMLDocFactory
{
public:
    TkwXMLDocFactory() = delete;

    static std::unique_ptr<TXmlDocument> CreateXMLDocument();
};
