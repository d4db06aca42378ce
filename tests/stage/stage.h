// One backend to run the program's windows on, with the player of its script and the record
// of what it showed. Tests are written once against Scenario, the record and the class library,
// and run on every stage alike.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/recording/recording_backend.h"
#include "platform/scenario.h"

namespace kowabi::testing {

enum class BackendKind { Headless, Qt };

const char* BackendName(BackendKind kind);

class Stage {
  public:
    virtual ~Stage() = default;
    virtual BackendKind Kind() const = 0;
    // The script the test adds its steps to; the stage's player performs it.
    virtual Scenario& Script() = 0;
    // What the program showed, whichever backend played it.
    virtual const recording::RecordingBackend& Seen() const = 0;

    // What a document edit of the newest open window of `templateId` shows, as characters
    // ('\n' for a line break, a mark as its glyph); nothing if there is none.
    virtual std::optional<std::u16string> ShownText(int templateId, int controlId) const = 0;

    // The desktop's clipboard as another program leaves it.
    // Bytes in `codePage`, as the program's own Copy would put them.
    virtual void PutOnClipboard(const std::string& bytes, int codePage) = 0;
    // Text, as another program copies it: what the edits paste.
    virtual void PutTextOnClipboard(const std::u16string& text) = 0;
    // What the edits would paste now.
    virtual std::u16string ClipboardText() const = 0;
    // Another program holds the clipboard open (or lets it go), so the program cannot open it.
    // False where the desktop has no such thing.
    virtual bool HoldClipboardElsewhere(bool held) = 0;
};

// Installs the backend, behind the recorder; removes it again when destroyed.
std::unique_ptr<Stage> MakeStage(BackendKind kind);

}  // namespace kowabi::testing
