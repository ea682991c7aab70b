#pragma once
// The pages of a file database written by several threads. Each thread reads through its own read-only
// connection, with its own statements and its own copy of the generation's context. Its read
// transaction starts while the generation's own one holds the file's shared lock, which no write can
// pass: every thread reads the database as the generation does.
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <QString>

namespace tessik {

class PageContext;

class PageWorkers {
public:
    // Starts `threads` threads inside a generation (in its read transaction) that reads a file database
    // not in WAL mode (whose readers would not hold writers back); none otherwise, for one thread, or
    // when a thread cannot start its reading, so that the pages are then written on the calling thread.
    PageWorkers(PageContext& context, int threads);
    ~PageWorkers();  // stops and joins the threads; never throws
    PageWorkers(const PageWorkers&) = delete;
    PageWorkers& operator=(const PageWorkers&) = delete;

    bool empty() const { return m_threads.empty(); }

    // Runs task(context, i) for every i below count, spread over the threads, each on its thread's
    // context; calls finished(i) on the calling thread as each task ends. The first failure of a task
    // stops the handing out of tasks and is rethrown once the running ones ended.
    using Task = std::function<void(PageContext&, qsizetype)>;
    void run(qsizetype count, const Task& task, const std::function<void(qsizetype)>& finished);
    // Stops the threads, ending their read transactions; rethrows the failure of one.
    void finish();

private:
    struct Worker {
        std::unique_ptr<PageContext> context;
        std::thread thread;
    };

    void work(PageContext& context, const QString& path);
    void stop() noexcept;

    std::vector<Worker> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;  // a task to take, or the stop
    std::condition_variable m_done;  // a thread started, or a task ended
    const Task* m_task = nullptr;
    qsizetype m_next = 0;
    qsizetype m_count = 0;
    int m_running = 0;
    std::vector<qsizetype> m_finished;
    int m_started = 0;
    bool m_startFailed = false;
    bool m_stop = false;
    std::exception_ptr m_failure;
};

} // namespace tessik
