#include "View/UI/WidgetLookup.h"

#include "engine/Action.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace uilookup {

engine::Node* seekWidget(engine::Node* from, const std::string& name) {
    if (!from) return nullptr;
    engine::Node* found = from->seekByName(name);
    if (!found) tellMissingName(from, name);
    return found;
}

void tellMissingName(const engine::Node* from, const std::string& name) {
    const std::string file = from ? from->layoutFileAbove() : std::string();
    const std::string line =
        engine::formatLine("layout: \"%s\" has no \"%s\"", file.empty() ? "?" : file.c_str(), name.c_str());
    // A tree without a layout (a stand-in for a missing one, already told) is only logged.
    if (file.empty() || engine::FileUtils::getInstance()->fullPathForFilename(file).empty())
        engine::log("%s", line.c_str());
    else
        engine::tellDamagedFile(file, line);
}

void tellWrongKind(const engine::Node* from, const std::string& name) {
    const std::string file = from ? from->layoutFileAbove() : std::string();
    const std::string line = engine::formatLine("layout: \"%s\" holds \"%s\" as a widget of another kind",
                                                file.empty() ? "?" : file.c_str(), name.c_str());
    if (file.empty() || engine::FileUtils::getInstance()->fullPathForFilename(file).empty())
        engine::log("%s", line.c_str());
    else
        engine::tellDamagedFile(file, line);
}

void endWithoutClip(engine::Node* from, const std::string& name, std::function<void()> then) {
    tellMissingName(from, name);
    endAsIfClipEnded(from, std::move(then));
}

void endAsIfClipEnded(engine::Node* from, std::function<void()> then) {
    // On the node's own step, as the clip's last frame would be: the caller may still be building it.
    if (from && then) from->runAction(engine::CallFunc::create(std::move(then)));
}

}  // namespace uilookup
