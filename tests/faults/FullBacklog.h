#pragma once

#include <QString>

namespace velmora::test {

// A loopback listener that never accepts, its queue of waiting connections already full: the kernel
// drops every further attempt to connect unanswered, so a connection neither opens nor fails, as to a
// service too busy to take one more.
class FullBacklog {
public:
    FullBacklog();
    ~FullBacklog();
    FullBacklog(const FullBacklog&) = delete;
    FullBacklog& operator=(const FullBacklog&) = delete;

    QString baseUrl() const;  // "http://127.0.0.1:<port>"

private:
    int listener_ = -1;
    int filler_ = -1;
    quint16 port_ = 0;
};

}  // namespace velmora::test
