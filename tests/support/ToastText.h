#pragma once
// The text of the shared toast on show, "" when none is.
#include <string>

#include "View/UI/Common/TipsUiLayer.h"
#include "engine/ui/RichText.h"

inline std::string shownToast() {
    if (!TipsUiLayer::isInstance() || !TipsUiLayer::getInstance()->getLayer()) return "";
    engine::Node* root = TipsUiLayer::getInstance()->getLayer();
    if (!root->getParent()) return "";
    std::string text;
    for (engine::Node* c : root->getChildren())
        if (auto* rich = dynamic_cast<engine::ui::RichText*>(c))
            for (engine::ui::RichElement* e : rich->getElements())
                if (auto* t = dynamic_cast<engine::ui::RichElementText*>(e)) text += t->getText();
    return text;
}
