/*
 * Gives SoundPlayer a callback that turns a sound id into a file name from the "Sound" table. The
 * store is queried at each call, so installing it before the tables are read works.
 */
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
            if (store->getDataEntityCountInTable("Sound") == 0) return SoundPlayer::SoundRow::NotReadYet;
            engine::log("SoundPlayer: no row %d in \"Sound\", nothing played", soundId);
            return SoundPlayer::SoundRow::Missing;
        }
        // The caller's string is written only when a row is found.
        file = row->getName();
        return SoundPlayer::SoundRow::Found;
    });
}
