#pragma once

// The pages of the options dialog, in the order of its page tree.
enum TOptionsSubType : int {
    ostGeneral,
    ostPortable,
    ostToday,
    ostCalendar,
    ostContact,
    ostContactCustomFields,
    ostContactAddressOrder,
    ostStickyNote,
    ostFont,
    ostDialogs,
    ostPrivacy,
    ostNetworkEdition
};
