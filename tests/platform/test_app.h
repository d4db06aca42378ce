// The application object of the test program and the trace its handlers write.
#pragma once

#include <string>

#include "platform/win_app.h"
#include "test_resources.h"

namespace kowabi::testing {

// kAppCommand is handled only by the application's map.

// Handlers append a tag here; a test compares the whole string, so order counts.
std::string& Trace();

class TestApp : public CWinApp {
  public:
    TestApp();

  protected:
    void OnAppCommand();
    void OnApplyInApp();

    DECLARE_MESSAGE_MAP()
};

TestApp& TheApp();

}  // namespace kowabi::testing
