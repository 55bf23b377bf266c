#include "standin/StandinProcess.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace velmora::standin::testing {
namespace {

std::string readLine(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n')
        line.push_back(c);
    return line;
}

}  // namespace

StandinProcess::StandinProcess() : StandinProcess(Settings{}) {}

StandinProcess::StandinProcess(Settings settings) : settings_(std::move(settings)) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> args{VELMORA_STANDIN_EXE,
                                  "--port",
                                  "0",
                                  "--test-secret",
                                  settings_.secret,
                                  "--seed",
                                  std::to_string(settings_.seed),
                                  "--keepalive-ms",
                                  std::to_string(settings_.keepAliveMs)};
    args.insert(args.end(), settings_.flags.begin(), settings_.flags.end());
    // These pointers lead into the strings of args, so args must not change from here on. Both are
    // built before the fork, as allocating in the child of a threaded process can deadlock.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The stand-in ends with the test that started it, however the test ends: one left behind
        // keeps the test runner's output pipe open, and the runner waits on it for ever. Only calls
        // safe between fork and exec in a threaded process.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would ever come, so the child
        // leaves by itself.
        if (getppid() != parent)
            _exit(127);
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execve(VELMORA_STANDIN_EXE, argv.data(), environ);
        _exit(127);
    }
    // With this copy closed, a child that dies before printing ends the pipe: readLine returns an
    // empty line and stoi throws, where the read would otherwise block.
    close(pipeFds[1]);
    output_ = pipeFds[0];
    if (pid_ < 0)
        throw std::runtime_error("cannot start " VELMORA_STANDIN_EXE);
    std::string line = readLine(output_);
    try {
        port_ = static_cast<std::uint16_t>(std::stoi(line));
    } catch (const std::exception&) {
        // A constructor that throws gets no destructor call, so the child and the pipe are
        // released here.
        terminate();
        throw std::runtime_error("the stand-in printed no port: \"" + line + "\"");
    }
}

StandinProcess::~StandinProcess() { terminate(); }

std::string StandinProcess::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

bool StandinProcess::running() {
    if (pid_ <= 0)
        return false;
    int status = 0;
    // This reaps a child that has ended and drops its status, so a later terminate() returns -1.
    if (waitpid(pid_, &status, WNOHANG) == 0)
        return true;
    pid_ = -1;
    return false;
}

int StandinProcess::terminate() {
    int result = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status))
            result = WEXITSTATUS(status);
        pid_ = -1;
    }
    if (output_ >= 0) {
        close(output_);
        output_ = -1;
    }
    return result;
}

}  // namespace velmora::standin::testing
