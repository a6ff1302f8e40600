/*
 * Keeps up to a fixed number of SQLite connections per database path and lends them out one thread
 * at a time. `SqlitePool::al` returns a `Kira` lease, and the lease's destructor gives the
 * connection back through `birak`. Each `SqliteBaglanti` prepares a statement once per SQL text
 * and keeps it for its lifetime. `Sorgu` wraps one of those cached statements for a single use:
 * bind, step, read columns, then reset when it goes out of scope. Threads that find no free
 * connection wait in arrival order and are served first-come, first-served.
 */
#include "appserver/sqlitepool.h"

#include "appserver/turkcekatla.h"

#include <sqlite3.h>

#include <stdexcept>

namespace appserver {
namespace {

[[noreturn]] void hata(sqlite3_stmt *st)
{
    // The message comes from the statement's own connection, so no separate database handle has to
    // be passed in.
    throw std::runtime_error(std::string("Veritabanı hatası: ") + sqlite3_errmsg(sqlite3_db_handle(st)));
}

// katla(text) in SQL: the search folding of turkcekatla.h; NULL stays NULL.
void katlaSql(sqlite3_context *ctx, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(args[0]));
    // `sqlite3_value_bytes` is called after `sqlite3_value_text`, so the length counts the UTF-8
    // text just fetched.
    const std::string k = katla(std::string_view(p ? p : "", size_t(sqlite3_value_bytes(args[0]))));
    sqlite3_result_text(ctx, k.data(), int(k.size()), SQLITE_TRANSIENT);
}

} // namespace

Sorgu::~Sorgu()
{
    // Resetting here ends the statement's read, so the next `sorgu` on this connection can reuse
    // it.
    if (m_st)
        sqlite3_reset(m_st);
}

Sorgu &Sorgu::bind(int i, long long v)
{
    if (sqlite3_bind_int64(m_st, i, v) != SQLITE_OK)
        hata(m_st);
    return *this;
}

Sorgu &Sorgu::bind(int i, double v)
{
    if (sqlite3_bind_double(m_st, i, v) != SQLITE_OK)
        hata(m_st);
    return *this;
}

Sorgu &Sorgu::bind(int i, std::string_view v)
{
    if (sqlite3_bind_text(m_st, i, v.data(), int(v.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        hata(m_st);
    return *this;
}

bool Sorgu::step()
{
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        hata(m_st);
    return false;
}

void Sorgu::run()
{
    while (step()) { }
}

long long Sorgu::integer(int i) const
{
    return sqlite3_column_int64(m_st, i);
}

double Sorgu::number(int i) const
{
    return sqlite3_column_double(m_st, i);
}

std::string Sorgu::text(int i) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_st, i));
    // A NULL column gives an empty string, not an exception.
    return p ? std::string(p, size_t(sqlite3_column_bytes(m_st, i))) : std::string();
}

// The 5000 is the busy timeout in milliseconds. `NOMUTEX` depends on the pool never giving one
// connection to two threads at once.
SqliteBaglanti::SqliteBaglanti(const std::string &path)
    : m_db(path, SQLite::OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, 5000) // one thread at a time: no locking per call
{
    // Memory-mapped reads spare a system call per page on the search path.
    m_db.exec("PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL; PRAGMA mmap_size=1073741824; "
              "PRAGMA cache_size=-16384;");
    if (sqlite3_create_function_v2(m_db.getHandle(), "katla", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, katlaSql, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(std::string("Veritabanı hatası: ") + sqlite3_errmsg(m_db.getHandle()));
}

SqliteBaglanti::~SqliteBaglanti()
{
    for (auto &[sql, st] : m_cache)
        sqlite3_finalize(st);
}

// Both `Sorgu` objects made from the same SQL text on one connection share a single statement.
// Calling `sorgu` again resets and unbinds the earlier one, so each text must be finished before
// it is asked for again.
Sorgu SqliteBaglanti::sorgu(const char *sql)
{
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v3(m_db.getHandle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("Veritabanı hatası: ") + sqlite3_errmsg(m_db.getHandle()));
        it = m_cache.emplace(sql, st).first;
    }
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return Sorgu(it->second);
}

SqlitePool::SqlitePool(std::string path, size_t max)
    : m_path(std::move(path))
    , m_max(max > 0 ? max : 1)
{ }

SqlitePool::Kira::Kira(SqlitePool *pool, std::unique_ptr<SqliteBaglanti> b)
    : m_pool(pool)
    , m_b(std::move(b))
{ }

SqlitePool::Kira::~Kira()
{
    if (m_b)
        m_pool->birak(std::move(m_b));
}

SqlitePool::Kira SqlitePool::al()
{
    std::unique_lock lock(m_mutex);
    // An idle connection is taken only when nobody is queued, so a newcomer cannot overtake a
    // waiting thread.
    if (m_sira.empty() && !m_bos.empty()) {
        auto b = std::move(m_bos.back());
        m_bos.pop_back();
        return Kira(this, std::move(b));
    }
    if (m_sira.empty() && m_acik < m_max) {
        // The slot is reserved before the lock is released. The connection is opened outside the
        // lock, and the slot is given back if opening throws.
        ++m_acik;
        lock.unlock();
        try {
            return Kira(this, std::make_unique<SqliteBaglanti>(m_path));
        } catch (...) {
            std::lock_guard again(m_mutex);
            --m_acik;
            throw;
        }
    }
    Bekleyen w;
    m_sira.push_back(&w);
    // `w` lives on this stack frame. `birak` fills it and sets `hazir` under the same mutex before
    // notifying, so a spurious wake-up keeps waiting.
    w.cv.wait(lock, [&w] { return w.hazir; });
    return Kira(this, std::move(w.b));
}

void SqlitePool::birak(std::unique_ptr<SqliteBaglanti> b)
{
    std::lock_guard lock(m_mutex);
    if (m_sira.empty()) {
        m_bos.push_back(std::move(b));
        return;
    }
    // Handed straight to the longest waiting thread.
    Bekleyen *w = m_sira.front();
    m_sira.pop_front();
    w->b = std::move(b);
    w->hazir = true;
    w->cv.notify_one();
}

} // namespace appserver
