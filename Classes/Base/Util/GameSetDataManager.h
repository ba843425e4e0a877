#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

// The player's sound switches and movement control, kept in the settings store.
class GameSetDataManager : public engine::Ref {
public:
    GAME_SINGLETON_INIT(GameSetDataManager);

    ~GameSetDataManager() override = default;
    virtual bool getIsPlayBg() const;
    virtual void setIsPlayBg(bool on);
    virtual bool getIsPlayEffect() const;
    virtual void setIsPlayEffect(bool on);
    // 0 tap to move, 1 joystick.
    virtual int getControlType() const;
    virtual void setControlType(int type);

    bool init();
    void loadData();
    void saveData();
    void saveData1();
    void saveData2();
    void saveData3();

private:
    GameSetDataManager() = default;
    bool _isPlayBg = true;
    bool _isPlayEffect = true;
    int _controlType = 1;
};
