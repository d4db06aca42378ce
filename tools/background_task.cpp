/*
 * Hands one job at a time to a second thread through job_, which mutex_ guards and which stays set
 * until the job has returned, so Run and Wait both take an empty job_ as the sign that the thread
 * is idle.
 */
#include "tools/background_task.h"

#include <system_error>
#include <utility>

namespace kowabi::tools {

BackgroundTask::BackgroundTask() {
    try {
        thread_ = std::thread([this] { Loop(); });
    } catch (const std::system_error&) {
    }
}

BackgroundTask::~BackgroundTask() {
    Wait();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundTask::Run(std::function<void()> job) {
    if (!thread_.joinable()) {
        job();
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
    job_ = std::move(job);
    changed_.notify_all();
}

void BackgroundTask::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
}

void BackgroundTask::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || job_; });
        if (!job_) return;  // stopping, and nothing left to do
        // Held during the job, the lock would make a caller of Run block instead of overlapping
        // it.
        lock.unlock();
        job_();
        lock.lock();
        job_ = nullptr;
        changed_.notify_all();
    }
}

}  // namespace kowabi::tools
