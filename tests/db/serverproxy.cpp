/*
 * Listens on a kernel-chosen loopback TCP port and relays bytes on one background thread between
 * each accepted client and a new connection to the server's Unix socket. The public calls only set
 * fields under the mutex, and the loop reads those fields on its next round. A client packet
 * containing the marker arms its pair. The pair's next execute packet is then forwarded or
 * dropped, depending on the loss. From then on, that pair's server side is never read again.
 * Holding everything stops reads on every socket, including the listener.
 */
#include "serverproxy.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct ServerProxy::State {
    QByteArray socketPath;
    int listener = -1;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    QByteArray marker;
    Loss loss = Loss::Reply;
    bool everythingHeld = false;
    struct Pair {
        int client;
        int server;
        bool armed = false;       // the marked statement was prepared; its execution is awaited
        // Once set, this is never cleared, so the pair's server side stays unread until the pair
        // closes.
        bool repliesHeld = false;
    };
    std::vector<Pair> pairs;
};

ServerProxy::ServerProxy(const QString& unixSocket) : m_state(std::make_unique<State>())
{
    m_state->socketPath = unixSocket.toLocal8Bit();
    m_state->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_state->listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_state->listener, 16);
    // a{} left sin_port zero, so bind took any free port; getsockname reads back the one chosen.
    socklen_t len = sizeof a;
    ::getsockname(m_state->listener, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    // Started last, so the loop finds the listener bound and listening.
    m_state->thread = std::thread([this] { loop(); });
}

ServerProxy::~ServerProxy()
{
    m_state->stop = true;
    // The loop checks stop at least every 50 ms, which bounds this wait.
    m_state->thread.join();
    for (const auto& p : m_state->pairs) {
        ::close(p.client);
        ::close(p.server);
    }
    ::close(m_state->listener);
}

void ServerProxy::loseNext(const QByteArray& marker, Loss loss)
{
    std::lock_guard lock(m_state->mutex);
    m_state->marker = marker;
    m_state->loss = loss;
}

void ServerProxy::holdEverything()
{
    std::lock_guard lock(m_state->mutex);
    m_state->everythingHeld = true;
}

void ServerProxy::release()
{
    std::lock_guard lock(m_state->mutex);
    m_state->everythingHeld = false;
}

void ServerProxy::loop()
{
    State& s = *m_state;
    std::vector<char> buffer(1 << 16);
    while (!s.stop) {
        std::unique_lock lock(s.mutex);
        // What is held is not read, so it waits in the kernel like a reply that never comes.
        std::vector<pollfd> fds{{s.listener, short(s.everythingHeld ? 0 : POLLIN), 0}};
        // Index 0 is the listener; pair k sits at 2k+1 (client) and 2k+2 (server).
        for (const auto& p : s.pairs) {
            fds.push_back({p.client, short(s.everythingHeld ? 0 : POLLIN), 0});
            fds.push_back({p.server, short(s.everythingHeld || p.repliesHeld ? 0 : POLLIN), 0});
        }
        // The mutex is released during poll, so the control calls never wait on it.
        lock.unlock();
        // Changed flags wake nothing, so the 50 ms timeout is what lets them take effect.
        if (::poll(fds.data(), fds.size(), 50) <= 0)
            continue;
        lock.lock();
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(s.listener, nullptr, nullptr);
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un u{};
            u.sun_family = AF_UNIX;
            std::snprintf(u.sun_path, sizeof u.sun_path, "%s", s.socketPath.constData());
            if (client >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&u), sizeof u) == 0) {
                s.pairs.push_back({client, server});
            } else {
                ::close(client);
                ::close(server);
            }
            // The other events of this round are skipped; poll reports unread data again next
            // round.
            continue; // the list of connections changed
        }
        std::vector<int> closed;
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // For example, i = 4 gives pair (4-1)/2 = 1, and (4-1)%2 = 1 marks its server side.
            auto& p = s.pairs[(i - 1) / 2];
            const bool fromClient = (i - 1) % 2 == 0;
            const ssize_t n = ::read(fds[i].fd, buffer.data(), buffer.size());
            // Zero or an error from either side closes the pair, but only after the loop, so the
            // indices stay valid.
            if (n <= 0) {
                closed.push_back(p.client);
                continue;
            }
            bool forward = true;
            if (fromClient) {
                const QByteArray packet(buffer.data(), int(n));
                // A client packet: three bytes of length, one of sequence, then the command.
                const bool execute = packet.size() > 4 && uchar(packet[4]) == 0x17; // COM_STMT_EXECUTE
                if (p.armed && execute) {
                    // The execution of the marked statement.
                    p.armed = false;
                    p.repliesHeld = true;
                    // Loss::Statement drops the execute packet; either way, the replies stay
                    // unread.
                    forward = s.loss == Loss::Reply;
                } else if (!s.marker.isEmpty() && packet.contains(s.marker)) {
                    p.armed = true;
                    // Clearing the marker means only one pair is armed per loseNext.
                    s.marker.clear();
                }
            }
            // A short or failed write is treated like a closed side.
            if (forward && ::write(fromClient ? p.server : p.client, buffer.data(), size_t(n)) != n)
                closed.push_back(p.client);
        }
        for (int client : closed)
            for (auto it = s.pairs.begin(); it != s.pairs.end(); ++it)
                if (it->client == client) {
                    ::close(it->client);
                    ::close(it->server);
                    // Erasing invalidates it, so the break leaves before the next increment.
                    s.pairs.erase(it);
                    break;
                }
    }
}
