#include "Data/Prototype/SoundRows.h"

#include "Base/Util/SoundPlayer.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"

void installSoundRows() {
    SoundPlayer::setSoundFileLookup([](int soundId, std::string& file) {
        auto* row = PrototypeDataManager::getInstance()->getDataEntity<SoundData>("Sound", soundId);
        if (!row) return false;
        file = row->getName();
        return true;
    });
}
