/*
 * Builds the pop-up that lists dropped items. show() secures its input, removes the old pop-up,
 * has createUiLayer() build the new one and adds it to the running scene. Building goes in a fixed
 * order: openLayout() loads the layout, the drops are stored, initBase() fills the list, adds the
 * scroll bar and plays the sound, and the popup action runs last. The rows are clones of one
 * template taken from a separate row layout.
 */
#include "View/UI/Battle/GetItemUILayer.h"

#include "Base/Util/HelperFunc.h"
#include "Base/Util/SoundPlayer.h"
#include "Data/Hub/DataManager.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/ScrollBar.h"
#include "View/UI/WidgetLookup.h"
#include "engine/CSLoader.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Particle.h"

namespace {
const int kScrollBarZ = 2000;
const float kParticleScale = 0.6f;
}  // namespace

void GetItemUILayer::show(const engine::Vector<DropItemDataManager*>& drops, bool withConfirm) {
    // Copied first: the caller may hand in the list this pop-up holds.
    engine::Vector<DropItemDataManager*> list = drops;
    remove();
    engine::Node* root = createUiLayer(list, withConfirm);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

void GetItemUILayer::show(DropItemDataManager* drop, bool withConfirm) {
    // Keeps the drop alive across remove(), in case this pop-up is its only other owner.
    engine::RefGuard keep(drop);
    remove();
    engine::Node* root = createUiLayer(drop, withConfirm);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* GetItemUILayer::openLayout(bool withConfirm) {
    resetLayer();
    // Points into the tree of the old layer without owning it, so it is cleared with that layer.
    // initBase() looks it up again; the createUiLayer() without drops leaves it null.
    _listView = nullptr;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (auto* confirm = bindButton("confirm_Button", [this] { confirmButtonRespond(); }, kConfirmSound)) {
        // Visibility and touch are switched together. Without the button, close() remains as a way
        // for code to end the pop-up.
        confirm->setVisible(withConfirm);
        confirm->setTouchEnabled(withConfirm);
    }
    return _layer;
}

engine::Node* GetItemUILayer::createUiLayer(const engine::Vector<DropItemDataManager*>& drops, bool withConfirm) {
    // Copied here as well because this overload is public: a direct caller may pass the reference
    // that getDropItems() returns.
    engine::Vector<DropItemDataManager*> list = drops;
    openLayout(withConfirm);
    _drops = list;
    initBase();
    runPopupAction(_layer);
    return _layer;
}

engine::Node* GetItemUILayer::createUiLayer(DropItemDataManager* drop, bool withConfirm) {
    engine::RefGuard keep(drop);
    openLayout(withConfirm);
    // Null is kept out because itemListViewInit() uses the entries unchecked; the pop-up still
    // opens.
    if (drop) _drops.pushBack(drop);
    initBase();
    runPopupAction(_layer);
    return _layer;
}

// Shows the bare layout with its confirm button. It skips initBase(), so it has to play the
// opening sound itself and gets neither rows nor a scroll bar.
engine::Node* GetItemUILayer::createUiLayer() {
    openLayout(true);
    SoundPlayer::getInstance()->playEffectMusic(kOpenSound);
    runPopupAction(_layer);
    return _layer;
}

// Destroys the singleton, so no member may be used after this call. destroyUiLayer() is empty in
// this class and would close nothing.
void GetItemUILayer::confirmButtonRespond() { destroyInstance(); }

void GetItemUILayer::initBase() {
    _listView = findWidget<engine::ui::ListView>("item_ListView");
    itemListViewInit();
    if (_listView && _listView->getParent()) {
        auto* bar = ScrollBar::create("scrollbar/hr_slider_bg.png", "scrollbar/hr_slider.png", _listView,
                                      SclBarDirection::HORIZONTAL);
        if (bar) {
            engine::Vec2 p = _listView->getPosition();
            // The bar becomes a sibling of the list, so both use the same coordinates. Half the
            // list's width is added to its x: a list at x 100 that is 600 wide puts the bar at x
            // 400, at the same y.
            bar->setPosition(engine::Vec2(p.x + _listView->getContentSize().width / 2, p.y));
            bar->addTouchEventListener(
                [this](ScrollBar*, ScrollBar::TouchEventType type) { scrollBarTouchRespond(int(type)); });
            _listView->getParent()->addChild(bar, kScrollBarZ);
        }
    }
    SoundPlayer::getInstance()->playEffectMusic(kOpenSound);
}

void GetItemUILayer::itemListViewInit() {
    if (!_listView) return;
    // Empties the list first, so filling it again does not double the rows.
    _listView->removeAllItems();
    engine::Node* rowRoot = engine::CSLoader::createNode(kRowFile);
    auto* rowTemplate = uilookup::seekWidget<engine::ui::Widget>(rowRoot, "root_Panel");
    if (!rowTemplate) {
        engine::log("%s: \"%s\" is missing or has no \"root_Panel\"", kItemScreen.screen, kRowFile);
        return;
    }
    // Without a DataManager the rows are still built; only the icon texture is left as the layout
    // has it.
    DataManager* data = DataManager::isInstance() ? DataManager::getInstance() : nullptr;
    for (DropItemDataManager* drop : _drops) {
        engine::ui::Widget* row = rowTemplate->clone();
        if (!row) continue;
        int id = drop->getItemId();
        // The tag is the item id, not a row number: two drops of the same item get two rows with
        // equal tags.
        row->setTag(id);
        _listView->pushBackCustomItem(row);
        auto* icon = findWidget<engine::ui::ImageView>("icon_Image", row);
        if (icon) {
            if (data) icon->loadTexture(data->getDropItemIconTexture(id));
            icon->setTag(1);
            itemicon::decorate(icon, id, itemicon::kRowIconScale);
        }
        if (auto* iconBg = findWidget<engine::ui::ImageView>("iconBg_Image", row)) {
            if (auto* particle = engine::ParticleSystemQuad::create(kParticleFile)) {
                particle->setScale(kParticleScale);
                engine::Size s = iconBg->getContentSize();
                // Half the background's size is its centre in child coordinates: 80 by 60 gives
                // (40, 30).
                particle->setPosition(engine::Vec2(s.width / 2, s.height / 2));
                // Takes a z one below the icon's, so an icon at 0 gives -1; a row without an icon
                // gives 0.
                iconBg->addChild(particle, icon ? icon->getLocalZOrder() - 1 : 0);
            }
        }
        if (auto* name = findWidget<engine::ui::Text>("name_Text", row)) {
            std::string text = drop->getName();
            name->setString(text);
            // size() counts bytes, not characters. In UTF-8 five Chinese characters take 15 bytes
            // and keep the layout's font size, while six take 18 and get the smaller one.
            if (text.size() > kLongNameBytes) name->setFontSize(kLongNameFontSize);
        }
        if (auto* count = findWidget<engine::ui::TextBMFont>("count_BitmapFontLabel", row))
            count->setString("+" + formatMoney(drop->getItemCount()));
    }
    // Not a repeat of one call: the EventType parameter selects the overload, first for list item
    // events, then for scroll events. Both handlers are empty.
    _listView->addEventListener([](engine::Ref*, engine::ui::ListView::EventType) {});
    _listView->addEventListener([](engine::Ref*, engine::ui::ScrollView::EventType) {});
}

void GetItemUILayer::scrollBarTouchRespond(int phase) {
    static const char* const kPhases[] = {"BEGAN", "MOVED", "ENDED"};
    // The phase arrives as a plain int cast from the touch event type, so it is checked before
    // indexing: 0 logs BEGAN, 2 logs ENDED, and 3 logs nothing.
    if (phase >= 0 && phase < 3) engine::log("%s", kPhases[phase]);
}
