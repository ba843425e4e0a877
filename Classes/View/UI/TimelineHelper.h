#pragma once
#include <string>

#include "engine/CSLoader.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"

// Runs the layout's timeline on node and plays the named animation when the
// timeline has it; a missing layout gives an empty timeline, never null.
inline engine::timeline::ActionTimeline* runLayoutTimeline(engine::Node* node, const std::string& file,
                                                           const std::string& animation, bool loop) {
    // A missing layout has been told by its build already.
    engine::timeline::ActionTimeline* timeline =
        engine::FileUtils::getInstance()->isFileExist(file) ? engine::CSLoader::createTimeline(file) : nullptr;
    if (!timeline) timeline = engine::timeline::ActionTimeline::create();
    node->runAction(timeline);
    if (!animation.empty() && timeline->IsAnimationInfoExists(animation)) timeline->play(animation, loop);
    return timeline;
}
