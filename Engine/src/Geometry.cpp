/*
 * Defines the shared zero constants for points, sizes and rectangles.
 */
#include "engine/Geometry.h"

namespace engine {
const Vec2 Vec2::ZERO;
const Size Size::ZERO;
const Rect Rect::ZERO;
}  // namespace engine
