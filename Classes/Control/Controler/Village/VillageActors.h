#pragma once
// Every actor kind of the field map.
#include "Control/Controler/Village/VillageAreaSpriteControler.h"
#include "Control/Controler/Village/VillageChestControler.h"
#include "Control/Controler/Village/VillageExitControler.h"
#include "Control/Controler/Village/VillageNpcControler.h"
#include "Control/Controler/Village/VillagePlayerControler.h"
#include "Control/Controler/Village/VillageSpriteTileControler.h"
#include "Control/Controler/Village/VillageTempEffectControler.h"
#include "Control/Controler/Village/VillageTempNpcControler.h"
#include "Control/Controler/Village/VillageWaveSpriteControler.h"
