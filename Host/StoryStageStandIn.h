#pragma once
// The field map for the host's stories until the real one is there: every
// actor the story names stands on a tile and answers its moves, turns and
// icons the way map actors do, one frame later.
namespace host {

// Installs the stand-in stage and its map effects when no stage is installed.
void installStoryStage();
void removeStoryStage();

}  // namespace host
