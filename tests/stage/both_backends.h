// Registers a test once per backend, named as the conformance rows are: `Suite.Case/Headless`
// and `Suite.Case/Qt`; a table's rows as `Suite.Case/Row/Headless`. The fixture learns its
// backend from PendingBackend() when it is made.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "tests/stage/stage.h"

namespace kowabi::testing {

// The backend of the test being made now.
BackendKind PendingBackend();
void SetPendingBackend(BackendKind kind);

inline constexpr BackendKind kBothBackends[] = {BackendKind::Headless, BackendKind::Qt};

template <class Fixture, class Test>
bool RegisterOnBothBackends(const char* suite, const char* name, const char* file, int line) {
    for (const BackendKind kind : kBothBackends) {
        const std::string test = std::string(name) + "/" + BackendName(kind);
        ::testing::RegisterTest(suite, test.c_str(), nullptr, nullptr, file, line,
                                [kind]() -> Fixture* {
                                    SetPendingBackend(kind);
                                    return new Test;
                                });
    }
    return true;
}

// A fixture whose tests run once for each row of a table; GetParam() is the row.
template <class Row>
class WithRow {
  public:
    const Row& GetParam() const { return m_row; }
    static inline const Row* pending = nullptr;

  private:
    // A test of the fixture that is not one of its rows (made alone, as ctest runs each test)
    // finds no pending row.
    Row m_row = pending != nullptr ? *pending : Row{};
};

// Names a row by its member `name`.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};

template <class Fixture, class Test, class Rows, class Namer>
bool RegisterRowsOnBothBackends(const char* suite, const char* name, const Rows& rows, Namer namer,
                                const char* file, int line) {
    size_t index = 0;
    for (const auto& each : rows) {
        using Row = std::decay_t<decltype(each)>;
        const std::string row = namer(::testing::TestParamInfo<Row>(each, index++));
        for (const BackendKind kind : kBothBackends) {
            const std::string test = std::string(name) + "/" + row + "/" + BackendName(kind);
            ::testing::RegisterTest(suite, test.c_str(), nullptr, nullptr, file, line,
                                    [kind, each]() -> Fixture* {
                                        SetPendingBackend(kind);
                                        WithRow<Row>::pending = &each;
                                        return new Test;
                                    });
        }
    }
    return true;
}

}  // namespace kowabi::testing

#define KOWABI_BOTH_CLASS_(fixture, name) fixture##_##name##_OnBothBackends

// As TEST_F, once on each backend.
#define KOWABI_FLOW(fixture, name)                                                             \
    class KOWABI_BOTH_CLASS_(fixture, name) : public fixture {                                 \
        void TestBody() override;                                                              \
    };                                                                                         \
    [[maybe_unused]] static const bool fixture##_##name##_registered =                         \
        ::kowabi::testing::RegisterOnBothBackends<fixture, KOWABI_BOTH_CLASS_(fixture, name)>( \
            #fixture, #name, __FILE__, __LINE__);                                              \
    void KOWABI_BOTH_CLASS_(fixture, name)::TestBody()

// As TEST_P over rows (anything iterable), once on each backend: the arguments after the name
// are the rows and a namer, which names a row from its ::testing::TestParamInfo.
#define KOWABI_FLOW_ROWS(fixture, name, ...)                                                       \
    class KOWABI_BOTH_CLASS_(fixture, name) : public fixture {                                     \
        void TestBody() override;                                                                  \
    };                                                                                             \
    [[maybe_unused]] static const bool fixture##_##name##_registered =                             \
        ::kowabi::testing::RegisterRowsOnBothBackends<fixture, KOWABI_BOTH_CLASS_(fixture, name)>( \
            #fixture, #name, __VA_ARGS__, __FILE__, __LINE__);                                     \
    void KOWABI_BOTH_CLASS_(fixture, name)::TestBody()
