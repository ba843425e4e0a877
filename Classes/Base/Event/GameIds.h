#pragma once

// Plain ids that both the events and the records name. They live here so an
// event header needs only the bus and this file, never a record's header.

// Currency ids, the key ids of the table "Money".
enum MoneyTypeKid {
    MoneyTypeKid_None = 0,
    MoneyTypeKid_Gold = 900001,
    MoneyTypeKid_RMB = 900003,  // goods paid through the channel; never held as money
    MoneyTypeKid_HunshiBag = 900004,
    MoneyTypeKid_CureCount = 900005,
};
