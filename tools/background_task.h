// One job at a time in a second thread, so that the caller's next step overlaps it.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kowabi::tools {

class BackgroundTask {
  public:
    // When no thread can be started (tight limits), each job runs in the caller's thread.
    BackgroundTask();
    ~BackgroundTask();  // finishes the job under way
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Starts the job once the one before it is done.
    void Run(std::function<void()> job);
    // Returns once no job is under way; what the jobs wrote is then the caller's to read.
    void Wait();

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;  // set while a job waits or runs
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kowabi::tools
