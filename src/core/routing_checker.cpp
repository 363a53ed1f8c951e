/*
 * Replays a routing output net by net in its listed order, so each net is judged against the
 * crossings that earlier entries have taken. `CheckRouting` looks up the net, asks for its
 * cheapest possible cost, walks its path for the first fault, and then hands the path to the
 * shared `CourseCrossings`. That order matters: taking the path any earlier would make a net
 * collide with itself. Nets never listed are added afterwards, and the totals are summed last.
 */
#include "core/routing_checker.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/course_routing.h"

namespace wt {

namespace {

// One step along x or y on one layer: (3,4) to (3,5) passes, while a diagonal or staying on the
// same crossing does not.
bool IsNeighbour(LayerPoint a, LayerPoint b) {
    const int32_t dx = a.at.x - b.at.x;
    const int32_t dy = a.at.y - b.at.y;
    return a.layer == b.layer &&
           ((dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1)));
}

bool IsVia(LayerPoint a, LayerPoint b) {
    return a.at == b.at && a.layer != b.layer;
}

// Works on its own copy of `check`, so fields already filled in, such as the cost, survive into
// the faulty result. A `line` of 0 means the fault belongs to the net's own line.
NetCheck Faulty(NetCheck check, NetFault fault, size_t index, LayerPoint at, int32_t other = 0,
                int64_t line = 0) {
    check.fault = fault;
    check.faultLine = line == 0 ? check.line : line;
    check.faultIndex = index;
    check.faultAt = at;
    check.otherNet = other;
    return check;
}

// The first fault of a listed net's path, walked from its start.
NetCheck WalkPath(const LayeredBoard& board, const std::vector<CourseNet>& nets,
                  const CourseCrossings& crossings, size_t netIndex, const RoutedNet& listed,
                  NetCheck check) {
    const std::vector<LayerPoint>& path = listed.path;
    const CourseNet& net = nets[netIndex];
    // Owners are numbered from 1 so that 0 can mean nobody; `idOf` subtracts the 1 again to get
    // the NetID.
    const int32_t self = static_cast<int32_t>(netIndex + 1);
    const auto idOf = [&nets](int32_t owner) { return nets[static_cast<size_t>(owner - 1)].id; };
    std::unordered_set<size_t> seen;
    const auto lineOf = [&listed](size_t k) {
        return k < listed.lines.size() ? listed.lines[k] : listed.line;
    };
    // Via lines are checked before the walk, so a bad one is reported even when the path has an
    // earlier fault. The path must not be empty here.
    for (const RoutedNet::ViaLine& via : listed.viaLines) {
        const size_t k = via.before;
        if (k == 0 || k >= path.size() || !IsVia(path[k - 1], path[k]) || path[k].at != via.at) {
            // `before` may point past the path, so the index is clamped: 7 on a path of 5
            // crossings reports index 4.
            return Faulty(check, NetFault::BadViaLine, std::min(k, path.size() - 1),
                          LayerPoint{CourseViaLayer, via.at}, 0, via.line);
        }
    }
    for (size_t k = 0; k < path.size(); ++k) {
        const LayerPoint p = path[k];
        // Tested first, because the lookups below need a crossing that lies on the board.
        if (!board.Contains(p)) {
            return Faulty(check, NetFault::OffGrid, k, p, 0, lineOf(k));
        }
        if (k == 0 && p != net.pin1) {
            return Faulty(check, NetFault::WrongStart, k, p, 0, lineOf(k));
        }
        const bool via = k > 0 && IsVia(path[k - 1], p);
        // A crossing written twice in a row fails here as a bad step and never gets as far as the
        // repeat test.
        if (k > 0 && !via && !IsNeighbour(path[k - 1], p)) {
            return Faulty(check, NetFault::BadStep, k, p, 0, lineOf(k));
        }
        if (board.IsBlocked(p)) {
            return Faulty(check, via ? NetFault::ViaBlocked : NetFault::Blocked, k, p, 0,
                          lineOf(k));
        }
        // The index includes the layer, so a via back over the same x and y is no repeat.
        if (!seen.insert(board.IndexOf(p)).second) {
            return Faulty(check, NetFault::Repeated, k, p, 0, lineOf(k));
        }
        if (const int32_t owner = crossings.PathOwner(p); owner != 0) {
            return Faulty(check, NetFault::Taken, k, p, idOf(owner), lineOf(k));
        }
        const int32_t pinOwner = crossings.PinOwner(p);
        // A pin this net shares with a net listed before it in the netlist is that net's too.
        if (pinOwner != 0 && pinOwner != self) {
            return Faulty(check, NetFault::OtherPin, k, p, idOf(pinOwner), lineOf(k));
        }
    }
    if (path.back() != net.pin2) {
        return Faulty(check, NetFault::WrongEnd, path.size() - 1, path.back(), 0,
                      lineOf(path.size() - 1));
    }
    return check;
}

// Empty when no path is left between the pins or the path found has no cost.
std::optional<int64_t> CheapestCost(const LayeredBoard& board, CourseCrossings& crossings,
                                    size_t net) {
    const std::optional<std::vector<LayerPoint>> path = crossings.Cheapest(net, true);
    return path ? PathCost(board, *path) : std::nullopt;
}

}  // namespace

RoutingCheck CheckRouting(const LayeredBoard& board, const std::vector<CourseNet>& nets,
                          const std::vector<RoutedNet>& output) {
    std::unordered_map<int32_t, size_t> indexOfId;
    indexOfId.reserve(nets.size());
    for (size_t k = 0; k < nets.size(); ++k) {
        // `emplace` keeps the first index if a NetID occurs twice.
        indexOfId.emplace(nets[k].id, k);
    }
    CourseCrossings crossings(board, nets);
    std::vector<bool> listed(nets.size(), false);
    RoutingCheck result;
    result.nets.reserve(std::max(nets.size(), output.size()));
    for (const RoutedNet& entry : output) {
        NetCheck check;
        check.id = entry.id;
        check.line = entry.line;
        check.routed = !entry.path.empty();
        check.cost = PathCost(board, entry.path);
        const auto found = indexOfId.find(entry.id);
        if (found == indexOfId.end()) {
            check = Faulty(check, NetFault::UnknownNet, 0, LayerPoint{});
            check.cost.reset();
        } else if (listed[found->second]) {
            check = Faulty(check, NetFault::ListedTwice, 0, LayerPoint{});
            check.cost.reset();
        } else {
            listed[found->second] = true;
            // Asked before this entry's path is taken, so the net competes only with the entries
            // before it.
            check.cheapest = CheapestCost(board, crossings, found->second);
            if (check.routed) {
                check = WalkPath(board, nets, crossings, found->second, entry, check);
            } else if (!entry.viaLines.empty()) {
                // A net without a path has no layer change for a via line to describe.
                check = Faulty(check, NetFault::BadViaLine, 0,
                               LayerPoint{CourseViaLayer, entry.viaLines.front().at}, 0,
                               entry.viaLines.front().line);
            }
        }
        // A NetID the netlist lacks names no net whose crossings these could be.
        if (found != indexOfId.end()) {
            // A second listing of a net also takes its crossings, although its path is not walked.
            crossings.Take(entry.path, found->second);
        }
        result.nets.push_back(check);
    }
    for (size_t k = 0; k < nets.size(); ++k) {
        if (!listed[k]) {
            NetCheck check;
            check.id = nets[k].id;
            check.fault = NetFault::Missing;
            // Measured against what all listed nets left free; a missing net takes nothing itself.
            check.cheapest = CheapestCost(board, crossings, k);
            result.nets.push_back(check);
        }
    }
    for (const NetCheck& check : result.nets) {
        result.legal += check.Legal() ? 1 : 0;
        result.routed += check.Legal() && check.routed ? 1 : 0;
        // Counts unrouted nets too, when neither a cost nor a cheapest cost exists.
        result.optimal += check.Optimal() ? 1 : 0;
        // Both sums cover the same nets so they can be compared: costs 12 and 7 against cheapest
        // 10 and 7 give 19 and 17.
        if (check.Legal() && check.routed && check.cost && check.cheapest) {
            result.totalCost += *check.cost;
            result.cheapestTotal += *check.cheapest;
        }
    }
    return result;
}

}  // namespace wt
