#pragma once
// Every actor kind of the field map.
#include "Control/Village/VillageAreaSpriteControler.h"
#include "Control/Village/VillageChestControler.h"
#include "Control/Village/VillageExitControler.h"
#include "Control/Village/VillageNpcControler.h"
#include "Control/Village/VillagePlayerControler.h"
#include "Control/Village/VillageSpriteTileControler.h"
#include "Control/Village/VillageTempEffectControler.h"
#include "Control/Village/VillageTempNpcControler.h"
#include "Control/Village/VillageWaveSpriteControler.h"
