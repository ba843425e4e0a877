// The choice of the soul masters a task's cost takes.
#include "Base/Event/PlotEvents.h"
#include "View/UI/Plot/MultipleChoiceHunShiUILayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "engine/Log.h"

namespace {
constexpr const char* kChoiceName = "choiceUi";
}  // namespace

void PlotEventUILayer::showChoiceHunShiUi(const engine::Vector<DropItemDataManager*>& drops) {
    _dropItemList = drops;
    _choiceTakenUids.clear();
    _choosing = true;
    showNextChoice();
}

void PlotEventUILayer::showNextChoice() {
    if (_dropItemList.empty()) {
        hideChoiceHunShiUi();
        postPlotEventProcess("costtaskitem", {1});
        return;
    }
    engine::Node* root = getLayer();
    if (!root) {
        // Nowhere to choose: closed, so the cost is not waived.
        engine::log("PlotEventUILayer: no tree to choose soul masters on; the cost is not paid");
        hideChoiceHunShiUi();
        postPlotEventProcess("costtaskitem", {0});
        return;
    }
    root->removeChildByName(kChoiceName, true);
    DropItemDataManager* drop = _dropItemList.at(0);
    engine::Node* screen = MultipleChoiceHunShiUILayer::getInstance()->createUiLayer(
        drop->getItemId(), -drop->getItemCount(), _choiceTakenUids);
    root->addChild(screen, kChoiceZ, kChoiceName);
}

void PlotEventUILayer::choiceHunShiUiProcess(MultipleChoiceHunShiSelectedEvent* event) {
    // Only an answer to the choice this layer opened; the list may hold reward toasts.
    if (!_choosing || _dropItemList.empty()) return;
    if (event->getEventStatus() == 0) {
        hideChoiceHunShiUi();
        postPlotEventProcess("costtaskitem", {0});
        return;
    }
    std::vector<int> uids = event->getHunShiUidList();
    _dropItemList.at(0)->setHunshiUIdList(uids);
    _choiceTakenUids.insert(_choiceTakenUids.end(), uids.begin(), uids.end());
    _dropItemList.erase(0);
    showNextChoice();
}

void PlotEventUILayer::hideChoiceHunShiUi() {
    _dropItemList.clear();
    _choiceTakenUids.clear();
    _choosing = false;
}
