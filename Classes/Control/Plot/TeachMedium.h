#pragma once
#include <string>

#include "Control/Plot/TeachDelegate.h"
#include "engine/Ref.h"

// The broker every widget asks before it takes a touch. It lives for the whole
// process and forwards to the installed delegate, answering "free" without one.
class TeachMedium : public engine::Ref {
public:
    static TeachMedium* getInstance();

    ~TeachMedium() override;
    virtual TeachDelegate* getTeachDelegate() const;
    virtual void setTeachDelegate(TeachDelegate* delegate);

    void addTeachNode(const std::string& name, engine::Node* node);
    void removeTeachNode(engine::Node* node);
    engine::Node* getTeachNode(const std::string& name);
    engine::Node* setCurrentTeachNode(const std::string& name);
    int isTeachNodeTouchEnable(const std::string& name);
    void teachNodeTouchEnd();

    // Puts the gate into the engine's widget hooks; a runtime reset clears them.
    static void installWidgetHooks();

private:
    TeachMedium() = default;
    TeachDelegate* _delegate = nullptr;  // retained
};
