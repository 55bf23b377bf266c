/*
 * Turns command-line words into an Options value and supplies the usage text. Words are read from
 * left to right as pairs of option and value, so a repeated option takes its last value and one
 * not given keeps its default. Numbers pass through one strict parser, and the first bad word ends
 * the reading with an exception.
 */
#include "standin/Options.h"

#include <charconv>
#include <stdexcept>

namespace velmora::standin {
namespace {

// Number sets the first limit: "70000" does not fit std::uint16_t and fails inside from_chars,
// before max is compared. With the unsigned types used here a leading minus fails too.
template <typename Number>
Number parseNumber(const std::string& option, const std::string& text, Number max) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text, so "80x" is refused although 80 was read. Empty text
    // is an error as well.
    if (error != std::errc{} || end != text.data() + text.size() || value > max) {
        throw std::invalid_argument(option + " needs a number up to " + std::to_string(max) + ", got \"" + text + "\"");
    }
    return value;
}

std::chrono::seconds seconds(const std::string& option, const std::string& text) {
    // The limit is one week, 604800 seconds; zero is accepted.
    return std::chrono::seconds(parseNumber<std::uint32_t>(option, text, 7 * 24 * 3600));
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Each option takes a value, even the on/off one. This check precedes the name check, so
        // an unknown word in last place is reported as lacking its value.
        if (i + 1 >= args.size())
            throw std::invalid_argument(option + " needs a value");
        // Steps onto the value, and the loop's own increment then moves to the next option. In
        // "--port --seed" the second word is taken as the port and refused as a number.
        const std::string& value = args[++i];
        if (option == "--port") {
            options.port = parseNumber<std::uint16_t>(option, value, 65535);
        } else if (option == "--test-secret") {
            if (value.empty())
                throw std::invalid_argument("--test-secret must not be empty");
            options.testSecret = value;
        } else if (option == "--seed") {
            options.seed = parseNumber<std::uint64_t>(option, value, UINT64_MAX);
        } else if (option == "--keepalive-ms") {
            options.keepAlive = std::chrono::milliseconds(parseNumber<std::uint32_t>(option, value, 3600000));
            // The parser has no lower limit, so zero is ruled out here.
            if (options.keepAlive.count() == 0)
                throw std::invalid_argument("--keepalive-ms must be positive");
        } else if (option == "--lifetime-s") {
            options.timing.lifetime = seconds(option, value);
        } else if (option == "--extend-before-s") {
            options.timing.extendBefore = seconds(option, value);
        } else if (option == "--load-users") {
            options.loadUsers = parseNumber<std::uint32_t>(option, value, 500);
        } else if (option == "--pros-after-s") {
            options.timing.prosAfter = seconds(option, value);
        } else if (option == "--test-controls") {
            if (value != "on" && value != "off")
                throw std::invalid_argument("--test-controls is on or off, got \"" + value + "\"");
            options.testControls = value == "on";
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return options;
}

std::string usage() {
    // Written by hand: a changed option or default has to be changed here too.
    return "usage: velmora-standin [--port N] [--test-secret S] [--seed N] [--keepalive-ms N]\n"
           "                       [--lifetime-s N] [--extend-before-s N] [--pros-after-s N]\n"
           "                       [--load-users N] [--test-controls on|off]\n"
           "  --port N          port on 127.0.0.1 (0: pick a free one); the port is the first line printed\n"
           "  --test-secret S   secret of the test sign-in (default: a random one, printed at start)\n"
           "  --seed N          seed of meet codes and demo choices\n"
           "  --keepalive-ms N  silence after which the events stream sends a comment\n"
           "  --lifetime-s N       how long a published request searches (default: an hour)\n"
           "  --extend-before-s N  how long before the search ends it may be extended (default: the reference's)\n"
           "  --pros-after-s N     how long after publishing the pros may be called (default: the reference's)\n"
           "  --load-users N       also N drivers (load-driver-1..N) and N helpers (load-helper-1..N), for a load\n"
           "  --test-controls on   paths by which a test on this machine cuts the events streams and ends the\n"
           "                       open searches (default: off)\n";
}

}  // namespace velmora::standin
