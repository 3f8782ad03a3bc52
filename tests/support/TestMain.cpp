// The test binaries' main: gtest's, with a fresh engine context per test.
#include <memory>

#include <gtest/gtest.h>

#include "app/Engine.h"
#include "support/TestContext.h"

namespace {

struct PerTestEngine {
    // The binary's engine: its display (the GL context, the compiled programs,
    // the loaded assets) is shared by every test's engine.
    Engine* binary = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ContextScope> scope;
};

PerTestEngine& Current()
{
    static PerTestEngine current;
    return current;
}

class FreshContextPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        Current().engine = std::make_unique<Engine>(*Current().binary);
        Current().scope = std::make_unique<ContextScope>(Current().engine->GetContext());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        Current().scope.reset();
        Current().engine.reset();
    }
};

} // namespace

Engine& TestEngine() { return *Current().engine; }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The binary's own context: suite-level set-up and the shared GL fixture.
    Engine binaryEngine;
    ContextScope binaryScope(binaryEngine.GetContext());
    Current().binary = &binaryEngine;
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContextPerTest);
    return RUN_ALL_TESTS();
}
