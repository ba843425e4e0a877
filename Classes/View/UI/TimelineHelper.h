#pragma once
#include <string>

#include "View/UI/WidgetLookup.h"
#include "engine/CSLoader.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"

// Runs the layout's timeline on node and plays the named animation when the
// timeline has it; a missing layout gives an empty timeline, never null. An
// animation the layout lacks is told as the layout damaged; the caller's
// fall-back (IsAnimationInfoExists) goes on from there.
inline engine::timeline::ActionTimeline* runLayoutTimeline(engine::Node* node, const std::string& file,
                                                           const std::string& animation, bool loop) {
    // A missing layout has been told by its build already.
    const bool there = engine::FileUtils::getInstance()->isFileExist(file);
    engine::timeline::ActionTimeline* timeline = there ? engine::CSLoader::createTimeline(file) : nullptr;
    if (!timeline) timeline = engine::timeline::ActionTimeline::create();
    node->runAction(timeline);
    if (animation.empty()) return timeline;
    if (timeline->IsAnimationInfoExists(animation)) timeline->play(animation, loop);
    else if (there) uilookup::tellMissingName(node, animation);
    return timeline;
}
