// Dialogue lines, narration and speech bubbles.
#include <algorithm>
#include <cstdio>

#include "Base/Event/PlotEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/RichTextEx.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/TextUtil.h"
#include "Base/Util/VisibleRect.h"
#include "Control/Plot/PlotEventItemData.h"
#include "Control/Plot/PlotMapEffects.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/Sprite/RoleSprite.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/CSLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Widgets.h"

namespace {
constexpr const char* kDialogName = "dialogUi";
constexpr const char* kAsideName = "asideUi";
constexpr const char* kHeadName = "headSprite";
constexpr const char* kArrowName = "arrowSprite";
constexpr int kDialogSound = 6016;
constexpr float kNamePadding = 25;
constexpr float kBubbleLife = 2.0f;
// Moves the rich text 8 units right and 8 up from the exact centre of its box.
const engine::Vec2 kTextInset(8, 8);

// An empty name gives null without a lookup, so a line with no speaker simply ends up without a
// portrait.
NpcData* npcRow(const std::string& name) {
    if (name.empty() || !DataManager::isInstance()) return nullptr;
    return DataManager::getInstance()->getNpcData(name);
}

// A rich text sized like the box it replaces, placed at the box's centre plus the inset.
RichTextEx* fillTextBox(engine::ui::Text* box, const std::string& text, int align, int colorKind) {
    // A null result is allowed for: the callers start no text action on it, and
    // isDialogTextActionOver then counts the text as finished.
    if (!box) return nullptr;
    auto* rich = RichTextEx::create(box->getFontSize(), box->getFontName(), align, align, colorKind);
    rich->ignoreContentAdaptWithSize(false);
    // The size is read before the string is emptied, because a label's size can follow its string.
    const engine::Size size = box->getContentSize();
    rich->setContentSize(size);
    // The box stays as the parent of the rich text, so its own string is emptied to keep the line
    // from being drawn twice.
    box->setString("");
    rich->setTextEx(text);
    // The position is in the box's own space: a box of 200 by 60 puts the rich text at (108, 38).
    rich->setPosition(kTextInset + engine::Vec2(size.width / 2, size.height / 2));
    box->addChild(rich, 10);
    return rich;
}

// Runs the layout's "arrow_animation" in an endless loop on the panel. The timeline is made from
// the same file as the panel, so the nodes it moves are the panel's own.
void playArrowClip(const char* file, engine::Node* panel) {
    auto* timeline = engine::CSLoader::createTimeline(file);
    if (!timeline || !panel) return;
    panel->runAction(timeline);
    timeline->play("arrow_animation", true);
}
}  // namespace

// Splits the record into speaker and line, picks portrait and side, builds the panel and starts
// the text action. When that action ends, dialogTextActionOver shows the arrow; a tap on the
// background posts "talk". The panel stays up until hideDialogPanel or the next line.
void PlotEventUILayer::showDialogPanel(PlotEventItemData* record) {
    engine::Node* root = getLayer();
    if (!root || !record) return;
    std::vector<std::string> parts;
    getStringListSeparateFromString(parts, record->getText(), ':');
    std::string speaker, line;
    // "Ann:Hello" gives the speaker "Ann" and the line "Hello"; plain "Hello" is a line without a
    // speaker. Parts after the second are not read.
    if (parts.size() >= 2) {
        speaker = parts[0];
        line = parts[1];
    } else if (!parts.empty()) {
        line = parts[0];
    }

    bool left = false;
    std::string headFile;
    int headKind = 0;
    const std::string lead = TextUtil::getInstance()->getLeadName();
    // The lead's portrait depends on the player's sprite, so the row is looked up by name plus
    // sprite id: lead "Lin" with sprite 3 is the row "Lin3". The left side is taken only when that
    // row exists; otherwise the line shows on the right with no portrait.
    if (!speaker.empty() && speaker == lead) {
        int spriteId = 0;
        if (DataManager::isInstance()) {
            if (PlayerDataManager* player = DataManager::getInstance()->getPlayerDataManager())
                spriteId = player->getSpriteId();
        }
        if (NpcData* row = npcRow(lead + std::to_string(spriteId))) {
            headFile = row->getIcon();
            headKind = row->getType();
            left = true;
        }
    } else if (NpcData* row = npcRow(speaker)) {
        headFile = row->getIcon();
        headKind = row->getType();
    }

    engine::Node* head = nullptr;
    // Kind 1 is a still image and kind 2 a RoleSprite; another kind, or no row at all, leaves the
    // head null. Heads on the right are mirrored, each type in its own way.
    if (headKind == 1) {
        auto* sprite = engine::Sprite::create(headFile);
        if (sprite && !left) sprite->setFlippedX(true);
        head = sprite;
    } else if (headKind == 2) {
        auto* role = RoleSprite::create(headFile, "", "", 0, 1);
        if (role && !left) role->setScaleX(-1.0f);
        head = role;
    }
    if (head) {
        head->setAnchorPoint(left ? engine::Vec2(0, 0) : engine::Vec2(1, 0));
        head->setPosition(engine::Vec2(0, 0));
    }

    root->removeChildByName(kDialogName, true);
    engine::Node* panel = BaseUI::createUiLayer(kDialogScreen.layoutFile);
    if (auto* bg = find<engine::ui::Widget>(kDialogScreen, "bg_Panel", panel)) {
        // Only the end of a touch counts, so one tap posts one event and not one for each phase.
        // The listener captures nothing and so does not depend on this layer's lifetime.
        bg->addTouchEventListener([](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            engine::log("dialogPanelRespond");
            postPlotEventProcess("talk");
        });
    }
    root->addChild(panel, kDialogZ, kDialogName);

    // The widgets of both sides differ only in this prefix: "left" leads to "leftDialog_Panel",
    // "leftArrow_Sprite" and "leftName_Text".
    const std::string side = left ? "left" : "right";
    if (auto* p = uilookup::seekWidget(panel, "leftDialog_Panel")) p->setVisible(left);
    if (auto* p = uilookup::seekWidget(panel, "rightDialog_Panel")) p->setVisible(!left);
    engine::Node* sidePanel = uilookup::seekWidget(panel, side + "Dialog_Panel");
    engine::Node* arrow = uilookup::seekWidget(panel, side + "Arrow_Sprite");
    // Gives the chosen arrow a name without a side, so that dialogTextActionOver can find it later
    // without knowing who spoke. The lookup by the layout's name therefore has to come before
    // this.
    if (arrow) arrow->setName(kArrowName);
    if (sidePanel) {
        sidePanel->removeChildByName(kHeadName, true);
        // The negative order puts the portrait behind the side panel's other children.
        if (head) sidePanel->addChild(head, -1, kHeadName);
    }

    auto* nameBg = find<engine::ui::Widget>(kDialogScreen, side + "NameBg_Image", panel);
    auto* nameText = find<engine::ui::Text>(kDialogScreen, side + "Name_Text", panel);
    if (!speaker.empty()) {
        if (nameText) nameText->setString(speaker);
        if (nameText && nameBg) {
            // The plate only ever grows. A name 120 wide needs 145: a plate of 130 is widened to
            // 145 and the name moves to x 72.5, while a plate of 150 stays as it is.
            const float width = nameText->getContentSize().width + kNamePadding;
            if (width > nameBg->getContentSize().width) {
                nameBg->setContentSize(engine::Size(width, nameBg->getContentSize().height));
                nameText->setPositionX(width / 2);
            }
        }
    } else if (nameBg) {
        nameBg->setVisible(false);
    }

    // The arrow tells the player that the line is complete, so it stays hidden until the text
    // action is over.
    if (arrow) arrow->setVisible(false);
    _currentText = fillTextBox(find<engine::ui::Text>(kDialogScreen, side + "Dialog_Text", panel), line, 0, 1);
    if (_currentText) {
        // The callback can come after the layer has gone, so it carries its own copy of _alive and
        // tests it before touching the layer.
        _currentText->runTextAction(
            [this, alive = _alive] {
                if (*alive) dialogTextActionOver();
            },
            1);
    }
    SoundPlayer::getInstance()->playEffectMusic(kDialogSound);
}

// Looks the panel up by name again instead of keeping a pointer, since it may have been removed
// before the text action ended.
void PlotEventUILayer::dialogTextActionOver() {
    engine::Node* root = getLayer();
    engine::Node* panel = root ? root->getChildByName(kDialogName) : nullptr;
    if (!panel) return;
    // The side's arrow under the name given at the panel's build: a layout without one was told then.
    if (engine::Node* arrow = uilookup::seekOptionalWidget(panel, kArrowName)) arrow->setVisible(true);
    playArrowClip(kDialogScreen.layoutFile, panel);
}

// No text counts as finished; otherwise a caller waiting for the end would wait for an action that
// was never started.
bool PlotEventUILayer::isDialogTextActionOver() { return !_currentText || _currentText->getIsTextActionOver(); }

void PlotEventUILayer::stopDialogTextAction() {
    if (_currentText) _currentText->stopTextAction();
}

// The rich text lives inside the panel, so the pointer is cleared before the panel goes. Left set,
// it would let isDialogTextActionOver or stopDialogTextAction reach a removed node.
void PlotEventUILayer::hideDialogPanel() {
    _currentText = nullptr;
    if (engine::Node* root = getLayer()) root->removeChildByName(kDialogName, true);
}

// Follows the same course as showDialogPanel, with "aside" as the event of the tap, but has no
// speaker and can show a picture. It shares _currentText with the dialogue, so that member follows
// whichever text was started last.
void PlotEventUILayer::showAsidePanel(PlotEventItemData* record) {
    engine::Node* root = getLayer();
    if (!root || !record) return;
    root->removeChildByName(kAsideName, true);
    engine::Node* panel = BaseUI::createUiLayer(kAsideScreen.layoutFile);
    if (auto* bg = find<engine::ui::Widget>(kAsideScreen, "bg_Panel", panel)) {
        bg->addTouchEventListener([](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            engine::log("asidePanelRespond");
            postPlotEventProcess("aside");
        });
    }
    root->addChild(panel, kAsideZ, kAsideName);

    const int picture = record->getParameter("chatuid");
    if (auto* image = find<engine::ui::ImageView>(kAsideScreen, "chaTu_Image", panel)) {
        if (picture != 0) {
            // Long enough for any int: the fixed parts take 10 characters, the number at most 11
            // and the terminator 1. Picture 12 gives "chaTu_12.png".
            char file[32];
            std::snprintf(file, sizeof file, "chaTu_%d.png", picture);
            image->loadTexture(file);
            image->setVisible(true);
            // The fade-in needs a transparent start, or the picture would flash up at full
            // strength first.
            image->setOpacity(0);
            image->runAction(engine::FadeIn::create(1.0f));
        } else {
            image->setVisible(false);
        }
    }
    if (auto* arrow = uilookup::seekWidget(panel, "arrow_Sprite")) arrow->setVisible(false);
    _currentText = fillTextBox(find<engine::ui::Text>(kAsideScreen, "aside_Text", panel), record->getText(), 1, 2);
    if (_currentText) {
        _currentText->runTextAction(
            [this, alive = _alive] {
                if (*alive) asideTextActionOver();
            },
            2);
    }
}

// This layout has a single arrow, so it is found under its own name and needs no renaming as in
// the dialogue.
void PlotEventUILayer::asideTextActionOver() {
    engine::Node* root = getLayer();
    engine::Node* panel = root ? root->getChildByName(kAsideName) : nullptr;
    if (!panel) return;
    if (engine::Node* arrow = uilookup::seekWidget(panel, "arrow_Sprite")) arrow->setVisible(true);
    playArrowClip(kAsideScreen.layoutFile, panel);
}

void PlotEventUILayer::hideAsidePanel() {
    _currentText = nullptr;
    if (engine::Node* root = getLayer()) root->removeChildByName(kAsideName, true);
}

// Several bubbles can be up at once, so they carry no name and are tracked in _bubbleNodes. Each
// lives for kBubbleLife seconds, then removes itself and posts "airtalk". Without a layer the
// event is posted at once, so the script does not wait for a bubble that never shows.
void PlotEventUILayer::showAirTalk(int spriteType, int uid, const std::string& text) {
    engine::Node* root = getLayer();
    if (!root) {
        postPlotEventProcess("airtalk");
        return;
    }
    engine::Node* bubble = BaseUI::createUiLayer(kBubbleScreen.layoutFile);
    _bubbleNodes.push_back(bubble);
    root->addChild(bubble, kDialogZ);
    if (auto* label = find<engine::ui::Text>(kBubbleScreen, "dialog_Text", bubble)) label->setString(text);
    // The size of the background is used for the clamping below, because the bubble's root node
    // need not be as large as what is drawn.
    engine::Size size;
    if (engine::Node* bg = uilookup::seekWidget(bubble, "dialogBg_Image")) size = bg->getContentSize();

    engine::Vec2 anchor;
    if (PlotMapEffects* map = PlotMapEffects::getCurrent()) anchor = map->getSpriteBDialogNodePosition(spriteType, uid);
    const engine::Vec2 lb = VisibleRect::leftBottom();
    const engine::Vec2 rt = VisibleRect::rightTop();
    float x = anchor.x, y = anchor.y;
    // Keeps the whole bubble on the screen, taking its position as its centre. On a visible width
    // of 0 to 1280, a bubble 200 wide has its x held between 100 and 1180, so 40 becomes 100 and
    // 1250 becomes 1180. The casts drop fractions. For a bubble larger than the screen the right
    // and top limits win, being tested last.
    if (x < lb.x + size.width / 2) x = int(lb.x + size.width / 2);
    if (x > rt.x - size.width / 2) x = int(rt.x - size.width / 2);
    if (y < lb.y + size.height / 2) y = int(lb.y + size.height / 2);
    if (y > rt.y - size.height / 2) y = int(rt.y - size.height / 2);
    bubble->setPosition(engine::Vec2(x, y));
    bubble->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBubbleLife), engine::CallFunc::create([this, bubble, alive = _alive] {
            if (!*alive) return;
            // The bubble leaves the list before it leaves the tree, so hideAirTalk cannot meet a
            // node that has already been removed.
            _bubbleNodes.erase(std::remove(_bubbleNodes.begin(), _bubbleNodes.end(), bubble), _bubbleNodes.end());
            // Removing the bubble can drop its last reference while its own action is still
            // running this callback; the guard holds it until the end of the block.
            engine::RefGuard keep(bubble);
            bubble->removeFromParentAndCleanup(true);
            postPlotEventProcess("airtalk");
        })));
}

// The cleanup also stops the pending delay of each bubble, so bubbles taken down here post no
// "airtalk".
void PlotEventUILayer::hideAirTalk() {
    for (engine::Node* bubble : _bubbleNodes) bubble->removeFromParentAndCleanup(true);
    _bubbleNodes.clear();
}
