/*
 * Maps each page kind of the options dialog to a newly made page of the matching class, placed in
 * the given parent. The page comes back uninitialised, so the caller runs its loading step
 * afterwards.
 */
#include "tools/options/OptionsFrameFactory.h"

#include "tools/options/CalendarOptionsFrame.h"
#include "tools/options/ContactAddressOrderOptionsFrame.h"
#include "tools/options/ContactCustomFieldsOptionsFrame.h"
#include "tools/options/ContactOptionsFrame.h"
#include "tools/options/DialogsOptionsFrame.h"
#include "tools/options/FontOptionsFrame.h"
#include "tools/options/GeneralOptionsFrame.h"
#include "tools/options/NetworkEditionOptionsFrame.h"
#include "tools/options/OptionsBaseFrame.h"
#include "tools/options/PortableOptionsFrame.h"
#include "tools/options/PrivacyOptionsFrame.h"
#include "tools/options/StickyNoteOptionsFrame.h"
#include "tools/options/TodayOptionsFrame.h"
#include "ui/KwCreateForm.h"

// Each of the twelve kinds has its own case, so a new page kind needs a case here as well as a
// class.
TOptionsBaseFrame *CreateOptionsFrame(TOptionsSubType ASubType, QWidget *AParent)
{
    switch (ASubType) {
    case ostGeneral:
        return CreateForm<TGeneralOptionsFrame>(AParent);
    case ostPortable:
        return CreateForm<TPortableOptionsFrame>(AParent);
    case ostToday:
        return CreateForm<TTodayOptionsFrame>(AParent);
    case ostCalendar:
        return CreateForm<TCalendarOptionsFrame>(AParent);
    case ostContact:
        return CreateForm<TContactOptionsFrame>(AParent);
    case ostContactCustomFields:
        return CreateForm<TContactCustomFieldsOptionsFrame>(AParent);
    case ostContactAddressOrder:
        return CreateForm<TContactAddressOrderOptionsFrame>(AParent);
    case ostStickyNote:
        return CreateForm<TStickyNoteOptionsFrame>(AParent);
    case ostFont:
        return CreateForm<TFontOptionsFrame>(AParent);
    case ostDialogs:
        return CreateForm<TDialogsOptionsFrame>(AParent);
    case ostPrivacy:
        return CreateForm<TPrivacyOptionsFrame>(AParent);
    case ostNetworkEdition:
        return CreateForm<TNetworkEditionOptionsFrame>(AParent);
    }
    // Reached only for a value outside the listed kinds; such a value gets the General page rather
    // than a null page, so the caller always has a frame to place.
    return CreateForm<TGeneralOptionsFrame>(AParent);
}
