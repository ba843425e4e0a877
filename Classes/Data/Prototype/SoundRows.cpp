#include "Data/Prototype/SoundRows.h"

#include "Base/Util/SoundPlayer.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Log.h"

void installSoundRows() {
    SoundPlayer::setSoundFileLookup([](int soundId, std::string& file) {
        auto* store = PrototypeDataManager::getInstance();
        auto* row = store->getDataEntity<SoundData>("Sound", soundId);
        if (!row) {
            // The logo's and the title's sounds come before the loading scene has read the tables.
            if (store->getDataEntityCountInTable("Sound") == 0)
                engine::log("SoundPlayer: sound %d asked before the tables are read, nothing played", soundId);
            else
                engine::log("SoundPlayer: no row %d in \"Sound\", nothing played", soundId);
            return false;
        }
        file = row->getName();
        return true;
    });
}
