#include "test_app.h"

#include "test_resources.h"

namespace kowabi::testing {

namespace {
// Unnamed, so SetUp names it after the executable.
TestApp g_app;
}  // namespace

std::string& Trace() {
    static std::string trace;
    return trace;
}

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(kAppCommand, OnAppCommand)
// A window that handles the same command comes first.
ON_COMMAND(kApply, OnApplyInApp)
END_MESSAGE_MAP()

TestApp::TestApp() : CWinApp(nullptr) {}

void TestApp::OnAppCommand() {
    Trace() += "app;";
}
void TestApp::OnApplyInApp() {
    Trace() += "app apply;";
}

TestApp& TheApp() {
    return g_app;
}

}  // namespace kowabi::testing
