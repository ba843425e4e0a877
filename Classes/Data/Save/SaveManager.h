#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Save/SaveDataJson.h"
#include "Data/Save/SaveTargetTables.h"
#include "engine/Ref.h"

class SaveDataTarget;

// The save store of one user: the game file and the order file, a registry of
// saved objects for each, loading at start-up and writing on detached workers.
// Workers hold only their finished text, so log-out never waits for them and
// never loses a write that is still on its way.
class SaveManager : public engine::Ref {
public:
    static SaveManager* getInstance();
    static bool isInstance();
    // Releases every target; a target's destructor must test isInstance, since
    // getInstance would start a new store.
    static void destroyInstance();

    // Where the user id comes from (the payment platform, once it exists). An
    // empty id means not logged in: nothing is read or written, and after a load
    // without a user nothing is written until a load names the files.
    static void setUserNameProvider(std::function<std::string()> provider);
    static std::string currentUserName();

    static const char* const kGameFilePrefix;   // "save_"
    static const char* const kOrderFilePrefix;  // "save0_"
    static const char* const kFileSuffix;       // ".data"
    // The game file's name in the writable folder for a user id ("" for none).
    static std::string gameFileNameFor(const std::string& userId);
    // The file a load for the user would continue, read without a change (nothing kept aside):
    // the game file in folder (a writable folder, ending in '/'), else the copy before it when
    // the game file holds no readable save with the player's row; "" when a new game starts.
    static std::string continuedGameFileIn(const std::string& folder, const std::string& userId);

    ~SaveManager() override;

    // Game registry (main thread).
    void addSaveDataTarget(const std::string& tableName, int keyId, engine::Ref* target);
    void removeSaveDataTarget(const std::string& tableName, int keyId);
    SaveDataTarget* getSaveDataTarget(const std::string& tableName, int keyId) const;
    void getSaveDataTableKeyIds(const std::string& tableName, std::vector<int>& keyIds) const;

    // Order registry (main thread).
    void addOrderTarget(const std::string& tableName, int keyId, engine::Ref* target);
    SaveDataTarget* getOrderSaveDataTarget(const std::string& tableName, int keyId) const;
    void clearOrderTarget();

    // What a request is told on the main thread when it is done: whether the
    // load found a save, whether the game file was written (when not, the
    // previous save is still in place). Each request's own completion hears
    // only that request; a store that has ended tells nothing more.
    using LoadDone = std::function<void(bool found)>;
    using SaveDone = std::function<void(bool saved)>;
    // The same, and whether this request's text landed in the file: false when a
    // later save landed first and this one was passed over (the file holds that one).
    using WriteDone = std::function<void(bool saved, bool landed)>;

    // A row the game never writes makes its whole file damaged, as a failed check
    // value does: the table's check gives why, "" for a row of ours; sealed tells
    // whether the file carried its check value.
    using RowCheck = std::function<std::string(const rapidjson::Value& row, bool sealed)>;
    static void setRowCheck(const std::string& tableName, RowCheck check);

    // True only when the game file held a save with its ("Player", 10001) target.
    bool loadSaveData();
    void loadSaveDataInBackground(LoadDone done);
    void saveAllTargetsInBackground(SaveDone done);
    void writeGameInBackground(WriteDone done);
    void saveOrderAllTargetsInBackground();
    // Writes the game file on the calling thread.
    bool saveAllTargets();
    // While a reason is held (the data hub's, on damaged game data) no game
    // save is written, each refused with a line; "" lets them go on.
    void holdGameWrites(std::string why) { _gameWritesHeld = std::move(why); }
    // Whether a reason is held: no game save will be written.
    bool holdsGameWrites() const { return !_gameWritesHeld.empty(); }

    const std::string& getGameFileName() const { return _gameFileName; }
    const std::string& getOrderFileName() const { return _orderFileName; }
    // Where an unreadable file, and an unreadable previous copy of it, was kept at
    // the last load, "" when none.
    const std::string& getKeptAsideGameFile() const { return _keptAsideGame.current; }
    const std::string& getKeptAsideOrderFile() const { return _keptAsideOrder.current; }
    const std::string& getKeptAsidePreviousOrderFile() const { return _keptAsideOrder.previous; }
    // The previous generation the last load fell back to, "" when none. It is
    // written back as the current file, so the next start reads it there.
    const std::string& getRestoredGameFile() const { return _restoredGame; }
    const std::string& getRestoredOrderFile() const { return _restoredOrder; }
    // The previous save was continued because the game file was gone (not damaged).
    bool wasGameFileMissing() const { return _gameFileMissing; }
    // The last load found an order journal it could not read, nor its previous
    // copy: paid goods not yet delivered may be lost (the files are kept aside).
    // A file that is there and holds nothing counts as unreadable; a missing
    // journal counts only when its previous copy was there, unreadable.
    bool isOrderJournalLost() const { return _orderJournalLost; }
    // The journal was unreadable or gone and its previous copy is read: orders paid
    // since that copy may be gone. The writer always leaves the current file, so a
    // previous copy without it means the current one was lost.
    bool isOrderJournalPartlyLost() const { return _orderJournalPartlyLost; }
    // The last load found the order file there, whatever it held.
    bool foundOrderJournal() const { return _orderJournalFound; }
    // The same for the game file: a save was there, in either generation (if only
    // an empty file), and none could be loaded, so a new game starts.
    bool isGameSaveLost() const { return _gameSaveLost; }

    // The bytes of one file as a load reads them.
    struct FileBytes {
        std::string content;
        std::string error;  // why it could not be read; content is then empty
        bool readable = true;
        bool found = false;  // the file is there, whatever it holds
        // There and nothing but white space in it: a file whose text was lost.
        bool holdsNothing() const;
    };
    static FileBytes readFileBytes(const std::string& path);

protected:
    SaveManager();
    bool init();

    bool doLoadSaveData();

private:
    // Worker bodies: they touch no game object and no store, only their own text.
    struct LoadBytes {
        FileBytes game, order, gamePrevious, orderPrevious;
    };
    static LoadBytes readLoadBytes(const std::string& gamePath, const std::string& orderPath);
    // Once the writes of an earlier session have landed (or the wait ran out).
    static void waitForPendingWrites(const std::string& gamePath, const std::string& orderPath);
    // Reads the files and turns them into targets with every writer held off, so
    // what is set aside is what was read; the result of the load.
    bool loadFiles(const std::string& gamePath, const std::string& orderPath);
    static void loadSaveDataThreadRun(SaveManager* self, std::weak_ptr<bool> alive, std::string gamePath,
                                      std::string orderPath, LoadDone done);
    static void saveAllTargetThreadRun(std::weak_ptr<bool> alive, std::string path, uint64_t ticket,
                                       std::string text, WriteDone done);
    static void saveOrderAllTargetThreadRun(std::string path, uint64_t ticket, std::string text);

    // Where a load kept a file's unreadable generations.
    struct Kept {
        std::string current, previous;
        std::string describe() const;
    };
    enum class Fallback { None, Damaged, Restored };

    bool bindFileNames();
    // Takes a file's bytes into its document: damaged when they cannot be read, or
    // when they read but hold a row the game never writes.
    static void takeBytes(SaveDataJson& document, const std::string& fileName, const FileBytes& bytes);
    // Turns the files' bytes into targets; the result of the load.
    bool finishLoad(const LoadBytes& bytes);
    // A damaged file is kept aside and the generation before it read in its place;
    // Damaged when that one was there but unreadable (then kept aside too).
    Fallback restorePrevious(SaveDataJson& document, const std::string& fileName, const FileBytes& previous,
                             Kept* kept, std::string* restored);
    static void keepPreviousAside(const std::string& previousPath, Kept* kept);
    // Why a document that read holds what the game never writes, "" when it does not.
    static std::string judgeRows(const rapidjson::Document& document, bool sealed);
    // The continued previous copy becomes the current file again, byte for byte.
    static void writeBack(const std::string& path, const FileBytes& previous);
    void loadTables(SaveDataJson& document, SaveTargetTables& registry);
    void clearLoadResults();
    // Tells done on the main thread, unless the store has ended by then.
    void reportSaveOver(bool saved, SaveDone done);

    SaveTargetTables _gameTargets;
    SaveDataJson _gameJson;
    SaveTargetTables _orderTargets;
    SaveDataJson _orderJson;
    std::string _gameFileName;
    std::string _orderFileName;
    Kept _keptAsideGame;
    Kept _keptAsideOrder;
    std::string _restoredGame;
    std::string _restoredOrder;
    bool _orderJournalLost = false;
    bool _orderJournalPartlyLost = false;
    bool _orderJournalFound = false;
    bool _gameSaveLost = false;
    bool _gameFileMissing = false;
    std::string _gameWritesHeld;
    bool gameWritesHeld() const;
    // The last load found no user: nothing is written until a load names the files.
    bool _loadedWithoutUser = false;
    // Completions queued by workers check this before they touch the store.
    std::shared_ptr<bool> _alive;

    static SaveManager* s_instance;
};
