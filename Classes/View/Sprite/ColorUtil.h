#pragma once
#include <string>

namespace engine {
class Sprite;
namespace ui {
class ImageView;
}
}  // namespace engine

// Switches plain sprites, or an image view's nine-slice picture, to a look.
class ColorUtil {
public:
    ColorUtil() = default;
    ~ColorUtil() = default;

    static void setState(const std::string& vsh, const std::string& fsh, engine::Sprite* sprite);
    static void setState(const std::string& vsh, const std::string& fsh, engine::ui::ImageView* image);
    static void setUsuaState(engine::Sprite* sprite);
    static void setUsuaState(engine::ui::ImageView* image);
    // The nine-slice renderer's own grey look; no shader file is read.
    static void setGrayState(engine::ui::ImageView* image);

    static void setIceState(engine::Sprite* sprite);
    static void setBlurState(engine::Sprite* sprite);
    static void setBanishState(engine::Sprite* sprite);
    static void setFrozenState(engine::Sprite* sprite);
    static void setGrayState(engine::Sprite* sprite);
    static void setInvisState(engine::Sprite* sprite);
    static void setMirrorState(engine::Sprite* sprite);
    static void setPoisonState(engine::Sprite* sprite);
    static void setStoneState(engine::Sprite* sprite);
};
