/*
 * Runs FcInit on a worker thread; Wait joins it at most once, and the destructor waits too.
 */
#include "platform/qt/font_config_preload.h"

#include <fontconfig/fontconfig.h>

namespace kowabi::qt {

FontConfigPreload::FontConfigPreload() : m_thread([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload() {
    Wait();
}

void FontConfigPreload::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace kowabi::qt
