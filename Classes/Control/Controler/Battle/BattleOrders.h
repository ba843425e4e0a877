#pragma once

// A combatant's order for one round: what it does and at whom.
struct Order {
    int orderId = 0;
    int goalPosition = 0;  // fight position, or a panel number (10 + / 20 + position)
    int camp = 0;          // STANDPOINT of the target side
    bool operator==(const Order& o) const {
        return orderId == o.orderId && goalPosition == o.goalPosition && camp == o.camp;
    }
};

// The kinds an order id can stand for; one row of kOrderKinds per kind, read
// top down, so the first range holding the id decides.
enum class OrderKind { None, Escape, Defend, Capture, Skill, Item, Unknown };

struct OrderKindRow {
    OrderKind kind;
    int low, high;  // inclusive range of order ids
    const char* name;
};

inline constexpr OrderKindRow kOrderKinds[] = {
    {OrderKind::None, 0, 0, "none"},
    {OrderKind::Escape, -1, -1, "escape"},
    {OrderKind::Defend, -3, -3, "defend"},
    {OrderKind::Capture, 113001, 113003, "capture"},
    {OrderKind::Skill, 1, 1999, "skill"},
    {OrderKind::Item, 100000, 2147483647, "item"},
};

inline OrderKind orderKindOf(int orderId) {
    for (const auto& row : kOrderKinds)
        if (orderId >= row.low && orderId <= row.high) return row.kind;
    return OrderKind::Unknown;
}

// Panel numbers (10 + position, 20 + position) back to a fight position.
inline int goalFightPosition(int goal) {
    while (goal > 10) goal -= 10;
    return goal;
}
