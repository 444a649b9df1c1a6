/*
 * Implements the general-settings object. Construction fills the defaults, then overlays the
 * stored XML through the serializer, which reads and writes the Qt properties. The per-record-type
 * accessors reach their properties by name (the record-type word of the class plus a suffix)
 * through QObject::property and setProperty. The event-label flags are kept twice, as the stored
 * comma text and as a 50-entry array, and each setter rebuilds one from the other.
 */
#include "records/users/GeneralFileOptions.h"

#include "datafile/services/MainWindowServices.h"
#include "foundation/xml/XmlSerializer.h"
#include "persistence/domain/DomainClass.h"
#include "records/contacts/Contact.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeRegistry.h"
#include "records/users/UserRights.h"

#include <QtCore/QStringList>

namespace {

// The record-type words, in the order of the record type IDs.
const char *const InfoTypePrefixes[] = {"Contact", "Event",    "Task",         "Diary",      "Note",       "StickyNote",
                                        "Password", "SoftRegCode", "EmailAccount", "FTPAccount", "FavoriteURL"};

const QString LabelFlagSeparator = QStringLiteral(",");

// The GUID of the record type the program shows by default: the main
// window's answer, the contact type without one.
QString DefaultInfoTypeGUIDString()
{
    // The main window's default type counts only if it is a record class; otherwise the contact
    // class is used, and an empty string results when neither is one.
    const auto *infoClass = dynamic_cast<const TInfoObjectClass *>(TAppSplitUtils::GetDefaultInfoType());
    if (!infoClass)
        infoClass = dynamic_cast<const TInfoObjectClass *>(&TContact::ClassType());
    return infoClass ? infoClass->InfoTypeGUIDString() : QString();
}

} // namespace

TGeneralFileOptions::TGeneralFileOptions(const QString &AGeneralFileOptions)
{
    FEventLabelShown.fill(true);
    // Filled before the stored text is read, so a text lacking that attribute keeps the default
    // type.
    FStartupShowInfoTypeGUIDString = DefaultInfoTypeGUIDString();
    if (AGeneralFileOptions.isEmpty())
        return;
    SetAsString(AGeneralFileOptions);
    // This runs only after a stored text: any other stored kind, such as cvkTimeGrid, becomes
    // cvkMonth, while a new object keeps its cvkMonth default.
    if (FCalendarViewKind != cvkDay && FCalendarViewKind != cvkMonth)
        FCalendarViewKind = cvkMonth;
}

TGeneralFileOptions::~TGeneralFileOptions() = default;

QString TGeneralFileOptions::AsString()
{
    return TXmlSerializer::SerializeToText(this);
}

void TGeneralFileOptions::SetAsString(const QString &AValue)
{
    TXmlSerializer::Deserialize(this, AValue);
    FAutoCopyAttachFiles = true;
}

// --- start-up and general -------------------------------------------------------

TWorkPageKind TGeneralFileOptions::StartupShowWorkPageKind()
{
    // Out-of-range values read as wpkInfo first, and Today and calendar are then turned into it
    // too. The stored type GUID is also reset, so the next save writes the default type.
    const TWorkPageKind kind = Ordinal<TWorkPageKind>(FStartupShowWorkPageKind, wpkRecycleBin, wpkInfo);
    if (kind == wpkToday || kind == wpkCalendar) {
        FStartupShowInfoTypeGUIDString = DefaultInfoTypeGUIDString();
        return wpkInfo;
    }
    return kind;
}

QString TGeneralFileOptions::StartupShowInfoTypeGUIDString()
{
    // The GUID is checked only when the page resolves to the record list; for other pages the
    // stored text is returned as is.
    if (StartupShowWorkPageKind() == wpkInfo) {
        if (FStartupShowInfoTypeGUIDString.isEmpty()) {
            FStartupShowInfoTypeGUIDString = DefaultInfoTypeGUIDString();
        } else {
            // Unparsable text gives a null GUID and so the default, as does the GUID of an
            // unregistered class or of one the program does not support.
            const QUuid guid = QUuid::fromString(FStartupShowInfoTypeGUIDString.trimmed());
            const TInfoObjectClass *infoClass = guid.isNull() ? nullptr : TInfoTypeRegistry::GetInfoClass(guid);
            if (!infoClass || !TAppSplitUtils::SupportsInfoType(*infoClass))
                FStartupShowInfoTypeGUIDString = DefaultInfoTypeGUIDString();
        }
    }
    return FStartupShowInfoTypeGUIDString;
}

TInfoViewMode TGeneralFileOptions::InfoViewMode() const
{
    const bool mayEdit = TUserRights::CanEditData() && TUserRights::CanEditPublicData() &&
                         (!TUserRights::CanAccessOtherUsersData() || TUserRights::CanEditOtherUsersData());
    return mayEdit ? Ordinal<TInfoViewMode>(FInfoViewMode, ivmBrowse, ivmEdit) : ivmBrowse;
}

// --- per record type --------------------------------------------------------------

QString TGeneralFileOptions::InfoTypePrefix(const TDomainClass &AInfoClass)
{
    // Walks from the class up its ancestors and answers the first name that, without its leading
    // T, is a known word. For example, a class derived from TContact whose own name is no word
    // makes the walk reach TContact and answer Contact.
    for (const TDomainClass *cls = &AInfoClass; cls != nullptr; cls = cls->ClassParent()) {
        const QString &name = cls->ClassName();
        if (!name.startsWith(QLatin1Char('T')))
            continue;
        const QString prefix = name.mid(1);
        for (const char *known : InfoTypePrefixes)
            if (prefix == QLatin1String(known))
                return prefix;
    }
    return QString();
}

QVariant TGeneralFileOptions::TypeSetting(const TDomainClass &AInfoClass, const char *ASuffix) const
{
    const QString prefix = InfoTypePrefix(AInfoClass);
    if (prefix.isEmpty())
        return QVariant();
    // For example, Task plus FolderSortKind names the TaskFolderSortKind property. Each of the
    // eleven words has a declared property for each of the five suffixes used here, and an empty
    // prefix has already returned above.
    return property((prefix + QLatin1String(ASuffix)).toLatin1().constData());
}

void TGeneralFileOptions::SetTypeSetting(const TDomainClass &AInfoClass, const char *ASuffix, const QVariant &AValue)
{
    const QString prefix = InfoTypePrefix(AInfoClass);
    if (!prefix.isEmpty())
        setProperty((prefix + QLatin1String(ASuffix)).toLatin1().constData(), AValue);
}

TInfoFolderSortKind TGeneralFileOptions::GetInfoFolderSortKind(const TDomainClass &AInfoClass) const
{
    const QVariant value = TypeSetting(AInfoClass, "FolderSortKind");
    return value.isValid() ? Ordinal<TInfoFolderSortKind>(value.toInt(), ifskByOrder, ifskByName) : ifskByName;
}

void TGeneralFileOptions::SetInfoFolderSortKind(const TDomainClass &AInfoClass, TInfoFolderSortKind AValue)
{
    SetTypeSetting(AInfoClass, "FolderSortKind", static_cast<int>(AValue));
}

int TGeneralFileOptions::GetInfoViewLastSelectedFolderID(const TDomainClass &AInfoClass) const
{
    const QVariant value = TypeSetting(AInfoClass, "ViewLastSelectedFolderID");
    return value.isValid() ? value.toInt() : NullID;
}

void TGeneralFileOptions::SetInfoViewLastSelectedFolderID(const TDomainClass &AInfoClass, int AValue)
{
    SetTypeSetting(AInfoClass, "ViewLastSelectedFolderID", AValue);
}

int TGeneralFileOptions::GetInfoViewVerticalGridRowHeaderWidth(const TDomainClass &AInfoClass) const
{
    const QVariant value = TypeSetting(AInfoClass, "ViewVerticalGridRowHeaderWidth");
    return value.isValid() ? value.toInt() : 0;
}

void TGeneralFileOptions::SetInfoViewVerticalGridRowHeaderWidth(const TDomainClass &AInfoClass, int AValue)
{
    SetTypeSetting(AInfoClass, "ViewVerticalGridRowHeaderWidth", AValue);
}

bool TGeneralFileOptions::GetInfoDefaultPrivate(const TDomainClass &AInfoClass) const
{
    // An invalid QVariant, for a class with no word, converts to false.
    return TypeSetting(AInfoClass, "DefaultPrivate").toBool();
}

void TGeneralFileOptions::SetInfoDefaultPrivate(const TDomainClass &AInfoClass, bool AValue)
{
    SetTypeSetting(AInfoClass, "DefaultPrivate", AValue);
}

bool TGeneralFileOptions::GetInfoFolderShowHidden(const TDomainClass &AInfoClass) const
{
    return TypeSetting(AInfoClass, "FolderShowHidden").toBool();
}

void TGeneralFileOptions::SetInfoFolderShowHidden(const TDomainClass &AInfoClass, bool AValue)
{
    SetTypeSetting(AInfoClass, "FolderShowHidden", AValue);
}

// --- event labels shown in the calendar ----------------------------------------------

void TGeneralFileOptions::SetShowInCalendarEventLabels(const QString &AValue)
{
    FShowInCalendarEventLabels = AValue;
    // For example, 1,0,1 has three parts, not 50, so every label is shown while the text stays
    // 1,0,1. An empty text splits into one empty part and also shows every label.
    const QStringList parts = AValue.split(LabelFlagSeparator);
    if (parts.size() != EventLabelCount) {
        FEventLabelShown.fill(true);
        return;
    }
    for (int i = 0; i < EventLabelCount; ++i)
        FEventLabelShown[static_cast<size_t>(i)] = parts.at(i) != QLatin1String("0");
}

bool TGeneralFileOptions::GetEventLabelShowInCalendar(int AEventLabelID) const
{
    if (AEventLabelID < 1 || AEventLabelID > EventLabelCount)
        return false;
    return FEventLabelShown[static_cast<size_t>(AEventLabelID - 1)];
}

void TGeneralFileOptions::SetEventLabelShowInCalendar(int AEventLabelID, bool AShow)
{
    if (AEventLabelID < 1 || AEventLabelID > EventLabelCount)
        return;
    FEventLabelShown[static_cast<size_t>(AEventLabelID - 1)] = AShow;
    // The text is rebuilt from the whole array. With every other label shown, hiding label 2
    // writes 50 values starting 1,0,1,1, which replaces a text that was ignored as malformed.
    QStringList parts;
    for (bool shown : FEventLabelShown)
        parts.append(shown ? QStringLiteral("1") : QStringLiteral("0"));
    FShowInCalendarEventLabels = parts.join(LabelFlagSeparator);
}

QList<int> TGeneralFileOptions::ShowInCalendarEventLabelIDs() const
{
    QList<int> ids;
    // Only the built-in labels 1..12 are read, so shown flags of labels 13..50 never appear here.
    for (int id = 1; id <= CalendarEventLabelCount; ++id)
        if (GetEventLabelShowInCalendar(id))
            ids.append(id);
    return ids;
}

void TGeneralFileOptions::SetShowInCalendarEventLabelIDs(const QList<int> &AValue)
{
    for (int id = 1; id <= CalendarEventLabelCount; ++id)
        SetEventLabelShowInCalendar(id, AValue.contains(id));
}
