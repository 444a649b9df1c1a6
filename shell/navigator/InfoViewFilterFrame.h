#pragma once

#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TDomainClass;
class TInfoViewFilter;
class TInfoViewFilterFrame;
class TOnChangedEventManager;

// Told the filter's SQL condition whenever the user changes the filter.
using TInfoViewFilterChanged = std::function<void(const QString &AFilterAsSQL)>;
// Makes the filter frame of a record class, owned by AOwner.
using TInfoViewFilterFrameClass = std::function<TInfoViewFilterFrame *(QWidget *AOwner)>;

// The filter strip of a record list: a small frame of radio buttons, check
// boxes or editors in which the user picks a predefined filter. It reports
// the filter as an SQL condition (OnFilterChanged) and keeps its state in a
// filter object, stored as XML text (FilterInfo) with the list's layout.
// Each record type with a filter derives a frame and a filter and registers
// the frame for its record class. Create frames through CreateForm: the
// change-handler manager and the filter object are made after the
// most-derived constructor.
class TInfoViewFilterFrame : public TkwBaseFrame
{
    Q_OBJECT

public:
    explicit TInfoViewFilterFrame(QWidget *AOwner = nullptr);
    ~TInfoViewFilterFrame() override;

    // Translates the frame, then lets it register its controls with the
    // change-handler manager and makes its filter object.
    void AfterConstruction() override;

    // The filter object's condition; empty before the frame is made.
    QString GetFilterAsSQL() const;
    // The filter object as XML text. Writing loads it (blank or unreadable
    // text leaves the filter as it is) and sets the controls from it with
    // their change handlers quiet, so loading never reports a change.
    QString FilterInfo() const;
    void SetFilterInfo(const QString &AValue);

    bool ShowInNavigator() const { return FShowInNavigator; }
    void SetShowInNavigator(bool AValue) { FShowInNavigator = AValue; }
    const TInfoViewFilterChanged &OnFilterChanged() const { return FOnFilterChanged; }
    void SetOnFilterChanged(const TInfoViewFilterChanged &AValue) { FOnFilterChanged = AValue; }

    TInfoViewFilter *InfoViewFilter() const { return FInfoViewFilter.get(); }
    TOnChangedEventManager *OnChangedEventManager() const { return FOnChangedEventManager.get(); }

    // The height the frame needs (the navigator sizes its strip to it).
    virtual int GetBestFixHeight() = 0;

    // Stores (replaces) the frame class of a record class, by its class name
    // (letter case counts).
    static void RegisterInfoViewFilterFrame(const TDomainClass &AInfoClass, const TInfoViewFilterFrameClass &AFrameClass);
    // The frame class of the record class; empty when it has no filter.
    static TInfoViewFilterFrameClass GetInfoViewFilterFrameClass(const TDomainClass &AInfoClass);
    static void UnregisterInfoViewFilterFrame(const TDomainClass &AInfoClass);

protected:
    // Registers the controls whose change handlers must stay quiet while the
    // controls are set from a stored filter. Nothing here.
    virtual void InitOnChangedEventManager(TOnChangedEventManager &AManager);
    // A new filter object of the frame's filter class.
    virtual std::unique_ptr<TInfoViewFilter> CreateInfoViewFilter() = 0;
    // Sets the controls from the filter object.
    virtual void UpdateControls() = 0;
    // The controls' change handlers call it after they updated the filter object.
    void DoFilterChanged();

private:
    std::unique_ptr<TOnChangedEventManager> FOnChangedEventManager;
    std::unique_ptr<TInfoViewFilter> FInfoViewFilter;
    bool FShowInNavigator = true;
    TInfoViewFilterChanged FOnFilterChanged;
};
