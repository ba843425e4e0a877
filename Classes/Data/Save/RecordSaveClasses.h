#pragma once

// Joins the player's records to the save store's factory registry: "Player",
// "Hunshi", "Item", "Money" and "IArena". Called once at start-up, before a load.
void registerRecordSaveClasses();
