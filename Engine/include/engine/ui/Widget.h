#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class EventListenerTouchOneByOne;

namespace ui {

class Widget;

// What the game installs at start-up; the engine never depends on game classes.
// gate(name): 0 refuse, 1 allow, 2 allow and end the tutorial step (after the callbacks).
struct WidgetHooks {
    std::function<int(const std::string&)> gate;
    std::function<void()> teachEnd;
    std::function<void(Widget*)> widgetRemoved;
    std::function<void(int)> clickSound;
};
WidgetHooks& widgetHooks();
void resetWidgetHooks();

// Placement rules applied by Helper::doLayout against the parent's size.
struct LayoutRules {
    bool usePercentPosition = false;
    Vec2 percentPosition;
    bool usePercentSize = false;
    Vec2 percentSize;
    bool pinLeft = false, pinRight = false, pinTop = false, pinBottom = false;
    float left = 0, right = 0, top = 0, bottom = 0;
    bool stretchWidth = false, stretchHeight = false;
    bool any() const {
        return usePercentPosition || usePercentSize || pinLeft || pinRight || pinTop || pinBottom;
    }
};

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    enum class TextureResType { LOCAL, PLIST };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;
    std::string getKind() const override { return "Widget"; }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle s) { _brightStyle = s; }
    BrightStyle getBrightStyle() const { return _brightStyle; }
    virtual void setHighlighted(bool h) { _highlight = h; }
    bool isHighlighted() const { return _highlight; }
    void setPropagateTouchEvents(bool p) { _propagateTouchEvents = p; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    void setSwallowTouches(bool s);
    bool isSwallowTouches() const { return _swallowTouches; }
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setSize(const Size& s) { setContentSize(s); }
    Size getSize() const { return getContentSize(); }

    // Tutorial parameters ("par1", "par2"; absent reads 0) and the teach-node delegate (not retained).
    const std::map<std::string, int>& getTeachParameters() const { return _teachParameters; }
    void setTeachParameters(const std::map<std::string, int>& p) { _teachParameters = p; }
    int getTeachParameter(const std::string& key) const;
    void setTeachNode(Node* n) { _teachNode = n; }
    Node* getTeachNode() const { return _teachNode; }

    void addTouchEventListener(const ccWidgetTouchCallback& cb) { _touchEventCallback = cb; }
    void addClickEventListener(const ccWidgetClickCallback& cb) { _clickEventCallback = cb; }

    // Point (world) inside (0,0,w,h).
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Visible and enabled along the chain, inside the rect and every clipping ancestor.
    bool canBeTouchedAt(const Vec2& worldPoint) const;
    virtual bool isClippingForHitTest() const { return false; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Climbs the widget ancestors; the first scroll container handles it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    Widget* getWidgetParent() const;

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    LayoutRules& layoutRules() { return _layoutRules; }
    const LayoutRules& layoutRules() const { return _layoutRules; }

    // Deep copy with names, tags, properties and callbacks; not actions or timers.
    Widget* clone() const;
    Node* cloneNode() const override { return clone(); }
    EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

protected:
    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model) {}
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyWidgetProperties(const Widget* model);
    // Click sound on a began the gate let through (buttons only).
    virtual void onPressedSound() {}
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlight = false;
    bool _propagateTouchEvents = true;
    bool _swallowTouches = true;
    bool _ignoreSize = false;
    BrightStyle _brightStyle = BrightStyle::NORMAL;
    std::map<std::string, int> _teachParameters;
    Node* _teachNode = nullptr;
    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventCallback;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
    LayoutRules _layoutRules;
};

class Helper {
public:
    // Applies the layout rules top-down against each parent's content size.
    static void doLayout(Node* root);
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    static Widget* seekWidgetByTag(Widget* root, int tag);
};

}  // namespace ui
}  // namespace engine
