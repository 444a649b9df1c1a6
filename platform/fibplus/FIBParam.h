#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <utility>

// One parameter of a statement: a name (empty for a "?" of the text) and a
// value. The value is converted to the parameter's type when the statement
// runs: numbers, texts (UTF-8), bytes, Booleans, QDate/QTime/QDateTime or a
// TDateTime (SetAsDateTime) for the date types; a text for a non-text type is
// converted by the engine. A null Variant is NULL.
class TFIBParam
{
public:
    TFIBParam() = default;
    explicit TFIBParam(QString AName) : FName(std::move(AName)) {}

    const QString &Name() const { return FName; }
    const Variant &Value() const { return FValue; }
    void SetValue(const Variant &AValue) { FValue = AValue; FIsDateTime = false; }
    bool IsNull() const { return FValue.isNull(); }
    void Clear() { SetValue(Variant()); }

    void SetAsString(const QString &AValue) { SetValue(AValue); }
    void SetAsInteger(int AValue) { SetValue(AValue); }
    void SetAsInt64(qint64 AValue) { SetValue(AValue); }
    void SetAsFloat(double AValue) { SetValue(AValue); }
    void SetAsBoolean(bool AValue) { SetValue(AValue); }
    void SetAsBytes(const QByteArray &AValue) { SetValue(AValue); }
    // A TDateTime (days since 30 December 1899).
    void SetAsDateTime(TDateTime AValue) { FValue = AValue; FIsDateTime = true; }
    bool IsDateTime() const { return FIsDateTime; }

private:
    QString FName;
    Variant FValue;
    bool FIsDateTime = false;
};
