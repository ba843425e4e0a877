#pragma once

class BattleController;
class RoleController;

// A combatant's order for one round: what it does and at whom.
struct Order {
    int orderId = 0;
    int goalPosition = 0;  // fight position, or a panel number (10 + / 20 + position)
    int camp = 0;          // STANDPOINT of the target side
    bool operator==(const Order& o) const {
        return orderId == o.orderId && goalPosition == o.goalPosition && camp == o.camp;
    }
};

enum class OrderKind { None, Escape, Defend, Capture, Skill, Item };

// What one kind of order does in the round; one small stateless class per
// kind, found through the table of order id ranges (BattleOrder::of).
class BattleOrder {
public:
    virtual ~BattleOrder() = default;
    virtual OrderKind kind() const = 0;
    // At the start of the turns: true when this order takes the whole side's round.
    virtual bool takeSideRound(BattleController& battle, RoleController& holder) const { return false; }
    // The holder's turn, one frame after it was chosen to act.
    virtual void turn(BattleController& battle, RoleController& actor) const = 0;

    // The order kind of an order id; ids outside every range are no order.
    static const BattleOrder& of(int orderId);
};

class NoOrder : public BattleOrder {
public:
    OrderKind kind() const override { return OrderKind::None; }
    void turn(BattleController& battle, RoleController& actor) const override;
};

class DefendOrder : public BattleOrder {
public:
    OrderKind kind() const override { return OrderKind::Defend; }
    void turn(BattleController& battle, RoleController& actor) const override;
};

class EscapeOrder : public BattleOrder {
public:
    OrderKind kind() const override { return OrderKind::Escape; }
    bool takeSideRound(BattleController& battle, RoleController& holder) const override;
    void turn(BattleController& battle, RoleController& actor) const override;
};

// Skills and items: the status checks, then the execution one frame later.
class ActingOrder : public BattleOrder {
public:
    void turn(BattleController& battle, RoleController& actor) const override;
};

class SkillOrder : public ActingOrder {
public:
    OrderKind kind() const override { return OrderKind::Skill; }
};

class ItemOrder : public ActingOrder {
public:
    OrderKind kind() const override { return OrderKind::Item; }
};

// A capture item: the side's round goes to one capture roll.
class CaptureOrder : public ItemOrder {
public:
    OrderKind kind() const override { return OrderKind::Capture; }
    bool takeSideRound(BattleController& battle, RoleController& holder) const override;
};

struct OrderKindRow {
    int low, high;  // inclusive range of order ids
    const BattleOrder* order;
};

// Read top down: the first range holding the id decides.
const OrderKindRow* orderKindRows(int& count);

inline OrderKind orderKindOf(int orderId) { return BattleOrder::of(orderId).kind(); }

// Panel numbers (10 + position, 20 + position) back to a fight position.
inline int goalFightPosition(int goal) {
    while (goal > 10) goal -= 10;
    return goal;
}
