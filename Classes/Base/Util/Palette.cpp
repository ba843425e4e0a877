/*
 * Maps small markup and grade numbers to fixed colours, with a default for numbers outside the
 * cases.
 */
#include "Base/Util/Palette.h"

namespace palette {

engine::Color3B fontColor(int mark, int style) {
    switch (mark) {
        case 1: return {196, 40, 40};
        case 2: return {0, 123, 180};
        case 3: return {2, 150, 6};
        // Mark 0 also lands here: style 1 gives brown, other styles a pale cream.
        default: return style == 1 ? engine::Color3B(105, 49, 0) : engine::Color3B(249, 246, 207);
    }
}

engine::Color3B starColor(int star) {
    switch (star) {
        case 2: return {255, 224, 77};
        case 3: return {156, 41, 253};
        case 4: return {0, 0, 0};
        case 5:
        case 6:
        case 7: return {196, 40, 40};
        default: return {255, 255, 255};
    }
}

}  // namespace palette
