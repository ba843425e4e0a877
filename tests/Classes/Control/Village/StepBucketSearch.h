/*
 * Searches a tile grid by lowest F and returns the steps of the path. run() queues the start, then
 * takes nodes from pop(), asks the caller's neighbours function for the tiles around each one and
 * queues new or cheaper ones through insert(). path() follows the parent links back, from the
 * target or else from the closest node queued.
 */
#pragma once
// The field's earlier path search, kept as an oracle for the flat one: a node
// object per seen tile, a ring of buckets by F with a stack each, stale entries
// told apart by insertion number. Fast enough for big grids, unlike the list.
#include <cmath>
#include <deque>
#include <vector>

#include "engine/Geometry.h"

namespace villagetest {

// One object serves one run: run() resets only tileNodes and closed, so queued entries, closest
// and the counters would carry over.
struct StepBucketSearch {
    struct Node {
        engine::Vec2 p;
        int g = 0, h = 0;
        Node* parent = nullptr;
        unsigned order = 0;
    };
    struct Entry {
        unsigned order;
        Node* node;
    };
    // Queued F values must span less than 64, or two would share a bucket. Between adjacent tiles
    // a straight step adds 9 to 11 to F, a diagonal one 12 to 16.
    static constexpr int kBuckets = 64;
    // A deque, as push_back leaves its elements in place: tileNodes, parent and the buckets point
    // at them.
    std::deque<Node> nodes;
    std::vector<Node*> tileNodes;
    std::vector<char> closed;
    std::vector<Entry> buckets[kBuckets];
    size_t entries = 0;
    int cursor = 0, maxF = 0, width = 0;
    unsigned order = 0;
    Node* closest = nullptr;
    int expansions = 0;
    bool reached = false;

    void insert(Node* n) {
        n->order = ++order;
        int f = n->g + n->h;
        // The start has h 0 and so F 0; its first neighbour may have F 50, and the cursor jumps
        // there.
        if (entries == 0) cursor = maxF = f;
        cursor = std::min(cursor, f);
        maxF = std::max(maxF, f);
        buckets[f % kBuckets].push_back({n->order, n});
        ++entries;
        if (n->parent && (!closest || n->h < closest->h)) closest = n;
    }
    Node* pop() {
        while (entries) {
            auto& b = buckets[cursor % kBuckets];
            if (b.empty()) {
                ++cursor;
                continue;
            }
            Entry top = b.back();
            b.pop_back();
            --entries;
            // A node queued again has a newer number, so its older entry is dropped here.
            if (top.order == top.node->order) return top.node;
        }
        return nullptr;
    }
    static std::vector<engine::Vec2> path(const Node* n) {
        std::vector<engine::Vec2> out;
        for (; n && n->parent; n = n->parent) out.insert(out.begin(), n->p);
        return out;
    }
    // The path walked (to the target, else to the closest step).
    template <class N>
    std::vector<engine::Vec2> run(engine::Vec2 from, engine::Vec2 to, int limit, int w, int h, N&& neighbours) {
        width = w;
        tileNodes.assign(size_t(w * h), nullptr);
        closed.assign(size_t(w * h), 0);
        auto at = [&](const engine::Vec2& p) { return int(p.x) + int(p.y) * width; };
        nodes.push_back({from});
        tileNodes[at(from)] = &nodes.back();
        insert(&nodes.back());
        std::vector<engine::Vec2> adjacent;
        while (Node* cur = pop()) {
            closed[at(cur->p)] = 1;
            if (cur->p == to) {
                reached = true;
                return path(cur);
            }
            adjacent.clear();
            neighbours(cur->p, adjacent);
            for (const engine::Vec2& n : adjacent) {
                int i = at(n);
                if (closed[i]) continue;
                int g = cur->g + (cur->p.x == n.x || cur->p.y == n.y ? 10 : 14);
                if (!tileNodes[i]) {
                    nodes.push_back({n, g, int(std::fabs(to.x - n.x) + std::fabs(to.y - n.y)), cur});
                    tileNodes[i] = &nodes.back();
                    insert(&nodes.back());
                } else if (g < tileNodes[i]->g) {
                    tileNodes[i]->g = g;
                    insert(tileNodes[i]);
                }
            }
            ++expansions;
            // Limit 5 stops after the 6th expansion; 0 or less sets no limit.
            if (limit > 0 && expansions > limit) break;
        }
        return path(closest);
    }
};

}  // namespace villagetest
