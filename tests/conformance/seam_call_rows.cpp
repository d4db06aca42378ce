// The seam's calls on both backends: the file dialog, dropped files and the key state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "conformance_fixture.h"
#include "platform/drop_files.h"
#include "platform/file_dialog.h"
#include "test_app.h"
#include "tests/temp_folder.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

// These rows pass the same flags to the save kind too, and SaveKindTakesANewName shows that it
// still takes a name of no file.
constexpr DWORD kCallersFlags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
// Pairs of a description and a pattern parted by bars, with a double bar to end the list.
constexpr const char* kCallersFilter = "All File(*.*)|*.*||";

class FileDialogRows : public ConformanceTest {
  protected:
    void SetUp() override {
        ConformanceTest::SetUp();
        dir = MakeTempFolder("kowabi_conformance");
        existing = (dir / "form.txt").string();
        std::ofstream(existing) << "a=1";
        missing = (dir / "new file.txt").string();
    }
    // The base goes first, so the stage is gone before the folder its dialogs looked at is
    // removed.
    void TearDown() override {
        ConformanceTest::TearDown();
        RemoveTempFolder(dir);
    }

    std::filesystem::path dir;
    std::string existing;
    std::string missing;
};

// Runs a file dialog of the callers' kind from inside a dialog's loop; the answers are the
// steps the row gives after "Then".
struct DialogRun {
    // Neither IDOK nor IDCANCEL, so a dialog that never ran cannot pass for an answered one.
    INT_PTR result = -1;
    CString path;
};

// The run is filled in while the outer DoModal is going, so it must outlive that call; the kind is
// copied.
void ShowFrom(Scenario& script, bool open, DialogRun& run) {
    script.Then([&run, open] {
        CFileDialog dlg(open ? TRUE : FALSE, nullptr, nullptr, kCallersFlags, kCallersFilter,
                        AfxGetMainWnd());
        run.result = dlg.DoModal();
        // Read after a cancel as well, where CancelGivesCancelAndNoPath wants it empty.
        run.path = dlg.GetPathName();
    });
}

TEST_P(FileDialogRows, OpenKindTakesAnExistingFile) {
    TraceDialog dlg;
    DialogRun run;
    ShowFrom(Script(), true, run);
    // The second argument names the kind of dialog the step expects, true for open.
    Script().ChooseFile(existing, true).Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.path, existing.c_str());
}

// A dialog started in a folder takes a name typed alone as a file of that folder.
TEST_P(FileDialogRows, ANameTypedAloneIsInTheFolderTheDialogStartsIn) {
    TraceDialog dlg;
    DialogRun run;
    const std::string folder = dir.string();
    Script().Then([&run, folder] {
        CFileDialog files(TRUE, nullptr, nullptr, kCallersFlags, kCallersFilter, AfxGetMainWnd());
        files.SetInitialFolder(folder);
        run.result = files.DoModal();
        run.path = files.GetPathName();
    });
    // Only the bare name is typed, yet the path must come back whole, with the folder in front.
    Script().ChooseFile("form.txt", true).Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.path, existing.c_str());
}

TEST_P(FileDialogRows, OpenKindRefusesAMissingNameAndStaysOpen) {
    TraceDialog dlg;
    DialogRun run;
    ShowFrom(Script(), true, run);
    // Both steps answer the same dialog: the refusal leaves it open, and the next name closes it
    // with IDOK.
    Script().FileRefused(missing).ChooseFile(existing).Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.path, existing.c_str());
}

TEST_P(FileDialogRows, SaveKindTakesANewName) {
    TraceDialog dlg;
    DialogRun run;
    ShowFrom(Script(), false, run);
    Script().ChooseFile(missing, false).Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.path, missing.c_str());
    EXPECT_FALSE(std::filesystem::exists(missing));  // choosing makes no file
}

TEST_P(FileDialogRows, SaveKindRefusesAMissingFolder) {
    TraceDialog dlg;
    DialogRun run;
    ShowFrom(Script(), false, run);
    // The subfolder is never made, so it is the path that is refused, not the new file name. The
    // dialog stays open after that and needs the cancel to close.
    Script().FileRefused((dir / "no folder" / "x.txt").string()).CancelFile().Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST_P(FileDialogRows, CancelGivesCancelAndNoPath) {
    // Both passes share one script. Each queues its own steps and uses them up to kQuit before the
    // next begins.
    for (const bool open : {true, false}) {
        TraceDialog dlg;
        DialogRun run;
        ShowFrom(Script(), open, run);
        Script().CancelFile(open).Command(kQuit);
        dlg.DoModal();
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_EQ(run.path, "");
    }
}

TEST_P(FileDialogRows, MissingNameChosenInTheOpenKindIsAScriptError) {
    TraceDialog dlg;
    DialogRun run;
    ShowFrom(Script(), true, run);
    Script().ChooseFile(missing).Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(run.result, IDCANCEL);
    // TearDown matches the script's failures one for one against the expected pieces, so this one
    // has to be announced or the row fails there.
    ExpectFailures({"the open file dialog refused \"" + missing + "\""});
}
KOWABI_BOTH_BACKENDS(FileDialogRows);

// Writes what each drop brought: the count and every name whole.
class DropDialog : public TraceDialog {
  protected:
    // The dialog takes no drops until this command has run.
    void OnAccept() { DragAcceptFiles(TRUE); }
    void OnDropFiles(HDROP drop) {
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
        Trace() += "drop " + std::to_string(count);
        for (UINT i = 0; i < count; ++i) {
            // The length asked for leaves out the closing null, hence the 1 added. For
            // "/tmp/one.txt" that is 12 + 1 = 13 bytes, and the resize to the 12 copied drops the
            // null again.
            std::string name(DragQueryFile(drop, i, nullptr, 0) + 1, '\0');
            name.resize(DragQueryFile(drop, i, name.data(), static_cast<UINT>(name.size())));
            Trace() += " " + name;
        }
        Trace() += ";";
        // Frees the drop's memory, so it comes after the last name is read.
        DragFinish(drop);
    }
    DECLARE_MESSAGE_MAP()
};

// Naming TraceDialog as the base passes on whatever is not listed here to its map.
BEGIN_MESSAGE_MAP(DropDialog, TraceDialog)
ON_COMMAND(kAcceptDrops, OnAccept)
ON_WM_DROPFILES()
END_MESSAGE_MAP()

using DropRows = ConformanceTest;

// The early drop leaves no trace, nor does the one holding only a web address. In the mixed drop
// the address is left out of the count as well, so it reads as 1.
TEST_P(DropRows, LocalFilesArriveInOrderOnceAccepted) {
    // 309 characters, more than the 260 of MAX_PATH, so a fixed buffer of that size would cut it
    // short.
    const std::string longName = "/tmp/" + std::string(300, 'n') + ".txt";
    Script()
        .Drop({"/tmp/early.txt"})
        .Command(kAcceptDrops)
        .Drop({"/tmp/one.txt", "/tmp/two words.txt", "/tmp/three.txt"})
        .Drop({longName})
        .Drop({"https://example.org/form.txt"})
        .Drop({"https://example.org/a.txt", "/tmp/local.txt"})
        .Command(kQuit);
    DropDialog dlg;
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(Trace(), "drop 3 /tmp/one.txt /tmp/two words.txt /tmp/three.txt;drop 1 " + longName +
                           ";drop 1 /tmp/local.txt;");
}
KOWABI_BOTH_BACKENDS(DropRows);

using KeyStateRows = ConformanceTest;

TEST_P(KeyStateRows, ShiftHeldReadsHighByteFF) {
    std::vector<int> highBytes;
    // GetKeyState returns a signed 16-bit value, negative while the key is down. 0xFF80 shifted by
    // 8 and masked gives 0xFF, whereas 0x8000 would give 0x80 and fail the row.
    const auto sample = [&] { highBytes.push_back((GetKeyState(VK_SHIFT) >> 8) & 0xFF); };
    TraceDialog dlg;
    Script()
        .FocusControl(kName)
        .Then(sample)
        .HoldShift(true)
        .Then(sample)
        .HoldShift(false)
        .Then(sample)
        .Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(highBytes, (std::vector<int>{0, 0xFF, 0}));
}
KOWABI_BOTH_BACKENDS(KeyStateRows);

}  // namespace
}  // namespace kowabi::testing
