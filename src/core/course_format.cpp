/*
 * Reads boards, nets and routings from text made of whole numbers separated by white space, and
 * writes routings back in the same form. The three readers draw their numbers from a NumberReader,
 * check each value before using it, and return the first fault met together with its line. Each
 * also insists that nothing but space follows the last number. Coordinates count from 0 in the
 * text and from 1 in memory, so they are shifted by one on the way in and on the way out.
 */
#include "core/course_format.h"

#include <cstddef>

namespace wt {

namespace {

// A number of the file beyond this is refused at once, whatever it stands for.
constexpr int64_t MaxCourseNumber = 999999999;
// A word longer than this is shown cut short in an error.
constexpr size_t MaxShownWord = 24;

struct Number {
    int64_t value = 0;
    int64_t line = 0;
};

// The whole numbers of a file one by one, with the line each stands on.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    // The next number; nothing at the end of the file or on a word that is no number, when
    // `error` says which.
    std::optional<Number> Next() {
        SkipSpace();
        // Leaves error_ unset, which is how Missing tells the end of the file from a bad word.
        if (at_ == text_.size()) {
            return std::nullopt;
        }
        const size_t start = at_;
        while (at_ < text_.size() && !IsSpace(text_[at_])) {
            ++at_;
        }
        const std::string_view word = text_.substr(start, at_ - start);
        size_t k = 0;
        bool negative = false;
        // The word has at least one character, because SkipSpace stopped on something that is not
        // space.
        if (word[0] == '-' || word[0] == '+') {
            negative = word[0] == '-';
            k = 1;
        }
        // A sign with no digits after it.
        if (k == word.size()) {
            return Fail(CourseFault::Garbage, word);
        }
        int64_t value = 0;
        for (; k < word.size(); ++k) {
            if (word[k] < '0' || word[k] > '9') {
                return Fail(CourseFault::Garbage, word);
            }
            // Testing the limit after each digit keeps `value` below ten thousand million, so a
            // word of any length cannot overflow it, and an accepted number also fits in 32 bits.
            // The tenth digit of 1234567890x already gives TooLarge, before the x is seen.
            value = value * 10 + (word[k] - '0');
            if (value > MaxCourseNumber) {
                return Fail(CourseFault::TooLarge, word);
            }
        }
        // Kept apart from line_, which moves on as later space is skipped, so that a truncated
        // file is reported at its last number and not at trailing blank lines.
        lastLine_ = line_;
        return Number{negative ? -value : value, line_};
    }

    // Whether anything but space is left.
    bool AtEnd() {
        // Skipping first also moves Line() to the line of the leftover word, which the ExtraText
        // errors report.
        SkipSpace();
        return at_ == text_.size();
    }

    int64_t Line() const { return line_; }
    // The line of the last number read; the first line before any.
    int64_t LastLine() const { return lastLine_; }
    const std::optional<CourseReadError>& Error() const { return error_; }

private:
    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    void SkipSpace() {
        while (at_ < text_.size() && IsSpace(text_[at_])) {
            // Only the newline counts, so a line ending of \r\n is one line.
            if (text_[at_] == '\n') {
                ++line_;
            }
            ++at_;
        }
    }

    // Stores the error and returns nothing, so Next can return the result directly. A word of 30
    // characters is shown as its first 24 and three dots.
    std::optional<Number> Fail(CourseFault fault, std::string_view word) {
        CourseReadError error;
        error.line = line_;
        error.fault = fault;
        error.text = std::string(word.substr(0, MaxShownWord));
        if (word.size() > MaxShownWord) {
            error.text += "...";
        }
        error_ = error;
        return std::nullopt;
    }

    std::string_view text_;
    size_t at_ = 0;
    int64_t line_ = 1;
    int64_t lastLine_ = 1;
    std::optional<CourseReadError> error_;
};

CourseReadError Fault(int64_t line, CourseFault fault, int64_t found = 0, int64_t expected = 0,
                      int32_t net = 0) {
    CourseReadError error;
    error.line = line;
    error.fault = fault;
    error.found = found;
    error.expected = expected;
    error.net = net;
    return error;
}

// The error of a number that did not come: a word that is no number, or the end of the file
// after `found` of the `expected` numbers, on the line of the last number.
CourseReadError Missing(const NumberReader& reader, int64_t expected, int64_t found) {
    if (reader.Error()) {
        return *reader.Error();
    }
    return Fault(reader.LastLine(), CourseFault::Truncated, found, expected);
}

}  // namespace

// The text holds width, height, bend penalty and via penalty, then one cost per crossing of every
// layer. All four leading numbers are read before any is judged, so a text that ends within them
// is reported as truncated even if its width is bad.
CourseRead<LayeredBoard> ReadCourseGrid(std::string_view text) {
    NumberReader reader(text);
    Number head[4];
    for (int k = 0; k < 4; ++k) {
        const std::optional<Number> number = reader.Next();
        if (!number) {
            return Missing(reader, 4, k);
        }
        head[k] = *number;
    }
    for (int k = 0; k < 2; ++k) {
        if (head[k].value < 1 || head[k].value > MaxEngineSide) {
            return Fault(head[k].line, CourseFault::BadSize, head[k].value);
        }
    }
    for (int k = 2; k < 4; ++k) {
        if (head[k].value < 0 || head[k].value > MaxCoursePenalty) {
            return Fault(head[k].line, CourseFault::BadPenalty, head[k].value);
        }
    }
    LayeredBoard board = LayeredBoard::Plain(static_cast<int>(head[0].value),
                                             static_cast<int>(head[1].value), MaxLayers);
    board.bendPenalty = static_cast<int32_t>(head[2].value);
    board.viaPenalty = static_cast<int32_t>(head[3].value);
    // Computed in 64 bits, and only after the sides have passed their check, so the size of the
    // cost table is bounded.
    const int64_t count =
        static_cast<int64_t>(MaxLayers) * board.width * static_cast<int64_t>(board.height);
    board.costs.resize(static_cast<size_t>(count));
    for (int64_t k = 0; k < count; ++k) {
        const std::optional<Number> number = reader.Next();
        if (!number) {
            // Counts include the four leading numbers: a text that stops after 10 costs reports 14
            // found.
            return Missing(reader, 4 + count, 4 + k);
        }
        // Tested ahead of the range so that a zero gets its own fault.
        if (number->value == 0) {
            return Fault(number->line, CourseFault::ZeroCost);
        }
        if (number->value != -1 &&
            (number->value < MinCrossingCost || number->value > MaxCrossingCost)) {
            return Fault(number->line, CourseFault::BadCost, number->value);
        }
        // Costs are stored in the order they are read, so the text must list them in the board's
        // own index order. -1 stands for a blocked crossing.
        board.costs[static_cast<size_t>(k)] =
            number->value == -1 ? BlockedCrossing : static_cast<uint8_t>(number->value);
    }
    if (!reader.AtEnd()) {
        return Fault(reader.Line(), CourseFault::ExtraText, 0, 4 + count);
    }
    return board;
}

// After the count, each net takes seven numbers: its id, then layer, x and y for each of two pins.
// The board must be the one the nets belong to, since pins are checked against its size and its
// blocked crossings.
CourseRead<std::vector<CourseNet>> ReadCourseNets(std::string_view text,
                                                  const LayeredBoard& board) {
    NumberReader reader(text);
    const std::optional<Number> count = reader.Next();
    if (!count) {
        return Missing(reader, 1, 0);
    }
    // Has to come before the reserve below, which would otherwise ask for as much memory as the
    // text claims.
    if (count->value < 0 || count->value > MaxEngineConnections) {
        return Fault(count->line, CourseFault::BadNetCount, count->value);
    }
    std::vector<CourseNet> nets;
    nets.reserve(static_cast<size_t>(count->value));
    for (int64_t n = 0; n < count->value; ++n) {
        Number fields[7];
        for (int k = 0; k < 7; ++k) {
            const std::optional<Number> number = reader.Next();
            if (!number) {
                // With 3 nets, a text that ends at field 2 of net 1 (both from 0) reports 1 + 7 +
                // 2 = 10 numbers found of 22.
                return Missing(reader, 1 + 7 * count->value, 1 + 7 * n + k);
            }
            fields[k] = *number;
        }
        CourseNet net;
        if (fields[0].value < 1) {
            return Fault(fields[0].line, CourseFault::BadNetId, fields[0].value);
        }
        net.id = static_cast<int32_t>(fields[0].value);
        // Ids must rise strictly, so a repeated id is refused here too.
        if (!nets.empty() && net.id <= nets.back().id) {
            return Fault(fields[0].line, CourseFault::NetIdOutOfOrder, net.id, nets.back().id,
                         net.id);
        }
        LayerPoint* pins[2] = {&net.pin1, &net.pin2};
        for (int p = 0; p < 2; ++p) {
            // Pin 0 takes fields 1 to 3 and pin 1 fields 4 to 6. Faults of a pin's position carry
            // the line of its layer, where the pin begins.
            const Number& layer = fields[1 + 3 * p];
            if (layer.value < 1 || layer.value > MaxLayers) {
                return Fault(layer.line, CourseFault::BadLayer, layer.value, 0, net.id);
            }
            const Number& x = fields[2 + 3 * p];
            const Number& y = fields[3 + 3 * p];
            // Compared while still counted from 0, so x runs from 0 to width - 1. This must
            // precede IsBlocked, which needs a crossing on the board.
            if (x.value < 0 || x.value >= board.width || y.value < 0 || y.value >= board.height) {
                return Fault(layer.line, CourseFault::PinOffGrid, 0, 0, net.id);
            }
            *pins[p] = LayerPoint{
                static_cast<int32_t>(layer.value),
                GridPoint{static_cast<int32_t>(x.value + 1), static_cast<int32_t>(y.value + 1)}};
            if (board.IsBlocked(*pins[p])) {
                return Fault(layer.line, CourseFault::PinBlocked, 0, 0, net.id);
            }
        }
        nets.push_back(net);
    }
    if (!reader.AtEnd()) {
        return Fault(reader.Line(), CourseFault::ExtraText, 0, count->value);
    }
    return nets;
}

// Each net is an id followed by rows of layer, x and y, closed by a 0 where the next layer would
// stand. Unlike ReadCourseNets, this accepts ids in any order, repeats included.
CourseRead<std::vector<RoutedNet>> ReadCourseRouting(std::string_view text) {
    NumberReader reader(text);
    const std::optional<Number> count = reader.Next();
    if (!count) {
        return Missing(reader, 1, 0);
    }
    if (count->value < 0 || count->value > MaxEngineConnections) {
        return Fault(count->line, CourseFault::BadNetCount, count->value);
    }
    // The numbers a truncated file wanted at least: its count and, per net, a NetID and a 0.
    const int64_t least = 1 + 2 * count->value;
    // Starts at 1 for the count already read. For 3 nets `least` is 7; the real need is known only
    // as rows arrive, so this can grow past it.
    int64_t numbersRead = 1;
    std::vector<RoutedNet> nets;
    for (int64_t n = 0; n < count->value; ++n) {
        const std::optional<Number> id = reader.Next();
        if (!id) {
            return Missing(reader, least, numbersRead);
        }
        ++numbersRead;
        if (id->value < 1) {
            return Fault(id->line, CourseFault::BadNetId, id->value);
        }
        RoutedNet net;
        net.id = static_cast<int32_t>(id->value);
        net.line = id->line;
        for (;;) {
            const std::optional<Number> layer = reader.Next();
            if (!layer) {
                return Missing(reader, least, numbersRead);
            }
            ++numbersRead;
            if (layer->value == 0) {
                break;
            }
            if (layer->value < 1 || layer->value > CourseViaLayer) {
                return Fault(layer->line, CourseFault::BadLayer, layer->value, 0, net.id);
            }
            int64_t xy[2] = {0, 0};
            for (int64_t& coordinate : xy) {
                const std::optional<Number> number = reader.Next();
                if (!number) {
                    return Missing(reader, least, numbersRead);
                }
                ++numbersRead;
                // No board is given here, so coordinates are held only to the largest side
                // allowed; whether they fit a particular board is not checked.
                if (number->value < 0 || number->value >= MaxEngineSide) {
                    return Fault(number->line, CourseFault::BadCoordinate, number->value, 0,
                                 net.id);
                }
                coordinate = number->value;
            }
            const GridPoint at{static_cast<int32_t>(xy[0] + 1), static_cast<int32_t>(xy[1] + 1)};
            if (layer->value == CourseViaLayer) {
                // Via rows stay out of the path and record the index of the crossing that would
                // follow: after two crossings a via gets 2, placing it between path[1] and
                // path[2].
                net.viaLines.push_back({net.path.size(), at, layer->line});
            } else {
                net.path.push_back(LayerPoint{static_cast<int32_t>(layer->value), at});
                // Pushed together with the path, so lines[k] is the line of path[k].
                net.lines.push_back(layer->line);
            }
        }
        nets.push_back(std::move(net));
    }
    if (!reader.AtEnd()) {
        return Fault(reader.Line(), CourseFault::ExtraText, 0, count->value);
    }
    return nets;
}

// Produces the form ReadCourseRouting takes in. Via rows come from the path itself, and viaLines
// is not consulted.
std::string WriteCourseRouting(const std::vector<RoutedNet>& nets) {
    std::string text = std::to_string(nets.size()) + "\n";
    const auto crossing = [&text](int layer, GridPoint at) {
        text += std::to_string(layer) + " " + std::to_string(at.x - 1) + " " +
                std::to_string(at.y - 1) + "\n";
    };
    for (const RoutedNet& net : nets) {
        text += std::to_string(net.id) + "\n";
        for (size_t k = 0; k < net.path.size(); ++k) {
            // Two crossings in a row on one spot but on different layers mean a via, written
            // between them. Layer 1 then layer 2 at (4, 5) gives three rows, all with coordinates
            // 3 4.
            if (k > 0 && net.path[k].at == net.path[k - 1].at &&
                net.path[k].layer != net.path[k - 1].layer) {
                crossing(CourseViaLayer, net.path[k].at);
            }
            crossing(net.path[k].layer, net.path[k].at);
        }
        // Written for an empty path too, so such a net is just its id and a 0.
        text += "0\n";
    }
    return text;
}

}  // namespace wt
