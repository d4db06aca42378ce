// The worst documents the main window can hold (28000 bytes), on the real Qt edit of the
// main window's template, offscreen: load to first paint, a resize, and a keystroke.
// Each must stay well under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <memory>
#include <string>

#include "platform/qt/qt_window.h"
#include "res/resource_ids.h"
#include "res/templates.h"
#include "tests/quiet_events.h"

namespace {

using kowabi::qt::QtWindow;

using kowabi::testing::QuietEvents;

constexpr size_t kLimit = 28000;  // the most the window loads

// One line without a space; lone CRs, each a mark; bytes that start no character, each a
// mark of six UTF-16 units (the longest text 28000 bytes can make).
// Or emoji a browser sent as character references, each shown as one mark of its own.
// Or decoded form data, a short field a line, five fields a submission: shown plain (4) or
// with its reading aids (5).
std::string Document(int kind) {
    if (kind >= 4) {
        std::string form;
        for (int i = 0; form.size() + 20 <= kLimit; ++i)
            form += "field" + std::to_string(i % 5) + "=value " + std::to_string(i) + "\r\n";
        return form;
    }
    if (kind == 3) {
        std::string references;
        while (references.size() + 9 <= kLimit) references += "&#128512;";
        return references;
    }
    return std::string(kLimit, kind == 0 ? 'x' : kind == 1 ? '\r' : '\x80');
}

// A rule before every fifth line.
kowabi::ReadingAids Aids(const std::string& form) {
    kowabi::ReadingAids aids{true, {}, {}};
    int lines = 0;
    for (size_t at = form.find("\r\n"); at != std::string::npos; at = form.find("\r\n", at + 2)) {
        if (++lines % 5 == 0 && at + 2 < form.size()) aids.submissionEnds.push_back(int(at + 2));
    }
    return aids;
}

// The main window as the program makes it, with the document edit at the size it starts at.
struct Window {
    QuietEvents events;
    QtWindow window{kowabi::res::kMainDialog, &kowabi::res::kMainMenu, events, nullptr};
    QPlainTextEdit* edit = qobject_cast<QPlainTextEdit*>(window.ControlWidget(IDC_TEXT));

    Window() {
        window.Dialog()->resize(800, 600);
        window.Move(IDC_TEXT, {0, 0, 800, 600}, true);
        window.Dialog()->show();
        window.SetCodePage(IDC_TEXT, 932, true);  // references shown, as the window starts
        QApplication::processEvents();
    }
    void Load(const std::string& bytes, bool aids = false) {
        window.SetText(IDC_TEXT, bytes);
        if (aids) window.SetReadingAids(IDC_TEXT, Aids(bytes));
        window.SetSelection(IDC_TEXT, 0, 0);
        window.ScrollCaret(IDC_TEXT);
    }
    void Paint() { edit->viewport()->repaint(); }
};

void LoadToFirstPaint(benchmark::State& state) {
    Window w;
    const std::string bytes = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.Load(bytes, state.range(0) == 5);
        w.Paint();
    }
}

void Resize(benchmark::State& state) {
    Window w;
    w.Load(Document(static_cast<int>(state.range(0))), state.range(0) == 5);
    w.Paint();
    int width = 800;
    for (auto _ : state) {
        width = width == 800 ? 700 : 800;
        w.window.Move(IDC_TEXT, {0, 0, width, 600}, true);
        QApplication::sendPostedEvents();
        w.Paint();
    }
}

void Keystroke(benchmark::State& state) {
    Window w;
    w.Load(Document(static_cast<int>(state.range(0))), state.range(0) == 5);
    w.Paint();
    for (auto _ : state) {
        QTest::keyClick(w.edit, Qt::Key_A);
        w.Paint();
    }
}

// 0: one line of 'x', 1: lone CRs, 2: bytes shown in hex, 3: emoji sent as references,
// 4: form fields, 5: form fields with field names and submission rules drawn.
BENCHMARK(LoadToFirstPaint)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Resize)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Keystroke)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
