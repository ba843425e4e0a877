#include "Base/Event/SceneEvents.h"

#include "Base/Util/GameSetDataManager.h"
#include "Base/Util/SoundPlayer.h"

ButtonTouchEvent::ButtonTouchEvent() : GameEvent(typeid(ButtonTouchEvent)) {}
ButtonTouchEvent::~ButtonTouchEvent() = default;
void ButtonTouchEvent::handle() {}

OpenUiEvent::OpenUiEvent() : GameEvent(typeid(OpenUiEvent)) {}
OpenUiEvent::~OpenUiEvent() = default;
void OpenUiEvent::handle() {}

ChangeIsPlayBgEvent::ChangeIsPlayBgEvent() : GameEvent(typeid(ChangeIsPlayBgEvent)) {}
ChangeIsPlayBgEvent::~ChangeIsPlayBgEvent() = default;
void ChangeIsPlayBgEvent::handle() {
    auto* settings = GameSetDataManager::getInstance();
    settings->setIsPlayBg(_isPlay);
    settings->saveData1();
    auto* player = SoundPlayer::getInstance();
    if (_isPlay) player->playBgMusic();
    else player->stopBgMusic();
}

ChangeIsPlayEffectEvent::ChangeIsPlayEffectEvent() : GameEvent(typeid(ChangeIsPlayEffectEvent)) {}
ChangeIsPlayEffectEvent::~ChangeIsPlayEffectEvent() = default;
void ChangeIsPlayEffectEvent::handle() {
    auto* settings = GameSetDataManager::getInstance();
    settings->setIsPlayEffect(_isPlay);
    settings->saveData2();
}

ChangeControlTypeEvent::ChangeControlTypeEvent() : GameEvent(typeid(ChangeControlTypeEvent)) {}
ChangeControlTypeEvent::~ChangeControlTypeEvent() = default;
void ChangeControlTypeEvent::handle() {
    auto* settings = GameSetDataManager::getInstance();
    settings->setControlType(_controlType);
    settings->saveData3();
}

ShowBattleStartEffectEvent::ShowBattleStartEffectEvent() : GameEvent(typeid(ShowBattleStartEffectEvent)) {}
ShowBattleStartEffectEvent::~ShowBattleStartEffectEvent() = default;
void ShowBattleStartEffectEvent::handle() {}
