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

namespace {
// What the layout above from holds wrong, told as that layout damaged. A tree without a layout (a
// stand-in for a missing one, already told) is only logged.
void tellLayout(const engine::Node* from, const std::string& wrong) {
    const std::string file = from ? from->layoutFileAbove() : std::string();
    const std::string line =
        engine::formatLine("layout: \"%s\" %s", file.empty() ? "?" : file.c_str(), wrong.c_str());
    if (file.empty() || engine::FileUtils::getInstance()->fullPathForFilename(file).empty())
        engine::log("%s", line.c_str());
    else
        engine::tellDamagedFile(file, line);
}
}  // namespace

void tellMissingName(const engine::Node* from, const std::string& name) {
    tellLayout(from, "has no \"" + name + "\"");
}

void tellWrongKind(const engine::Node* from, const std::string& name) {
    tellLayout(from, "holds \"" + name + "\" as a widget of another kind");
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
