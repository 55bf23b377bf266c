// velmora-standin: a local stand-in of the Velmora service on 127.0.0.1, for end-to-end tests and for
// running the client without the real service. The first line printed is the port it listens on.
#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "standin/Options.h"
#include "standin/SeedData.h"
#include "standin/Server.h"
#include "standin/Tokens.h"

namespace {

using namespace velmora::standin;

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

void printBanner(std::uint16_t port, const Options& options, const std::string& secret) {
    std::cout << port << std::endl;
    std::cout << "velmora-standin listening on http://127.0.0.1:" << port << "\n";
    std::cout << "test sign-in logins: " << kDriverLogin;
    for (const char* login : kHelperLogins)
        std::cout << ", " << login;
    std::cout << ", " << kNewcomerLogin;
    std::cout << "\n";
    if (!options.testSecret)
        std::cout << "test secret: " << secret << "\n";
    std::cout << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << error.what() << "\n" << usage();
        return 2;
    }
    // Signals are taken by one waiting thread, so the server threads never see them.
    sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const std::string secret = options.testSecret.value_or(randomToken(12));
    Server server(options, secret, systemClock());
    std::uint16_t port = 0;
    try {
        port = server.bind();
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    printBanner(port, options, secret);

    std::thread stopper([&server, signals] {
        int signal = 0;
        sigwait(&signals, &signal);
        server.stop();
    });
    server.run();
    // The server can also end by itself; wake the waiting thread so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
