// Where the main window opens: the profile's "Window" when it is a reachable rectangle,
// else a size for about 80 columns by 25 lines, never smaller than the template's.
#include <gmock/gmock.h>

#include "app/window_rect.h"
#include "app_fixture.h"

namespace kowabi::testing {
namespace {

struct RectCase {
    const char* text;
    std::optional<RECT> parsed;
};

bool Same(const std::optional<RECT>& a, const std::optional<RECT>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

TEST(WindowRectTest, ParsesExactlyFourIntegersWithAPositiveSize) {
    const RectCase cases[] = {
        {"10,20,900,600", RECT{10, 20, 910, 620}},
        {"-5,-7,300,200", RECT{-5, -7, 295, 193}},
        {"0,0,1,1", RECT{0, 0, 1, 1}},
        {"", std::nullopt},
        {"junk", std::nullopt},
        {"10,20,900", std::nullopt},
        {"10,20,900,600,1", std::nullopt},
        {"10,20,900,600 ", std::nullopt},
        {" 10,20,900,600", std::nullopt},
        {"10,,900,600", std::nullopt},
        {"10,20,0,600", std::nullopt},
        {"10,20,900,-1", std::nullopt},
        {"10.5,20,900,600", std::nullopt},
        {"+10,20,900,600", std::nullopt},
        {"0x10,20,900,600", std::nullopt},
        {"99999999999,20,900,600", std::nullopt},
        {"2000000,20,900,600", std::nullopt},
    };
    for (const RectCase& c : cases)
        EXPECT_TRUE(Same(ParseWindowRect(c.text), c.parsed)) << '"' << c.text << '"';
}

TEST(WindowRectTest, FormatsWhatItParses) {
    const RECT r{-20, 35, 880, 635};
    EXPECT_EQ(FormatWindowRect(r), "-20,35,900,600");
    EXPECT_TRUE(Same(ParseWindowRect(FormatWindowRect(r)), r));
}

TEST(WindowRectTest, ReachableOnlyWithItsTopStripOnTheScreen) {
    const RECT screen{0, 0, 1024, 768};
    EXPECT_TRUE(IsReachable({100, 100, 1000, 700}, screen));
    EXPECT_TRUE(IsReachable({-800, 0, 100, 600}, screen));    // 100 pixels still show
    EXPECT_TRUE(IsReachable({0, 700, 900, 1300}, screen));    // the caption still shows
    EXPECT_FALSE(IsReachable({-890, 0, 10, 600}, screen));    // a sliver at the left edge
    EXPECT_FALSE(IsReachable({1000, 0, 1900, 600}, screen));  // a sliver at the right edge
    EXPECT_FALSE(IsReachable({0, -10, 900, 590}, screen));    // the caption above the top
    EXPECT_FALSE(IsReachable({0, 750, 900, 1350}, screen));   // below the bottom
    EXPECT_FALSE(IsReachable({3000, 2000, 3900, 2600}, screen));
    EXPECT_TRUE(IsReachable({-1500, 10, -700, 600}, {-1920, 0, 1024, 1080}));
}

TEST(WindowRectTest, CentresAndGrows) {
    const RECT c = CentredOn({0, 0, 1024, 768}, 600, 400);
    EXPECT_EQ(FormatWindowRect(c), "212,184,600,400");
    EXPECT_EQ(FormatWindowRect(CentredOn({0, 0, 500, 300}, 600, 400)), "0,0,600,400");
    EXPECT_EQ(FormatWindowRect(AtLeast({5, 6, 105, 56}, 285, 193)), "5,6,285,193");
    EXPECT_EQ(FormatWindowRect(AtLeast({5, 6, 905, 606}, 285, 193)), "5,6,900,600");
}

// The headless template is 6 pixels per 4 dialog units across and 12 per 8 down: columns
// of 6 pixels and lines of 12, on a screen of 1024 x 768.
class WindowPlacementTest : public AppTest {
  protected:
    std::string Opened(const std::string& stored) {
        if (!stored.empty()) WriteProfile("[Kowabi]\nWindow=" + stored + "\n");
        std::string at;
        script.Then([&] {
            RECT r;
            Main().GetWindowRect(&r);
            at = FormatWindowRect(r);
        });
        script.Command(IDOK);
        RunProgram();
        return at;
    }
};

// 83 columns and 26 lines of the edit, centred.
constexpr char kDefault[] = "263,228,498,312";

KOWABI_FLOW(WindowPlacementTest, NothingStoredOpensAScreenfulCentred) {
    const std::string opened = Opened("");
    // Other fonts and screens give other numbers: centred on the screen all the same.
    const std::optional<RECT> r = ParseWindowRect(opened);
    ASSERT_TRUE(r) << opened;
    EXPECT_NEAR(r->left + r->right, seen.SystemMetric(SM_CXVIRTUALSCREEN), 1) << opened;
    EXPECT_NEAR(r->top + r->bottom, seen.SystemMetric(SM_CYVIRTUALSCREEN), 1) << opened;
    if (Kind() == BackendKind::Headless) {
        EXPECT_EQ(opened, kDefault);
    }
}

KOWABI_FLOW(WindowPlacementTest, AStoredRectangleOnTheScreenIsWhereItOpens) {
    EXPECT_EQ(Opened("40,30,900,600"), "40,30,900,600");
}

KOWABI_FLOW(WindowPlacementTest, ASizeBelowTheTemplatesGrowsToIt) {
    const std::string opened = Opened("40,30,50,20");
    const Rect made = MainWindow().made;
    EXPECT_EQ(opened, "40,30," + std::to_string(made.right - made.left) + "," +
                          std::to_string(made.bottom - made.top));
    if (Kind() == BackendKind::Headless) {
        EXPECT_EQ(opened, "40,30,285,193");
    }
}

KOWABI_FLOW(WindowPlacementTest, JunkOrAPlaceOffTheScreenGivesTheDefault) {
    const std::string fallback = Opened("");
    for (const char* stored : {"junk", "40,30,900", "5000,4000,900,600", "40,-300,900,600"}) {
        EXPECT_EQ(Opened(stored), fallback) << stored;
    }
}

KOWABI_FLOW(WindowPlacementTest, ClosingStoresWhereTheWindowIs) {
    script.Then([] { Main().MoveWindow(70, 80, 900, 600); });
    script.Command(IDOK);
    RunProgram();
    EXPECT_THAT(ReadProfile(), ::testing::HasSubstr("Window=70,80,900,600"));
}

KOWABI_FLOW(WindowPlacementTest, AMinimisedWindowKeepsWhatWasStored) {
    WriteProfile("[Kowabi]\nWindow=40,30,900,600\n");
    script.Minimize().Then([] { Main().MoveWindow(0, 0, 0, 0); });
    script.Command(IDOK);
    RunProgram();
    EXPECT_THAT(ReadProfile(), ::testing::HasSubstr("Window=40,30,900,600"));
}

}  // namespace
}  // namespace kowabi::testing
