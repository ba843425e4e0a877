#pragma once
#include <cstdint>

#include "TestEnv.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/Node.h"

// A fresh runtime with an empty scene already running (it enters at the end of the first pass).
class RunningSceneTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::host::step();
    }
    uint64_t pass() const { return engine::host::frameIndex(); }
    engine::Scene* scene = nullptr;
};
