#pragma once
#include "engine/Ref.h"
#include "engine/ui/Widgets.h"

class LabelScrollHelper;

class LabelScrollHelperDelegate {
public:
    virtual ~LabelScrollHelperDelegate() = default;
    // Every number the label shows during a roll, the target last.
    virtual void onLabelNumChanged(int number) {}
    virtual void onLabelScrollDone(LabelScrollHelper* helper, engine::ui::TextBMFont* label) {}
};

// Rolls a bitmap-font label's number ("n%") towards a target, 0.05 s a step.
class LabelScrollHelper : public engine::Ref {
public:
    static LabelScrollHelper* create(engine::ui::TextBMFont* label, LabelScrollHelperDelegate* delegate);
    ~LabelScrollHelper() override;
    virtual LabelScrollHelperDelegate* getDelegate() const;
    virtual void setDelegate(LabelScrollHelperDelegate* delegate);

    void scrollToNum(int number);
    void increaseNum();
    void finishChangeCall();
    void changeLabelNum(int number);

    static constexpr int kRollActionTag = 0x5c01;

private:
    LabelScrollHelper(engine::ui::TextBMFont* label, LabelScrollHelperDelegate* delegate);

    int _targetNum = 0;
    int _currentNum = 0;
    int _step = 0;
    int _stepCount = 0;
    engine::ui::TextBMFont* _label = nullptr;  // retained
    LabelScrollHelperDelegate* _delegate = nullptr;
};
