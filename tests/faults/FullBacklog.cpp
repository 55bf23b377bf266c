/*
 * Opens a listener on a loopback port and takes its one queue place with a connection of its own,
 * holding both sockets until destruction so the place stays taken.
 */
#include "faults/FullBacklog.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace velmora::test {

namespace {

sockaddr_in loopback(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

FullBacklog::FullBacklog() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the kernel choose a free port; getsockname then writes the chosen one into
    // address, from which port_ is read.
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    // A backlog of none still queues one connection; the filler takes that place.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 0) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("no loopback listener");
    port_ = ntohs(address.sin_port);
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in target = loopback(port_);
    // The kernel completes this handshake without an accept, so the blocking connect returns while
    // its connection stays queued.
    if (filler_ < 0 || ::connect(filler_, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0)
        throw std::runtime_error("the listener's queue could not be filled");
}

FullBacklog::~FullBacklog() {
    ::close(filler_);
    ::close(listener_);
}

QString FullBacklog::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

}  // namespace velmora::test
