/*
 * Builds item rows for lists and marks the icons of special item types. A caller loads one
 * template and passes it to append(), which clones it, puts the clone in the list and has fill()
 * write the icon, name and counts. Both fill() and outside callers use decorate() for the icon's
 * scale and fragment mark.
 */
#include "View/UI/Common/ItemNeedRow.h"

#include <cstdio>

#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "View/UI/WidgetLookup.h"
#include "engine/CSLoader.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
const int kSoulSpiritItem = 3;
const int kFragmentItem = 7;

template <class W>
W* find(engine::Node* row, const char* name) {
    return uilookup::seekWidget<W>(row, name);
}

DataManager* hub() { return DataManager::isInstance() ? DataManager::getInstance() : nullptr; }
}  // namespace

namespace itemicon {

// The scale is set, not multiplied, and items of other types keep theirs. Each call for a fragment
// adds another mark, so an icon should be decorated once.
void decorate(engine::ui::ImageView* icon, int itemId, float scale) {
    if (!icon) return;
    auto* item = recordRow<ItemData>("Item", itemId);
    if (!item) return;
    int type = item->getType();
    if (type != kSoulSpiritItem && type != kFragmentItem) return;
    icon->setScale(scale);
    if (type != kFragmentItem) return;
    // The mark follows the icon's drawn size, whatever its picture's.
    auto* mark = engine::ui::ImageView::create(kFragmentMark);
    float pictureWidth = icon->getVirtualRendererSize().width;
    float width = icon->getContentSize().width;
    // The mark shrinks or grows as the picture did: a picture 100 wide drawn 80 wide gives the
    // mark a scale of 0.8. A width of 0 would divide by zero, so the scale is then left alone.
    if (pictureWidth > 0) mark->setScale(width / pictureWidth);
    mark->setAnchorPoint(engine::Vec2(1, 0));
    mark->setPosition(engine::Vec2(width, 0));
    icon->addChild(mark);
}

}  // namespace itemicon

namespace itemneed {

engine::ui::Widget* loadTemplate() {
    engine::Node* root = engine::CSLoader::createNode(kLayoutFile);
    auto* row = uilookup::seekWidget<engine::ui::Widget>(root, "root_Panel");
    if (!row) {
        engine::log("%s: \"%s\" is missing or has no \"root_Panel\"", kRow.screen, kLayoutFile);
        return nullptr;
    }
    return row;
}

void fill(engine::Node* row, int id, int count, bool showOwned) {
    if (!row) return;
    DataManager* data = hub();
    if (auto* icon = find<engine::ui::ImageView>(row, "icon_Image")) {
        // The texture comes before the decoration, which measures the loaded picture.
        if (data) icon->loadTexture(data->getDropItemIconTexture(id));
        itemicon::decorate(icon, id, itemicon::kRowIconScale);
    }
    if (auto* name = find<engine::ui::Text>(row, "name_Text")) name->setString(data ? data->getDropItemName(id) : "");
    char text[24];
    std::snprintf(text, sizeof text, "+%d", count);
    if (auto* label = find<engine::ui::TextBMFont>(row, "count_BitmapFontLabel")) label->setString(text);
    if (auto* mark = uilookup::seekWidget(row, "yiYou_Image")) mark->setVisible(showOwned);
    if (auto* have = find<engine::ui::TextBMFont>(row, "have_BitmapFontLabel")) {
        have->setVisible(showOwned);
        PlayerDataManager* player = data ? data->getPlayerDataManager() : nullptr;
        // The number is written even while the label is hidden, and is 0 without player data.
        std::snprintf(text, sizeof text, "%d", player ? player->getItemCount(id) : 0);
        have->setString(text);
    }
}

engine::ui::Widget* append(engine::ui::ListView* list, engine::ui::Widget* rowTemplate, int id, int count,
                           bool showOwned) {
    // Id 0 stands for no item and adds no row.
    if (id == 0 || !list || !rowTemplate) return nullptr;
    engine::ui::Widget* row = rowTemplate->clone();
    if (!row) return nullptr;
    row->setTag(id);
    list->pushBackCustomItem(row);
    fill(row, id, count, showOwned);
    return row;
}

}  // namespace itemneed
