#pragma once
#include "engine/Ref.h"
#include "engine/ui/Widgets.h"

// Hears a progress run: every step with the running value (not wrapped), then the end.
class LoadingBarScrollHelperrDelegate {
public:
    virtual ~LoadingBarScrollHelperrDelegate() = default;
    virtual void onExecutePerRound(int percent) {}
    virtual void onExecutePerDone() {}
};

// Animates a loading bar to a target percent in steps of 0.03 s; targets past
// 100 fill, wrap and fill again once per hundred.
class LoadingBarScrollHelper : public engine::Ref {
public:
    LoadingBarScrollHelper(engine::ui::LoadingBar* bar, LoadingBarScrollHelperrDelegate* delegate, int scrollType);
    ~LoadingBarScrollHelper() override;

    virtual int getScrollType() const;
    virtual void setScrollType(int type);
    virtual bool getChangeColor() const;
    virtual void setChangeColor(bool change);
    virtual engine::ui::LoadingBar* getLoadingBar() const;
    virtual void setLoadingBar(engine::ui::LoadingBar* bar);

    void scrollToPercent(float percent);
    void increase();
    void done();
    void increateAction();
    void changeColor();

    static int stepCountFor(float percent);
    int getStepCount() const { return _stepCount; }
    float getStepSize() const { return _stepSize; }
    float getCurrentValue() const { return _currentValue; }

    static constexpr int kRunActionTag = 0x1b05;
    static constexpr float kStepInterval = 0.03f;

private:
    int _stepCount = 0;
    float _stepSize = 0;
    float _currentValue = 0;
    int _target = 0;
    int _scrollType = 0;
    bool _changeColor = false;
    LoadingBarScrollHelperrDelegate* _delegate = nullptr;
    engine::ui::LoadingBar* _bar = nullptr;  // retained
};
