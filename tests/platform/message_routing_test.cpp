// Messages and commands reach handlers through the chain of message maps, then the application.
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

class DerivedDialog : public TraceDialog {
  protected:
    void OnDerived() { Trace() += "derived;"; }
    // Replaces the base class's handler of kApply.
    void OnApplyHere() { Trace() += "derived apply;"; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedDialog, TraceDialog)
ON_COMMAND(kDerivedCommand, OnDerived)
ON_COMMAND(kApply, OnApplyHere)
END_MESSAGE_MAP()

struct RouteCase {
    const char* name;
    bool derived;  // sent to a DerivedDialog, else to a TraceDialog
    int command;
    const char* trace;
    int result;  // what DoModal returns; kQuitCode: the command left the dialog open
};

const RouteCase kRoutes[] = {
    {"OwnMap", false, kApply, "apply;", kQuitCode},
    {"DerivedEntryComesFirst", true, kApply, "derived apply;", kQuitCode},
    {"DerivedOnly", true, kDerivedCommand, "derived;", kQuitCode},
    {"BaseOfBaseMap", true, IDOK, "ok;", IDOK},
    {"NoWindowHandlesItTheAppDoes", true, kAppCommand, "app;", kQuitCode},
    {"NotInTheBaseClassMap", false, kDerivedCommand, "", kQuitCode},
    {"UnknownDoesNothing", true, kUnknownCommand, "", kQuitCode},
};

class MessageRoutingTest : public HeadlessTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(MessageRoutingTest, CommandReachesItsHandler) {
    const RouteCase& c = GetParam();
    script.Command(c.command);
    if (c.result == kQuitCode) script.Command(kQuit);
    DerivedDialog derived;
    TraceDialog plain;
    CDialog& dlg = c.derived ? static_cast<CDialog&>(derived) : plain;
    EXPECT_EQ(dlg.DoModal(), c.result);
    EXPECT_EQ(Trace(), c.trace);
}

INSTANTIATE_TEST_SUITE_P(Routes, MessageRoutingTest, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

using MessageTest = HeadlessTest;

TEST_F(MessageTest, SizeArrivesWithKindAndClientSize) {
    script.Resize(300, 200).Resize(640, 480, true).Minimize().Restore().Command(kQuit);
    TraceDialog dlg;
    dlg.traceSizes = true;
    dlg.DoModal();
    // First the size it is shown with: the template's 200 x 100 dialog units.
    EXPECT_EQ(Trace(), "size 0 300 150;size 0 300 200;size 2 640 480;size 1 0 0;size 0 640 480;");
}

TEST_F(MessageTest, SysCommandArrivesWithItsCode) {
    TraceDialog dlg;
    // Minimise is only traced; Close with its low bits set (as the system menu's
    // double-click sends it) still closes.
    script.Then([&] { dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE); })
        .Then([&] { EXPECT_EQ(Trace(), "syscommand F020;"); })
        .Then([&] { dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE | 0x3); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(Trace(), "syscommand F020;syscommand F063;close;cancel;");
}

}  // namespace
}  // namespace kowabi::testing
