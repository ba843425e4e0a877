#pragma once
#include <functional>
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/TextField.h"

// The gift-code entry: a code field and an exchange button that sends the
// code to the gift-code service. The answer is the response event's alone.
class GiftExchangeUILayer : public BaseUI {
    GAME_SINGLETON(GiftExchangeUILayer);
    void onDestroyInstance() { remove(); }
    ~GiftExchangeUILayer() override = default;

    static constexpr const char* kLayoutFile = "GiftExchangeUI.csb";
    static constexpr int kZOrder = 1100;
    static inline const ScreenLayout kScreen{
        "GiftExchangeUILayer", kLayoutFile, {kPopupPanelName, "exchange_Button", "close_Button", "codeInput_TextField"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // A fresh entry over everything in the running scene, replacing one still shown.
    void show();
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    void closeButtonRespond() { destroyUiLayer(); }
    void exchangeButtonRespond();
    void textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type);

private:
    GiftExchangeUILayer() = default;
    engine::ui::TextField* _codeTextField = nullptr;
    engine::Node* _rootPanel = nullptr;
    engine::Vec2 _rootPanelPos;
};

// What the gift-code entry and the sign-in gift list share.
namespace giftcode {
constexpr int kExchangeSound = 6007;
constexpr int kCloseSound = 6008;
constexpr float kLockSeconds = 3.0f;
constexpr float kLiftSeconds = 0.225f;
// The field's text sent unchanged by send, or the empty-code tip; the button
// then stays dim and untouchable for three seconds.
void exchange(engine::ui::TextField* field, engine::ui::Button* button, const std::function<void(std::string)>& send);
// Lifts the panel by lift while the keyboard is up, and puts it back at home.
void keyboardMoved(engine::Node* panel, engine::ui::TextField::EventType type, float lift, const engine::Vec2& home);
}  // namespace giftcode
