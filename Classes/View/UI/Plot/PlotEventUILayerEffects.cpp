// Screen covers, flashes and the story's toast chains.
#include "Base/Event/PlotEvents.h"
#include "Base/Util/RichTextEx.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/TextUtil.h"
#include "Base/Util/VisibleRect.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace {
constexpr float kFade = 1.0f;
// The flash waits three such steps (shown, hidden, shown), so it lasts about 0.3 seconds.
constexpr float kFlashStep = 0.1f;
constexpr uint8_t kFlashAlpha = 150;
const engine::Size kPlatePadding(34, 25);
const engine::Vec2 kToastOffset(0, 84);
constexpr int kToastSound = 6011;
// Wait and move add up to 1.0 second, while a function toast takes 2.0 (1.0 held, 1.0 fading). The
// button is thus home again before the next toast can launch another one.
constexpr float kFlightWait = 0.5f;
constexpr float kFlightMove = 0.5f;

// The values are the kind numbers that showTipsStep takes.
enum TipKind { kRewardTips = 0, kTeamTips = 1, kSkillTips = 2, kFunctionTips = 3 };
// Rewards, team changes and skills share one node name, so a toast of one kind replaces a toast of
// another; function tips have their own node and can stand beside them.
const char* tipNodeName(int kind) { return kind == kFunctionTips ? "functionTipsUiNode" : "tipsUiNode"; }

// Every table name other than "Hunshi" is looked up in the Function table. A missing row gives an
// empty string, so the toast then shows only its fixed text.
std::string tableName(const char* table, int keyId) {
    auto* store = PrototypeDataManager::getInstance();
    if (std::string(table) == "Hunshi") {
        if (auto* row = store->getDataEntity<HunshiData>("Hunshi", keyId)) return row->getName();
    } else if (auto* row = store->getDataEntity<FunctionData>("Function", keyId)) {
        return row->getName();
    }
    return {};
}
}  // namespace

// Null without a tree. A reused cover comes back as it was left, perhaps hidden or half faded, so
// the caller must reset its actions, visibility and opacity.
engine::Node* PlotEventUILayer::coverLayer(bool reuse) {
    engine::Node* root = getLayer();
    if (!root) return nullptr;
    if (reuse) {
        if (engine::Node* old = root->getChildByTag(kCoverTag)) return old;
    }
    const engine::Size size = VisibleRect::getVisibleSize();
    auto* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, size.height);
    root->addChild(cover, kCoverZ, kCoverTag);
    return cover;
}

void PlotEventUILayer::removeCover() {
    if (engine::Node* root = getLayer()) root->removeChildByTag(kCoverTag, true);
}

void PlotEventUILayer::showScreenSwitch(int type) {
    engine::Node* cover = coverLayer(true);
    // Without a tree the step is still answered, so a script waiting for "screen" can go on.
    if (!cover) {
        postPlotEventProcess("screen");
        return;
    }
    // Stops a fade still running on a reused cover, and with it that fade's own "screen" reply.
    cover->stopAllActions();
    // A type other than 0 uncovers the scene: black fades out for a second, the cover goes, then
    // the reply is sent. Type 0 fades to black and leaves the cover standing for a later switch or
    // hide to clear.
    if (type != 0) {
        cover->setOpacity(255);
        cover->runAction(engine::Sequence::create(engine::FadeOut::create(kFade), engine::CallFunc::create([this] {
                                                      removeCover();
                                                      postPlotEventProcess("screen");
                                                  })));
    } else {
        cover->setOpacity(0);
        cover->runAction(engine::Sequence::create(engine::FadeIn::create(kFade), engine::CallFunc::create([] {
                                                      postPlotEventProcess("screen");
                                                  })));
    }
}

void PlotEventUILayer::showScreenClose() {
    // One cover at a time, so one fade or hide clears it.
    if (engine::Node* cover = coverLayer(true)) {
        // A fade left running would go on changing the opacity set below. Unlike the switch and
        // the flash, this step posts no reply.
        cover->stopAllActions();
        cover->setVisible(true);
        cover->setOpacity(255);
    }
}

void PlotEventUILayer::showScreenFlash() {
    engine::Node* root = getLayer();
    if (!root) {
        postPlotEventProcess("screenflash");
        return;
    }
    const engine::Size size = VisibleRect::getVisibleSize();
    // A layer of its own rather than coverLayer's, so a black cover already standing keeps its
    // state. Alpha 150 of 255 lets about two fifths of the scene show through.
    auto* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, kFlashAlpha), size.width, size.height);
    flash->setOpacity(kFlashAlpha);
    root->addChild(flash, kCoverZ, kCoverTag);
    flash->runAction(engine::Sequence::create(
        engine::Show::create(), engine::DelayTime::create(kFlashStep), engine::Hide::create(),
        engine::DelayTime::create(kFlashStep), engine::Show::create(), engine::DelayTime::create(kFlashStep),
        engine::CallFunc::create([flash] {
            // The removal happens inside the node's own action and drops the parent's reference;
            // the guard keeps the node until the callback ends.
            engine::RefGuard keep(flash);
            flash->removeFromParentAndCleanup(true);
            postPlotEventProcess("screenflash");
        })));
}

void PlotEventUILayer::showRewardItemTips(const engine::Vector<DropItemDataManager*>& drops, int kind) {
    _dropItemList = drops;
    // Chooses the reply sent once the last toast is gone: 1, 2 and 3 each have one, any other
    // value ends the chain without a reply.
    _rewardTipType = kind;
    showTipsStep(kRewardTips);
}

void PlotEventUILayer::hideRewardItemTips() {
    // Removing the node with cleanup also stops the sequence that would call the next step, so the
    // chain ends here and no reply is posted.
    if (engine::Node* root = getLayer()) root->removeChildByName(tipNodeName(kRewardTips), true);
    _dropItemList.clear();
}

void PlotEventUILayer::showTeamChangeTips(const std::map<int, int>& changes) {
    _teamChangeMap = changes;
    showTipsStep(kTeamTips);
}

void PlotEventUILayer::hideTeamChangeTips() {
    if (engine::Node* root = getLayer()) root->removeChildByName(tipNodeName(kTeamTips), true);
    _teamChangeMap.clear();
}

void PlotEventUILayer::showSkillLearnTips(const std::vector<std::string>& texts) {
    _skillLearnTexts = texts;
    showTipsStep(kSkillTips);
}

void PlotEventUILayer::hideSkillLearnTips() {
    if (engine::Node* root = getLayer()) root->removeChildByName(tipNodeName(kSkillTips), true);
    _skillLearnTexts.clear();
}

void PlotEventUILayer::showChangeFunctionTips(const std::map<int, int>& functions) {
    _functionTipMap = functions;
    showTipsStep(kFunctionTips);
}

// Shows the first entry of the kind's list, takes it off, and lets the toast's last action call
// this method again. Three skill texts make three toasts; the fourth call finds the list empty and
// posts "skill".
void PlotEventUILayer::showTipsStep(int kind) {
    engine::Node* root = getLayer();
    const char* name = tipNodeName(kind);
    bool empty = kind == kRewardTips ? _dropItemList.empty()
                 : kind == kTeamTips ? _teamChangeMap.empty()
                 : kind == kSkillTips ? _skillLearnTexts.empty()
                                      : _functionTipMap.empty();
    // A missing tree ends the chain just as an empty list does: the remaining entries are dropped
    // and the script gets its reply.
    if (empty || !root) {
        if (root) root->removeChildByName(name, true);
        switch (kind) {
            case kRewardTips: {
                // Cleared before the reply goes out, so entries of a new chain started by that
                // reply are not wiped.
                _dropItemList.clear();
                if (_rewardTipType == 1) postPlotEventProcess("giveitem");
                else if (_rewardTipType == 2) postPlotEventProcess("submittask");
                else if (_rewardTipType == 3) postPlotEventProcess("costtaskitem", {2});
                break;
            }
            case kTeamTips: _teamChangeMap.clear(); postPlotEventProcess("team"); break;
            case kSkillTips: _skillLearnTexts.clear(); postPlotEventProcess("skill"); break;
            default: _functionTipMap.clear(); postPlotEventProcess("function"); break;
        }
        return;
    }

    std::string text;
    // Used twice, as the time the text stands and as the time it fades: 0.5 makes a toast of one
    // second.
    float shown = 0.5f;
    switch (kind) {
        case kRewardTips: text = _dropItemList.at(0)->getDescription(); break;
        case kTeamTips: {
            // Entries come in key order, so the smallest id is shown first whatever order the
            // changes were made in.
            auto first = *_teamChangeMap.begin();
            text = tableName("Hunshi", first.first) +
                   TextUtil::getInstance()->getText(first.second == 1 ? "teamTip1" : "teamTip2");
            break;
        }
        case kSkillTips: text = _skillLearnTexts.front(); break;
        default: {
            auto first = *_functionTipMap.begin();
            text = "\xE2\x80\x9C" + tableName("Function", first.first) + "\xE2\x80\x9D " +
                   TextUtil::getInstance()->getText(first.second == 1 ? "functionTip1" : "functionTip2");
            shown = 1.0f;
            // Only a change of 1 sends the button flying; other values just show the text.
            if (first.second == 1) flyFunctionButton(first.first);
            break;
        }
    }

    // The toast of the step before has faded but is still in the tree; it goes before its
    // successor takes the name.
    root->removeChildByName(name, true);
    engine::Node* node = BaseUI::createUiLayer(TipsUiLayer::kLayoutFile);
    root->addChild(node, kTipsZ, name);
    node->setPosition(VisibleRect::bottom() + kToastOffset);

    auto* rich = TipsUiLayer::createTipText(find<engine::ui::Text>(TipsUiLayer::kScreen, TipsUiLayer::kTipText, node), text);
    rich->setPosition(engine::Vec2(0, 0));
    node->addChild(rich, TipsUiLayer::kRichTextZOrder);
    // The callback holds its own share of the flag, so it can still read it after the layer is
    // destroyed and then leaves the chain alone.
    rich->runAction(engine::Sequence::create(engine::DelayTime::create(shown), engine::FadeOut::create(shown),
                                             engine::CallFunc::create([this, kind, alive = _alive] {
                                                 if (*alive) showTipsStep(kind);
                                             })));
    if (engine::Node* bg = uilookup::seekWidget(node, TipsUiLayer::kPlate)) {
        // The plate is fitted once the text is laid out: a text of 200 by 30 gets a plate of 234
        // by 55.
        const auto& size = rich->getContentSize();
        bg->setContentSize(engine::Size(size.width + kPlatePadding.width, size.height + kPlatePadding.height));
    }

    // Taken off only now that its text has been read, and before the delayed callback looks for
    // the next entry.
    switch (kind) {
        case kRewardTips: _dropItemList.erase(0); break;
        case kTeamTips: _teamChangeMap.erase(_teamChangeMap.begin()); break;
        case kSkillTips: _skillLearnTexts.erase(_skillLearnTexts.begin()); break;
        default: _functionTipMap.erase(_functionTipMap.begin()); break;
    }
    if (kind != kFunctionTips) SoundPlayer::getInstance()->playEffectMusic(kToastSound);
}

void PlotEventUILayer::flyFunctionButton(int functionType) {
    auto it = _functionButtonMap.find(functionType);
    // A function with no registered button gets its toast and no flight.
    if (it == _functionButtonMap.end()) return;
    engine::ui::Widget* button = it->second;
    engine::Node* parent = button->getParent();
    const engine::Vec2 home = button->getPosition();
    // Positions are relative to the parent, so the screen centre is converted into the parent's
    // space.
    const engine::Vec2 start = parent ? parent->convertToNodeSpace(VisibleRect::center()) : VisibleRect::center();
    // One pair of fields serves the whole layer, so only one flight may run at a time. Both values
    // are read before the button is forced visible and opaque for the flight.
    _savedButtonOpacity = button->getOpacity();
    _savedButtonVisible = button->isVisible();
    button->setVisible(true);
    button->setOpacity(255);
    button->setPosition(start);
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(kFlightWait), engine::MoveTo::create(kFlightMove, home),
        engine::CallFunc::create([this, button, alive = _alive] {
            if (!*alive) return;
            button->setOpacity(_savedButtonOpacity);
            button->setVisible(_savedButtonVisible);
            // Searched by pointer, not by function type: if another button was registered for the
            // type during the flight, that entry stays. A button that has landed leaves the map,
            // so it flies once per registration.
            for (auto e = _functionButtonMap.begin(); e != _functionButtonMap.end(); ++e) {
                if (e->second != button) continue;
                // The map's reference goes last: the button may be held by nothing else.
                engine::RefGuard keep(button);
                button->release();
                _functionButtonMap.erase(e);
                break;
            }
        })));
}
