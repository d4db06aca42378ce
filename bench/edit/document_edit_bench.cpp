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
std::string Document(int kind) {
    if (kind == 3) {
        std::string references;
        while (references.size() + 9 <= kLimit) references += "&#128512;";
        return references;
    }
    return std::string(kLimit, kind == 0 ? 'x' : kind == 1 ? '\r' : '\x80');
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
    void Load(const std::string& bytes) {
        window.SetText(IDC_TEXT, bytes);
        window.SetSelection(IDC_TEXT, 0, 0);
        window.ScrollCaret(IDC_TEXT);
    }
    void Paint() { edit->viewport()->repaint(); }
};

void LoadToFirstPaint(benchmark::State& state) {
    Window w;
    const std::string bytes = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.Load(bytes);
        w.Paint();
    }
}

void Resize(benchmark::State& state) {
    Window w;
    w.Load(Document(static_cast<int>(state.range(0))));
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
    w.Load(Document(static_cast<int>(state.range(0))));
    w.Paint();
    for (auto _ : state) {
        QTest::keyClick(w.edit, Qt::Key_A);
        w.Paint();
    }
}

// 0: one line of 'x', 1: lone CRs, 2: bytes shown in hex, 3: emoji sent as references.
BENCHMARK(LoadToFirstPaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Resize)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Keystroke)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
