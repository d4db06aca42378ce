// The system's font configuration, loaded on a thread of its own while the toolkit starts.
#pragma once

#include <thread>

namespace kowabi::qt {

// Reading the font configuration and its caches takes milliseconds, and so does connecting
// to the display; the first window needs both, and neither needs the other. Start this
// before the QApplication and Wait() once it exists: the toolkit's font database then finds
// the configuration loaded.
class FontConfigPreload {
  public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    void Wait();

  private:
    std::thread m_thread;
};

}  // namespace kowabi::qt
