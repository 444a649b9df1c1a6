/*
 * QObject classes that publish fields as Qt properties for the property and serializer tests,
 * mostly through MEMBER and some through READ/WRITE accessors. TTestSettings inherits Count and
 * Enabled from TTestBaseSettings and owns a TTestInner and a TTestColumnList, which it exposes as
 * CONSTANT pointer properties with no WRITE. TTestNumbers covers integer widths and floats,
 * TTestDeepOuter gives a nested property of the same name plus a self-reference and a null object,
 * and TTestPlainObject lacks Q_OBJECT.
 */
#pragma once

// Small settings classes for the published-property and XML serializer tests.

#include "foundation/xml/SerializableObjectItems.h"
#include "platform/core/DateTime.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

class TSimpleSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Number MEMBER FNumber)
    Q_PROPERTY(bool Flag MEMBER FFlag)
    Q_PROPERTY(QString Text MEMBER FText)

public:
    using QObject::QObject;
    int FNumber = 0;
    bool FFlag = false;
    QString FText;
};

class TTestInner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Level MEMBER FLevel)
    Q_PROPERTY(QString Caption MEMBER FCaption)

public:
    using QObject::QObject;
    int FLevel = 0;
    QString FCaption;
};

class TTestColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName MEMBER FFieldName)
    Q_PROPERTY(int Width MEMBER FWidth)

public:
    using QObject::QObject;
    QString FFieldName;
    int FWidth = 0;
};

// Another item class: lists may hold items of several classes.
class TTestWideColumn : public TTestColumn
{
    Q_OBJECT
    Q_PROPERTY(bool Wrap MEMBER FWrap)

public:
    using TTestColumn::TTestColumn;
    bool FWrap = false;
};

// Both a QObject with its own Version property and an item list of TTestColumn through
// TSerializableObjectItems.
class TTestColumnList : public QObject, public TSerializableObjectItems<TTestColumn>
{
    Q_OBJECT
    Q_PROPERTY(int Version MEMBER FVersion)

public:
    using QObject::QObject;
    TTestColumn *AddColumn(const QString &AFieldName, int AWidth)
    {
        // Add takes the new column's unique_ptr and returns a pointer to the stored item, which is
        // then filled in.
        auto *column = Add(std::make_unique<TTestColumn>());
        column->FFieldName = AFieldName;
        column->FWidth = AWidth;
        return column;
    }
    int FVersion = 0;
};

class TTestBaseSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER FCount)
    Q_PROPERTY(bool Enabled MEMBER FEnabled)

public:
    using QObject::QObject;
    int FCount = 0;
    bool FEnabled = false;
};

class TTestSettings : public TTestBaseSettings
{
    Q_OBJECT

public:
    enum TTestColor { tcRed, tcGreen, tcBlue };
    // Q_ENUM lets the meta-object turn names such as "tcBlue" into values; Q_FLAG does the same
    // for the options.
    Q_ENUM(TTestColor)
    enum TTestOption { toBold = 1, toItalic = 2, toUnderline = 4 };
    Q_DECLARE_FLAGS(TTestOptions, TTestOption)
    Q_FLAG(TTestOptions)

private:
    // These follow Count and Enabled in iteration order in the order written here.
    Q_PROPERTY(TTestColor Color MEMBER FColor)
    Q_PROPERTY(TTestOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(double Ratio MEMBER FRatio)
    Q_PROPERTY(TDateTime Stamp MEMBER FStamp)
    Q_PROPERTY(QString Name MEMBER FName)
    Q_PROPERTY(qint64 Big MEMBER FBig)
    Q_PROPERTY(QChar Letter MEMBER FLetter)
    Q_PROPERTY(TTestInner *Inner READ Inner CONSTANT)
    Q_PROPERTY(TTestColumnList *Columns READ Columns CONSTANT)
    Q_PROPERTY(QVariant Extra MEMBER FExtra)
    Q_PROPERTY(int Derived READ Derived STORED false)

public:
    using TTestBaseSettings::TTestBaseSettings;

    TTestOptions Options() const { return FOptions; }
    void SetOptions(TTestOptions AValue) { FOptions = AValue; }
    TTestInner *Inner() const { return FInner.get(); }
    TTestColumnList *Columns() const { return FColumns.get(); }
    // For example, FCount 3 gives 6.
    int Derived() const { return FCount * 2; }

    TTestColor FColor = tcRed;
    TTestOptions FOptions;
    double FRatio = 0;
    TDateTime FStamp = 0;
    QString FName;
    qint64 FBig = 0;
    QChar FLetter;
    QVariant FExtra;
    // The inner object and column list are created and freed with each settings object; Inner()
    // and Columns() hand out raw pointers while ownership stays here.
    std::unique_ptr<TTestInner> FInner = std::make_unique<TTestInner>();
    std::unique_ptr<TTestColumnList> FColumns = std::make_unique<TTestColumnList>();
};
// Provides operator| for the options so tests can combine toBold | toUnderline.
Q_DECLARE_OPERATORS_FOR_FLAGS(TTestSettings::TTestOptions)

// Integer types at their limits.
class TTestNumbers : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Int MEMBER FInt)
    Q_PROPERTY(uint UInt MEMBER FUInt)
    Q_PROPERTY(short Short MEMBER FShort)
    Q_PROPERTY(uchar Byte MEMBER FByte)
    Q_PROPERTY(qint64 Int64 MEMBER FInt64)
    Q_PROPERTY(quint64 UInt64 MEMBER FUInt64)
    Q_PROPERTY(float Single MEMBER FSingle)

public:
    using QObject::QObject;
    int FInt = 0;
    uint FUInt = 0;
    short FShort = 0;
    uchar FByte = 0;
    qint64 FInt64 = 0;
    quint64 FUInt64 = 0;
    float FSingle = 0;
};

// An outer object with an integer "Caption" and, nested, a text "Caption".
class TTestDeepOuter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Caption MEMBER FCaption)
    Q_PROPERTY(TTestInner *Empty READ Empty CONSTANT)
    Q_PROPERTY(TTestDeepOuter *Self READ Self CONSTANT)
    Q_PROPERTY(TTestInner *Inner READ Inner CONSTANT)
    Q_PROPERTY(double Ratio MEMBER FRatio)

public:
    using QObject::QObject;
    // Always null, so deep searches must skip an object property that holds nothing.
    TTestInner *Empty() const { return nullptr; }
    // Returns this object, a cycle that deep searches have to get past; const_cast is needed
    // because the READ accessor is const.
    TTestDeepOuter *Self() const { return const_cast<TTestDeepOuter *>(this); }
    TTestInner *Inner() const { return FInner.get(); }
    int FCaption = 0;
    double FRatio = 0;
    std::unique_ptr<TTestInner> FInner = std::make_unique<TTestInner>();
};

// A QObject class without property information of its own.
class TTestPlainObject : public QObject
{
};
