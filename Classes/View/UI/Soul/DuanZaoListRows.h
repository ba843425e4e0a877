#pragma once
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

// What the forging lists share: the bar beside a list, the selected row's
// mark and the grey of rows above the forging level.
namespace duanzaorows {

constexpr int kScrollBarTag = 2000;

// Replaces the bar kept under the list's parent by a vertical one, offset to the list's right.
void replaceScrollBar(engine::ui::ListView* list, float offset);
// "selected_Image" shown on the row at index only.
void markSelected(engine::ui::ListView* list, ssize_t index);
// "bg_Image" grey above the forging level, white otherwise.
void tintByLevel(engine::Node* row, int level, int forgingLevel);
// The row at index's tag, 0 when there is no such row.
int tagAt(engine::ui::ListView* list, ssize_t index);
// The player's forging level (0 without a player).
int forgingLevel();

}  // namespace duanzaorows
