#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

// The one exception base of the program: a message text. Every error the
// program raises derives from it; nothing else is thrown.
class Exception : public std::exception
{
public:
    explicit Exception(QString AMessage);
    ~Exception() override;

    const QString &Message() const { return FMessage; }
    void SetMessage(const QString &AMessage);

    const char *what() const noexcept override;

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Declares a kind of exception that adds nothing but its type.
#define QAB_DECLARE_EXCEPTION(Name, Base)                                            \
    class Name : public Base                                                         \
    {                                                                                \
    public:                                                                          \
        using Base::Base;                                                            \
    };

// Silent exception: aborts an operation without a message box.
class EAbort : public Exception
{
public:
    EAbort();
    using Exception::Exception;
};

// The platform's exception kinds.
QAB_DECLARE_EXCEPTION(EConvertError, Exception)
QAB_DECLARE_EXCEPTION(EListError, Exception)
QAB_DECLARE_EXCEPTION(EInvalidOperation, Exception)
QAB_DECLARE_EXCEPTION(EStreamError, Exception)
QAB_DECLARE_EXCEPTION(EReadError, EStreamError)
QAB_DECLARE_EXCEPTION(EWriteError, EStreamError)
QAB_DECLARE_EXCEPTION(EFOpenError, EStreamError)
QAB_DECLARE_EXCEPTION(EFCreateError, EStreamError)

// Raised for an index outside 0..Count-1; the default text is "Argument out of range".
class EArgumentOutOfRangeException : public Exception
{
public:
    EArgumentOutOfRangeException();
    using Exception::Exception;
};

// Throws EArgumentOutOfRangeException unless 0 <= AIndex < ACount.
void CheckIndex(qsizetype AIndex, qsizetype ACount);
