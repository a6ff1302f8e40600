/*
 * Keeps sessions in a list ordered from most to least recently used, with a hash map from id to
 * list node, both under one mutex. create first drops expired entries from the tail, then evicts
 * least recently used ones until there is room, and puts the new session at the head. touch
 * forgets an expired session or moves a live one to the head.
 */
#include "appserver/sessionstore.h"

#include <random>

namespace appserver {
namespace {

// A 128-bit id as 32 lowercase hex digits from two 64-bit draws; each thread seeds its own
// generator, so the generator needs no lock.
std::string randomId()
{
    static thread_local std::mt19937_64 gen { [] {
        std::random_device rd;
        std::seed_seq seq { rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd() };
        return std::mt19937_64(seq);
    }() };
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (int w = 0; w < 2; ++w) {
        std::uint64_t v = gen();
        for (int i = 0; i < 16; ++i, v >>= 4)
            id.push_back(hex[v & 15]);
    }
    return id;
}

} // namespace

SessionStore::SessionStore(std::chrono::milliseconds idle, size_t cap)
    : m_idle(idle)
    , m_cap(cap > 0 ? cap : 1)
{ }

std::string SessionStore::create(OturumBaglami baglam)
{
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    dropExpired(now);
    // The constructor makes m_cap at least 1, so this loop always leaves room for the new entry.
    while (m_order.size() >= m_cap) {
        m_index.erase(m_order.back().id);
        m_order.pop_back();
    }
    std::string id;
    // Redraws in the unlikely case of a collision with a live id.
    do
        id = randomId();
    while (m_index.count(id));
    m_order.push_front({ id, now, std::move(baglam) });
    m_index.emplace(id, m_order.begin());
    return id;
}

std::optional<OturumBaglami> SessionStore::touch(const std::string &id)
{
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    const auto it = m_index.find(id);
    if (it == m_index.end())
        return std::nullopt;
    // Expired entries are also removed here, since dropExpired runs only from create.
    if (now - it->second->used > m_idle) {
        m_order.erase(it->second);
        m_index.erase(it);
        return std::nullopt;
    }
    it->second->used = now;
    // splice moves the node without invalidating the iterator held in m_index.
    m_order.splice(m_order.begin(), m_order, it->second);
    return it->second->baglam;
}

size_t SessionStore::size() const
{
    std::lock_guard lock(m_mutex);
    return m_order.size();
}

void SessionStore::dropExpired(Clock::time_point now)
{
    // The tail is the least recently used entry, so the scan stops at the first one still within
    // the idle time.
    while (!m_order.empty() && now - m_order.back().used > m_idle) {
        m_index.erase(m_order.back().id);
        m_order.pop_back();
    }
}

} // namespace appserver
