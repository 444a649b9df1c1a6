/*
 * Keeps each exception's message both as a QString and as a UTF-8 copy, so what() can return a
 * pointer that stays valid while the exception lives; SetMessage renews both copies together.
 */
#include "platform/core/Exception.h"

Exception::Exception(QString AMessage)
    : FMessage(std::move(AMessage)), FUtf8(FMessage.toUtf8())
{
}

Exception::~Exception() = default;

void Exception::SetMessage(const QString &AMessage)
{
    FMessage = AMessage;
    FUtf8 = FMessage.toUtf8();
}

const char *Exception::what() const noexcept
{
    return FUtf8.constData();
}

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) {}

EArgumentOutOfRangeException::EArgumentOutOfRangeException()
    : Exception(QStringLiteral("Argument out of range"))
{
}

void CheckIndex(qsizetype AIndex, qsizetype ACount)
{
    if (AIndex < 0 || AIndex >= ACount)
        throw EArgumentOutOfRangeException();
}
