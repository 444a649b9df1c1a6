#pragma once

#include "ui/dates/KwDateEditTypes.h"

#include <QtWidgets/QWidget>

class IkwCalendarStore;
class TcxDateEdit;
class TcxImageComboBox;
class TcxPopupEdit;
class TkwDateEditPopupControl;

// A date in any calendar of the open data file. In the Gregorian calendar
// (and whenever no calendar store is registered, or the calendar is unknown)
// it is the editor pack's date edit with its month calendar ("plain mode");
// in any other calendar a read-only field whose drop-down offers that
// calendar's year, month and day lists ("calendar mode"). A list of the
// active calendars beside the date may let the user switch calendars.
//
// The value is a Gregorian date-time; KwDateEditNullDate means no date.
class TkwDateEditBase : public QWidget
{
    Q_OBJECT
    // The value as the edit's user property: editors that silence their
    // controls while they fill them find its change signal through it.
    Q_PROPERTY(double date READ Date WRITE SetDate NOTIFY DateChanged USER true)

public:
    explicit TkwDateEditBase(QWidget *AParent = nullptr);
    ~TkwDateEditBase() override;

    int CalendarID() const { return FCalendarID; }
    void SetCalendarID(int AValue);
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime AValue);
    bool DateIsNull() const;
    // True empties the date; false sets today when the date is empty.
    void SetDateIsNull(bool AValue);

    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime AValue);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime AValue);
    // The range in effect: MinDate and MaxDate narrowed to what the calendar
    // handles.
    TDateTime EffectiveMinDate() const;
    TDateTime EffectiveMaxDate() const;

    bool AllowSelectCalendar() const { return FAllowSelectCalendar; }
    void SetAllowSelectCalendar(bool AValue);
    int CalendarListWidth() const { return FCalendarListWidth; }
    void SetCalendarListWidth(int AValue);
    TkwDateButtons DateButtons() const { return FDateButtons; }
    void SetDateButtons(TkwDateButtons AValue);
    bool HotTrackUltraFlatStyle() const { return FHotTrackUltraFlatStyle; }
    void SetHotTrackUltraFlatStyle(bool AValue);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue);
    bool NativeStyle() const { return FNativeStyle; }
    void SetNativeStyle(bool AValue);

    // Whether the control shows the calendar drop-down (calendar mode).
    bool CalendarMode() const { return FPopupEdit != nullptr; }

    // The children (each nullptr while absent).
    TcxImageComboBox *CalendarList() const { return FCalendarList; }
    TcxDateEdit *DateEdit() const { return FDateEdit; }
    TcxPopupEdit *PopupEdit() const { return FPopupEdit; }
    TkwDateEditPopupControl *PopupControl() const { return FPopupControl; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void DateChanged();
    void CalendarChanged();

protected:
    // ---- what the variants change -----------------------------------------
    // Shows the value in the plain date edit.
    virtual void ShowDate(TDateTime AValue);
    // Shows the calendar in the calendar list.
    virtual void ShowCalendarID(int AID);
    // The drop-down's choice: SetDate (the data-aware edit first puts its
    // data set into edit mode).
    virtual void UserSetDate(TDateTime AValue) { SetDate(AValue); }
    virtual TcxImageComboBox *CreateCalendarList() = 0;
    virtual TcxDateEdit *CreateDateEdit() = 0;

    // Builds the children; the variants call it at the end of their
    // constructors.
    void Initialize();
    void ApplyCalendarID(int AID);
    void ApplyDate(TDateTime AValue);
    void ClampDate();
    // The calendar store, nullptr without one.
    static IkwCalendarStore *Store();
    // The editor children share their look: border, read-only, native style.
    void StyleEditor(QWidget *AEditor) const;

    void resizeEvent(QResizeEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;

private:
    friend class TkwDateEditPopupControl;

    bool IsPlainMode() const;
    void CreatePlainEditor();
    void CreateCalendarEditors();
    void FreePlainEditor();
    void FreeCalendarEditors();
    void ApplyLayout();
    void RefreshPopupText();
    void InitPopup();
    void FillCalendarList();

    TcxImageComboBox *FCalendarList = nullptr;
    TcxDateEdit *FDateEdit = nullptr;
    TcxPopupEdit *FPopupEdit = nullptr;
    TkwDateEditPopupControl *FPopupControl = nullptr;
    bool FAllowSelectCalendar = false;
    int FCalendarID;
    TkwDateButtons FDateButtons = TkwDateButtons(dbClear) | dbToday;
    TDateTime FDate;
    TDateTime FMinDate = -657434.0;
    TDateTime FMaxDate = 2958465.0;
    int FCalendarListWidth = 60;
    bool FHotTrackUltraFlatStyle = false;
    bool FReadOnly = false;
    bool FNativeStyle = true;
};
