#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Node.h"

class HunshiDataManager;

// The least new-member reveal until its own screen exists: its root is an
// empty node named after the screen; it holds the member it shows, logs it,
// and on the next frame closes and posts CatchEffectDoneEvent, as its
// confirm button will.
class CatchedEffectUILayer : public engine::Ref {
public:
    GAME_SINGLETON(CatchedEffectUILayer);
    ~CatchedEffectUILayer() override;
    void onDestroyInstance();

    // The caller adds the root (the member offer adds it beside its own).
    engine::Node* createUiLayer(HunshiDataManager* member);
    // Replaces a root still shown and stands in the running scene at z-order 1100.
    void show(HunshiDataManager* member);
    void destroyUiLayer() { destroyInstance(); }
    HunshiDataManager* getMember() const { return _member; }

    static constexpr const char* kRootName = "CatchedEffectUI";
    static constexpr int kZOrder = 1100;

private:
    CatchedEffectUILayer() = default;
    engine::Node* _root = nullptr;         // retained
    HunshiDataManager* _member = nullptr;  // retained
};
