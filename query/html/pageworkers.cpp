/*
 * Spreads indexed tasks over threads that each read the same database file in a transaction of
 * their own. The constructor returns once every thread reads or the start has failed; run then
 * hands out indexes under one mutex and reports the ended ones on the calling thread, and finish
 * or the destructor stops and joins. One condition wakes the threads, the other tells the owner of
 * starts, ends and failures. With no threads run would wait for ever on a count above 0, so ask
 * empty() first.
 */
#include "query/html/pageworkers.h"

#include "platform/data/Connection.h"
#include "query/html/pagecontext.h"
#include "query/html/pagestatements.h"

namespace tessik {

PageWorkers::PageWorkers(PageContext& context, int threads)
{
    vandra::data::Connection& database = context.Database();
    const QString path = database.filePath();
    // Only a generation has the read transaction that the threads join.
    if (threads < 2 || !context.Statements || database.kind() != vandra::data::DatabaseKind::File || path.isEmpty())
        return;
    // The generation's transaction takes the shared lock with its first read; in WAL mode it would
    // not keep a writer from committing before a thread starts.
    if (database.scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        return;
    try {
        for (int i = 0; i < threads; ++i) {
            // The copied pointer leads to the statements of the generation's own connection; it is
            // cleared here, and work attaches a set for the thread's connection.
            auto copy = std::make_unique<PageContext>(context);
            copy->Statements = nullptr;
            copy->PageLines.clear();
            // The context lives on the heap, so this reference stays valid when the vector moves
            // its entries.
            PageContext& own = *copy;
            m_threads.push_back({std::move(copy), {}});
            m_threads.back().thread = std::thread([this, &own, path] { work(own, path); });
        }
    } catch (const std::exception&) {
        const std::lock_guard lock(m_mutex);
        m_startFailed = true;
    }
    bool failed = false;
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_startFailed || m_started == int(m_threads.size()); });
        failed = m_startFailed;
    }
    // stop() locks the mutex itself, so it is called after the lock above has ended.
    if (failed)
        stop();
}

PageWorkers::~PageWorkers()
{
    stop();
}

void PageWorkers::work(PageContext& context, const QString& path)
{
    bool started = false;
    try {
        vandra::data::Connection connection;
        connection.setReadOnly(true);
        connection.openSqliteFile(path);
        vandra::data::Transaction reading(connection);
        // A plain SQLite transaction takes its shared lock with its first read; this one forces it
        // before the thread counts as started.
        connection.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // A negative size is in KiB: 32 MiB of page cache for each thread.
        connection.execute(QStringLiteral("PRAGMA cache_size = -32768"));
        context.ThreadDatabase = &connection;
        {
            PageStatements statements(context);
            {
                const std::lock_guard lock(m_mutex);
                ++m_started;
                started = true;
            }
            m_done.notify_all();
            std::unique_lock lock(m_mutex);
            for (;;) {
                m_wake.wait(lock, [&] { return m_stop || (m_task && m_next < m_count); });
                if (m_stop)
                    break;
                // The index is claimed under the lock, so no two threads get the same one; the
                // task itself runs unlocked.
                const qsizetype index = m_next++;
                ++m_running;
                lock.unlock();
                std::exception_ptr failure;
                try {
                    (*m_task)(context, index);
                } catch (...) {
                    failure = std::current_exception();
                }
                lock.lock();
                --m_running;
                if (failure && !m_failure)
                    m_failure = failure;
                // Nothing is left to hand out after a failure, while tasks already running go on
                // to their end.
                if (failure)
                    m_next = m_count;
                else
                    m_finished.push_back(index);
                m_done.notify_all();
            }
        }
        context.ThreadDatabase = nullptr;
        reading.commit();
    } catch (...) {
        context.ThreadDatabase = nullptr;
        const std::lock_guard lock(m_mutex);
        if (!started)
            m_startFailed = true;
        else if (!m_failure)
            m_failure = std::current_exception();
    }
    m_done.notify_all();
}

void PageWorkers::run(qsizetype count, const Task& task, const std::function<void(qsizetype)>& finished)
{
    std::unique_lock lock(m_mutex);
    // Only the address is kept: the task must live until run returns.
    m_task = &task;
    m_next = 0;
    m_count = count;
    m_finished.clear();
    m_wake.notify_all();
    qsizetype reported = 0;
    while (reported < count) {
        m_done.wait(lock, [&] { return !m_finished.empty() || (m_failure && m_running == 0); });
        if (m_failure && m_running == 0 && m_finished.empty())
            break;
        // The ended indexes are taken out in one go and reported unlocked, in the order of their
        // ending and not of their numbers.
        const std::vector<qsizetype> done = std::exchange(m_finished, {});
        lock.unlock();
        for (const qsizetype index : done)
            finished(index);
        reported += qsizetype(done.size());
        lock.lock();
    }
    m_task = nullptr;
    m_count = 0;
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void PageWorkers::finish()
{
    // Joining first lets a failure in ending a read transaction be seen below.
    stop();
    const std::lock_guard lock(m_mutex);
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void PageWorkers::stop() noexcept
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // A running task is finished before its thread sees the stop. An entry whose thread could not
    // be created is not joinable.
    for (Worker& worker : m_threads) {
        if (worker.thread.joinable())
            worker.thread.join();
    }
    m_threads.clear();
}

} // namespace tessik
