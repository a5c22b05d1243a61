/*
 * Runs engine::FrameTimer on a fake millisecond clock and checks engine::Random bit for bit. The
 * timer turns clock gaps into seconds, caps long gaps and keeps the slowdown. Random offers
 * stateless keyed values and a seeded generator that steps its state with 214013 and 2531011.
 */
#include "engine/core/Random.h"
#include "engine/core/FrameTimer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct FakeClock {
    std::uint32_t now = 0;
    // The lambda captures this, so the FakeClock must outlive the timer that calls it; changing
    // now moves the timer's time.
    engine::ClockFn fn() {
        return [this] { return now; };
    }
};

TEST(Timer, CapsLongGapsAndRemembersTheSlowdown) {
    FakeClock c;
    c.now = 1000;
    engine::FrameTimer t(0.18f, c.fn());
    EXPECT_EQ(t.GetDelta(), 0.0f);
    EXPECT_EQ(t.GetSlowdown(), 0.0f);
    c.now += 500;
    t.Update();
    // The 500 ms gap is capped at 0.18 s, and the slowdown is recorded on that update.
    EXPECT_FLOAT_EQ(t.GetDelta(), 0.18f);
    EXPECT_FLOAT_EQ(t.GetSlowdown(), 0.36f);
    // FrameTime is the clock reading taken at the last Update.
    EXPECT_EQ(t.FrameTime(), 1500u);
    // A short gap afterwards is reported as it is, and the slowdown stays.
    c.now += 16;
    t.Update();
    EXPECT_FLOAT_EQ(t.GetDelta(), 0.016f);
    EXPECT_FLOAT_EQ(t.GetSlowdown(), 0.36f);
}

TEST(Timer, ZeroCapReportsAnyGapAndSurvivesTheClockWrapping) {
    FakeClock c;
    c.now = 0xFFFFFF00u;
    engine::FrameTimer t(0.0f, c.fn());
    // Unsigned subtraction still yields 10000 ms across the wrap, which is 10.0 s; a cap of 0
    // limits nothing.
    c.now += 10000;  // wraps past zero
    t.Update();
    EXPECT_FLOAT_EQ(t.GetDelta(), 10.0f);
    EXPECT_EQ(t.GetSlowdown(), 0.0f);
}

TEST(Timer, InitKeepsTheCap) {
    FakeClock c;
    engine::FrameTimer t(0.18f, c.fn());
    c.now = 5000;
    // Init returns 0 and restarts from the clock at 5000, and the cap set at construction still
    // applies.
    EXPECT_EQ(t.Init(), 0);
    EXPECT_EQ(t.GetStartTime(), 5000u);
    c.now = 6000;
    t.Update();
    EXPECT_FLOAT_EQ(t.GetDelta(), 0.18f);
}

TEST(Random, StatelessGeneratorValues) {
    struct Case {
        int x;
        int rand;
        bool randB;
    };
    const Case cases[] = {
        {0, 0, false}, {1, 16838, false}, {-1, 15930, false}, {2, 909, true}, {7, 19565, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Random::KeyedValue(c.x), c.rand) << c.x;
        EXPECT_EQ(engine::Random::KeyedCoin(c.x), c.randB) << c.x;
    }
    for (int x = -1000; x < 1000; ++x) {
        const int r = engine::Random::KeyedValue(x);
        EXPECT_GE(r, 0);
        // Every keyed value lies in 0 to 32767.
        EXPECT_LE(r, 32767);
    }
}

TEST(Random, SeededDrawsAreBitExact) {
    engine::Random r;
    // state 0 -> 1 -> 1 * 214013 + 2531011 = 2745024; v = (2745024 >> 15) ^ 2745024
    const std::uint32_t s = 2745024u;
    const std::uint32_t v = (s >> 15) ^ s;
    // Int maps the mixed value v into the range with v % 100, while the state stays the raw s.
    EXPECT_EQ(r.Int(0, 99, 0), static_cast<int>(v % 100));
    EXPECT_EQ(r.GetState(), s);

    engine::Random f;
    const float got = f.Float(2.0f, 4.0f, 0);
    // Float uses the top 16 bits of the state, not v: 2745024 >> 16 = 41, giving 2 + 2 * 41 /
    // 65535, about 2.00125.
    EXPECT_FLOAT_EQ(got, 2.0f + 2.0f * (static_cast<float>(s >> 16) * (1.0f / 65535.0f)));
}

TEST(Random, EdgeCases) {
    engine::Random r;
    EXPECT_EQ(r.Int(5, 5, 0), 5);
    // A range holding one value still advances the state.
    EXPECT_NE(r.GetState(), 0u) << "a one-value range still consumes a draw";

    const int a = r.Int(-50, 50, 7);
    const int b = r.Int(-50, 50, 7);
    // Two draws in a row with 7 as the last argument return the same value.
    EXPECT_EQ(a, b);

    // A range turned inside out returns lo and still advances, like any other draw.
    engine::Random x, y;
    EXPECT_EQ(x.Int(10, 3, 0), 10);
    y.Int(0, 1, 0);
    // An inverted range returns lo and advances the state exactly as one ordinary draw does.
    EXPECT_EQ(x.GetState(), y.GetState());

    // The full int range does not divide by zero.
    engine::Random full;
    (void)full.Int(INT32_MIN, INT32_MAX, 0);

    for (int i = 0; i < 2000; ++i) {
        const int v = r.Int(-3, 4, 0);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 4);
        const float fv = r.Float(-1.0f, 1.0f, 0);
        EXPECT_GE(fv, -1.0f);
        EXPECT_LE(fv, 1.0f);
    }
}

TEST(Random, SeedTruncatesTowardZero) {
    struct Case {
        float s;
        std::uint32_t state;
    };
    const Case cases[] = {
        {0.0f, 0u},
        {12345.9f, 12345u},
        {4294967296.0f, 0u},
        {5000000000.0f, 705032704u},
    };
    for (const Case& c : cases) {
        engine::Random r;
        r.Seed(c.s);
        // Truncation then wraps modulo 2^32: 4294967296 gives 0, and 5000000000 - 4294967296 =
        // 705032704.
        EXPECT_EQ(r.GetState(), c.state) << c.s;
    }
}

}  // namespace
