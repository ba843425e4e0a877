#pragma once

class PlayerDataManager;

namespace eventhooks {

// The player the action events change: the one of the innermost PlayerScope,
// else the hub's saved player; null with one log line naming the caller.
PlayerDataManager* playerFor(const char* who);

// A record posting events about itself (its new game, say) makes itself the
// player those events change for the scope's lifetime.
class PlayerScope {
public:
    explicit PlayerScope(PlayerDataManager* player);
    ~PlayerScope();
    PlayerScope(const PlayerScope&) = delete;
    PlayerScope& operator=(const PlayerScope&) = delete;

private:
    PlayerDataManager* _outer;
};

}  // namespace eventhooks
