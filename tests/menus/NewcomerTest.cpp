// The shipped game played to the end by a newcomer (Newcomer.h) with ten
// seeds of his own, at 60 and at 15 frames a second of game time: he must
// win at least nine times out of ten, never losing a module, within fifteen
// minutes of game time. Each run's time and touches are printed.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "Newcomer.h"

namespace {

constexpr int kSeeds = 10;
constexpr int kWinsNeeded = 9;
constexpr double kLimitSeconds = 15 * 60;

class NewcomerTest : public MenuTest {
protected:
    void PlaySeeds(double framesPerSecond)
    {
        int wins = 0;
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            if (seed > 1) {
                TearDown();
                SetUp();
            }
            LoadShippedScene();
            ScriptedInput input(1.0 / framesPerSecond);
            ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
            ASSERT_EQ(input.RunFrames(5), 5);
            ASSERT_EQ(ActiveModules(), "1");
            const NewcomerResult run = Newcomer(input, seed).Play(kLimitSeconds);
            std::printf("newcomer at %.0f fps, seed %2u: %s after %5.1f s of game time, touches %d %d %d, %d shots, "
                        "%d jiggles, %.1f s of frames\n",
                        framesPerSecond, seed, run.won ? "won " : run.ending.c_str(), run.gameSeconds,
                        run.touches[0], run.touches[1], run.touches[2], run.shots, run.jiggles, input.wallSeconds);
            wins += run.won;
            if (run.won) {
                for (int module = 0; module < 3; ++module)
                    EXPECT_LE(run.touches[module], 5) << "seed " << seed << ", module " << module + 1;
                EXPECT_LE(run.gameSeconds, kLimitSeconds);
            }
        }
        EXPECT_GE(wins, kWinsNeeded) << "wins of " << kSeeds << " at " << framesPerSecond << " frames a second";
    }
};

TEST_F(NewcomerTest, WinsNineOfTenSeedsAtSixtyFramesASecond) { PlaySeeds(60.0); }

TEST_F(NewcomerTest, WinsNineOfTenSeedsAtFifteenFramesASecond) { PlaySeeds(15.0); }

} // namespace
