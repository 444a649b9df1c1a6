/*
 * Keeps two process-wide tables of named event accessors, one for TObject classes and one for
 * QObject classes, and looks an event up in them by a case-insensitive name. Register in the
 * header adds entries through AddTObjectAccessor or AddQObjectAccessor. Get and Set pass a read or
 * a write pointer to AccessTObject or AccessQObject, which try the entries with that name in
 * registration order. An entry whose class does not match the object returns false, and the search
 * goes on. For a QObject, a published TMethod property is the fallback when no entry answers.
 */
#include "foundation/widgets/EventProperties.h"

#include "foundation/xml/PublishedPropItem.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QMetaType>

#include <vector>

namespace {

template <typename A>
struct TEntry
{
    QString Name;
    A Accessor;
};

struct TRegistry
{
    // A name may appear several times, one entry per class, and the first entry whose class
    // matches the object wins.
    std::vector<TEntry<std::function<bool(TObject *, TMethod *, const TMethod *)>>> ForTObjects;
    std::vector<TEntry<std::function<bool(QObject *, TMethod *, const TMethod *)>>> ForQObjects;
};

void RegisterDataSetEvents();

// A function-local static is built on its first call, so a registration made at any point of
// start-up finds the table ready.
TRegistry &Storage()
{
    static TRegistry registry;
    return registry;
}

// The registry with the built-in events registered.
TRegistry &Registry()
{
    // The flag is set before RegisterDataSetEvents runs. That function adds through Storage, not
    // Registry, so the call does not come back here. Registrations made before the first lookup
    // sit ahead of the built-ins.
    static bool builtInsRegistered = false;
    if (!builtInsRegistered) {
        builtInsRegistered = true;
        RegisterDataSetEvents();
    }
    return Storage();
}

void RegisterDataSetEvents()
{
#define QAB_REGISTER_DATASET_EVENT(Name) \
    TkwEventProperties::Register(QStringLiteral(#Name), &TDataSet::Name, &TDataSet::Set##Name);
    QAB_REGISTER_DATASET_EVENT(BeforeOpen)
    QAB_REGISTER_DATASET_EVENT(AfterOpen)
    QAB_REGISTER_DATASET_EVENT(BeforeClose)
    QAB_REGISTER_DATASET_EVENT(AfterClose)
    QAB_REGISTER_DATASET_EVENT(BeforeInsert)
    QAB_REGISTER_DATASET_EVENT(AfterInsert)
    QAB_REGISTER_DATASET_EVENT(OnNewRecord)
    QAB_REGISTER_DATASET_EVENT(BeforeEdit)
    QAB_REGISTER_DATASET_EVENT(AfterEdit)
    QAB_REGISTER_DATASET_EVENT(BeforePost)
    QAB_REGISTER_DATASET_EVENT(AfterPost)
    QAB_REGISTER_DATASET_EVENT(BeforeCancel)
    QAB_REGISTER_DATASET_EVENT(AfterCancel)
    QAB_REGISTER_DATASET_EVENT(BeforeDelete)
    QAB_REGISTER_DATASET_EVENT(AfterDelete)
    QAB_REGISTER_DATASET_EVENT(BeforeScroll)
    QAB_REGISTER_DATASET_EVENT(AfterScroll)
#undef QAB_REGISTER_DATASET_EVENT
    TkwEventProperties::Register(QStringLiteral("OnFilterRecord"), &TDataSet::OnFilterRecord,
                                 &TDataSet::SetOnFilterRecord);
    TkwEventProperties::Register(QStringLiteral("OnChange"), &TField::OnChange, &TField::SetOnChange);
}

bool SameName(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// A published property of type TMethod named AName.
bool AccessMetaProperty(QObject *AObj, const QString &AName, TMethod *AGet, const TMethod *ASet)
{
    const QMetaProperty property = TPublishedPropItem::FindPropInfo(AObj, AName);
    // A missing property and a property of another type both count as not found, so the caller
    // reports false.
    if (!property.isValid() || property.metaType() != QMetaType::fromType<TMethod>())
        return false;
    if (AGet)
        *AGet = property.read(AObj).value<TMethod>();
    if (ASet)
        property.write(AObj, QVariant::fromValue(*ASet));
    return true;
}

} // namespace

void TkwEventProperties::AddTObjectAccessor(const QString &AName, TTObjectAccessor AAccessor)
{
    Storage().ForTObjects.push_back({AName, std::move(AAccessor)});
}

void TkwEventProperties::AddQObjectAccessor(const QString &AName, TQObjectAccessor AAccessor)
{
    Storage().ForQObjects.push_back({AName, std::move(AAccessor)});
}

bool TkwEventProperties::AccessTObject(TObject *AObj, const QString &AName, TMethod *AGet, const TMethod *ASet)
{
    if (!AObj)
        return false;
    for (const auto &entry : Registry().ForTObjects)
        if (SameName(entry.Name, AName) && entry.Accessor(AObj, AGet, ASet))
            return true;
    return false;
}

bool TkwEventProperties::AccessQObject(QObject *AObj, const QString &AName, TMethod *AGet, const TMethod *ASet)
{
    if (!AObj)
        return false;
    for (const auto &entry : Registry().ForQObjects)
        if (SameName(entry.Name, AName) && entry.Accessor(AObj, AGet, ASet))
            return true;
    // Registered accessors take precedence over a Q_PROPERTY of the same name.
    return AccessMetaProperty(AObj, AName, AGet, ASet);
}

bool TkwEventProperties::Get(TObject *AObj, const QString &AName, TMethod &AValue)
{
    return AccessTObject(AObj, AName, &AValue, nullptr);
}

bool TkwEventProperties::Get(QObject *AObj, const QString &AName, TMethod &AValue)
{
    return AccessQObject(AObj, AName, &AValue, nullptr);
}

bool TkwEventProperties::Set(TObject *AObj, const QString &AName, const TMethod &AValue)
{
    return AccessTObject(AObj, AName, nullptr, &AValue);
}

bool TkwEventProperties::Set(QObject *AObj, const QString &AName, const TMethod &AValue)
{
    return AccessQObject(AObj, AName, nullptr, &AValue);
}
