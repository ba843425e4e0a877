/*
 * Loads and saves two files per user, the game save and the order journal, each with a previous
 * copy to fall back on. A load binds the names to the current user, waits for pending writes, then
 * reads, judges and decodes the files into two target registries under the writers' lock. A save
 * renders a registry to text on the calling thread and takes a ticket; a background save then
 * hands path and text to a worker. Completions come back through runOnMainThread and are dropped
 * once the _alive token is gone.
 */
#include "Data/Save/SaveManager.h"

#include <cctype>
#include <map>
#include <utility>

#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveFileUtil.h"
#include "Data/Save/SaveTextWriter.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace {

// A load waits this long for writes of an earlier session still on their way.
constexpr int kPendingWriteWaitMs = 5000;

// Lives outside the instance, like the row checks below, so it can be set before the manager
// exists and survives destroyInstance.
std::function<std::string()>& userNameProvider() {
    static std::function<std::string()> provider;
    return provider;
}

std::map<std::string, SaveManager::RowCheck>& rowChecks() {
    static std::map<std::string, SaveManager::RowCheck> checks;
    return checks;
}

void waitForPending(const std::string& path) {
    if (!savefile::waitForWrites(path, kPendingWriteWaitMs))
        engine::log("save: earlier writes of %s still pending, reading anyway", path.c_str());
}

}  // namespace

// The two prefixes differ in the fifth character, so no user id can make the game file of one user
// equal the journal of another: id "x" gives save_x.data and save0_x.data.
const char* const SaveManager::kGameFilePrefix = "save_";
const char* const SaveManager::kOrderFilePrefix = "save0_";
const char* const SaveManager::kFileSuffix = ".data";

SaveManager* SaveManager::s_instance = nullptr;

SaveManager* SaveManager::getInstance() {
    if (!s_instance) {
        auto* p = new (std::nothrow) SaveManager();
        if (p && p->init()) s_instance = p;
        else delete p;
    }
    return s_instance;
}

bool SaveManager::isInstance() { return s_instance != nullptr; }

void SaveManager::destroyInstance() {
    SaveManager* p = s_instance;
    // Cleared before release, so code that runs during the teardown finds isInstance false.
    s_instance = nullptr;
    if (p) p->release();
}

void SaveManager::setUserNameProvider(std::function<std::string()> provider) {
    userNameProvider() = std::move(provider);
}

void SaveManager::setRowCheck(const std::string& tableName, RowCheck check) {
    if (check) rowChecks()[tableName] = std::move(check);
    else rowChecks().erase(tableName);
}

// Returns the first complaint, or "" when no check objects. Tables without a check, missing tables
// and rows that are no objects pass unjudged. Both callers come here only with a document in state
// Loaded, since FindMember needs an object at the root.
std::string SaveManager::judgeRows(const rapidjson::Document& document, bool sealed) {
    for (const auto& entry : rowChecks()) {
        auto table = document.FindMember(entry.first.c_str());
        if (table == document.MemberEnd() || !table->value.IsObject()) continue;
        for (auto row = table->value.MemberBegin(); row != table->value.MemberEnd(); ++row) {
            if (!row->value.IsObject()) continue;
            std::string why = entry.second(row->value, sealed);
            if (!why.empty()) return "row " + std::string(row->name.GetString()) + " of \"" + entry.first + "\": " + why;
        }
    }
    return "";
}

// Goes to writeFileAtomically directly because writeReserved refuses a thread that holds the
// writers. keepPrevious stays false, so the copy under the previous name remains as it is. The
// bytes written are those read from disk, not a new rendering.
void SaveManager::writeBack(const std::string& path, const FileBytes& previous) {
    // Only where the unreadable file was moved aside or was gone. The writers are
    // held: written directly, as crash-safe as any save.
    if (savefile::writeFileAtomically(path, previous.content))
        engine::log("save: the previous copy is written back as %s", path.c_str());
}

std::string SaveManager::currentUserName() {
    const auto& provider = userNameProvider();
    return provider ? provider() : std::string();
}

SaveManager::SaveManager() = default;

// The token goes first, so that a completion which tests it does not use registries that are being
// emptied.
SaveManager::~SaveManager() {
    // Completions still queued find the token gone and do nothing.
    _alive.reset();
    _gameTargets.clear();
    _orderTargets.clear();
}

bool SaveManager::init() {
    _alive = std::make_shared<bool>(true);
    return true;
}

void SaveManager::addSaveDataTarget(const std::string& tableName, int keyId, engine::Ref* target) {
    _gameTargets.add(tableName, keyId, target);
}

void SaveManager::removeSaveDataTarget(const std::string& tableName, int keyId) {
    _gameTargets.remove(tableName, keyId);
}

SaveDataTarget* SaveManager::getSaveDataTarget(const std::string& tableName, int keyId) const {
    return _gameTargets.get(tableName, keyId);
}

void SaveManager::getSaveDataTableKeyIds(const std::string& tableName, std::vector<int>& keyIds) const {
    _gameTargets.keyIds(tableName, keyIds);
}

void SaveManager::addOrderTarget(const std::string& tableName, int keyId, engine::Ref* target) {
    _orderTargets.add(tableName, keyId, target);
}

SaveDataTarget* SaveManager::getOrderSaveDataTarget(const std::string& tableName, int keyId) const {
    return _orderTargets.get(tableName, keyId);
}

void SaveManager::clearOrderTarget() { _orderTargets.clear(); }

std::string SaveManager::gameFileNameFor(const std::string& userId) {
    return savefile::fileNameFor(kGameFilePrefix, userId, kFileSuffix);
}

// Answers which file a load could continue from, without moving or writing anything. folder is put
// directly in front of the name, so it has to end in its separator. The result is the full path of
// the first candidate that qualifies, or "".
std::string SaveManager::continuedGameFileIn(const std::string& folder, const std::string& userId) {
    const std::string name = gameFileNameFor(userId);
    if (name.empty()) return "";
    // As finishLoad goes: the game file when it loads with the player's row, else its previous copy.
    const std::string path = folder + name;
    for (const std::string& candidate : {path, savefile::previousPathOf(path)}) {
        const FileBytes bytes = readFileBytes(candidate);
        if (!bytes.readable) continue;
        std::string text;
        rapidjson::Document document;
        if (SaveDataJson::readFileText(bytes.content, true, &text, &document) != SaveDataJson::ReadState::Loaded)
            continue;
        auto table = document.FindMember("Player");
        if (table == document.MemberEnd() || !table->value.IsObject()) continue;
        // The same key that finishLoad asks for as ("Player", 10001); here the raw JSON is
        // searched, so the name is text.
        auto row = table->value.FindMember("10001");
        if (row != table->value.MemberEnd() && row->value.IsObject()) return candidate;
    }
    return "";
}

// Without a user both names become empty and the documents keep their earlier binding. The save
// methods read an empty _gameFileName or _orderFileName as not bound yet. Only a successful bind
// clears _loadedWithoutUser.
bool SaveManager::bindFileNames() {
    std::string user = currentUserName();
    _gameFileName = gameFileNameFor(user);
    _orderFileName = savefile::fileNameFor(kOrderFilePrefix, user, kFileSuffix);
    if (_gameFileName.empty()) return false;
    _loadedWithoutUser = false;
    _gameJson.bindFile(_gameFileName);
    _orderJson.bindFile(_orderFileName);
    return true;
}

// Decodes the rows of one document into registry, table by table. Only tables that the document
// names are touched, so a caller who loads a second document in place of the first has to clear
// the registry in between.
void SaveManager::loadTables(SaveDataJson& document, SaveTargetTables& registry) {
    std::vector<std::string> tableNames;
    document.getSaveTableNames(tableNames);
    for (const auto& tableName : tableNames) {
        std::vector<int> keyIds;
        document.getSaveTableKeyIds(tableName, keyIds);
        SaveTargetTables::Table table;
        SaveTargetTables::KeptRows kept;
        int skipped = 0;
        for (int keyId : keyIds) {
            const rapidjson::Value* row = document.getSaveTableColumnValue(tableName, keyId);
            engine::Ref* obj = row ? SaveDataTarget::createSaveDataTarget(tableName, keyId) : nullptr;
            if (!obj) {
                // Also counts ids whose row could not be fetched. Those have no text to keep, so
                // skipped can be larger than kept.size().
                ++skipped;
                // Written back as it was: a row the game cannot place now (its
                // tables unreadable, its class not joined) is still the player's.
                if (row) kept[keyId] = SaveTextWriter::textOf(*row);
                continue;
            }
            auto* target = dynamic_cast<SaveDataTarget*>(obj);
            target->decode(*row);
            auto& slot = table[keyId];
            // A key written twice keeps the later row.
            if (slot.ref) slot.ref->release();
            // The slot takes over the reference from createSaveDataTarget, and the table then
            // carries it into the registry.
            slot.ref = obj;
            slot.target = target;
            // If the same id was kept as text earlier in the loop, the decoded object now stands
            // for it; keeping both would give the next save two rows for one key.
            kept.erase(keyId);
        }
        if (skipped)
            engine::log("save: %d row(s) of \"%s\" in %s skipped (no factory, unknown id or no row object); %zu kept "
                        "as they were for the next save",
                        skipped, tableName.c_str(), document.getPath().c_str(), kept.size());
        registry.replaceTable(tableName, std::move(table));
        for (auto& row : kept) registry.keepRow(tableName, row.first, std::move(row.second));
    }
}

SaveManager::FileBytes SaveManager::readFileBytes(const std::string& path) {
    FileBytes bytes;
    bytes.readable = savefile::readWholeFile(path, &bytes.content, &bytes.error, &bytes.found);
    return bytes;
}

// True for a file that exists and was read but has no content besides white space, for instance a
// single line break. An absent or unreadable file gives false, as the callers treat those cases
// separately.
bool SaveManager::FileBytes::holdsNothing() const {
    if (!found || !readable) return false;
    // The cast matters: isspace is undefined for negative values, which a plain char can have for
    // bytes above 127.
    for (char c : content)
        if (!std::isspace((unsigned char)c)) return false;
    return true;
}

// Each file has its own limit, so with 5000 ms apiece this can block for up to 10 seconds. Running
// out of time is logged and does not stop the load.
void SaveManager::waitForPendingWrites(const std::string& gamePath, const std::string& orderPath) {
    waitForPending(gamePath);
    waitForPending(orderPath);
}

// Call it with the writers held: a save between two of these reads could turn the current file
// into the previous one, and the pair would no longer fit together.
SaveManager::LoadBytes SaveManager::readLoadBytes(const std::string& gamePath, const std::string& orderPath) {
    LoadBytes bytes;
    bytes.game = readFileBytes(gamePath);
    bytes.order = readFileBytes(orderPath);
    bytes.gamePrevious = readFileBytes(savefile::previousPathOf(gamePath));
    bytes.orderPrevious = readFileBytes(savefile::previousPathOf(orderPath));
    return bytes;
}

// Runs before the names are bound, so a load that ends for lack of a user does not show the
// results of an earlier one.
void SaveManager::clearLoadResults() {
    _keptAsideGame = Kept();
    _keptAsideOrder = Kept();
    _restoredGame.clear();
    _restoredOrder.clear();
    _orderJournalLost = false;
    _orderJournalPartlyLost = false;
    _orderJournalFound = false;
    _gameSaveLost = false;
    _gameFileMissing = false;
}

std::string SaveManager::Kept::describe() const {
    if (current.empty() && previous.empty()) return "nothing, it could not be moved";
    if (previous.empty()) return current;
    if (current.empty()) return previous;
    return current + " and " + previous;
}

bool SaveManager::doLoadSaveData() {
    clearLoadResults();
    if (!bindFileNames()) {
        _loadedWithoutUser = true;
        engine::log("save: no user logged in, no save read");
        return false;
    }
    // The wait has to come before loadFiles takes the writers' lock. A pending write needs that
    // lock to finish, so waiting while holding it would only run into the timeout.
    waitForPendingWrites(_gameJson.getPath(), _orderJson.getPath());
    return loadFiles(_gameJson.getPath(), _orderJson.getPath());
}

bool SaveManager::loadFiles(const std::string& gamePath, const std::string& orderPath) {
    // A write that outlived the wait lands before the files are read or after the
    // damaged ones are moved aside, never between.
    auto writers = savefile::holdWriters();
    // The lock lasts until finishLoad has returned, decoding included. A decode that asks for a
    // save on this thread therefore has its write refused.
    return finishLoad(readLoadBytes(gamePath, orderPath));
}

namespace {

const char* const kHoldsNothing = "it is empty";

}  // namespace

// Sets the document's read state from the raw bytes. Emptiness is tested first because an empty
// file is also readable and would otherwise go to the parser. An absent file counts as readable
// with empty content and takes the second branch.
void SaveManager::takeBytes(SaveDataJson& document, const std::string& fileName, const FileBytes& bytes) {
    // The writer never leaves an empty file: one there has lost what it held.
    if (bytes.holdsNothing()) document.initSaveJsonUnreadable(fileName, kHoldsNothing);
    else if (bytes.readable) document.initSaveJsonFromContent(fileName, bytes.content);
    else document.initSaveJsonUnreadable(fileName, bytes.error);
    if (document.getReadState() != SaveDataJson::ReadState::Loaded) return;
    // A row check can still reject a document that parsed well. The complaint goes into the
    // document through markDamaged, so finishLoad needs to look only at the read state.
    const std::string why = judgeRows(document.getDocument(), document.wasSealed());
    if (!why.empty()) document.markDamaged(why);
}

// Called when the current file cannot be used. It moves that file aside, then tries the previous
// copy: Restored means document now holds the copy and restored names it, Damaged means a copy was
// there but unusable and an attempt was made to move it aside, None means there was no copy.
SaveManager::Fallback SaveManager::restorePrevious(SaveDataJson& document, const std::string& fileName,
                                                  const FileBytes& previous, Kept* kept, std::string* restored) {
    const std::string path = document.getPath();
    const std::string previousPath = savefile::previousPathOf(path);
    // A file that cannot even be moved stays as it is; the next write says so.
    if (document.getReadState() != SaveDataJson::ReadState::Absent) savefile::moveAside(path, &kept->current);
    std::string text, why;
    // The copy is parsed into a separate document, so that the caller's one is replaced only after
    // the copy has passed the row checks.
    rapidjson::Document candidate;
    // Damaged is the starting value, so the empty and the unreadable case need to set only the
    // reason. Absent can come only from readFileText.
    SaveDataJson::ReadState state = SaveDataJson::ReadState::Damaged;
    bool sealed = false;
    if (previous.holdsNothing())
        why = kHoldsNothing;
    else if (previous.readable)
        state = SaveDataJson::readFileText(previous.content, document.isEncoded(), &text, &candidate, &why, &sealed);
    else
        why = previous.error;
    if (state == SaveDataJson::ReadState::Loaded) {
        why = judgeRows(candidate, sealed);
        if (!why.empty()) state = SaveDataJson::ReadState::Damaged;
    }
    if (state == SaveDataJson::ReadState::Absent) return Fallback::None;
    if (state == SaveDataJson::ReadState::Damaged) {
        engine::log("save: the previous copy %s is no readable save either (%s)", previousPath.c_str(), why.c_str());
        keepPreviousAside(previousPath, kept);
        return Fallback::Damaged;
    }
    // Read again into the document itself, bound to the current name: the next save writes there.
    document.initSaveJsonFromContent(fileName, previous.content);
    *restored = previousPath;
    return Fallback::Restored;
}

// Called for a copy that failed to parse or to pass the row checks, and by finishLoad for one that
// parsed but has no player record.
void SaveManager::keepPreviousAside(const std::string& previousPath, Kept* kept) {
    // Else the next save, which keeps its own previous copy there, would put it over this one.
    savefile::moveAside(previousPath, &kept->previous);
}

// Returns true only when a player record was loaded, from the current game file or its previous
// copy. The journal is handled first and does not influence the result; what became of it is
// reported in the _orderJournal flags.
bool SaveManager::finishLoad(const LoadBytes& bytes) {
    // Paid orders survive whatever became of the game file.
    _orderJournalFound = bytes.order.found;
    takeBytes(_orderJson, _orderFileName, bytes.order);
    // Taken now because restorePrevious may load the copy into the same document, after which its
    // state no longer tells what was wrong with the current file.
    const SaveDataJson::ReadState orderState = _orderJson.getReadState();
    if (orderState != SaveDataJson::ReadState::Loaded) {
        const Fallback fallback =
            restorePrevious(_orderJson, _orderFileName, bytes.orderPrevious, &_keptAsideOrder, &_restoredOrder);
        if (fallback == Fallback::Restored) {
            engine::log("save: the order journal %s, its previous generation %s is read",
                        orderState == SaveDataJson::ReadState::Absent ? "is missing" : "was unreadable",
                        _restoredOrder.c_str());
            // What was paid after that copy was written was in the lost one alone.
            _orderJournalPartlyLost = true;
            // Told once: the next start reads the copy as the current file.
            if (orderState == SaveDataJson::ReadState::Absent || !_keptAsideOrder.current.empty())
                writeBack(_orderJson.getPath(), bytes.orderPrevious);
        } else if (orderState == SaveDataJson::ReadState::Damaged || fallback == Fallback::Damaged) {
            // Reached when the current journal was damaged and no copy replaced it, or when it was
            // missing and the copy was damaged. With both files absent, as for a new user, neither
            // condition holds and nothing is reported lost.
            _orderJournalLost = true;
            engine::log("save: the order journal %s %s and its previous copy is unreadable (kept as %s); paid goods "
                        "not yet delivered in it are lost",
                        _orderJson.getPath().c_str(),
                        orderState == SaveDataJson::ReadState::Absent ? "is missing" : "is unreadable",
                        _keptAsideOrder.describe().c_str());
        }
    }
    // Runs whichever way the journal was obtained, and before the game file is looked at, so a
    // failure there cannot keep the orders from being loaded.
    loadTables(_orderJson, _orderTargets);

    takeBytes(_gameJson, _gameFileName, bytes.game);
    bool usable = _gameJson.getReadState() == SaveDataJson::ReadState::Loaded;
    if (usable) {
        loadTables(_gameJson, _gameTargets);
        if (_gameTargets.get("Player", 10001)) return true;
        engine::log("save: %s holds no player record", _gameJson.getPath().c_str());
        // Empties what the first attempt decoded. A table that only this file has would otherwise
        // stay and mix with the rows of the previous save.
        _gameTargets.clear();
    }
    // Remembered before restorePrevious can change the state. A file that loaded but has no player
    // record is not absent, so it is moved aside like an unreadable one.
    const bool absent = _gameJson.getReadState() == SaveDataJson::ReadState::Absent;
    Fallback fallback = restorePrevious(_gameJson, _gameFileName, bytes.gamePrevious, &_keptAsideGame, &_restoredGame);
    if (fallback == Fallback::Restored) {
        loadTables(_gameJson, _gameTargets);
        if (_gameTargets.get("Player", 10001)) {
            engine::log("save: %s %s; the previous save %s is loaded, the play since it is lost",
                        _gameJson.getPath().c_str(), absent ? "is missing" : "was unreadable", _restoredGame.c_str());
            _gameFileMissing = absent;
            // Also while game saves are held, when no save of this game may follow.
            if (absent || !_keptAsideGame.current.empty()) writeBack(_gameJson.getPath(), bytes.gamePrevious);
            return true;
        }
        engine::log("save: the previous save %s holds no player record either", _restoredGame.c_str());
        // restorePrevious accepted this copy, so it still lies under its own name and has to be
        // moved aside here. The path is passed on first and cleared afterwards, because
        // _restoredGame is where it is stored.
        _gameTargets.clear();
        keepPreviousAside(_restoredGame, &_keptAsideGame);
        _restoredGame.clear();
        // Changes the outcome from Restored, so that the test below does not take a missing file
        // with a useless copy for a first start.
        fallback = Fallback::Damaged;
    }
    // No current file and no copy: an ordinary first start, which leaves _gameSaveLost false.
    if (absent && fallback == Fallback::None) return false;
    _gameSaveLost = true;
    engine::log("save: neither %s nor its previous copy could be loaded (kept as %s); a new game starts",
                _gameJson.getPath().c_str(), _keptAsideGame.describe().c_str());
    return false;
}

bool SaveManager::loadSaveData() { return doLoadSaveData(); }

// Names are bound on the calling thread, so the load stays with the user who was logged in at the
// request. Both outcomes, also the early one without a user, report through runOnMainThread.
void SaveManager::loadSaveDataInBackground(LoadDone done) {
    clearLoadResults();
    if (!bindFileNames()) {
        _loadedWithoutUser = true;
        engine::log("save: no user logged in, no save read");
        engine::runOnMainThread([alive = std::weak_ptr<bool>(_alive), done = std::move(done)] {
            if (alive.lock() && done) done(false);
        });
        return;
    }
    // self is passed on as a plain pointer and keeps nothing alive. The worker itself works only
    // with the copied paths; self is used later, after the token has been checked.
    engine::startDetachedWorker([self = this, alive = std::weak_ptr<bool>(_alive), gp = _gameJson.getPath(),
                                 op = _orderJson.getPath(), done = std::move(done)]() mutable {
        loadSaveDataThreadRun(self, alive, gp, op, std::move(done));
    });
}

void SaveManager::loadSaveDataThreadRun(SaveManager* self, std::weak_ptr<bool> alive, std::string gamePath,
                                        std::string orderPath, LoadDone done) {
    // The wait is the slow part; the files are small, read where they are judged.
    waitForPendingWrites(gamePath, orderPath);
    // Parsing and the targets belong to the main thread.
    engine::runOnMainThread([self, alive, gamePath = std::move(gamePath), orderPath = std::move(orderPath),
                             done = std::move(done)] {
        // If the manager is gone, self is dangling and must not be touched, so this test comes
        // before its first use. done is then not called at all.
        if (!alive.lock()) return;
        engine::RefGuard guard(self);
        const bool found = self->loadFiles(gamePath, orderPath);
        if (done) done(found);
    });
    // A native thread that was attached to the Java VM has to be detached before it ends, so this
    // is the worker's last step.
    engine::jni::detachCurrentThread();
}

void SaveManager::reportSaveOver(bool saved, SaveDone done) {
    engine::runOnMainThread([alive = std::weak_ptr<bool>(_alive), saved, done = std::move(done)] {
        if (alive.lock() && done) done(saved);
    });
}

// _gameWritesHeld carries the reason for holding game saves, and empty means they are allowed. The
// call logs that reason, so it belongs once at the start of a save.
bool SaveManager::gameWritesHeld() const {
    if (!_gameWritesHeld.empty()) engine::log("save: game not saved: %s", _gameWritesHeld.c_str());
    return !_gameWritesHeld.empty();
}

void SaveManager::saveAllTargetsInBackground(SaveDone done) {
    // An empty done has to become nullptr. Wrapped in the lambda it would look like a set
    // callback, and calling it would throw std::bad_function_call.
    writeGameInBackground(done ? WriteDone([done = std::move(done)](bool saved, bool) { done(saved); }) : nullptr);
}

// done receives two values: saved, and landed, which says that this very text reached the file. If
// a later save was written first, the call is done(true, false); a refusal gives done(false,
// false).
void SaveManager::writeGameInBackground(WriteDone done) {
    // Holds done by reference and moves it away, so it may run only inside this call and only
    // once; each path that uses it returns right after.
    auto refused = [this, &done] {
        reportSaveOver(false, done ? SaveDone([done = std::move(done)](bool saved) { done(saved, false); }) : nullptr);
    };
    if (gameWritesHeld()) {
        refused();
        return;
    }
    // After a load without a user, binding now to a user who logged in since would
    // put this store's new game over that user's save.
    if (_gameFileName.empty() && (_loadedWithoutUser || !bindFileNames())) {
        engine::log("save: no user logged in at the load, game not saved");
        refused();
        return;
    }
    // Rendered on the calling thread, so the text is a snapshot and the worker never reads targets
    // that the game is changing.
    std::string text = _gameJson.renderAllTargets(_gameTargets);
    std::string path = _gameJson.getPath();
    // Taken before the worker starts, so tickets follow the order of the requests and not the
    // order in which threads happen to run. Two quick saves get, say, 7 and 8; whichever worker
    // comes first, the text of 8 stays if its write succeeds.
    uint64_t ticket = savefile::reserveWrite(path);
    engine::startDetachedWorker([alive = std::weak_ptr<bool>(_alive), path = std::move(path), ticket,
                                 text = std::move(text), done = std::move(done)]() mutable {
        saveAllTargetThreadRun(std::move(alive), std::move(path), ticket, std::move(text), std::move(done));
    });
}

void SaveManager::saveAllTargetThreadRun(std::weak_ptr<bool> alive, std::string path, uint64_t ticket,
                                         std::string text, WriteDone done) {
    bool superseded = false;
    // The last argument keeps the replaced file as the previous copy, the one a later load falls
    // back on.
    bool saved = savefile::writeReserved(path, ticket, text, &superseded, true);
    // The completion is the request's own: a later save's cannot take its place.
    engine::runOnMainThread([alive = std::move(alive), saved, landed = saved && !superseded, done = std::move(done)] {
        if (alive.lock() && done) done(saved, landed);
    });
    engine::jni::detachCurrentThread();
}

// Does not ask gameWritesHeld, so paid orders are still recorded while game saves are held. There
// is no completion; a failed write shows only in the log.
void SaveManager::saveOrderAllTargetsInBackground() {
    if (_orderFileName.empty() && (_loadedWithoutUser || !bindFileNames())) {
        engine::log("save: no user logged in at the load, order journal not saved");
        return;
    }
    std::string text = _orderJson.renderAllTargets(_orderTargets);
    std::string path = _orderJson.getPath();
    uint64_t ticket = savefile::reserveWrite(path);
    engine::startDetachedWorker([path = std::move(path), ticket, text = std::move(text)]() mutable {
        saveOrderAllTargetThreadRun(std::move(path), ticket, std::move(text));
    });
}

// Gets path, ticket and text by value and no manager, so the journal is still written if the
// manager is destroyed after the request.
void SaveManager::saveOrderAllTargetThreadRun(std::string path, uint64_t ticket, std::string text) {
    savefile::writeReserved(path, ticket, text, nullptr, true);
    engine::jni::detachCurrentThread();
}

// Writes on the calling thread and returns when the file is in place or the write has failed. It
// may have to wait for a worker that is writing either file, as they share one lock. On a thread
// that holds the writers the write is refused and the result is false.
bool SaveManager::saveAllTargets() {
    if (gameWritesHeld()) return false;
    if (_gameFileName.empty() && (_loadedWithoutUser || !bindFileNames())) {
        engine::log("save: no user logged in at the load, game not saved");
        return false;
    }
    std::string path = _gameJson.getPath();
    // The ticket is newer than those of saves still queued for this path. If 4 is waiting and this
    // one gets 5 and lands first, 4 is later skipped and cannot put its older text over this one.
    return savefile::writeReserved(path, savefile::reserveWrite(path), _gameJson.renderAllTargets(_gameTargets),
                                   nullptr, true);
}
