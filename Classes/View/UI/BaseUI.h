#pragma once
#include <functional>
#include <memory>
#include <string>

#include "View/UI/ScreenLayout.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Widgets.h"

// Base of every screen: holds the root node built from a layout, gives the
// pop-up entrance and the idle clips, and posts the screen's notices.
class BaseUI : public engine::Ref {
public:
    // A screen made through GAME_SINGLETON is destroyed at the app's shutdown (Base/Util/Singleton.h).
    using ListedSingleton = void;

    BaseUI();
    ~BaseUI() override;

    virtual engine::Node* createUiLayer() = 0;
    virtual void destroyUiLayer() = 0;
    virtual void exitUI(engine::Ref* sender) {}
    virtual void removeExe();
    virtual void windowInAction() {}
    virtual void windowOutAction() {}
    virtual void normalAction() {}
    virtual void addListener() {}
    virtual void removeListener();
    virtual void addToTutorial() {}
    virtual void removeFromTutorial() {}
    virtual void popUpActionCallBack();

    // The screen's layout file and widget names (null for a screen without a layout).
    virtual const ScreenLayout* getScreenLayout() const { return nullptr; }

    // The named widget of type W below root (the screen's layer by default);
    // null, with one damaged-file line naming the layout and widget, when missing:
    // the layout root was built from (a row, an included layout), else the screen's.
    template <class W>
    W* findWidget(const std::string& name, engine::Node* root = nullptr) const {
        engine::Node* from = root ? root : _layer;
        W* widget = from ? dynamic_cast<W*>(from->seekByName(name)) : nullptr;
        // The stand-in of a missing layout has been told once; its widgets are not.
        if (!widget && !(from && from->getName() == kMissingLayoutName)) logMissingWidget(name, from);
        return widget;
    }
    // Finds the named button and runs onTouchEnd at its touch end; the button
    // plays clickSound at its press. Null (logged) when there is no such button.
    engine::ui::Button* bindButton(const std::string& name, std::function<void()> onTouchEnd,
                                   int clickSound = engine::ui::Button::kDefaultClickSound,
                                   engine::Node* root = nullptr);

    engine::Node* getLayer() const { return _layer; }
    void setLayer(engine::Node* node, bool fit);
    void resetLayer();
    // A new, laid-out node of the visible size from a layout file; an empty
    // node (and a log line) when the file is missing.
    static engine::Node* createUiLayer(const std::string& fileName);
    void remove();

    void runPopupAction(engine::Node* node);
    void addTouchFilterUILayer();
    void removeTouchFilterUILayer();

    void runLOLCatAction();
    void refreshLOLCatAction(float elapsed);
    void stopLOLCatScheduler();
    void stopLOLCatAction();

    // These four use nothing of a screen: closing code calls them after the screen is gone.
    static void pushVillagePauseEvent(int state);
    static void pushOpenUiEvent();
    static void pushCloseUiEvent(int result);
    static void pushWaitEvent(int kind);

    static constexpr const char* kTouchFilterName = "TouchFilterUILayer";
    // The name of the empty node standing in for a missing layout.
    static constexpr const char* kMissingLayoutName = "missingLayout";
    static constexpr const char* kPopupPanelName = "root_Panel";
    static constexpr const char* kIdleClipFile = "BottomNode_1.csb";
    static constexpr int kIdleClipTag = 0x1d1e;

protected:
    void logMissingWidget(const std::string& name, const engine::Node* from = nullptr) const;

    engine::Node* _layer = nullptr;  // retained
    bool _isLOLCatScheduled = false;
    bool _isLOLCatRunning = false;
    // Cleared by the destructor: actions on nodes that outlive the screen check it before calling back.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
