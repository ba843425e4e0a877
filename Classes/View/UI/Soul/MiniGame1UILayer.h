/*
 * Declares a singleton screen for a hammer mini game: its layout descriptions, the calls that
 * enter and leave its scene, the steps of play and the state those steps share. The item list, hit
 * mark, elapsed time, combo and total sit in private fields, and outside code reads them through
 * const getters. The field initialisers describe a fresh game, but they run at construction alone,
 * so a value lasts until the instance is destroyed or a method resets it.
 */
#pragma once
#include <string>
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/CSLoader.h"
#include "engine/Vector.h"

// Forward declarations are enough because this header handles both types through pointers; a
// source file that reads their members has to include the full definitions.
class DuanzaoData;
class MiniGame1Data;

// The forging hammer game on its own scene: items slide from the right to the
// hit mark, each meant for the left or the right hammer; strikes score by how
// close the nearest item is, and the total turns into the forging's grade.
class MiniGame1UILayer : public BaseUI {
    GAME_SINGLETON(MiniGame1UILayer);
    void onDestroyInstance() { remove(); }
    ~MiniGame1UILayer() override;

    static constexpr const char* kLayoutFile = "MiniGame1UI.csb";
    static constexpr const char* kItemLayoutFile = "MiniGame1ItemUI.csb";
    static constexpr const char* kScoreLayoutFile = "MiniGame1ScoreItemUI.csb";
    static constexpr const char* kPauseLayoutFile = "MiniGamePauseUI.csb";
    static constexpr const char* kPauseName = "MiniGamePauseUI";
    // The strings name nodes inside the layout file, so renaming a node there has to be matched
    // here. The inline keyword lets the object be defined in a header that several source files
    // include.
    static inline const ScreenLayout kScreen{
        "MiniGame1UILayer",
        kLayoutFile,
        {"close_Button", "left_Button", "right_Button", "miniItem_Panel", "miniItemEndPos_Sprite",
         "score_BitmapFontLabel", "combo_BitmapFontLabel", "hitScorePos_Node", "light_Sprite", "lianJi_Sprite",
         "scoreLevel_LoadingBar", "leftHit_Particle", "rightHit_Particle", "timeCount_Sprite", "startText_Sprite",
         "leftHammer_Sprite_1", "leftHammer_Sprite_2", "rightHammer_Sprite_1", "rightHammer_Sprite_2",
         "loadingBarBg_Image", "scoreLevel_Panel", "done_Image", "level_1_Image", "level_2_Image",
         "level_3_Image"}};
    static inline const ScreenLayout kItemScreen{"MiniGame1Item", kItemLayoutFile,
                                                 {"root_Panel", "left_Image", "right_Image"}};
    // The four images level_0 to level_3 cover the range that scoreLevelAt returns, 0 to 3, so a
    // new score level would need another image name here.
    static inline const ScreenLayout kScoreScreen{
        "MiniGame1ScoreItem",
        kScoreLayoutFile,
        {"root_Panel", "level_Panel", "level_0_Image", "level_1_Image", "level_2_Image", "level_3_Image",
         "score_BitmapFontLabel"}};
    static inline const ScreenLayout kPauseScreen{"MiniGamePause", kPauseLayoutFile,
                                                  {"root_Panel", "confirm_Button", "cancel_Button"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // The start event's answer: music 501, the scene pushed with the game on it.
    void miniGame1Begin(int duanzaoKid, int teach);
    // The done event's answer: the map's music back, the game gone, the scene popped.
    static void miniGame1End();

    // This overload carries the forging id and the teach flag. A call through a BaseUI pointer
    // without arguments reaches the override below instead.
    engine::Node* createUiLayer(int duanzaoKid, int teach);
    engine::Node* createUiLayer() override;
    // Closing the layer destroys the whole singleton, and the score, combo and item list go with
    // it. Read any result first, and keep no pointer to the instance past this call.
    void destroyUiLayer() override { destroyInstance(); }
    virtual engine::ui::Widget* getHitScoreItemLayout() const { return _hitScoreItemLayout; }
    virtual void setHitScoreItemLayout(engine::ui::Widget* layout);

    void gamePause();
    void gameResume();
    // Given up: grade -1, no reckoning.
    void sendMiniGame1DoneEvent();
    // Opens the reckoning with the grade.
    void endGame();

    // Points and grades follow the forging rules of the tables (PrototypeRules).
    // Score level of an item at x (0 out of reach, 3 closest), w its width.
    static int scoreLevelAt(float x, float hitMark, float width);

    void showGameStartTimeCount(float dt);
    void update(float dt);
    void addMiniItemToPanel();
    void itemInAreaProcess();
    int getScoreLevel(engine::Node* item) const;
    int getScoreLevel(engine::Node* item, int side) const;
    engine::Node* getNearestItem() const;
    void hitMiniGameItemNode(engine::Node* item, int side);
    void mathHitScore(int level);
    void showGetScoreEffect(int level, int points);
    void refreshScoreLevelLoadingBar(int total);
    void calculation();
    void gameFinished();
    void showGameFinishedEffect();
    void showPauseLayer();
    // Both hammers share one helper and differ in the animation name passed to it: animation0 for
    // the left, animation1 for the right.
    void leftActionStart() { hammerActionStart("animation0"); }
    void rightActionStart() { hammerActionStart("animation1"); }
    void onFrameEvent(engine::timeline::Frame* frame);

    int getDuanZaoKid() const { return _duanZaoKid; }
    int getTotalScore() const { return _totalScore; }
    int getCombo() const { return _combo; }
    int getPinJie() const { return _pinJie; }
    int getCountdown() const { return _countdown; }
    bool isPaused() const { return _paused; }
    float getHitMark() const { return _hitMark; }
    float getElapsedTime() const { return _elapsedTime; }
    // The count is held as a float and the cast cuts off the fraction, so 4.9 reads as 4.
    int getSpawnedCount() const { return int(_spawnedCount); }
    // Returns a reference to the live list, not a copy, so it changes as play goes on. Copy it
    // before doing anything that may add or remove items during a loop.
    const engine::Vector<engine::ui::Widget*>& getItems() const { return _items; }
    engine::Node* getItemPanel() const { return _itemPanel; }

    // The three keys spell method names but are plain strings, so renaming a method leaves its key
    // unchanged.
    static constexpr const char* kTickKey = "update";
    static constexpr const char* kCountdownKey = "showGameStartTimeCount";
    static constexpr const char* kFinishKey = "endGame";
    static constexpr float kTickInterval = 0.1f;

private:
    MiniGame1UILayer() = default;
    void hammerActionStart(const char* animation);
    void buttonRespond(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type, bool left);
    void setScoreLevelSpriteState(DuanzaoData* recipe);
    void miniGameItemDispear(engine::Node* item);
    void restartParticle(const char* name);
    float scoreRate() const;

    engine::ui::Widget* _itemPanel = nullptr;
    int _duanZaoKid = 0;
    MiniGame1Data* _miniGameData = nullptr;
    engine::Vector<engine::ui::Widget*> _items;
    float _nextSpawnTime = 0;
    float _elapsedTime = 0;
    float _hitMark = 0;
    float _spawnedCount = 0;
    int _combo = 0;
    int _totalScore = 0;
    engine::ui::TextBMFont* _scoreLabel = nullptr;
    engine::ui::TextBMFont* _comboLabel = nullptr;
    engine::Node* _hitScorePos = nullptr;
    engine::Node* _lightSprite = nullptr;
    engine::Node* _comboSprite = nullptr;
    engine::ui::LoadingBar* _scoreBar = nullptr;
    int _pinJie = 0;
    // Since the pointer is retained, replace it through setHitScoreItemLayout; assigning the field
    // directly would upset the reference count.
    engine::ui::Widget* _hitScoreItemLayout = nullptr;  // retained
    int _countdown = 3;
    engine::Sprite* _countdownSprite = nullptr;
    engine::Node* _startSprite = nullptr;
    bool _paused = false;
    engine::Vector<engine::Node*> _inZone;
    std::vector<int> _fixedSides;
};
