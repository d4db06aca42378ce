/*
 * Keeps the backend that a test's factory sets just before constructing the fixture that reads it.
 */
#include "tests/stage/both_backends.h"

namespace kowabi::testing {

namespace {
BackendKind pending = BackendKind::Headless;
}

BackendKind PendingBackend() {
    return pending;
}

void SetPendingBackend(BackendKind kind) {
    pending = kind;
}

}  // namespace kowabi::testing
