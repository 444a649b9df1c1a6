/*
 * Creates each XML document as a new, default-constructed TXmlDocument owned by the caller.
 */
#include "foundation/xml/KwXmlDocFactory.h"

std::unique_ptr<TXmlDocument> TkwXMLDocFactory::CreateXMLDocument()
{
    return std::make_unique<TXmlDocument>();
}
