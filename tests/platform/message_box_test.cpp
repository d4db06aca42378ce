// Message boxes: captions, owners and answers; the application's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_fixture.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

// The string is taken by value because argv needs a writable char*, which data() gives on a
// non-const string. The null closes the array as in main, with argc 1.
void SetUpApp(std::string argv0) {
    char* argv[] = {argv0.data(), nullptr};
    TheApp().SetUp(1, argv);
}

struct NameCase {
    const char* argv0;
    const char* name;
};

class AppNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AppNameTest, NameIsTheExecutableWithoutFolderAndExtension) {
    SetUpApp(GetParam().argv0);
    EXPECT_STREQ(AfxGetAppName(), GetParam().name);
    EXPECT_EQ(TheApp().m_strAppName, GetParam().name);
}

// The last extension goes and no more, so ./my.app.exe leaves my.app. The dot in /opt/v1.2/kowabi
// belongs to a folder and must not cut the name.
INSTANTIATE_TEST_SUITE_P(Names, AppNameTest,
                         ::testing::Values(NameCase{"/usr/lib/tools/formview.bin", "formview"},
                                           NameCase{"kowabi", "kowabi"},
                                           NameCase{"./my.app.exe", "my.app"},
                                           NameCase{"/opt/v1.2/kowabi", "kowabi"}));

class MessageBoxTest : public HeadlessTest {
  protected:
    // The application object is one global that AppNameTest renames too, so the name is set again
    // before each test here.
    void SetUp() override {
        HeadlessTest::SetUp();
        SetUpApp("/usr/local/bin/formview.exe");
    }
    const recording::BoxRecord& Box(size_t i) const { return seen.Boxes().at(i); }
};

TEST_F(MessageBoxTest, BoxWithoutCaptionShowsTheAppName) {
    TraceDialog dlg;
    // This step runs inside DoModal and opens a box; the ExpectBox after it supplies the answer,
    // so the nested call returns IDNO while the dialog is still open.
    script.Then([&] { EXPECT_EQ(dlg.MessageBox("保存しますか?", nullptr, MB_YESNO), IDNO); })
        .ExpectBox("保存しますか?", IDNO, "formview", MB_YESNO)
        .Then([&] { EXPECT_EQ(dlg.MessageBox("done", "Own caption"), IDOK); })
        .ExpectBox("done", IDOK, "Own caption", MB_OK)
        .Command(kQuit);
    dlg.DoModal();
    ASSERT_EQ(seen.Boxes().size(), 2u);
    EXPECT_TRUE(Box(0).owned);
}

TEST_F(MessageBoxTest, BoxBeforeTheWindowExistsHasNoOwner) {
    TraceDialog dlg;
    script.ExpectBox("cannot open", IDOK, "formview", MB_OK);
    EXPECT_EQ(dlg.MessageBox("cannot open"), IDOK);
    ASSERT_EQ(seen.Boxes().size(), 1u);
    EXPECT_FALSE(Box(0).owned);
}

TEST_F(MessageBoxTest, AfxMessageBoxIsOwnedByTheMainWindowWhileItExists) {
    TraceDialog dlg;
    // The global application outlives dlg; HeadlessTest::TearDown sets this pointer back to null.
    TheApp().m_pMainWnd = &dlg;
    EXPECT_EQ(AfxGetMainWnd(), nullptr);  // not yet a window
    // The boxes are used up in order over three phases: "before" by the call ahead of DoModal,
    // "during" by the nested step, "after" once kQuit has ended the dialog.
    script.ExpectBox("before", IDOK, "formview", MB_OK)
        .Then([&] {
            EXPECT_EQ(AfxGetMainWnd(), &dlg);
            EXPECT_EQ(AfxMessageBox("during", MB_YESNOCANCEL), IDYES);
        })
        .ExpectBox("during", IDYES, "formview", MB_YESNOCANCEL)
        .Command(kQuit)
        .ExpectBox("after", IDOK, "formview", MB_OK);
    AfxMessageBox("before");
    dlg.DoModal();
    // The pointer is still set, but the window behind it has gone, so the next box has no owner.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    AfxMessageBox("after");
    ASSERT_EQ(seen.Boxes().size(), 3u);
    EXPECT_FALSE(Box(0).owned);
    EXPECT_TRUE(Box(1).owned);
    EXPECT_FALSE(Box(2).owned);
}

}  // namespace
}  // namespace kowabi::testing
