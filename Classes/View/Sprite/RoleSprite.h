#pragma once
#include <string>

#include "engine/Skeleton.h"
#include "engine/Sprite.h"

class RoleDataManager;

// A role as its skeleton in the "stand" pose, with skin and weapon, at a base
// scale; facing 1 is drawn mirrored.
class RoleSprite : public engine::Sprite {
public:
    static RoleSprite* create(RoleDataManager* role, float scale, int facing);
    static RoleSprite* create(const std::string& fileName, const std::string& skinName,
                              const std::string& attachmentName, float scale, int facing);
    using engine::Sprite::init;
    bool init(const std::string& fileName, const std::string& skinName, const std::string& attachmentName,
              const std::string& slotName, float scale, int facing);

    void setRoleScale(float scaleX, float scaleY);
    void setRoleScale(float scale);
    void standAction(int facing);

    engine::SkeletonAnimation* getSkeleton() const { return _skeleton; }
    float getBaseScale() const { return _baseScale; }

protected:
    RoleSprite() = default;
    engine::SkeletonAnimation* _skeleton = nullptr;  // a child
    float _baseScale = 1.0f;
};
