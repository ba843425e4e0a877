#pragma once
#include <string>

#include "engine/Ref.h"

// The tutorial manager. A step may restrict touches to one widget.
class TeachManager : public engine::Ref {
public:
    static TeachManager* getInstance();
    static bool isInstance();
    static void destroyInstance();

    // Empty: no step restricts touches.
    void setRestrictedWidget(const std::string& name) { _restrictedWidget = name; }
    const std::string& getRestrictedWidget() const { return _restrictedWidget; }
    bool isRestricting() const { return !_restrictedWidget.empty(); }

private:
    TeachManager() = default;
    static TeachManager* instance;
    std::string _restrictedWidget;
};

// The process-wide bridge that widgets ask before they take a touch.
class TeachMedium {
public:
    static TeachMedium* getInstance();

    void setTeachManager(TeachManager* manager);
    TeachManager* getTeachManager() const { return _manager; }
    // 1 allowed, 2 allowed as the step's widget, 0 refused.
    int isTeachNodeTouchEnable(const std::string& widgetName) const;

private:
    TeachMedium() = default;
    TeachManager* _manager = nullptr;  // retained
};
