#pragma once

// Joins the player's records to the save store's factory registry: "Player",
// "Hunshi", "Item" and "Money". Called once at start-up, before a load.
void registerRecordSaveClasses();
