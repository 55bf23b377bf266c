#include "standin/Options.h"

#include <charconv>
#include <stdexcept>

namespace velmora::standin {
namespace {

template <typename Number>
Number parseNumber(const std::string& option, const std::string& text, Number max) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > max) {
        throw std::invalid_argument(option + " needs a number up to " + std::to_string(max) + ", got \"" + text + "\"");
    }
    return value;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size())
            throw std::invalid_argument(option + " needs a value");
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
            if (options.keepAlive.count() == 0)
                throw std::invalid_argument("--keepalive-ms must be positive");
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return options;
}

std::string usage() {
    return "usage: velmora-standin [--port N] [--test-secret S] [--seed N] [--keepalive-ms N]\n"
           "  --port N          port on 127.0.0.1 (0: pick a free one); the port is the first line printed\n"
           "  --test-secret S   secret of the test sign-in (default: a random one, printed at start)\n"
           "  --seed N          seed of meet codes and demo choices\n"
           "  --keepalive-ms N  silence after which the events stream sends a comment\n";
}

}  // namespace velmora::standin
