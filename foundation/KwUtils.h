#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/NullValues.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtCore/QVariant>

#include <cstdint>

class TMemoryStream;

// What every layer needs and no other helper covers: a conditional value, GUID
// texts, small operations on integer and string arrays, comparisons of
// variants, memory streams and method pointers, Yes/No texts, the version
// text, portable mode, the product name, this computer's host name and IPv4
// addresses, and playing a sound file.
//
// Open arrays are passed as lists, so a call may write them in braces:
// InDynArray({1, 2}, AIDs).
class TkwUtils
{
public:
    TkwUtils() = delete;

    // A copy of ATrueResult when ACondition holds, else of AFalseResult.
    static QVariant iif(bool ACondition, const QVariant &ATrueResult, const QVariant &AFalseResult);
    // True for the null key NullID.
    static bool InvalidID(int AID) { return AID == NullID; }

    static bool InDynArray(int AValue, const QList<int> &AArray);
    // True when any of AValues occurs in AArray.
    static bool InDynArray(const QList<int> &AValues, const QList<int> &AArray);
    // Compared case-sensitively, or ignoring case in the user's locale.
    static bool InDynArray(const QString &AValue, const QStringList &AArray, bool AIgnoreCase = false);

    static QList<int> MakeIntegerDynArray(const QList<int> &AInts) { return AInts; }
    // A new array in reverse order.
    static QList<int> ReverseDynArray(const QList<int> &AArray);
    static QStringList ToDynArray(const QStringList &AStrings) { return AStrings; }
    static QStringList MakeStringDynArray(const QStringList &AStrings) { return AStrings; }
    // The first array followed by the second.
    static QStringList CombineDynArray(const QStringList &AArray1, const QStringList &AArray2);
    // The items of AArray1, in order and with repeats, that do not occur
    // (case-sensitively) in AArray2.
    static QStringList RemoveFromDynArray(const QStringList &AArray1, const QStringList &AArray2);

    // Same size and same bytes; two empty streams are equal.
    static bool SameValue(const TMemoryStream &AStream1, const TMemoryStream &AStream2);
    // Two dates (QDateTime, QDate or QTime) are the same when they differ by
    // less than a millisecond; two single or double floats when they are
    // equal within the default tolerance of double precision; other values
    // through the variant value comparison, which raises EConvertError for
    // kinds that cannot be compared (a text that is no number against a
    // number, say).
    static bool SameValue(const QVariant &AValue1, const QVariant &AValue2);
    // The variant value comparison; false instead of any error.
    static bool SafeVarSameValue(const QVariant &AValue1, const QVariant &AValue2);
    // Both the object and the code parts are equal.
    static bool SameMethod(const TMethod &AMethod1, const TMethod &AMethod2) { return AMethod1 == AMethod2; }

    // A text of 32 hexadecimal digits or the braced form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    // anything else raises EConvertError.
    static QUuid StringToGUID(const QString &AValue);
    // StringToGUID that answers false instead of raising (AValue untouched then).
    static bool TryStringToGUID(const QString &S, QUuid &AValue);
    // The braced form with upper-case digits.
    static QString GUIDToString(const QUuid &AValue);
    static QString GetNewGUIDAsString();

    // The library catalogue's "Yes" or "No".
    static QString BoolToLocalYesNoStr(bool ABool);
    // True for the catalogue's "Yes" or "True", for "Yes", "True", "Y" or "T"
    // (case ignored), or for a decimal integer other than 0.
    static bool StrToBool(const QString &AStr);
    // "5.0 (Build 510)", "5.01.02 (Build 7)": minor and release with at least
    // two digits except 0; no release part when it is 0.
    static QString FormatVersion(int AMajorVer, int AMinorVer, int AReleaseVer, int ABuildVer);

    // True when "PortableEdition.ini" exists in the program's folder.
    static bool AppIsPortableEdition();
    // The application title after its last " - ", or the whole title.
    static QString GetProductNameFromAppTitle();
    static QString ProductNameFromTitle(const QString &ATitle);

    static quint16 HighWord(quint32 AValue) { return static_cast<quint16>(AValue >> 16); }
    static quint16 LowWord(quint32 AValue) { return static_cast<quint16>(AValue & 0xFFFFu); }

    // Sets the variable to nullptr first, then deletes the object it held.
    template <typename T>
    static void DisposeAndNil(T *&AObject)
    {
        T *object = AObject;
        AObject = nullptr;
        delete object;
    }

    // This computer's host name; empty on failure.
    static QString GetHostName();
    // The IPv4 addresses of the network interfaces that are up (loopback
    // excluded), dotted, in the system's order; empty on failure.
    static QStringList GetLocalIPs();
    // The preferred one of GetLocalIPs (see SelectPreferredIP); empty when none.
    static QString GetLocalIP();
    // The first address beginning with "192.168.1.", else with "192.168.",
    // else with "172.16." .. "172.31." (tried in that order), else with "10.",
    // else the first address; empty for an empty list.
    static QString SelectPreferredIP(const QStringList &AIPs);
    // False for the private ranges 192.168.*, 10.* and 172.16.* .. 172.31.*.
    static bool IsPublicIPAddress(const QString &AIP);

    // True when the user's language is Chinese in simplified script.
    static bool IsSimplChineseSystem();
    static bool IsSimplChineseLocale(const QLocale &ALocale);

    // ".wav" files play through a sound effect (returning when played unless
    // Async); other files only when Async, through the shared media player.
    // Never raises.
    static void PlaySound(const QString &AFile, bool Async);
    // Stops the sounds started by PlaySound; never raises.
    static void StopSound();
};
