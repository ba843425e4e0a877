#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Data/Prototype/PrototypeDataManager.h"

#include "View/UI/BaseUI.h"
#include "View/UI/ScreenLayout.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

class ScrollBar;

// The goods row every shop lists (the "root_Panel" of "ShopGoodsUI.csb"), and
// what the shop screens share around it: the item icon's look, the selection
// mark, the gold display and the list's scroll bar.
namespace shoprow {

constexpr const char* kRowFile = "ShopGoodsUI.csb";
constexpr const char* kRootPanel = "root_Panel";
constexpr const char* kName = "name_Text";
constexpr const char* kIcon = "icon_Image";
constexpr const char* kIconBg = "iconBg_Image";
constexpr const char* kMoneyIcon = "moneyIcon_Image";
constexpr const char* kCount = "count_BitmapFontLabel";
constexpr const char* kCost = "cost_BitmapFontLabel";
constexpr const char* kBuy = "buy_Button";
constexpr const char* kSelected = "selected_Image";
constexpr const char* kDiscount = "discount_Panel";
constexpr const char* kYuan = "yuan_Image";
constexpr const char* kFree = "free_Image";
inline const ScreenLayout kRowScreen{
    "ShopGoodsRow", kRowFile,
    {kRootPanel, kName, kIcon, kIconBg, kMoneyIcon, kCount, kCost, kBuy, kSelected, kDiscount, kYuan, kFree}};

// The gold display of a shop screen.
constexpr const char* kGoldNode = "gold_ProjectNode";
constexpr const char* kGoldIcon = "icon_Sprite";
constexpr const char* kGoldCount = "goldCount_BitmapFontLabel";

constexpr const char* kFragmentMark = "icon_sign_suipian.png";
constexpr const char* kSparkleFile = "lizi_2.plist";
constexpr float kDecoratedIconScale = 0.9f;
constexpr float kSparkleScale = 0.6f;
constexpr int kIconZOrder = 1;
constexpr int kScrollBarZOrder = 2000;
constexpr float kTipSeconds = 2.0f;
constexpr int kGold = 900001;

// A row layout loaded once and cloned per listed row, so a list of n rows
// reads its file once.
class RowTemplate {
public:
    explicit RowTemplate(const char* file = kRowFile);
    ~RowTemplate();
    RowTemplate(const RowTemplate&) = delete;
    RowTemplate& operator=(const RowTemplate&) = delete;
    bool valid() const { return _row != nullptr; }
    // A fresh copy carrying tag; null when the layout has no "root_Panel".
    engine::ui::Widget* newRow(int tag) const;

private:
    engine::ui::Widget* _row = nullptr;  // retained
};

// The named widget of a row; null, told as the row's layout damaged, when missing (the row names
// its own layout; the file argument stays for the callers).
template <class W>
W* child(engine::Node* row, const char* name, const char* /*file*/ = kRowFile) {
    return uilookup::seekWidget<W>(row, name);
}

// The picture at its own size, above the row's background sparkle.
void setPicture(engine::ui::ImageView* image, const std::string& file);
// Soul-spirit items (Item type 3) and fragments (7) show a little smaller; a
// fragment also carries the fragment mark on its lower right corner. No Item
// row: the icon is left as it is.
void decorateItemIcon(engine::ui::ImageView* icon, int itemKid);
// The sparkle on the row's icon background, centred, just under the icon.
void addSparkle(engine::Node* row, const char* file = kRowFile);
// The row at the list's current index shows its selection mark, the others hide theirs.
void markSelected(engine::ui::ListView* list);
// The list's current row's tag; 0 when the list is empty.
int selectedTag(engine::ui::ListView* list);
// Gold's little icon and the player's gold, under the screen's "gold_ProjectNode".
void refreshGold(engine::Node* screenRoot);
// The horizontal bar centred 8 units under the list, in the list's parent; its touches are only logged.
ScrollBar* addHorizontalScrollBar(engine::ui::ListView* list);
// A field shop shown: its entrance, the list's scroll bar, the gold, and the field map paused while it is open.
void showOnField(BaseUI& screen, engine::ui::ListView* list);
// After a field shop is gone, built or not: the field map resumes and a waiting story goes on.
void closedOnField();
// What a goods row of a shop table shows: name, icon (the picture file as it
// stands, with the look of its item), price in its currency; the count hidden.
struct Goods {
    std::string name;
    std::string texture;
    int goodsKid = 0;
    int moneyType = 0;
    int price = 0;
};
void fillGoodsRow(engine::ui::Widget* row, const Goods& goods);
// The info line of a selected row: "name：description".
std::string infoLine(const std::string& name, const std::string& des);

// The rows of a table that keep accepts, by key id ascending.
template <class Record, class Keep>
std::vector<Record*> sortedRows(const char* table, Keep keep) {
    auto* store = PrototypeDataManager::getInstance();
    std::vector<Record*> rows;
    for (int kid : store->getAllDataEntityKeyIdsInTable(table))
        if (auto* r = store->getDataEntity<Record>(table, kid); r && keep(r)) rows.push_back(r);
    std::sort(rows.begin(), rows.end(), [](Record* a, Record* b) { return a->getKeyId() < b->getKeyId(); });
    return rows;
}

// One goods row per record at the list's end, cloned from the row file; every
// row's buy button calls onBuy (the list took the touch first, so its current
// row is the pressed one).
template <class Record>
void fillGoodsList(BaseUI& screen, engine::ui::ListView* list, const std::vector<Record*>& rows,
                   const std::function<void()>& onBuy) {
    RowTemplate tmpl;
    std::vector<engine::ui::Widget*> made;
    made.reserve(rows.size());
    for (Record* r : rows) {
        engine::ui::Widget* row = tmpl.newRow(r->getKeyId());
        if (!row) break;
        fillGoodsRow(row, {r->getName(), r->getTexture(), r->getGoodsKid(), r->getMoneyType(), r->getPrice()});
        screen.bindButton(kBuy, onBuy, engine::ui::Button::kDefaultClickSound, row);
        made.push_back(row);
    }
    list->pushBackCustomItems(made);
}

// The shared toast for 2 s, of a text or of a text key.
void showTip(const std::string& text);
void showTipByKey(const std::string& key);
// "“name”tip": a refusal naming the row.
std::string quotedTip(const std::string& name, const std::string& tipKey);

}  // namespace shoprow
