#pragma once

// The built-in kinds of event labels (C_LabelType of T_EventLabel). The
// built-in label of type t has ID t + 1.
enum TEventLabelType : int {
    eltNone = 0,
    eltImportant = 1,
    eltBusiness = 2,
    eltPersonal = 3,
    eltVacation = 4,
    eltMustAttend = 5,
    eltTravelRequired = 6,
    eltNeedsPreparation = 7,
    eltBirthday = 8,
    eltAnniversary = 9,
    eltPhoneCall = 10,
    eltHoliday = 11
};

// The built-in kinds of task labels (C_LabelType of T_TaskLabel): the "None"
// label and eleven custom ones.
enum TTaskLabelType : int {
    tltNone = 0,
    tltReserved1 = 1,
    tltReserved2 = 2,
    tltReserved3 = 3,
    tltReserved4 = 4,
    tltReserved5 = 5,
    tltReserved6 = 6,
    tltReserved7 = 7,
    tltReserved8 = 8,
    tltReserved9 = 9,
    tltReserved10 = 10,
    tltReserved11 = 11
};

// Label IDs with a fixed meaning in both label tables.
namespace EventTaskLabelIDs {
// The label of every new event and task, and where records of a removed
// label go.
constexpr int DefaultLabelID = 1;
// Event labels the program relies on.
constexpr int BirthdayLabelID = eltBirthday + 1;
constexpr int AnniversaryLabelID = eltAnniversary + 1;
constexpr int HolidayLabelID = eltHoliday + 1;
} // namespace EventTaskLabelIDs

// C_LabelType of a label the user made.
constexpr int UserDefinedLabelType = -1;
